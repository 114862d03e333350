# Tests of the sound module: every sound decodes with libmpg123 and is shaped as
# the game needs it, the render is deterministic, and the notation it is written in.
include(${CMAKE_CURRENT_LIST_DIR}/../../../../tools/assetgen/sound/sound.cmake)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WANKO_MPG123 IMPORTED_TARGET libmpg123)
if(NOT WANKO_MPG123_FOUND)
  message(FATAL_ERROR "libmpg123 not found: install the Debian package libmpg123-dev")
endif()
wanko_add_gtest(assetgen_sound_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundTest.cpp
  LIBS assetgen_sound PkgConfig::WANKO_MPG123)
