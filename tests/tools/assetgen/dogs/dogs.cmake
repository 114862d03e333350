# The dog art test; the asset generator's tests include this fragment when it is present.
if(TARGET assetgen_dogs)
  wanko_add_gtest(dog_art_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DogArtTest.cpp LIBS assetgen_dogs)
endif()
