# The project's warning set. WANKO_WERROR turns warnings into errors; the test
# script and CI switch it on, while a plain build (a packager's, a newcomer's)
# warns and carries on.
option(WANKO_WERROR "Treat compiler warnings as errors" OFF)
add_compile_options(
  -Wall -Wextra -Wpedantic
  -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wimplicit-fallthrough -Wformat=2)
if(WANKO_WERROR)
  add_compile_options(-Werror)
endif()
