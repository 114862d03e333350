# One player in three time zones a minute apart: Tokyo at noon, Los Angeles
# (19:01 the day before), UTC (03:02). Each return shows the real minute of
# hunger (30 points at level 1) and no new day.
# -DWANKO= the executable, -DDIR= this folder, -DWORK= a fresh folder.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(runs
  "Asia/Tokyo|2026-12-23 12:00:00|zones_leave.txt|"
  "America/Los_Angeles|2026-12-22 19:01:00|zones_return.txt|SatietyExp=70\nbonus=false\nCurrency=500\n"
  "UTC|2026-12-23 03:02:00|zones_return.txt|SatietyExp=40\nbonus=false\nCurrency=500\n"
  "Asia/Tokyo|2026-12-23 12:03:00|zones_return.txt|SatietyExp=10\nbonus=false\nCurrency=500\n")
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" parts "${run}")
  list(GET parts 0 zone)
  list(GET parts 1 clock)
  list(GET parts 2 script)
  list(LENGTH parts count)
  set(expected "")
  if(count GREATER 3)
    list(GET parts 3 expected)
    string(REPLACE "\\n" "\n" expected "${expected}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=${zone}
      "${WANKO}" --script "${DIR}/${script}" --save-dir "${WORK}/save" --clock "${clock}" --seed 1
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${zone} ${clock}: wanko exited with ${rc}: ${err}")
  endif()
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "${zone} ${clock}: expected\n${expected}but the run printed\n${out}")
  endif()
endforeach()
