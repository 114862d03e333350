# Runs lintian (-DLINTIAN=) on the one .deb in -DPACKAGES= and fails on any
# error or warning, showing what lintian said; its infos and pedantic notes
# are shown too but pass.
cmake_minimum_required(VERSION 3.20)
file(GLOB debs "${PACKAGES}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${count} .deb files in ${PACKAGES}, not one")
endif()
execute_process(COMMAND ${LINTIAN} --pedantic --display-info --color never "${debs}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}")
string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" bad "${out}")
if(bad OR NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian found errors or warnings in ${debs} (status ${rc}):\n${out}\n${err}")
endif()
