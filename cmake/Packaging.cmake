# The Debian package: `cpack -G DEB` in a build folder (a Release build) makes
# korvo_<version>_<arch>.deb from the install tree of cmake/Install.cmake,
# placed under /usr. Its library dependencies come from dpkg-shlibdeps.

set(KORVO_PACKAGE_MAINTAINER "Korvo Driver developers <korvo-driver@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Korvo Driver")
set(CPACK_PACKAGE_CONTACT "${KORVO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reader/writer for WonderSwan cartridges through the Korvo USB device")
set(CPACK_PACKAGE_DESCRIPTION
  "Korvo Driver dumps a WonderSwan or WonderSwan Color cartridge's ROM, backs up
and restores its save memory, and reports what the inserted cartridge is,
through the Korvo USB cartridge reader/writer. It has a window program (korvo)
and a command-line program for scripts (korvo-cli). A simulated device
(korvo-devsim, a FUSE file system) and a demo cartridge image (korvo-demo-rom)
let the programs be tried without hardware.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# korvo-devsim mounts through fusermount3, which only fuse3 provides.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fuse3)

configure_file(${PROJECT_SOURCE_DIR}/packaging/postrm.in ${CMAKE_BINARY_DIR}/packaging/postrm @ONLY)
file(CHMOD ${CMAKE_BINARY_DIR}/packaging/postrm
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/packaging/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
