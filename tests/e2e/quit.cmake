# Restarting and quitting while a scene transition runs, on the real
# executable: the run ends with status 0 and nothing reported by the sanitizers.
wanko_add_script_test(e2e_quit_during_transition
  SCRIPT ${CMAKE_CURRENT_LIST_DIR}/quit/during_transition.txt
  EXPECTED ${CMAKE_CURRENT_LIST_DIR}/quit/expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/quit)

# The game's own transitions, cut short by a restart at every second frame of
# their half second and a little past it: the title's tiles into the game, and
# the cross-fades from the game into the mini game, the shop, the book and the
# settings. The run ends quitting in the middle of one.
set(_sweep "")
foreach(frame RANGE 0 40 2)
  # The frame's time in seconds with three decimals.
  math(EXPR _ms "${frame} * 1000 / 60")
  if(_ms LESS 10)
    set(_wait "0.00${_ms}")
  elseif(_ms LESS 100)
    set(_wait "0.0${_ms}")
  else()
    set(_wait "0.${_ms}")
  endif()
  string(APPEND _sweep "set Story true\nrestart\ntap 460 218\nwait ${_wait}\n")
  foreach(item 1 2 3 4)
    string(APPEND _sweep "set Story false\nrestart\nwait 1.5\npress 255/3/5/${item}\nwait ${_wait}\n")
  endforeach()
endforeach()
string(APPEND _sweep "set Story false\nrestart\nwait 1.5\npress 255/3/5/2\nwait 0.2\necho quitting during a cross-fade\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/quit-every-frame.txt "${_sweep}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/quit-every-frame-expected.txt "^quitting during a cross-fade$\n")
wanko_add_script_test(e2e_quit_at_every_frame_of_the_game_transitions
  SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/quit-every-frame.txt
  EXPECTED ${CMAKE_CURRENT_BINARY_DIR}/quit-every-frame-expected.txt
  WORK ${CMAKE_CURRENT_BINARY_DIR}/quit-every-frame)
