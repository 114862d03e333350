# The slider mini game, headless on the virtual clock.
wanko_add_gtest(minigame_scene_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/minigame/MiniGameSceneTest.cpp
  LIBS wanko_game_test_support)
