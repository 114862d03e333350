# Returning from the background right after a countdown tick: the satiety lowered
# for the time away is what the store and the bar show.
add_test(NAME e2e_foreground_after_countdown_tick
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/foreground/away_after_tick.txt
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/foreground/expected.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/foreground
    -DSHOTS=
    -P ${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake)
set_tests_properties(e2e_foreground_after_countdown_tick PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
