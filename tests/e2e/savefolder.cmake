# Several copies of the game on one save folder: one writer, the others stopped
# with one line before they read anything.
find_package(SQLite3 REQUIRED)
wanko_add_gtest(app_save_folder_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveFolderTest.cpp
  LIBS wanko_game SQLite::SQLite3)
target_compile_definitions(app_save_folder_test PRIVATE WANKO_EXECUTABLE="$<TARGET_FILE:wanko>")
add_dependencies(app_save_folder_test wanko)
