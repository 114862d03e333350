#pragma once

namespace assetgen {

// A state-variable filter (trapezoidal integration) with low, band and high
// outputs. The cutoff may move every sample; set() is cheap enough to call
// every few samples.
class Svf {
  public:
    enum class Mode { Low, Band, High };

    Svf() = default;
    Svf(Mode mode, double cutoffHz, double q, int sampleRate) : mode_(mode) { set(cutoffHz, q, sampleRate); }

    void set(double cutoffHz, double q, int sampleRate);
    // Inline: it runs once per sample in every voice.
    double process(double in) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode_) {
            case Mode::Band:
                return v1 * k_;  // unity gain at the centre
            case Mode::High:
                return in - k_ * v1 - v2;
            case Mode::Low:
            default:
                return v2;
        }
    }

  private:
    Mode mode_ = Mode::Low;
    double k_ = 1.0;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace assetgen
