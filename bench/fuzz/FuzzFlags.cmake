# Included by the top CMakeLists.txt when KORVO_BUILD_FUZZ is on, before the
# program's directories, so that every static library the fuzz targets link is
# built with the fuzzer's coverage instrumentation and the same sanitizers.
# The libraries only get `fuzzer-no-link`; the targets add libFuzzer's main.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KORVO_BUILD_FUZZ needs clang: configure a build folder of its own with "
                      "CC=clang CXX=clang++ (bench/fuzz/README.md)")
endif()
if(KORVO_SANITIZE)
  message(FATAL_ERROR "KORVO_BUILD_FUZZ brings its own sanitizers: leave KORVO_SANITIZE off")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer -g)
add_link_options(-fsanitize=address,undefined)

# A second build folder measures what a corpus reaches (coverage.sh): clang's
# source-based coverage on top of the same flags.
option(KORVO_FUZZ_COVERAGE "Fuzz targets that record source coverage for llvm-cov" OFF)
if(KORVO_FUZZ_COVERAGE)
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()
