# cmake -DROOT=<source tree> -DBUILD=<build folder> -DSHOTS=<folder> -DCOMPARE=<screen_compare> -P CheckScreens.cmake
# Renders the screens with scripts/screen-sheet into SHOTS and compares them
# with ROOT/tests/reference/screens; the shots (and a diff-NAME.png of each
# screen that differs) stay in SHOTS to be looked at.
execute_process(COMMAND sh ${ROOT}/scripts/screen-sheet ${BUILD} ${SHOTS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scripts/screen-sheet failed (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND ${COMPARE} --check ${ROOT}/tests/reference/screens ${SHOTS}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
