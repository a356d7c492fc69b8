# The install tree (cmake --install BUILD --prefix P), which is also what the
# package holds under /usr:
#   P/bin/korvo-cli, P/bin/korvo-devsim, P/bin/korvo-demo-rom
#   P/lib/korvo/korvo, and P/bin/korvo a relative link to it: start-up takes
#     its catalogue from the folder the executable really lies in, so that
#     folder is the program's own and the language switch goes there
#   P/share/korvo/translations/rurevur_chs.qm, rurevur_jpn.qm
#   P/share/applications/korvo.desktop, the icon under P/share/icons/hicolor
#   P/share/man/man1/korvo-cli.1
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

# src/app builds both catalogues into build/translations. Both are installed
# for the language switch; the one KORVO_LANGUAGE names also lies beside korvo.
set(korvo_qm_dir ${CMAKE_BINARY_DIR}/translations)
install(FILES ${korvo_qm_dir}/rurevur_chs.qm ${korvo_qm_dir}/rurevur_jpn.qm DESTINATION share/korvo/translations)
if(NOT KORVO_LANGUAGE STREQUAL "")
  install(FILES ${korvo_qm_dir}/rurevur_${KORVO_LANGUAGE}.qm DESTINATION ${KORVO_PROGRAM_DIR})
endif()

install(FILES ${korvo_packaging_dir}/korvo.desktop DESTINATION share/applications)
install(FILES ${korvo_packaging_dir}/icons/korvo.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${korvo_packaging_dir}/icons/korvo-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME korvo.png)
endforeach()

configure_file(${korvo_packaging_dir}/korvo-cli.1.in ${korvo_packaging_out}/korvo-cli.1 @ONLY)
install(FILES ${korvo_packaging_out}/korvo-cli.1 DESTINATION share/man/man1)
