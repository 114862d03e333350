# The application object, its notification schedule and the runner's game hooks.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/GameApplication.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameApplicationHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameNotification.cpp)
