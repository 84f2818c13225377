# Installation as a Linux program, and the Debian package made from it (./scripts/package.sh):
#   bin/quovana
#   lib/<arch>/quovana/libquovana_druck.so, libquovana_diagramm.so   parts loaded when first used
#   share/quovana/button.dll                        press title directory, copied into a new shop folder
#   share/quovana/demo/                             the demo shop
#   share/applications/quovana.desktop              menu entry
#   share/icons/hicolor/scalable/apps/quovana.svg   its icon
#   share/man/man1/quovana.1.gz                     the manual page
include(GNUInstallDirs)

# The program finds its shipped files from its own place, so a package unpacked elsewhere
# (dpkg -x into a scratch root) works as well as one installed under /usr.
file(RELATIVE_PATH quovana_daten_relativ ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/quovana)
set_property(SOURCE src/platform/ladenordner.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS QUOVANA_DATEN_RELATIV="${quovana_daten_relativ}")
file(RELATIVE_PATH quovana_teile_relativ ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/quovana)
set_property(SOURCE src/platform/programmteil.cpp APPEND
  PROPERTY COMPILE_DEFINITIONS QUOVANA_TEILE_RELATIV="${quovana_teile_relativ}")
set_property(SOURCE src/platform/aufruf.cpp APPEND PROPERTY COMPILE_DEFINITIONS QUOVANA_VERSION="${PROJECT_VERSION}")

# Manual pages are installed compressed; -n keeps the bytes free of the build time.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quovana.1.gz
  COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${CMAKE_SOURCE_DIR}/share/man/man1/quovana.1
    ${CMAKE_BINARY_DIR}/quovana.1.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/share/man/man1/quovana.1 VERBATIM)
add_custom_target(handbuch ALL DEPENDS ${CMAKE_BINARY_DIR}/quovana.1.gz)

# Installing builds only what it installs (scripts/package.sh names the targets), not every
# test and benchmark.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
install(TARGETS quovana RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quovana_druck quovana_diagramm LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/quovana)
if(TARGET pressedatei)
  install(FILES ${CMAKE_BINARY_DIR}/button.dll DESTINATION ${CMAKE_INSTALL_DATADIR}/quovana)
endif()
install(DIRECTORY data/demo/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quovana/demo)
install(FILES share/applications/quovana.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES share/icons/hicolor/scalable/apps/quovana.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/quovana.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quovana)
set(CPACK_PACKAGE_VENDOR Quovana)
set(CPACK_PACKAGE_CONTACT "Quovana <kasse@quovana.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Kassenprogramm für kleine Läden")
# The long description; CPack puts the summary line in front of it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Eine Kasse an Touch-Bildschirm oder Tastatur mit Barcode-Scanner, Bondrucker
(ESC/POS), Kassenlade und Kundendisplay: Verkauf nach Warengruppen und
Artikelnummern, Bonarchiv, Tagesabschluss und Journal.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The library dependencies come from the program itself; the windows also need the fonts
# whose metrics keep 40 receipt columns at 40, Qt's translations for its own buttons and
# dialogs, and the flag pictures of the start window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpq is opened when the central database is first used, so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n, iso-flags-svg, libpq5")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups")
set(CPACK_STRIP_FILES ON)
include(CPack)
