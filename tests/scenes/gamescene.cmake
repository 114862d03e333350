# The game screen (composition, back screens, feeding, evolution) and its food tray.
wanko_add_gtest(gamescene
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gamescene/GameSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gamescene/FeedingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gamescene/EvolutionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gamescene/FoodTrayTest.cpp
  LIBS wanko_game_test_support)
