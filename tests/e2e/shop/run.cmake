# Runs the shop's scripted walk. A probe run first makes sure the game screen
# offers what the walk goes through (its action menu's arrows and a shop
# button that opens the shop) and fails naming what is missing, which says
# more than a walk stopping halfway. The walk itself is checked like
# every scripted run: -DCHECK= the shared checker (cmake/CheckScript.cmake), with its -DWANKO, -DSCRIPT,
# -DEXPECTED, -DWORK and -DSHOTS; -DPROBE= the script that looks for the arrows
# and the shop button.
cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE "${WORK}-probe")
execute_process(
  COMMAND "${WANKO}" --script "${PROBE}" --save-dir "${WORK}-probe" --clock "2026-12-23 10:00:00" --seed 1
  OUTPUT_QUIET
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
file(REMOVE_RECURSE "${WORK}-probe")
if(rc EQUAL 2 AND err MATCHES "script:[0-9]+: no node at 255/3/3/1")
  message(FATAL_ERROR "the game screen has no action-menu arrows (no node at 255/3/3/1)")
endif()
if(rc EQUAL 2 AND err MATCHES "script:[0-9]+: no node at #0/0/1/7")
  message(FATAL_ERROR "the game screen's shop button (255/3/5/2) does not open the shop (no node at #0/0/1/7)")
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the probe run exited with ${rc}: ${err}")
endif()
include("${CHECK}")
