/*
 * Collects parts and drum hits timed in beats, then renders the whole loop. Each part is played
 * into a shared scratch buffer, which is mixed into a dry bus and, as its sends ask, into room and
 * echo buses. The echo runs before the room because its repeats feed the reverb too, and mastering
 * comes last, on the full mix. The random looseness is seeded from the song and part names, so it
 * repeats from one render to the next.
 */
#include "tools/assetgen/sound/Song.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "tools/assetgen/sound/Instrument.h"
#include "tools/assetgen/sound/Mastering.h"
#include "tools/assetgen/sound/Notation.h"
#include "tools/assetgen/sound/Osc.h"
#include "tools/assetgen/sound/Rng.h"

namespace assetgen {

Song::Song(std::string name, double bpm, int beatsPerBar, int bars)
    : name_(std::move(name)), bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars) {
    // The message uses name_, since the parameter has already been moved from.
    if (bpm <= 0.0 || beatsPerBar <= 0 || bars <= 0)
        throw std::invalid_argument("song " + name_ + ": bad meter");
}

void Song::setEcho(double beats, double feedback, double toneHz) {
    // Beats become seconds here, as the tempo is fixed at construction: 0.75 beat at 120 bpm is
    // 0.375 s.
    echo_ = {beats * 60.0 / bpm_, feedback, toneHz};
}

void Song::setKit(DrumKit::Style style, Mix mix) {
    kit_ = style;
    drumMix_ = mix;
}

void Song::addPart(std::string name, const Patch& patch, Notes notes, Mix mix) {
    parts_.push_back({std::move(name), patch, std::move(notes), mix});
}

void Song::addDrums(Drum drum, int firstBar, int bars, int slotsPerBar, const std::string& pattern) {
    const std::string p = Notation::compact(pattern);
    if (p.empty() || p.size() % static_cast<std::size_t>(slotsPerBar) != 0)
        throw std::runtime_error("song " + name_ + ": drum pattern \"" + pattern +
                                 "\" does not fill whole bars");
    // With 4 beats and 16 slots a bar, a slot is 0.25 beat, so slot 3 of bar 2, both counted from
    // zero, falls at (2 * 16 + 3) * 0.25 = 8.75.
    const double slotBeats = static_cast<double>(beatsPerBar_) / slotsPerBar;
    for (int i = 0; i < bars * slotsPerBar; ++i) {
        double v;
        switch (p[static_cast<std::size_t>(i) % p.size()]) {
            case 'X':
                v = 1.0;
                break;
            case 'x':
                v = 0.78;
                break;
            case 'o':
                v = 0.55;
                break;
            case 'g':
                v = 0.3;
                break;
            case '.':
                // Goes on to the next slot, so v is never read unset.
                continue;
            default:
                throw std::runtime_error("song " + name_ + ": unknown drum step in \"" + pattern + "\"");
        }
        hits_.push_back({(firstBar * slotsPerBar + i) * slotBeats, drum, v});
    }
}

double Song::seconds() const {
    return bars_ * beatsPerBar_ * 60.0 / bpm_;
}

std::size_t Song::frames() const {
    return static_cast<std::size_t>(std::llround(seconds() * AudioBuffer::kSampleRate));
}

int Song::voiceCount() const {
    std::set<int> drums;
    for (const auto& h : hits_) drums.insert(static_cast<int>(h.drum));
    return static_cast<int>(parts_.size() + drums.size());
}

double Song::secondsAt(double beat) const {
    const double whole = std::floor(beat);
    const double f = beat - whole;
    // Piecewise-linear time inside each beat: the half-beat moves later with the swing.
    const double mid = 0.5 + swing_ / 6.0;
    // At full swing mid is 2/3, so f = 0.5 maps to 2/3 and f = 0.75 to 5/6; whole beats stay put.
    const double warped = f < 0.5 ? f * (mid / 0.5) : mid + (f - 0.5) * ((1.0 - mid) / 0.5);
    return (whole + warped) * 60.0 / bpm_;
}

AudioBuffer Song::render() const {
    const std::size_t n = frames();
    constexpr double kRate = AudioBuffer::kSampleRate;
    AudioBuffer dry(2, n, true), room(2, n, true), echo(2, n, true), part(2, n, true);

    auto send = [&](const Mix& mix) {
        dry.mixIn(part, static_cast<float>(mix.gain));
        if (mix.reverb > 0.0) room.mixIn(part, static_cast<float>(mix.gain * mix.reverb));
        if (mix.echo > 0.0) echo.mixIn(part, static_cast<float>(mix.gain * mix.echo));
    };

    for (const Part& p : parts_) {
        // The scratch buffer still holds the previous part.
        part.scale(0.0f);
        Instrument instrument(p.patch);
        Rng rng(Rng::seedOf(name_ + "/" + p.name));
        for (std::size_t i = 0; i < p.notes.size(); ++i) {
            const Note& note = p.notes[i];
            // Each note draws twice, timing then velocity; an extra draw would change the values
            // of all later notes in the part.
            const double start = secondsAt(note.beat) + p.mix.humanize * rng.bipolar();
            const double end = secondsAt(note.beat + note.length);
            // Length is measured between unshifted times, so the looseness moves a note without
            // stretching it; 20 ms is the floor.
            const double gate = std::max(0.02, (end - secondsAt(note.beat)) * p.mix.gate);
            const double velocity = std::clamp(note.velocity * (1.0 + 0.06 * rng.bipolar()), 0.05, 1.0);
            instrument.play(part, std::llround(start * kRate), std::llround(gate * kRate),
                            Osc::midiHz(note.midi), velocity, p.mix.pan, Rng::seedOf(p.name) + i);
        }
        send(p.mix);
    }

    if (!hits_.empty()) {
        part.scale(0.0f);
        DrumKit kit(kit_);
        Rng rng(Rng::seedOf(name_ + "/drums"));
        for (const DrumHit& h : hits_) {
            const double start = secondsAt(h.beat) + drumMix_.humanize * rng.bipolar();
            kit.play(part, std::llround(start * kRate), h.drum, h.velocity * (1.0 + 0.05 * rng.bipolar()),
                     h.note);
        }
        send(drumMix_);
    }

    bool echoed = false;
    for (const Part& p : parts_) echoed = echoed || p.mix.echo > 0.0;
    if (echoed) {
        Echo(echo_).process(echo);
        dry.mixIn(echo, 1.0f);
        room.mixIn(echo, 0.5f);
    }
    // The bus comes back holding only reverberation, so adding it does not double the direct
    // sound.
    Reverb(room_).process(room);
    dry.mixIn(room, 1.0f);
    Mastering::finish(dry);
    return dry;
}

}  // namespace assetgen
