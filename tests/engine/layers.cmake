# Layers' touch registration across touch switches and the stage.
wanko_add_gtest(engine_layer_touch_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LayerTouchTest.cpp
  LIBS wanko_engine_core)
