# The shop walked from the game screen on the real executable: every page, a
# meal-ticket purchase through the count dialog, the not-enough notice, the
# second dog granted, and back on the game screen the arrow to the new dog.
# The screenshots stay in the build folder to be looked at.
add_test(NAME e2e_shop_purchase_and_second_dog
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DPROBE=${CMAKE_CURRENT_LIST_DIR}/shop/probe.txt
    -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/shop/shop.txt
    -DEXPECTED=${CMAKE_CURRENT_LIST_DIR}/shop/expected.txt
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/shop
    -DSHOTS=shop-food.png,shop-superfood.png,shop-sets.png,shop-gym.png,shop-dog.png,shop-count.png,shop-not-enough.png,shop-grant.png,shop-dog-bought.png,game-second-dog.png
    -DCHECK=${CMAKE_CURRENT_LIST_DIR}/feeding/check.cmake
    -P ${CMAKE_CURRENT_LIST_DIR}/shop/run.cmake)
set_tests_properties(e2e_shop_purchase_and_second_dog PROPERTIES
  ENVIRONMENT "TZ=Asia/Tokyo;WANKO_ASSETS=${WANKO_ASSET_DIR}")
