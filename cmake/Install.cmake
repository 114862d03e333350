# `cmake --install BUILD [--prefix DIR]`: the game as a player's system holds it.
#   bin/wanko                          the executable
#   lib.../wanko/libwanko_game.so      the game library, private to the executable
#   share/wanko/assets/                the generated pictures, sounds, data and font
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6
# The tree is relocatable: the executable finds its library through an RPATH
# relative to $ORIGIN and its assets relative to its own folder.
set(WANKO_APP_ID "jp.co.kestrano.wanko" CACHE STRING "The desktop and AppStream id of the game")
set(WANKO_HOMEPAGE "https://wanko.example" CACHE STRING "The game's home page (AppStream, package)")
string(TIMESTAMP WANKO_RELEASE_DATE "%Y-%m-%d" UTC)
set(WANKO_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/wanko)
set(WANKO_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/wanko/assets)

file(RELATIVE_PATH _wanko_lib_from_bin ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${WANKO_INSTALL_LIBDIR})
set_target_properties(wanko PROPERTIES INSTALL_RPATH "$ORIGIN/${_wanko_lib_from_bin}")
install(TARGETS wanko RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS wanko_game LIBRARY DESTINATION ${WANKO_INSTALL_LIBDIR} NAMELINK_SKIP)
install(DIRECTORY ${WANKO_ASSET_DIR}/ DESTINATION ${WANKO_INSTALL_ASSETDIR}
  PATTERN "icons" EXCLUDE)

# The desktop entry, the AppStream metainfo and the man page, with the id,
# version and paths filled in.
set(WANKO_MAN_ASSETS ${CMAKE_INSTALL_FULL_DATADIR}/wanko/assets)
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_pkg}/wanko.desktop.in ${_out}/${WANKO_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/wanko.metainfo.xml.in ${_out}/${WANKO_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pkg}/wanko.6.in ${_out}/wanko.6 @ONLY)
install(FILES ${_out}/${WANKO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${WANKO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_out}/wanko.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The icons the asset generator draws, under the application id.
foreach(size 48 128 256 512)
  install(FILES ${WANKO_ASSET_DIR}/icons/wanko-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${WANKO_APP_ID}.png)
endforeach()
