# Run by `cmake --install` (and cpack) from cmake/Install.cmake, which sets
# the WANKO_* variables: writes the man page with the paths of this install's
# prefix, and installs it and the changelog compressed with `gzip -9n` (no
# name or time stamp in the file, so that a rebuild is identical).
set(WANKO_MAN_ASSETS ${CMAKE_INSTALL_PREFIX}/${WANKO_INSTALL_ASSETDIR})
set(WANKO_MAN_SCRIPTING ${CMAKE_INSTALL_PREFIX}/${WANKO_INSTALL_DOCDIR}/scripting.md)
file(MAKE_DIRECTORY ${WANKO_STAGE})
configure_file(${WANKO_MAN_IN} ${WANKO_STAGE}/wanko.6 @ONLY)
configure_file(${WANKO_CHANGELOG} ${WANKO_STAGE}/changelog COPYONLY)
foreach(file wanko.6 changelog)
  execute_process(COMMAND gzip -9nf ${WANKO_STAGE}/${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip -9nf ${WANKO_STAGE}/${file} failed (${rc})")
  endif()
endforeach()
file(INSTALL ${WANKO_STAGE}/wanko.6.gz DESTINATION ${CMAKE_INSTALL_PREFIX}/${WANKO_INSTALL_MANDIR}/man6)
file(INSTALL ${WANKO_STAGE}/changelog.gz DESTINATION ${CMAKE_INSTALL_PREFIX}/${WANKO_INSTALL_DOCDIR})
