# Small helpers shared by every directory.

# korvo_library(NAME SOURCES... DEPS deps...)
# A static library of one layer, built with our warning set.
function(korvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${KORVO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# The environment of every test: the offscreen platform for the widgets, the
# texts as the code holds them (korvo-cli shows English through its catalogue
# otherwise; the tests of that catalogue set KORVO_LANG themselves), the
# sanitizers' settings, which matter in a KORVO_SANITIZE build, and a data
# folder, a cache folder and a settings folder in the build tree, so that
# nothing a test leaves (the copies a save write makes, the known-cartridge
# lists' indexes, what Qt's file dialogs remember) can reach the real home;
# tests that look at them set their own.
set(KORVO_TEST_ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen"
  "KORVO_LANG=source"
  "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-data-home"
  "XDG_CACHE_HOME=${PROJECT_BINARY_DIR}/test-cache-home"
  "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-config-home"
  "ASAN_OPTIONS=detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# korvo_test(NAME SOURCES... DEPS deps... [LABELS labels...])
# One Qt Test program registered with CTest under the offscreen platform.
function(korvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${KORVO_WARNINGS})
  target_link_libraries(${name} PRIVATE Qt${QT_VERSION_MAJOR}::Test ${ARG_DEPS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  # Wine hands a Windows program none of the environment's QT_ variables, so
  # in a Windows build the widget tests are given their platform as an argument.
  set(_platform_args)
  if(WIN32 AND "interface" IN_LIST ARG_LABELS)
    set(_platform_args -platform offscreen)
  endif()
  add_test(NAME ${name} COMMAND ${name} ${_platform_args})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${KORVO_TEST_ENVIRONMENT}"
    LABELS "${ARG_LABELS}")
endfunction()

# The firmware release the program carries (firmware/README.md): its version
# (the identity the updated device shows, src/device/DeviceFacts.h) names its
# image. The program and the device simulator both take it from these two files.
set(KORVO_FIRMWARE_VERSION ZIV_ADI02_ZU301)
set(KORVO_FIRMWARE_IMAGE ${PROJECT_SOURCE_DIR}/firmware/${KORVO_FIRMWARE_VERSION}.bin)
set(KORVO_BOOTLOADER_CRCS ${PROJECT_SOURCE_DIR}/firmware/bootloader-crcs.txt)

# korvo_firmware_release_source(OUT FLAVOR program|sim)
# Generates the C++ form of the release (cmake/FirmwareRelease.cmake) in the
# current binary directory at build time; OUT names the generated file.
function(korvo_firmware_release_source out flavor)
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/FirmwareRelease_${flavor}.cpp)
  add_custom_command(OUTPUT ${_file}
    COMMAND ${CMAKE_COMMAND} -DIMAGE=${KORVO_FIRMWARE_IMAGE} -DBOOTLOADER_CRCS=${KORVO_BOOTLOADER_CRCS}
            -DFLAVOR=${flavor} -DOUTPUT=${_file} -P ${PROJECT_SOURCE_DIR}/cmake/FirmwareRelease.cmake
    DEPENDS ${KORVO_FIRMWARE_IMAGE} ${KORVO_BOOTLOADER_CRCS} ${PROJECT_SOURCE_DIR}/cmake/FirmwareRelease.cmake
    COMMENT "Carried firmware release (${flavor}): check tables from firmware/"
    VERBATIM)
  set(${out} ${_file} PARENT_SCOPE)
endfunction()
