# The game screen's parts: bar layer, dog actors, thrown food.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ActionFoodMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogActor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogPlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogPlayer2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogPlayer3.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ExProgressLayer.cpp)
