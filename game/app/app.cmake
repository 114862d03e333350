# The application object, its notification schedule, its names for the runner
# and the runner's game hooks.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/GameAppInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApplicationHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameNotification.cpp)
# The installed assets, relative to the installed executable (the tree may
# move); in the browser, where the page preloads them (host/web).
if(EMSCRIPTEN)
  set(_wanko_assets_from_bin /assets)
else()
  file(RELATIVE_PATH _wanko_assets_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/wanko/assets)
endif()
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/GameAppInfo.cpp PROPERTIES COMPILE_DEFINITIONS
  "WANKO_VERSION=\"${PROJECT_VERSION}\";WANKO_INSTALL_ASSET_DIR=\"${_wanko_assets_from_bin}\"")
