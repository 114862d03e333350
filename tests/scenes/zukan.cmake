# The collection book screen, headless on the virtual clock.
wanko_add_gtest(zukan_scene_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/zukan/ZukanSceneTest.cpp
  LIBS wanko_game_test_support)
