# The carried firmware release, turned into C++ at build time.
#
#   cmake -DIMAGE=firmware/ZIV_ADI02_ZU301.bin -DBOOTLOADER_CRCS=firmware/bootloader-crcs.txt
#         -DFLAVOR=program|sim -DOUTPUT=file.cpp -P cmake/FirmwareRelease.cmake
#
# FLAVOR program: the 20 page check values, CRC-16/XMODEM (polynomial 0x1021,
#   initial value 0, no reflection, no final XOR) of each 1 KB page of the
#   image, computed here from the image itself so the table and the image can
#   never disagree, and the four bootloader check values (namespace korvo).
# FLAVOR sim: the image bytes and the four bootloader check values for the
#   device simulator, which computes the page check values with its own CRC
#   (namespace korvosim).
# A malformed release stops the build with a message naming the file.

foreach(var IMAGE BOOTLOADER_CRCS FLAVOR OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "FirmwareRelease.cmake: ${var} is not set")
  endif()
endforeach()

set(_image_size 20480)
set(_page_size 1024)

file(SIZE "${IMAGE}" _size)
if(NOT _size EQUAL _image_size)
  message(FATAL_ERROR "${IMAGE}: ${_size} bytes; the firmware image must be ${_image_size} bytes (20 pages of 1 KB)")
endif()
file(READ "${IMAGE}" _hex HEX)

# Four lines, each one 0x hex number of at most 16 bits.
file(STRINGS "${BOOTLOADER_CRCS}" _lines)
set(_boot "")
foreach(_line IN LISTS _lines)
  string(STRIP "${_line}" _line)
  if(_line STREQUAL "")
    continue()
  endif()
  if(NOT _line MATCHES "^0[xX][0-9a-fA-F]+$")
    message(FATAL_ERROR "${BOOTLOADER_CRCS}: \"${_line}\" is not a 0x hex number")
  endif()
  math(EXPR _value "${_line}" OUTPUT_FORMAT HEXADECIMAL)
  if(_value GREATER 65535)
    message(FATAL_ERROR "${BOOTLOADER_CRCS}: ${_line} does not fit 16 bits")
  endif()
  list(APPEND _boot "${_value}")
endforeach()
list(LENGTH _boot _boot_count)
if(NOT _boot_count EQUAL 4)
  message(FATAL_ERROR "${BOOTLOADER_CRCS}: ${_boot_count} values; the bootloader check table has 4")
endif()
string(REPLACE ";" ", " _boot_text "${_boot}")

get_filename_component(_image_name "${IMAGE}" NAME)
get_filename_component(_boot_name "${BOOTLOADER_CRCS}" NAME)
set(_banner "// Generated at build time from firmware/${_image_name} and firmware/${_boot_name}\n// by cmake/FirmwareRelease.cmake. Do not edit.\n")

if(FLAVOR STREQUAL "program")
  # Byte-wise table of the CRC, one variable per entry (a list lookup would be slow).
  foreach(_i RANGE 255)
    math(EXPR _c "${_i} << 8")
    foreach(_bit RANGE 7)
      math(EXPR _top "${_c} & 0x8000")
      if(_top)
        math(EXPR _c "((${_c} << 1) ^ 0x1021) & 0xFFFF")
      else()
        math(EXPR _c "(${_c} << 1) & 0xFFFF")
      endif()
    endforeach()
    set(_T${_i} ${_c})
  endforeach()

  set(_pages "")
  math(EXPR _last_page "${_image_size} / ${_page_size} - 1")
  foreach(_p RANGE ${_last_page})
    set(_crc 0)
    math(EXPR _from "${_p} * ${_page_size}")
    math(EXPR _to "${_from} + ${_page_size} - 1")
    foreach(_k RANGE ${_from} ${_to})
      math(EXPR _at "${_k} * 2")
      string(SUBSTRING "${_hex}" ${_at} 2 _byte)
      math(EXPR _index "((${_crc} >> 8) ^ 0x${_byte}) & 0xFF")
      math(EXPR _crc "((${_crc} << 8) ^ ${_T${_index}}) & 0xFFFF")
    endforeach()
    math(EXPR _crc "${_crc}" OUTPUT_FORMAT HEXADECIMAL)
    list(APPEND _pages "${_crc}")
  endforeach()
  string(REPLACE ";" ", " _pages_text "${_pages}")

  file(WRITE "${OUTPUT}.tmp"
    "${_banner}"
    "#include <cstdint>\n\n"
    "namespace korvo {\n\n"
    "// Entry p: the check value of firmware page p once it holds the image.\n"
    "extern const std::uint16_t kCarriedPageCrcs[20];\n"
    "const std::uint16_t kCarriedPageCrcs[20] = {${_pages_text}};\n\n"
    "// The check values of the four boot pages of the one bootloader build this release supports.\n"
    "extern const std::uint16_t kCarriedBootloaderCrcs[4];\n"
    "const std::uint16_t kCarriedBootloaderCrcs[4] = {${_boot_text}};\n\n"
    "} // namespace korvo\n")
elseif(FLAVOR STREQUAL "sim")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
  # Line breaks every 16 bytes keep the file readable in an editor.
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " _bytes "${_bytes}")
  file(WRITE "${OUTPUT}.tmp"
    "${_banner}"
    "#include <cstdint>\n\n"
    "namespace korvosim {\n\n"
    "extern const std::uint8_t kReleaseImage[${_image_size}];\n"
    "const std::uint8_t kReleaseImage[${_image_size}] = {\n    ${_bytes}\n};\n\n"
    "extern const std::uint16_t kReleaseBootloaderCrcs[4];\n"
    "const std::uint16_t kReleaseBootloaderCrcs[4] = {${_boot_text}};\n\n"
    "} // namespace korvosim\n")
else()
  message(FATAL_ERROR "FirmwareRelease.cmake: FLAVOR must be program or sim, not ${FLAVOR}")
endif()
# Replaced only when the content changed, so an unchanged release rebuilds nothing.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
