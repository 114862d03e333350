#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property the input broke: said on standard error, then an abort, which
// libFuzzer (and the corpus replay) reports as a crash with the input kept.
#define FUZZ_CHECK(condition) FUZZ_CHECK_SAYING(condition, "")

// The same, with a text that shows what broke it.
#define FUZZ_CHECK_SAYING(condition, text)                                                            \
    do {                                                                                              \
        if (!(condition)) {                                                                           \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s %s\n", __FILE__, __LINE__, #condition, \
                         std::string(text).c_str());                                                  \
            std::abort();                                                                             \
        }                                                                                             \
    } while (false)
