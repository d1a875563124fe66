# The Debian package, made by `cpack -G DEB` in a build folder: everything the
# install rules put under the prefix, with the dependencies computed from the
# programs' shared libraries plus the fonts the strip, the window text and the
# typeset pictures are drawn in and the tool that opens the help page.

set(CPACK_PACKAGE_NAME tavro)
set(CPACK_PACKAGE_VENDOR "Tavro developers")
set(CPACK_PACKAGE_CONTACT "Tavro developers <tavro@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "balance chemical equations and typeset them")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tavro.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming, fonts-noto-cjk, fonts-liberation2, xdg-utils")
# Qt's own Chinese texts for the buttons of message boxes and dialogs.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The summary above is the synopsis; this is the extended description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavro balances chemical equations typed in a compact notation, such as
fe+o2=fe3o4: it finds the smallest whole-number coefficients exactly, with
charges, electrons and hydrates, and typesets the balanced equation with
subscripts, charges, gas and precipitate marks and reaction conditions above
and below the arrow. The typeset equation can be copied as a picture, and a
quick library keeps formulas under shortcut words. Its windows are in Chinese.
.
The package holds the window program tavro and tavro-balance, which balances
equations on the command line.")

include(CPack)
