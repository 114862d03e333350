# The dog forms drawn with cairo. Included by the asset generator's CMakeLists; it defines
# ASSETGEN_DOG_SOURCES (absolute paths), the static library assetgen_dogs and, outside the
# default build, the dogs_contact_sheet viewer.
get_filename_component(_wanko_dogs_root "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)

set(ASSETGEN_DOG_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DogArt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogBackdrop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogFigure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogLook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogOutfit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogPainter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogSkeleton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadShape.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Pen.cpp
)

if(NOT TARGET PkgConfig::CAIRO)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
endif()

if(NOT TARGET assetgen_dogs)
  add_library(assetgen_dogs STATIC ${ASSETGEN_DOG_SOURCES})
  target_include_directories(assetgen_dogs PUBLIC ${_wanko_dogs_root})
  target_link_libraries(assetgen_dogs PUBLIC PkgConfig::CAIRO)
endif()

if(NOT TARGET dogs_contact_sheet)
  add_executable(dogs_contact_sheet EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/ContactSheet.cpp)
  target_link_libraries(dogs_contact_sheet PRIVATE assetgen_dogs)
endif()
