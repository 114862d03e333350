# The settings screen from the game on the real executable: the switches with
# the music stopping and starting, the replays of the opening and the
# tutorial, Back; the screenshots stay in the build folder to be looked at.
add_test(NAME e2e_setting_switches
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/setting/switches.txt
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/setting/expected.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/setting
    -DSHOTS=setting.png,setting-switched.png,setting-opening.png,setting-tutorial.png
    -P ${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake)
set_tests_properties(e2e_setting_switches PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
