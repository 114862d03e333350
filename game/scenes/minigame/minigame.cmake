# The slider mini game.
wanko_game_sources(${CMAKE_CURRENT_LIST_DIR}/MiniGameScene.cpp)
