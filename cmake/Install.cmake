# `cmake --install BUILD [--prefix DIR]`: the game as a player's system holds it
# (the folders are those of cmake/InstallDirs.cmake).
#   games/wanko                            the executable
#   lib/<arch>/wanko/libwanko_game.so      the game library, private to the executable
#   share/wanko/assets/                    the generated pictures, sounds, data and font
#   share/doc/wanko/                       the copyright file, the changelog and the
#                                          script language (scripting.md)
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6
# The tree is relocatable: the executable finds its library through an RPATH
# relative to $ORIGIN and its assets relative to its own folder.
set(WANKO_APP_ID "jp.co.kestrano.wanko" CACHE STRING "The desktop and AppStream id of the game")
set(WANKO_HOMEPAGE "https://wanko.example" CACHE STRING "The game's home page (AppStream, package)")
string(TIMESTAMP WANKO_RELEASE_DATE "%Y-%m-%d" UTC)

set_target_properties(wanko PROPERTIES INSTALL_RPATH "$ORIGIN/${WANKO_LIBDIR_FROM_BINDIR}")
install(TARGETS wanko RUNTIME DESTINATION ${WANKO_INSTALL_BINDIR})
install(TARGETS wanko_game LIBRARY DESTINATION ${WANKO_INSTALL_LIBDIR} NAMELINK_SKIP)
install(DIRECTORY ${WANKO_ASSET_DIR}/ DESTINATION ${WANKO_INSTALL_ASSETDIR}
  PATTERN "icons" EXCLUDE)

# The desktop entry and the AppStream metainfo, with the id and version filled in.
set(_pkg ${PROJECT_SOURCE_DIR}/packaging)
set(_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${_pkg}/wanko.desktop.in ${_out}/${WANKO_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/wanko.metainfo.xml.in ${_out}/${WANKO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_out}/${WANKO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_out}/${WANKO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page names the folders of the install it is part of, so it is filled
# in at install time, when the prefix is known, and compressed with the
# changelog as Debian keeps them.
install(CODE "
  set(WANKO_MAN_IN [[${_pkg}/wanko.6.in]])
  set(WANKO_CHANGELOG [[${_pkg}/changelog]])
  set(WANKO_STAGE [[${_out}/stage]])
  set(WANKO_RELEASE_DATE [[${WANKO_RELEASE_DATE}]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(WANKO_INSTALL_ASSETDIR [[${WANKO_INSTALL_ASSETDIR}]])
  set(WANKO_INSTALL_DOCDIR [[${WANKO_INSTALL_DOCDIR}]])
  set(WANKO_INSTALL_MANDIR [[${CMAKE_INSTALL_MANDIR}]])
  include([[${PROJECT_SOURCE_DIR}/cmake/InstallManPage.cmake]])")
install(FILES ${_pkg}/copyright ${PROJECT_SOURCE_DIR}/docs/scripting.md DESTINATION ${WANKO_INSTALL_DOCDIR})
# What lintian is told to pass over in the package, each with its reason.
install(FILES ${_pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME wanko)

# The icons the asset generator draws, under the application id.
foreach(size 48 128 256 512)
  install(FILES ${WANKO_ASSET_DIR}/icons/wanko-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${WANKO_APP_ID}.png)
endforeach()
