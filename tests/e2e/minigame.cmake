# Ten tries of the slider game from the game screen, on the real executable:
# repeatable with --seed, each try paid by the height where the thumb stopped,
# and the round ends locked on a new game screen with the tickets added.
add_executable(minigame_ten_tries_check ${CMAKE_CURRENT_LIST_DIR}/minigame/TenTriesCheck.cpp)
add_test(NAME minigame_ten_tries
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/minigame/ten_tries.txt
    -DCHECKER=$<TARGET_FILE:minigame_ten_tries_check>
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/minigame_ten_tries
    "-DCLOCK=2026-12-23 10:00:00"
    -DSEED=7
    -P ${CMAKE_CURRENT_LIST_DIR}/minigame/RunTwiceAndCheck.cmake)
set_tests_properties(minigame_ten_tries PROPERTIES ENVIRONMENT "${WANKO_TEST_ENVIRONMENT}")
