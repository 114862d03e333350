# The touch blocker and the notice-dialog builder the screens share.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/NoTouchLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticeDialog.cpp)
