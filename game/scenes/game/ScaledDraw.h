#pragma once

// A number r drawn from lrand48 (0 <= r < 2^31) scaled to 0..n and truncated,
// as the screen's random placements use it.
inline int scaledDraw(long r, int n) {
    return static_cast<int>(static_cast<double>(r) / 2147483648.0 * n);
}
