# Installation (cmake --install) and the Debian package (cpack -G DEB).
#
# The programs go to bin/, the installation data to share/auswahlwerk/ (the programs find it as
# ../share/auswahlwerk beside their own folder, as in the build tree), and the desktop
# integration to the places the freedesktop standards name: the desktop entry, the MIME type of
# project files, the icons of the hicolor theme and the AppStream metainfo.
include(GNUInstallDirs)

set(AW_APP_ID de.auswahlwerk.Auswahlwerk)

install(TARGETS auswahlwerk auswahlwerk-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${AW_SHARE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/auswahlwerk)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${AW_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${AW_APP_ID}.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/${AW_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/hicolor/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_PACKAGE_NAME auswahlwerk)
set(CPACK_PACKAGE_VENDOR "Auswahlwerk")
set(CPACK_PACKAGE_CONTACT "Auswahlwerk <info@auswahlwerk.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Software und Anbieter mit gewichteten Checklisten auswählen")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Auswahlwerk selects software and vendors by checklist: requirement profiles with weights and "
    "knock-out criteria, the vendors' answers, the comparison analysis as table, symbols or chart, "
    "a GAP analysis, printed reports and questionnaires for vendors.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://auswahlwerk.de/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link come from dpkg-shlibdeps; Qt's German dialogs, the SVG icon
# engine for the desktop's icon themes, the fonts of the reports and the tools that refresh the
# desktop's caches are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6svg6, shared-mime-info, desktop-file-utils, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
