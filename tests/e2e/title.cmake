# A first start walked through every title page by arrows and swipes and
# skipped into the game, on the real executable; the screenshots of each page
# stay in the build folder to be looked at.
wanko_add_script_test(e2e_title_first_start
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/title/first_start.txt
  EXPECTED ${CMAKE_CURRENT_LIST_DIR}/title/expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/title
  SHOTS title-page1.png title-page2.png title-page3.png title-page4.png title-page5.png title-page6.png
        title-page7.png title-page8.png title-page9.png title-skip.png)
