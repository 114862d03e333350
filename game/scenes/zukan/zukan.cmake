# The collection book screen.
wanko_game_sources(${CMAKE_CURRENT_LIST_DIR}/ZukanScene.cpp)
