# Where an install puts the game, relative to its prefix. The executable goes
# into games/, where Debian and the file system hierarchy keep games
# (/usr/games for the package, /usr/local/games for a default install, both on
# a Debian user's PATH). The game library is private to the executable: it
# sits in a folder of its own under the architecture's library folder, where
# the dynamic linker's cache never looks.
set(WANKO_INSTALL_BINDIR games CACHE STRING "Where the executable is installed, relative to the prefix")
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(WANKO_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/wanko)
else()
  set(WANKO_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/wanko)
endif()
set(WANKO_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/wanko/assets)
set(WANKO_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/wanko)

# The executable finds the rest relative to its own folder, so the installed
# tree may be moved as a whole.
file(RELATIVE_PATH WANKO_LIBDIR_FROM_BINDIR /${WANKO_INSTALL_BINDIR} /${WANKO_INSTALL_LIBDIR})
file(RELATIVE_PATH WANKO_ASSETDIR_FROM_BINDIR /${WANKO_INSTALL_BINDIR} /${WANKO_INSTALL_ASSETDIR})
