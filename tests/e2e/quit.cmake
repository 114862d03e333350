# Restarting and quitting while a scene transition runs, on the real
# executable: the run ends with status 0 and nothing reported by the sanitizers.
add_test(NAME e2e_quit_during_transition
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/quit/during_transition.txt
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/quit/expected.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/quit
    -DSHOTS=
    -P ${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake)
set_tests_properties(e2e_quit_during_transition PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
