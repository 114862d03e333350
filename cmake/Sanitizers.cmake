if(WANKO_SANITIZE)
  set(_san -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${_san})
  add_link_options(${_san})
endif()

# Test helper: one GoogleTest executable registered test by test with CTest.
function(wanko_add_gtest name)
  cmake_parse_arguments(ARG "" "WORKING_DIRECTORY" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
    DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests splits list-valued properties, so the environment is
  # set by a CTest include file that runs after the discovered tests are known.
  set(_env "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
  if(ARG_ENV)
    list(APPEND _env ${ARG_ENV})
  endif()
  set(_inc "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE ${_inc}
    "foreach(_t IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${_t}\" PROPERTIES ENVIRONMENT [==[${_env}]==])\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_inc})
endfunction()
