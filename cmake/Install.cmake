# The install tree (cmake --install BUILD --prefix P), which is also what the
# package holds under /usr:
#   P/bin/korvo-cli, P/bin/korvo-devsim, P/bin/korvo-demo-rom
#   P/lib/korvo/korvo, and P/bin/korvo a relative link to it: start-up finds
#     its catalogues from the folder the executable really lies in
#     (../../share/korvo/translations) and follows the locale
#   P/share/korvo/translations/rurevur_en.qm, rurevur_chs.qm, rurevur_jpn.qm
#   P/share/applications/korvo.desktop, the icon under P/share/icons/hicolor
#   P/share/man/man1/korvo.1.gz, korvo-cli.1.gz, korvo-devsim.1.gz,
#     korvo-demo-rom.1.gz (gzip -9n: no name or time stamp in them)
#   P/share/doc/korvo/copyright (Debian's machine-readable format),
#     changelog.gz, README.md
# Included after every directory, so all the executables exist as targets.

set(KORVO_PROGRAM_DIR lib/korvo)
set(korvo_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(korvo_packaging_out ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS korvo RUNTIME DESTINATION ${KORVO_PROGRAM_DIR})
file(MAKE_DIRECTORY ${korvo_packaging_out}/bin)
file(CREATE_LINK ../${KORVO_PROGRAM_DIR}/korvo ${korvo_packaging_out}/bin/korvo SYMBOLIC)
install(FILES ${korvo_packaging_out}/bin/korvo DESTINATION bin)

install(TARGETS korvo-cli RUNTIME DESTINATION bin)
foreach(tool korvo-devsim korvo-demo-rom)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION bin)
  endif()
endforeach()

# src/app builds the catalogues into build/translations. The installed
# program chooses among them by the locale (or KORVO_LANG), so none lies
# beside it, whatever KORVO_LANGUAGE placed in the build tree.
set(korvo_qm_dir ${CMAKE_BINARY_DIR}/translations)
install(FILES ${korvo_qm_dir}/rurevur_en.qm ${korvo_qm_dir}/rurevur_chs.qm ${korvo_qm_dir}/rurevur_jpn.qm
        DESTINATION share/korvo/translations)

install(FILES ${korvo_packaging_dir}/korvo.desktop DESTINATION share/applications)
install(FILES ${korvo_packaging_dir}/icons/korvo.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${korvo_packaging_dir}/icons/korvo-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME korvo.png)
endforeach()

# The default names no real mailbox (.invalid is reserved for that); a package
# for others sets its own. The earlier default's host, localhost, is no domain
# (lintian: bogus-mail-host), so a build folder that still holds it moves on.
set(korvo_default_maintainer "Korvo Driver developers <korvo-driver@korvo.invalid>")
set(KORVO_PACKAGE_MAINTAINER "${korvo_default_maintainer}"
    CACHE STRING "Maintainer field of the Debian package and its changelog")
if(KORVO_PACKAGE_MAINTAINER STREQUAL "Korvo Driver developers <korvo-driver@localhost>")
  set(KORVO_PACKAGE_MAINTAINER "${korvo_default_maintainer}" CACHE STRING
      "Maintainer field of the Debian package and its changelog" FORCE)
endif()

# Manual pages and the changelog, compressed as Debian wants them: gzip -9n
# keeps no file name or time stamp, so the same page gives the same bytes.
find_program(KORVO_GZIP gzip REQUIRED)
set(korvo_gzipped)
foreach(page korvo korvo-cli korvo-devsim korvo-demo-rom)
  configure_file(${korvo_packaging_dir}/${page}.1.in ${korvo_packaging_out}/${page}.1 @ONLY)
  list(APPEND korvo_gzipped ${korvo_packaging_out}/${page}.1)
endforeach()
configure_file(${korvo_packaging_dir}/changelog.in ${korvo_packaging_out}/changelog @ONLY)
list(APPEND korvo_gzipped ${korvo_packaging_out}/changelog)
set(korvo_gz_files)
foreach(file ${korvo_gzipped})
  add_custom_command(OUTPUT ${file}.gz
    COMMAND ${KORVO_GZIP} -9nkf ${file}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND korvo_gz_files ${file}.gz)
endforeach()
add_custom_target(korvo_gzipped_docs ALL DEPENDS ${korvo_gz_files})
install(FILES ${korvo_packaging_out}/korvo.1.gz ${korvo_packaging_out}/korvo-cli.1.gz DESTINATION share/man/man1)
foreach(tool korvo-devsim korvo-demo-rom)
  if(TARGET ${tool})
    install(FILES ${korvo_packaging_out}/${tool}.1.gz DESTINATION share/man/man1)
  endif()
endforeach()

install(FILES ${korvo_packaging_dir}/copyright ${korvo_packaging_out}/changelog.gz ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION share/doc/korvo)
