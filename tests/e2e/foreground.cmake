# Returning from the background right after a countdown tick: the satiety lowered
# for the time away is what the store and the bar show.
wanko_add_script_test(e2e_foreground_after_countdown_tick
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/foreground/away_after_tick.txt
  EXPECTED ${CMAKE_CURRENT_LIST_DIR}/foreground/expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/foreground)
