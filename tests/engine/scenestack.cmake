# The director's scene stack: dropping the scenes beneath the running one.
wanko_add_gtest(engine_scene_stack_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SceneStackTest.cpp
  LIBS wanko_engine_core)
