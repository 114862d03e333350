# The tests' helpers. Every test runs in Tokyo's time zone (the game's clock
# texts and day boundaries are local) with the generated assets.
set(WANKO_TEST_ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")

# One GoogleTest executable registered test by test with CTest.
#   wanko_add_gtest(<name> SOURCES <file>... [LIBS <lib>...] [ENV <VAR=value>...]
#                   [WORKING_DIRECTORY <dir>])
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
  set(_env ${WANKO_TEST_ENVIRONMENT})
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

# One scripted run of the `wanko` executable, checked by
# cmake/CheckScript.cmake: the output lines against the expected patterns
# (one regular expression a line, matched in order) and the screenshots the
# script must write.
#   wanko_add_script_test(<name> SCRIPT <file> EXPECTED <file> WORK <folder>
#                         [SHOTS <png>...] [RUNNER <cmake script>] [TZ <zone>]
#                         [DEFINES <var=value>...] [PROPERTIES <property> <value>...])
# WORK is a fresh folder (save directory and screenshots) that stays to be
# looked at. RUNNER replaces the checker with a script of its own, which is
# given the checker as -DCHECK= to include; DEFINES are more -D variables; TZ
# runs it in another time zone than Tokyo's.
function(wanko_add_script_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;EXPECTED;WORK;RUNNER;TZ" "SHOTS;DEFINES;PROPERTIES" ${ARGN})
  foreach(required SCRIPT EXPECTED WORK)
    if(NOT ARG_${required})
      message(FATAL_ERROR "wanko_add_script_test(${name}): ${required} is missing")
    endif()
  endforeach()
  set(_check ${PROJECT_SOURCE_DIR}/cmake/CheckScript.cmake)
  set(_runner ${_check})
  if(ARG_RUNNER)
    set(_runner ${ARG_RUNNER})
  endif()
  list(JOIN ARG_SHOTS "," _shots)
  set(_defines)
  foreach(define ${ARG_DEFINES})
    list(APPEND _defines "-D${define}")
  endforeach()
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DWANKO=$<TARGET_FILE:wanko>
      -DSCRIPT=${ARG_SCRIPT}
      -DEXPECTED=${ARG_EXPECTED}
      -DWORK=${ARG_WORK}
      -DSHOTS=${_shots}
      -DCHECK=${_check}
      ${_defines}
      -P ${_runner})
  set(_env ${WANKO_TEST_ENVIRONMENT})
  if(ARG_TZ)
    list(FILTER _env EXCLUDE REGEX "^TZ=")
    list(PREPEND _env "TZ=${ARG_TZ}")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" ${ARG_PROPERTIES})
endfunction()
