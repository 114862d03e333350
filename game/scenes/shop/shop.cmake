# The shop screen.
wanko_game_sources(
  ${CMAKE_CURRENT_LIST_DIR}/ShopCatalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopScenePremium.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopScenePurchase.cpp)
