# The wall clock through the real executable: the login bonus against a clock
# moved back and forth, a daylight-saving fall-back, the ends of the clock's
# span and one save played in three time zones.
function(wanko_clock_run name zone)
  wanko_add_script_test(e2e_clock_${name}
    SCRIPT ${CMAKE_CURRENT_LIST_DIR}/clock/${name}.txt
    EXPECTED ${CMAKE_CURRENT_LIST_DIR}/clock/${name}_expected.txt
    WORK ${CMAKE_CURRENT_BINARY_DIR}/clock_${name}
    TZ ${zone})
endfunction()

wanko_clock_run(toggle Asia/Tokyo)
wanko_clock_run(fall_back America/New_York)
wanko_clock_run(year_bounds Asia/Tokyo)

add_test(NAME e2e_clock_three_zones
  COMMAND ${CMAKE_COMMAND}
    -DWANKO=$<TARGET_FILE:wanko>
    -DDIR=${CMAKE_CURRENT_LIST_DIR}/clock
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/clock_three_zones
    -P ${CMAKE_CURRENT_LIST_DIR}/clock/zones.cmake)
set_tests_properties(e2e_clock_three_zones PROPERTIES ENVIRONMENT "WANKO_ASSETS=${WANKO_ASSET_DIR}")
