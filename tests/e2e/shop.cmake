# The shop walked from the game screen on the real executable: every page, a
# meal-ticket purchase through the count dialog, the not-enough notice, the
# second dog granted, and back on the game screen the arrow to the new dog.
# The screenshots stay in the build folder to be looked at.
wanko_add_script_test(e2e_shop_purchase_and_second_dog
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/shop/shop.txt
  EXPECTED ${CMAKE_CURRENT_LIST_DIR}/shop/expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/shop
  SHOTS shop-food.png shop-superfood.png shop-sets.png shop-gym.png shop-dog.png shop-count.png
        shop-not-enough.png shop-grant.png shop-dog-bought.png game-second-dog.png
  RUNNER ${CMAKE_CURRENT_LIST_DIR}/shop/run.cmake
  DEFINES PROBE=${CMAKE_CURRENT_LIST_DIR}/shop/probe.txt)
