#pragma once

#include <climits>

// Meal tickets and owned counts never wrap: a sum past the int range stops at
// its end.
inline int saturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
