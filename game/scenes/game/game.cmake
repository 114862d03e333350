# The game screen and the action layer over it.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ActionChangeLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionChangeLayerMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneEvolution.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneFeeding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneTimers.cpp)
