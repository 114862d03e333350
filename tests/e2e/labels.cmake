# Every text the screens and dialogs put on a label, read from the node tree
# of scripted runs of the real executable, is in the font the build ships.
wanko_add_gtest(e2e_label_font_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LabelFontTest.cpp
  LIBS assetgen_lib)
target_compile_definitions(e2e_label_font_test PRIVATE WANKO_EXECUTABLE="$<TARGET_FILE:wanko>"
  WANKO_ASSET_DIR="${WANKO_ASSET_DIR}")
add_dependencies(e2e_label_font_test wanko wanko_assets)
