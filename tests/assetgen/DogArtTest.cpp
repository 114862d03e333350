/*
 * Holds a single empty test, which passes whenever it runs.
 */
#include <gtest/gtest.h>
TEST(DogArt, Placeholder) {}
