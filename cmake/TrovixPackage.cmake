# A Debian package of the installed layout, made by CPack ("make package" configures a build
# for it with CMAKE_INSTALL_PREFIX=/usr). dpkg-shlibdeps reads the libraries the programs link
# to; Depends adds what they load at run time, which it cannot see.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trovix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ostrelin)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "password keeper with an encrypted vault")
set(CPACK_PACKAGE_DESCRIPTION
    "Trovix keeps a tree of folders and password entries (login, password, URL, a custom
value, a comment and an expiry period) in one encrypted vault file, protected by a
master password. It comes as a desktop program, trovix, and a command-line client,
trovix-cli, that lists, shows, searches and exports vaults.")
set(TROVIX_PACKAGE_MAINTAINER "Ostrelin <trovix@ostrelin.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${TROVIX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TROVIX_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's platform plugin (the X11 one; Qt loads it, so no linker sees it) and the
# xdg-open that opens web addresses and the help page.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
# Qt's own texts (standard buttons, file dialogs) in the window's language, and the native
# platform plugin of Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
