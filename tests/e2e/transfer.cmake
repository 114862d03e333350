# The save carried between devices by the real executable: --export and
# --import, their one line, undoing a load, and the file the page reads.
wanko_add_gtest(e2e_save_transfer_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveTransferExecutableTest.cpp
  LIBS wanko_engine_storage)
target_compile_definitions(e2e_save_transfer_test PRIVATE
  WANKO_EXECUTABLE="$<TARGET_FILE:wanko>"
  WANKO_KNOWN_SAVE_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/transfer/known_save.txt"
  WANKO_DESKTOP_SAVE_FIXTURE="${PROJECT_SOURCE_DIR}/tests/web/fixtures/desktop-save.json")
add_dependencies(e2e_save_transfer_test wanko)
