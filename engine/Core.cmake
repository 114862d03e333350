# The engine core: scene graph, actions, scheduler, director, input and menus.
# These folders lean on each other and form one library.
file(GLOB _core_sources CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/scene/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/action/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sched/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/director/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input/*.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ui/*.cpp)
add_library(wanko_engine_core STATIC ${_core_sources})
target_include_directories(wanko_engine_core PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(wanko_engine_core PUBLIC wanko_engine_base wanko_engine_storage)
