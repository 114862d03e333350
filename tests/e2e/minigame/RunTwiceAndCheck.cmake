# Runs one scripted game twice on fresh save directories with the same clock
# and seed, requires both runs to print the same, and hands the output to a
# checker program.
#
#   cmake -DWANKO=<wanko> -DSCRIPT=<script> -DCHECKER=<program> -DWORK_DIR=<dir>
#         -DCLOCK="YYYY-MM-DD HH:MM:SS" -DSEED=<n> -P RunTwiceAndCheck.cmake
foreach(var WANKO SCRIPT CHECKER WORK_DIR CLOCK SEED)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunTwiceAndCheck: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
foreach(run 1 2)
  file(MAKE_DIRECTORY "${WORK_DIR}/save${run}")
  execute_process(
    COMMAND "${WANKO}" --script "${SCRIPT}" --save-dir "${WORK_DIR}/save${run}" --clock "${CLOCK}" --seed "${SEED}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output${run}
    ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: run ${run}: wanko exited with ${status}\n${errors}")
  endif()
  file(WRITE "${WORK_DIR}/output${run}.txt" "${output${run}}")
endforeach()
if(NOT output1 STREQUAL output2)
  message(FATAL_ERROR "${SCRIPT}: two runs with seed ${SEED} printed different output "
                      "(${WORK_DIR}/output1.txt, ${WORK_DIR}/output2.txt)")
endif()

execute_process(
  COMMAND "${CHECKER}" "${WORK_DIR}/output1.txt"
  RESULT_VARIABLE status
  OUTPUT_VARIABLE checked
  ERROR_VARIABLE complaints)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: ${complaints}(output in ${WORK_DIR}/output1.txt)")
endif()
message(STATUS "${checked}")
