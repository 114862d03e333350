# The settings screen.
wanko_game_sources(${CMAKE_CURRENT_LIST_DIR}/SettingScene.cpp)
