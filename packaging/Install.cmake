# Where the installed game puts itself, and the Debian package CPack makes of it
# (`cpack --config CPackConfig.cmake -G DEB` in a build tree, or `./play --package`).
#
#   bin/fortfire                          the program
#   share/fortfire/assets/                the designer data
#   share/applications/fortfire.desktop   the menu entry
#   share/icons/hicolor/NxN/apps/         the icon
#
# The program finds its data beside itself (bin/../share/fortfire/assets), so an installed tree
# also plays when unpacked somewhere else; saves go to the XDG data folder as always.
include(GNUInstallDirs)

set(FORTFIRE_INSTALLED_ASSETS "${CMAKE_INSTALL_DATADIR}/fortfire/assets")
file(RELATIVE_PATH FORTFIRE_ASSETS_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${FORTFIRE_INSTALLED_ASSETS}")
target_compile_definitions(fortfire PRIVATE FORTFIRE_ASSETS_FROM_BIN="${FORTFIRE_ASSETS_FROM_BIN}")

install(TARGETS fortfire RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${FORTFIRE_INSTALLED_ASSETS})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/fortfire.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/fortfire-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME fortfire.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fortfire)
set(CPACK_PACKAGE_VENDOR "The Fortfire developers")
set(CPACK_PACKAGE_CONTACT "The Fortfire developers <fortfire@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Own a fortress of unit places: buy stickmen, war machines and helicopters, merge equal units into stronger kinds, then aim like a slingshot and trade volleys with the enemy fortress or a boss. Plays with the mouse, the keyboard or a game controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the program links come from dpkg-shlibdeps; the font is read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
