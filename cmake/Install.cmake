# What `cmake --install` puts where, and the Debian package CPack makes of it (`make package`).
# The executable finds its assets at ../share/crowdkit/assets from its own folder (Assets::Candidates).
include(GNUInstallDirs)

install(TARGETS crowdkit RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/crowdkit/assets)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/crowdkit.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
if(TARGET ck_draw_icon)
    set(CK_ICON ${CMAKE_BINARY_DIR}/crowdkit.png)
    add_custom_command(OUTPUT ${CK_ICON} COMMAND ck_draw_icon ${CK_ICON} 256 DEPENDS ck_draw_icon
        COMMENT "Drawing the icon")
    add_custom_target(ck_icon ALL DEPENDS ${CK_ICON})
    install(FILES ${CK_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
endif()

set(CPACK_PACKAGE_NAME crowdkit)
set(CPACK_PACKAGE_VENDOR "crowdkit")
set(CPACK_PACKAGE_CONTACT "crowdkit developers <dev@crowdkit.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait hyper-casual game kit: a crowd runner")
set(CPACK_PACKAGE_DESCRIPTION "A crowd of little runners on a three-lane track: gates add members, enemy groups fight the crowd, a finish line counts the coins. Plays in a window, and headless for bots and balancing (crowdkit sim, crowdkit shot).")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries' packages, from what the executable links (dpkg-shlibdeps); the font and Mesa's
# software renderer are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
include(CPack)
