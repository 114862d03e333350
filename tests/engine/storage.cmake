# Values, property lists and the SQLite key-value store.
find_package(SQLite3 REQUIRED)
wanko_add_gtest(engine_storage_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ValueTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumberTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlistTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreTest.cpp
  LIBS wanko_engine_storage SQLite::SQLite3)
