# The game screen's shares, login bonus and mini-game lock through the real
# executable and the desktop host; the screenshots of each notice stay in the
# build folder to be looked at.
function(wanko_sharing_run name)
  wanko_add_script_test(e2e_sharing_${name}
    SCRIPT ${CMAKE_CURRENT_LIST_DIR}/sharing/${name}.txt
    EXPECTED ${CMAKE_CURRENT_LIST_DIR}/sharing/${name}_expected.txt
    WORK ${CMAKE_CURRENT_BINARY_DIR}/sharing_${name}
    SHOTS ${ARGN})
endfunction()

wanko_sharing_run(share
  share-game.png share-line-grey.png share-line-wait.png share-both-grey.png share-twitter-open.png
  share-line-open.png)
wanko_sharing_run(login_bonus login-bonus.png)
wanko_sharing_run(minigame_lock lock-game.png lock-wait.png lock-open.png)
