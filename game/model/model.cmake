# The game's model (save store and rules) and its sound routine.
add_library(wanko_game_model STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DogLineage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DogSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FoodParameterDict.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FoodTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FoodsInAir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoginBonus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SatietyDecay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveTransfer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareKindInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShareTexts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UserDefalutUtil.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZukanData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../sound/SoundRoutine.cpp)
target_include_directories(wanko_game_model PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(wanko_game_model PUBLIC wanko_engine_base wanko_engine_storage wanko_engine_audio)
