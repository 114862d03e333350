# The hardening Debian builds its packages with, in every build without the
# sanitizers (so the tests run the code as the package ships it): a stack
# protector, the checked string and memory functions of an optimised build,
# and relocations resolved at load time and then made read-only.
option(WANKO_HARDEN "Build with the stack protector, _FORTIFY_SOURCE and full RELRO" ON)
if(WANKO_HARDEN AND NOT WANKO_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong
    "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
