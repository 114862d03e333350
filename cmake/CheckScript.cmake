# Runs the wanko executable on a script and checks its output and screenshots
# (cmake/Testing.cmake: wanko_add_script_test registers such a run).
# -DWANKO= the executable, -DSCRIPT= the script, -DEXPECTED= the expected
# patterns (one regular expression a line, matched in order), -DWORK= a fresh
# folder for the save directory and the screenshots, -DSHOTS= the screenshot
# names the script must write there, separated by commas.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${WANKO}" --script "${SCRIPT}" --save-dir "${WORK}/save" --clock "2026-12-23 10:00:00" --seed 1
  WORKING_DIRECTORY "${WORK}"
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
file(WRITE "${WORK}/output.txt" "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "wanko exited with ${rc}: ${err}")
endif()

string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
file(STRINGS "${EXPECTED}" patterns ENCODING UTF-8)
set(index 0)
list(LENGTH lines count)
foreach(pattern IN LISTS patterns)
  if(pattern MATCHES "^#")
    continue()
  endif()
  set(found FALSE)
  while(index LESS count)
    list(GET lines ${index} line)
    math(EXPR index "${index} + 1")
    if(line MATCHES "${pattern}")
      set(found TRUE)
      break()
    endif()
  endwhile()
  if(NOT found)
    message(FATAL_ERROR "no output line matches \"${pattern}\" (in order); the output is in ${WORK}/output.txt")
  endif()
endforeach()

string(REPLACE "," ";" shots "${SHOTS}")
foreach(shot IN LISTS shots)
  if(NOT EXISTS "${WORK}/${shot}")
    message(FATAL_ERROR "the script wrote no screenshot ${shot}")
  endif()
  file(SIZE "${WORK}/${shot}" size)
  if(size LESS 1000)
    message(FATAL_ERROR "the screenshot ${shot} is nearly empty (${size} bytes)")
  endif()
endforeach()
