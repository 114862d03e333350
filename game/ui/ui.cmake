# The touch blocker, the notice-dialog builder and the mini-game lock countdown
# the screens share.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/MiniGameLockCountdown.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoTouchLayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NoticeDialog.cpp)
