# The application's lifecycle, its notifications and the runner's game hooks.
wanko_add_gtest(app_lifecycle_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
  LIBS wanko_game_test_support)

# Runs of the real executable that must fail with one line naming the cause.
wanko_add_gtest(app_failure_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameFailureTest.cpp
  LIBS wanko_game)
target_compile_definitions(app_failure_test PRIVATE WANKO_EXECUTABLE="$<TARGET_FILE:wanko>")
add_dependencies(app_failure_test wanko)
