# The Debian package: `cpack -G DEB` in a build folder (a Release build) makes
# korvo_<version>_<arch>.deb from the install tree of cmake/Install.cmake,
# placed under /usr. Its library dependencies come from dpkg-shlibdeps.

# KORVO_PACKAGE_MAINTAINER (the Maintainer field) is set in cmake/Install.cmake,
# which writes it into the changelog as well.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvo Driver")
set(CPACK_PACKAGE_CONTACT "${KORVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader/writer for WonderSwan cartridges through the Korvo USB device")
# Lines of at most 80 characters; a line of a single "." is an empty line.
set(CPACK_PACKAGE_DESCRIPTION
  "Korvo Driver is the desktop half of the Korvo USB cartridge reader/writer
for WonderSwan and WonderSwan Color cartridges. With it you can:
 - dump a cartridge's ROM into an image file, checked against the header's
   checksum, with its CRC32 and SHA-1;
 - back up a cartridge's save memory (SRAM) into a file and restore it;
 - write ROM images to rewritable flash cartridges, and read them back;
 - update the device's firmware to the release the program carries;
 - see the inserted cartridge's information: ROM size, save type and size,
   flash chip.
.
It has a window program (korvo, in English, Chinese or Japanese after the
locale) and a command-line program for scripts (korvo-cli). A simulated
device (korvo-devsim, a FUSE file system) and a demo cartridge image
(korvo-demo-rom) let both be tried without hardware.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# korvo-devsim mounts through fusermount3, which only fuse3 provides. The
# window's Chinese and Japanese texts need a font with those characters; the
# log asks for Noto's CJK faces by name (src/ui/Console.cpp).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fuse3, fonts-noto-cjk")

configure_file(${PROJECT_SOURCE_DIR}/packaging/postrm.in ${CMAKE_BINARY_DIR}/packaging/postrm @ONLY)
file(CHMOD ${CMAKE_BINARY_DIR}/packaging/postrm
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
