# The game screen's shares, login bonus and mini-game lock through the real
# executable and the desktop host; the screenshots of each notice stay in the
# build folder to be looked at.
function(wanko_sharing_run name shots)
  add_test(NAME e2e_sharing_${name}
    COMMAND ${CMAKE_COMMAND}
      -DWANKO=$<TARGET_FILE:wanko>
      -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/sharing/${name}.txt
      -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/sharing/${name}_expected.txt
      -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sharing_${name}
      -DSHOTS=${shots}
      -P ${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake)
  set_tests_properties(e2e_sharing_${name} PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
endfunction()

wanko_sharing_run(share
  share-game.png,share-line-grey.png,share-line-wait.png,share-both-grey.png,share-twitter-open.png,share-line-open.png)
wanko_sharing_run(login_bonus login-bonus.png)
wanko_sharing_run(minigame_lock lock-game.png,lock-wait.png,lock-open.png)
