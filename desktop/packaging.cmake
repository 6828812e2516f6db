# cpack -G DEB: one package "tambly" for Debian 12. The libraries come from
# dpkg-shlibdeps; the rest is what Qt loads at run time and the linker cannot
# see: the platform plugins (X11 and Wayland), the digit font and Qt's Russian
# translations.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tambly)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tambly developers <tambly@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-wayland, fonts-dejavu-core, fonts-liberation2, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle of digits: cross out pairs that match")
set(CPACK_PACKAGE_DESCRIPTION
    "Tambly is a puzzle of digits on a column of lines of nine cells. Cross out
pairs of neighbouring digits that are equal or add up to ten. When no move is
left, the digits still standing are written again after the last one; clear
the board in as few lines as possible. The game speaks Russian.")
# Directories in the package are 0755 whatever the builder's umask is.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
