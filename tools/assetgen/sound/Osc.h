#pragma once

#include <array>
#include <cmath>

namespace assetgen {

// Oscillator helpers; phases are in cycles (1.0 = one period).
class Osc {
  public:
    // sin(2π·phase) from a table, for any phase.
    static double sine(double phase) {
        const auto& t = kTable;
        const double p = (phase - std::floor(phase)) * kSize;
        const int i = static_cast<int>(p);
        const double f = p - i;
        return t[static_cast<std::size_t>(i)] +
               f * (t[static_cast<std::size_t>(i) + 1] - t[static_cast<std::size_t>(i)]);
    }

    // The same for a phase already in [0, 1).
    static double sineUnit(double phase) {
        const auto& t = kTable;
        const double p = phase * kSize;
        const auto i = static_cast<std::size_t>(p);
        const double f = p - static_cast<double>(i);
        return t[i] + f * (t[i + 1] - t[i]);
    }

    // Band-limited step correction for a phase t in [0, 1) advancing by dt a sample.
    static double polyBlep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    // A cheap tanh (a Padé approximant, exact at ±3 and flat beyond) for soft saturation.
    static double softClip(double x) {
        if (x > 3.0) return 1.0;
        if (x < -3.0) return -1.0;
        const double x2 = x * x;
        return x * (27.0 + x2) / (27.0 + 9.0 * x2);
    }

    // Equal-tempered frequency of a MIDI note (A4 = 69 = 440 Hz).
    static double midiHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

  private:
    static constexpr int kSize = 4096;
    using Table = std::array<double, kSize + 1>;
    static Table build();
    // Built before main; no guard to test on every lookup.
    static inline const Table kTable = build();
};

}  // namespace assetgen
