# The game screen's parts: bars, dog actors, thrown food, touch blocker and notice dialog.
wanko_add_gtest(gameparts
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gameparts/ExProgressLayerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameparts/DogActorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameparts/ActionFoodMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameparts/NoticeDialogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gameparts/PartsScreenshotTest.cpp
  LIBS wanko_game_test_support)
