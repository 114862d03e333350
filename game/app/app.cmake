# The application object, its notification schedule, the runner's game hooks
# and the stand-ins for screens that have not landed yet.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/GameApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApplicationHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameNotification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StandInGameScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StandInScreen.cpp)
