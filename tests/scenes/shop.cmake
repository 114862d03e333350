# The shop: catalogue and layout, meal-ticket purchases, premium grants.
# SDL_image reads the pictures' drawn extents for the layout check.
wanko_add_gtest(shop_scene_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/shop/ShopSceneTest.cpp
  LIBS wanko_game_test_support SDL2_image SDL2)
