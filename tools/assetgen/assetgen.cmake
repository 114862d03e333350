# The generator itself, built for the machine that builds (it needs cairo, pango
# and harfbuzz's subset library).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ASSETGEN_CAIRO IMPORTED_TARGET cairo pangocairo fontconfig)
if(NOT ASSETGEN_CAIRO_FOUND)
  message(FATAL_ERROR "cairo, pango or fontconfig not found: install the Debian packages libcairo2-dev libpango1.0-dev")
endif()
pkg_check_modules(ASSETGEN_HARFBUZZ IMPORTED_TARGET harfbuzz harfbuzz-subset)
if(NOT ASSETGEN_HARFBUZZ_FOUND)
  message(FATAL_ERROR "harfbuzz's subset library not found: install the Debian package libharfbuzz-dev")
endif()
find_package(pugixml QUIET)
find_package(Threads REQUIRED)
if(NOT TARGET pugixml::pugixml)
  message(FATAL_ERROR "pugixml not found: install the Debian package libpugixml-dev")
endif()

# The dog pictures and the sound synthesiser are modules of their own; each
# fragment defines its library (assetgen_dogs, assetgen_sound).
include(${CMAKE_CURRENT_SOURCE_DIR}/dogs/dogs.cmake)
include(${CMAKE_CURRENT_SOURCE_DIR}/sound/sound.cmake)

file(GLOB _assetgen_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
list(REMOVE_ITEM _assetgen_sources ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
add_library(assetgen_lib STATIC ${_assetgen_sources})
target_include_directories(assetgen_lib PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(assetgen_lib PUBLIC PkgConfig::ASSETGEN_CAIRO PkgConfig::ASSETGEN_HARFBUZZ pugixml::pugixml
  wanko_engine_storage assetgen_dogs assetgen_sound Threads::Threads)

# Drawing is the build's slowest step; optimise it even in Debug builds.
target_compile_options(assetgen_lib PRIVATE -O2)

add_executable(assetgen main.cpp)
# The asset manifest's format and checksum are the engine's.
target_link_libraries(assetgen PRIVATE assetgen_lib wanko_engine_base)

