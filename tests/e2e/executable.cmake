# Runs of the real executable: the documented command line and script lines,
# and the failures that must end with one line naming the cause.
wanko_add_gtest(platform_wanko_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WankoExecutableTest.cpp
  LIBS wanko_engine_platform)
target_compile_definitions(platform_wanko_test PRIVATE WANKO_EXECUTABLE="$<TARGET_FILE:wanko>")
add_dependencies(platform_wanko_test wanko)

find_package(SQLite3 REQUIRED)
wanko_add_gtest(app_failure_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameFailureTest.cpp
  LIBS wanko_game SQLite::SQLite3)
target_compile_definitions(app_failure_test PRIVATE WANKO_EXECUTABLE="$<TARGET_FILE:wanko>")
add_dependencies(app_failure_test wanko)
