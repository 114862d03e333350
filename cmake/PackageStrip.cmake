# Run by cpack after it has installed the files to package and before it makes
# the package (CPACK_PRE_BUILD_SCRIPTS in cmake/Package.cmake): drops from the
# executable and the library the sections a packaged binary does not need,
# the compiler's banner (.comment) and .note, as Debian's own packages do.
file(GLOB_RECURSE binaries LIST_DIRECTORIES false
  "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/games/wanko" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.so")
if(NOT binaries)
  message(FATAL_ERROR "no executable or library to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(binary IN LISTS binaries)
  execute_process(COMMAND "${CPACK_WANKO_OBJCOPY}" --remove-section=.comment --remove-section=.note "${binary}"
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${CPACK_WANKO_OBJCOPY} could not strip ${binary}: ${err}")
  endif()
endforeach()
