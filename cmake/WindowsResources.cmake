# Windows builds only: the program's icon as an .ico (every size of
# packaging/icons, 16 to 256 px, through icotool of Debian's icoutils) and a
# resource file per program (packaging/windows/program.rc.in), compiled by the
# MinGW resource compiler into korvo.exe and korvo-cli.exe.

enable_language(RC)

find_program(KORVO_ICOTOOL icotool)
if(NOT KORVO_ICOTOOL)
  message(FATAL_ERROR "icotool not found: install Debian's icoutils (scripts/windows/build.sh does)")
endif()

set(KORVO_ICON_SIZES 16 24 32 48 64 128 256)
set(KORVO_WINDOWS_ICON ${CMAKE_BINARY_DIR}/packaging/windows/korvo.ico)
set(_korvo_icon_pngs)
set(_korvo_icon_args)
foreach(size ${KORVO_ICON_SIZES})
  set(_png ${PROJECT_SOURCE_DIR}/packaging/icons/korvo-${size}.png)
  list(APPEND _korvo_icon_pngs ${_png})
  # The largest is kept as PNG inside the .ico, as Windows stores it; the
  # smaller ones become bitmaps, which every part of Windows reads.
  if(size EQUAL 256)
    list(APPEND _korvo_icon_args --raw=${_png})
  else()
    list(APPEND _korvo_icon_args ${_png})
  endif()
endforeach()
add_custom_command(OUTPUT ${KORVO_WINDOWS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/windows
  COMMAND ${KORVO_ICOTOOL} --create --output=${KORVO_WINDOWS_ICON} ${_korvo_icon_args}
  DEPENDS ${_korvo_icon_pngs}
  COMMENT "Windows icon: korvo.ico from packaging/icons"
  VERBATIM)
add_custom_target(korvo_windows_icon DEPENDS ${KORVO_WINDOWS_ICON})

# korvo_windows_resources(TARGET DESCRIPTION): the icon and the version
# information (product, description, version, copyright, original file name)
# compiled into TARGET's executable.
function(korvo_windows_resources target description)
  set(KORVO_RC_NAME ${target})
  set(KORVO_RC_DESCRIPTION "${description}")
  set(KORVO_RC_ICON ${KORVO_WINDOWS_ICON})
  # FILEVERSION wants four numbers: 1.0 is 1,0,0,0.
  set(_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH} ${PROJECT_VERSION_TWEAK})
  set(_numbers)
  foreach(part ${_parts})
    list(APPEND _numbers ${part})
  endforeach()
  list(LENGTH _numbers _count)
  while(_count LESS 4)
    list(APPEND _numbers 0)
    math(EXPR _count "${_count} + 1")
  endwhile()
  list(JOIN _numbers "," KORVO_RC_VERSION_COMMAS)
  set(_rc ${CMAKE_BINARY_DIR}/packaging/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${_rc} @ONLY)
  target_sources(${target} PRIVATE ${_rc})
  set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS ${KORVO_WINDOWS_ICON})
  add_dependencies(${target} korvo_windows_icon)
endfunction()
