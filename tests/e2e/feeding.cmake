# Feeding a fresh dog to its first evolution through the real executable; the
# screenshots stay in the build folder to be looked at.
add_test(NAME e2e_feeding_to_level_two
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/feeding/feeding.txt
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/feeding/expected.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/feeding
    -DSHOTS=feeding-game.png,feeding-tray.png,feeding-throw.png,feeding-evolution.png,feeding-bonus.png
    -P ${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake)
set_tests_properties(e2e_feeding_to_level_two PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
