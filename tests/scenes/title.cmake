# The title: first-start pages, swipes, skip, and the replays from the settings screen.
wanko_add_gtest(title_scene_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TitleSceneTest.cpp
  LIBS wanko_game_test_support)
