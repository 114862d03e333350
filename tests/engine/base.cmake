wanko_add_gtest(engine_base_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BaseTest.cpp
  LIBS wanko_engine_base)
