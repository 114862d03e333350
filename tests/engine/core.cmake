# The engine core: scene graph, scheduler, actions, director, input, menus and widgets.
wanko_add_gtest(engine_core_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SchedulerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ActionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TouchTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DirectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableViewTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidgetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SheetAndParticleTest.cpp
  LIBS wanko_engine_core)
