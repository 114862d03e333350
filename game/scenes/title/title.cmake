# The title: the opening story and the tutorial pages.
wanko_game_sources(${CMAKE_CURRENT_LIST_DIR}/TitleScene.cpp)
