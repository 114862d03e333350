# Feeding a fresh dog to its first evolution through the real executable; the
# screenshots stay in the build folder to be looked at.
wanko_add_script_test(e2e_feeding_to_level_two
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/feeding/feeding.txt
  EXPECTED ${CMAKE_CURRENT_LIST_DIR}/feeding/expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/feeding
  SHOTS feeding-game.png feeding-tray.png feeding-throw.png feeding-evolution.png feeding-bonus.png)
