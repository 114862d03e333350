# The game screen's notices and timers and the action menu's shares, offers and arrows.
wanko_add_gtest(actionmenu
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/actionmenu/NoticeQueueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/actionmenu/SharingTest.cpp
  LIBS wanko_game_test_support)
