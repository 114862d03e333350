# The settings screen from the game on the real executable: the switches with
# the music stopping and starting, the replays of the opening and the
# tutorial, Back; the screenshots stay in the build folder to be looked at.
wanko_add_script_test(e2e_setting_switches
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/setting/switches.txt
  EXPECTED ${CMAKE_CURRENT_LIST_DIR}/setting/expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/setting
  SHOTS setting.png setting-switched.png setting-opening.png setting-tutorial.png)
