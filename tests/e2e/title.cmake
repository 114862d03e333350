# A first start walked through every title page by arrows and swipes and
# skipped into the game, on the real executable; the screenshots of each page
# stay in the build folder to be looked at.
add_test(NAME e2e_title_first_start
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/title/first_start.txt
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/title/expected.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/title
    -DSHOTS=title-page1.png,title-page2.png,title-page3.png,title-page4.png,title-page5.png,title-page6.png,title-page7.png,title-page8.png,title-page9.png,title-skip.png
    -P ${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake)
set_tests_properties(e2e_title_first_start PROPERTIES ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
