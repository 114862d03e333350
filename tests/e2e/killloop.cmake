# The kill loop: the game killed at random moments of saving, 100 times; each
# acknowledged value must be there at the next start. Longer runs:
#   build/tests/e2e/store_kill_loop --wanko build/wanko --kills 1000
add_executable(store_kill_loop ${CMAKE_CURRENT_LIST_DIR}/killloop/KillLoop.cpp)
add_test(NAME e2e_kill_loop COMMAND store_kill_loop --wanko $<TARGET_FILE:wanko> --kills 100)
set_tests_properties(e2e_kill_loop PROPERTIES ENVIRONMENT "${WANKO_TEST_ENVIRONMENT}" TIMEOUT 300)
