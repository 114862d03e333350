# The browser configuration of the tree (emcmake cmake -S .; scripts/web does
# it): the engine, the game and the web host made into one emscripten program.
# The libraries come built with emscripten from WANKO_WEB_DEPS; SQLite and
# pugixml are found there by find_package, SDL2 and its add-ons are linked by
# archive path (emcc turns -lSDL2_mixer and friends into its own ports).
set(WANKO_WEB_DEPS "" CACHE PATH "Prefix of the libraries built with emscripten")
if(NOT IS_DIRECTORY "${WANKO_WEB_DEPS}")
  message(FATAL_ERROR "the browser build: WANKO_WEB_DEPS must name a directory (got '${WANKO_WEB_DEPS}')")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH ${WANKO_WEB_DEPS})

# The script parser reports a bad line by throwing; emscripten catches nothing unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)
# Optimised for size (the code and, at the link, wasm-opt): a phone downloads
# and compiles the program before its first frame.
add_compile_options(-Os)
add_link_options(-Os)

add_library(wanko_sdl INTERFACE)
target_include_directories(wanko_sdl SYSTEM INTERFACE
  ${WANKO_WEB_DEPS}/include ${WANKO_WEB_DEPS}/include/SDL2 ${WANKO_WEB_DEPS}/include/freetype2)
foreach(lib SDL2_mixer SDL2_ttf SDL2_image SDL2 freetype)
  set(_archive ${WANKO_WEB_DEPS}/lib/lib${lib}.a)
  if(NOT EXISTS ${_archive})
    message(FATAL_ERROR "the browser build: ${_archive} not found")
  endif()
  target_link_libraries(wanko_sdl INTERFACE ${_archive})
endforeach()
