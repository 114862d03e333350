#pragma once

namespace assetgen {

// Attack, decay, sustain, release. Times in seconds; the decay and release are
// exponential time constants, the attack a straight rise.
struct Envelope {
    double attack = 0.005;
    double decay = 0.3;
    double sustain = 1.0;
    double release = 0.1;

    // Seconds after the gate closes until the level has fallen by 40 dB; the note
    // is faded out from there, well under everything else that sounds.
    double tail() const { return release * 4.6; }

    // Steps the envelope one sample at a time.
    class Runner {
      public:
        Runner(const Envelope& shape, int sampleRate, long long gateFrames);
        double next() {
            if (frame_++ >= gate_) {
                level_ *= releaseCoef_;
                return level_;
            }
            if (attacking_) {
                level_ += attackStep_;
                if (level_ >= 1.0) {
                    level_ = 1.0;
                    attacking_ = false;
                }
                return level_;
            }
            level_ = sustain_ + (level_ - sustain_) * decayCoef_;
            return level_;
        }

      private:
        double level_ = 0.0;
        double attackStep_;
        double decayCoef_;
        double releaseCoef_;
        double sustain_;
        long long gate_;
        long long frame_ = 0;
        bool attacking_ = true;
    };
};

}  // namespace assetgen
