# The settings screen: switch rows, replays, Back and the mini-game lock countdown.
wanko_add_gtest(setting_scene_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingSceneTest.cpp
  LIBS wanko_game_test_support)
