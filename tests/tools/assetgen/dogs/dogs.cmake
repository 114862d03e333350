# The dog art test; the asset generator's tests and the stand-alone dog build include it.
wanko_add_gtest(dog_art_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/DogArtTest.cpp LIBS assetgen_dogs)
