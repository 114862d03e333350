# `cpack -G DEB` in a build folder (or scripts/package): a Debian package of
# what cmake/Install.cmake installs, into /usr. Its Depends line comes from
# dpkg-shlibdeps, which names any runtime library it cannot find.
set(WANKO_PACKAGE_MAINTAINER "wanko developers <wanko@wanko.example>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME wanko)
set(CPACK_PACKAGE_VENDOR "wanko")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "dog-raising game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT ${WANKO_PACKAGE_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${WANKO_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${WANKO_HOMEPAGE})
# CPack puts the summary above this long description and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "You look after up to three dogs whose hunger runs on in real time, also
while the game is closed. Feed them and they grow: at the threshold of
their experience they evolve, and over eight levels the foods they ate
decide which of twenty forms they become. The game is in Japanese.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game library is the package's own, found through the executable's RPATH.
# In its folder under lib/<arch> it needs no ldconfig, and CPack adds no
# ldconfig calls to the maintainer scripts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${WANKO_INSTALL_LIBDIR})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_WANKO_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageStrip.cmake)

include(CPack)
