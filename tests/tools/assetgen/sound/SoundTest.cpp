#include <gtest/gtest.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"
#include "tools/assetgen/sound/Arranger.h"
#include "tools/assetgen/sound/AudioBuffer.h"
#include "tools/assetgen/sound/Chord.h"
#include "tools/assetgen/sound/Mastering.h"
#include "tools/assetgen/sound/Notation.h"
#include "tools/assetgen/sound/Patches.h"
#include "tools/assetgen/sound/SoundCatalog.h"
#include "tools/assetgen/sound/SoundGen.h"
#include "tools/assetgen/sound/TuneBook.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

constexpr double kFullScale = 32768.0;

struct Decoded {
    std::string error;
    long rate = 0;
    int channels = 0;
    int layer = 0;
    bool constantBitrate = false;
    std::vector<std::int16_t> pcm;  // interleaved

    std::size_t frames() const { return channels > 0 ? pcm.size() / static_cast<std::size_t>(channels) : 0; }
    double seconds() const {
        return rate > 0 ? static_cast<double>(frames()) / static_cast<double>(rate) : 0.0;
    }
    // Frame i, channels averaged, in full-scale units.
    double at(std::size_t i) const {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c)
            sum += pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        return sum / channels / kFullScale;
    }
    // RMS of the frames in [from, to), full scale = 1.
    double rms(std::size_t from, std::size_t to) const {
        double sum = 0.0;
        for (std::size_t i = from * static_cast<std::size_t>(channels);
             i < to * static_cast<std::size_t>(channels); ++i)
            sum += static_cast<double>(pcm[i]) * pcm[i];
        const auto count = static_cast<double>((to - from) * static_cast<std::size_t>(channels));
        return count > 0 ? std::sqrt(sum / count) / kFullScale : 0.0;
    }
};

// Decodes a whole file with libmpg123, gapless, to 16-bit samples.
Decoded decode(const fs::path& file) {
    Decoded d;
    int err = MPG123_OK;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) {
        d.error = mpg123_plain_strerror(err);
        return d;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(h);
    mpg123_format(h, AudioBuffer::kSampleRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    int encoding = 0;
    if (mpg123_open(h, file.c_str()) != MPG123_OK ||
        mpg123_getformat(h, &d.rate, &d.channels, &encoding) != MPG123_OK) {
        d.error = mpg123_strerror(h);
        mpg123_delete(h);
        return d;
    }
    std::vector<unsigned char> block(1 << 16);
    for (;;) {
        std::size_t got = 0;
        const int r = mpg123_read(h, block.data(), block.size(), &got);
        const auto* s = reinterpret_cast<const std::int16_t*>(block.data());
        d.pcm.insert(d.pcm.end(), s, s + got / sizeof(std::int16_t));
        if (r == MPG123_DONE) break;
        if (r != MPG123_OK) {
            d.error = r == MPG123_NEW_FORMAT ? "format changed in the stream" : mpg123_strerror(h);
            break;
        }
    }
    mpg123_frameinfo info{};
    if (mpg123_info(h, &info) == MPG123_OK) {
        d.layer = info.layer;
        d.constantBitrate = info.vbr == MPG123_CBR;
    }
    mpg123_close(h);
    mpg123_delete(h);
    return d;
}

std::vector<unsigned char> readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the game asks of each file.
struct Expected {
    const char* file;
    bool music;
    bool loops;
    double minSeconds;
    double maxSeconds;
};

// Names the case in test output.
void PrintTo(const Expected& e, std::ostream* out) {
    *out << e.file;
}

const Expected kSounds[] = {
    {"tutorial.mp3", true, true, 20, 40},
    {"level1.mp3", true, true, 20, 40},
    {"level2.mp3", true, true, 20, 40},
    {"level3.mp3", true, true, 20, 40},
    {"level4.mp3", true, true, 20, 40},
    {"level5.mp3", true, true, 20, 40},
    {"level6.mp3", true, true, 20, 40},
    {"level7.mp3", true, true, 20, 40},
    {"level8.mp3", true, true, 20, 40},
    {"slider_ing.mp3", false, true, 0.5, 2.0},
    {"slider_no_point.mp3", false, false, 0.2, 1.5},
    {"slider_get_pointItem.mp3", false, false, 0.2, 1.5},
    {"food_dog.mp3", false, false, 0.3, 2.0},
    {"kakinFood_dog.mp3", false, false, 0.3, 4.0},
    {"foodItem.mp3", false, false, 0.2, 1.5},
    {"gimTicketItem_On.mp3", false, false, 0.3, 4.0},
    {"mannpukuDawn.mp3", false, false, 0.3, 2.0},
    {"shinka.mp3", false, false, 1.5, 7.0},
    {"sound.mp3", false, false, 0.05, 0.6},
};

// The tunes by file, to compare decoded lengths with the written loop.
Song tuneFor(const std::string& file) {
    if (file == "tutorial.mp3") return TuneBook::tutorial();
    Song (*const levels[])() = {TuneBook::level1, TuneBook::level2, TuneBook::level3, TuneBook::level4,
                                TuneBook::level5, TuneBook::level6, TuneBook::level7, TuneBook::level8};
    return levels[file[5] - '1']();
}

// One sound rendered and encoded on its own, then decoded from its file.
class EverySound : public ::testing::TestWithParam<Expected> {
  protected:
    void SetUp() override {
        mpg123_init();
        const SoundCatalog::Entry* entry = SoundCatalog::find(GetParam().file);
        ASSERT_NE(entry, nullptr) << GetParam().file;
        std::vector<unsigned char> mp3;
        std::string error;
        ASSERT_TRUE(SoundCatalog::encode(*entry, &mp3, &error)) << error;
        path_ = temp_.file(GetParam().file);
        std::ofstream(path_, std::ios::binary)
            .write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
        decoded_ = decode(path_);
    }
    TempDirectory temp_;
    fs::path path_;
    Decoded decoded_;
};

TEST(SoundFiles, AreExactlyTheOnesTheGamePlays) {
    std::vector<std::string> expected;
    for (const auto& e : kSounds) expected.emplace_back(e.file);
    EXPECT_EQ(soundFileNames(), expected);
}

// Each sound is rendered once per test process, so one test looks at all of it.
TEST_P(EverySound, DecodesToWhatTheGamePlays) {
    const Expected& e = GetParam();
    const Decoded& d = decoded_;
    ASSERT_EQ(d.error, "") << e.file;
    EXPECT_EQ(d.layer, 3);
    EXPECT_TRUE(d.constantBitrate);
    EXPECT_EQ(d.rate, AudioBuffer::kSampleRate);
    EXPECT_EQ(d.channels, e.music ? 2 : 1);
    EXPECT_GE(d.seconds(), e.minSeconds);
    EXPECT_LE(d.seconds(), e.maxSeconds);

    // Audible, and nowhere at full scale.
    EXPECT_GT(d.rms(0, d.frames()), 0.02);
    const auto [lo, hi] = std::minmax_element(d.pcm.begin(), d.pcm.end());
    EXPECT_GT(*lo, -32700);
    EXPECT_LT(*hi, 32700);

    // Loops join up; one-shots start at once and end in silence.
    const std::size_t n = d.frames();
    const auto ms = [&d](double v) {
        return static_cast<std::size_t>(v * static_cast<double>(d.rate) / 1000.0);
    };
    if (e.loops) {
        // No fade at the end: the last stretch is about as loud as the whole.
        const std::size_t tail = std::min(n / 4, ms(1000));
        EXPECT_GT(d.rms(n - tail, n), 0.3 * d.rms(0, n)) << e.file;
        // Across the seam the wave moves no more than it does just around it.
        double local = 0.0;
        for (std::size_t i = 1; i < ms(5); ++i) local = std::max(local, std::fabs(d.at(i) - d.at(i - 1)));
        for (std::size_t i = n - ms(5); i < n; ++i) local = std::max(local, std::fabs(d.at(i) - d.at(i - 1)));
        EXPECT_LE(std::fabs(d.at(0) - d.at(n - 1)), 1.5 * local + 0.002) << e.file;
    } else {
        // Something sounds within 10 ms, and the last 10 ms are all but silent.
        double first = 0.0;
        for (std::size_t i = 0; i < ms(10); ++i) first = std::max(first, std::fabs(d.at(i)));
        EXPECT_GT(first, 0.05) << e.file;
        double last = 0.0;
        for (std::size_t i = n - ms(10); i < n; ++i) last = std::max(last, std::fabs(d.at(i)));
        EXPECT_LT(last, 0.01) << e.file;
    }
    if (e.music) {
        // Gapless decoding gives back exactly the loop that was written: whole bars.
        const Song tune = tuneFor(e.file);
        EXPECT_NEAR(static_cast<double>(n), static_cast<double>(tune.frames()), 1.0) << e.file;
    }
}

INSTANTIATE_TEST_SUITE_P(Catalog, EverySound, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Expected>& sound) {
                             std::string name = sound.param.file;
                             name.resize(name.size() - 4);
                             return name;
                         });

TEST(SoundRender, IsDeterministicWhateverTheThreads) {
    const TempDirectory temp;
    const fs::path dir = temp.file("set");
    std::string error;
    ASSERT_TRUE(writeSounds(dir.string(), &error)) << error;
    for (const char* file : {"sound.mp3", "level1.mp3"}) {
        std::vector<unsigned char> first, second;
        ASSERT_TRUE(SoundCatalog::encode(*SoundCatalog::find(file), &first, &error)) << error;
        ASSERT_TRUE(SoundCatalog::encode(*SoundCatalog::find(file), &second, &error)) << error;
        EXPECT_EQ(first, second) << file;
        EXPECT_GT(first.size(), 1000u);
        // The threaded writer gives the very same bytes as one render on its own.
        EXPECT_EQ(readBytes(dir / file), first) << file;
    }
    // Every file is there, and no two are the same sound.
    std::set<std::string> distinct;
    for (const auto& name : soundFileNames()) {
        const std::vector<unsigned char> bytes = readBytes(dir / name);
        EXPECT_FALSE(bytes.empty()) << name;
        distinct.emplace(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(distinct.size(), soundFileNames().size());
}

TEST(SoundRender, FailsWithOneLineNamingTheFolder) {
    const TempDirectory temp;
    const fs::path file = temp.file("file");
    std::ofstream(file) << "not a folder";
    std::string error;
    EXPECT_FALSE(writeSounds((file / "sounds").string(), &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// The music grows with the dog: each line of the lineage adds to the band,
// and the demon king's tune has the biggest of all.
TEST(TuneBookTest, GrowsGranderAlongEachLineage) {
    const int level1 = TuneBook::level1().voiceCount();
    const int level2 = TuneBook::level2().voiceCount();
    const int level3 = TuneBook::level3().voiceCount();
    const int level6 = TuneBook::level6().voiceCount();
    EXPECT_LT(level1, level2);
    EXPECT_LT(level2, level3);
    EXPECT_LT(level2, level6);
    EXPECT_LT(level3, TuneBook::level4().voiceCount());
    EXPECT_LT(level3, TuneBook::level5().voiceCount());
    EXPECT_LT(level6, TuneBook::level7().voiceCount());
    const int level8 = TuneBook::level8().voiceCount();
    for (Song (*tune)() : {TuneBook::tutorial, TuneBook::level1, TuneBook::level2, TuneBook::level3,
                           TuneBook::level4, TuneBook::level5, TuneBook::level6, TuneBook::level7}) {
        EXPECT_LT(tune().voiceCount(), level8) << tune().name();
    }
}

// A note held to the very end of a loop rings on at its start, without a jump at the seam.
TEST(SongTest, WhatRingsPastTheEndSoundsAtTheStart) {
    Song song("seam", 120, 4, 1);
    song.addPart("tone", Patches::flute(), {{3.0, 1.0, 69, 0.8}},
                 {.gain = 0.5, .reverb = 0.3, .gate = 1.0, .humanize = 0.0});
    const AudioBuffer loop = song.render();
    ASSERT_EQ(loop.frames(), 88200u);
    const float* l = loop.channel(0);
    const std::size_t n = loop.frames();
    double head = 0.0, end = 0.0, step = 0.0;
    for (std::size_t i = 0; i < 2205; ++i) {
        head = std::max(head, static_cast<double>(std::fabs(l[i])));
        end = std::max(end, static_cast<double>(std::fabs(l[n - 1 - i])));
        step = std::max(step, static_cast<double>(std::fabs(l[n - 1 - i] - l[n - 2 - i])));
    }
    EXPECT_GT(head, 0.3 * end);
    EXPECT_LE(std::fabs(l[0] - l[n - 1]), 1.5 * step);
}

TEST(NotationTest, NoteNames) {
    const struct {
        const char* name;
        int midi;
    } cases[] = {{"C4", 60}, {"A4", 69}, {"Bb3", 58}, {"F#5", 78}, {"Cb4", 59}, {"B#3", 60}, {"C-1", 0}};
    for (const auto& c : cases) EXPECT_EQ(Notation::midi(c.name), c.midi) << c.name;
    for (const char* bad : {"", "H4", "C", "C#", "4", "C4x", "Cx4"})
        EXPECT_THROW(Notation::midi(bad), std::runtime_error) << bad;
}

TEST(NotationTest, MelodyHoldsAcrossBarsAndStacksNotes) {
    const Notes notes = Notation::melody("C5 - . E5+G5? | - - D5! .", 4, 1);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_DOUBLE_EQ(notes[0].length, 2.0);  // C5 and its hold
    EXPECT_DOUBLE_EQ(notes[1].beat, 3.0);
    EXPECT_DOUBLE_EQ(notes[1].length, 3.0);  // E5 held over the bar line
    EXPECT_EQ(notes[2].midi, 79);            // G5 sounds with E5
    EXPECT_DOUBLE_EQ(notes[2].length, 3.0);
    EXPECT_LT(notes[1].velocity, notes[0].velocity);
    EXPECT_EQ(notes[3].midi, 74);
    EXPECT_GT(notes[3].velocity, notes[0].velocity);
}

TEST(NotationTest, ErrorsNameTheBar) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"C5 - | D5 - E5", "bar 2 has 3 slots"},
        {"C5 - | D5 X5", "bar 2 slot 2"},
    };
    for (const auto& c : cases) {
        try {
            Notation::melody(c.text, 2, 1);
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Notation::chords("C - - - | Gx7 - - -", 4), std::runtime_error);
    EXPECT_THROW(Notation::chords("- C - -", 4), std::runtime_error);
}

TEST(ChordTest, Symbols) {
    const Chord slash = Chord::parse("G7/B");
    EXPECT_EQ(slash.root(), 7);
    EXPECT_EQ(slash.bass(), 11);
    EXPECT_EQ(slash.intervals(), (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(Chord::parse("Dm7b5").intervals(), (std::vector<int>{0, 3, 6, 10}));
    EXPECT_TRUE(Chord::parse("Bbmaj7").contains(9));  // A
    EXPECT_FALSE(Chord::parse("Bbmaj7").contains(8));
    // Voicings want the third and the seventh before the fifth and the root.
    EXPECT_EQ(Chord::parse("Cmaj7").voicingOrder(), (std::vector<int>{4, 11, 7, 0}));
    for (const char* bad : {"", "c", "Cmajor", "C/X"})
        EXPECT_THROW(Chord::parse(bad), std::invalid_argument) << bad;
}

TEST(ArrangerTest, CompStaysInRangeAndMovesLittle) {
    const ChordTrack chords = Notation::chords("C - - - | Am - - - | F - - - | G7 - - -", 4);
    const Notes comp = Arranger::comp(chords, {4, 4, 0, 4}, "x - x -", 4, 55, 72);
    ASSERT_EQ(comp.size(), 8u * 4u);
    for (const Note& n : comp) {
        EXPECT_GE(n.midi, 55);
        EXPECT_LE(n.midi, 72);
        EXPECT_TRUE(chords.at(n.beat).chord.contains(n.midi)) << n.midi << " at " << n.beat;
    }
    // From one chord to the next no voice leaps further than a fifth.
    for (std::size_t i = 4; i < comp.size(); ++i) EXPECT_LE(std::abs(comp[i].midi - comp[i - 4].midi), 7);
}

TEST(ArrangerTest, WalkingBassLandsOnRootsAndLeadsIntoThem) {
    const ChordTrack chords = Notation::chords("C - - - | F - - - | G - - - | C - - -", 4);
    const Notes bass = Arranger::bass(chords, {4, 4, 0, 4}, "W W W W", 36);
    ASSERT_EQ(bass.size(), 16u);
    for (std::size_t bar = 0; bar < 4; ++bar) {
        const Note& downbeat = bass[bar * 4];
        EXPECT_EQ(downbeat.midi % 12, chords.at(downbeat.beat).chord.root()) << "bar " << bar;
        // The last beat steps into the next bar's root, by a semitone or up from its fifth below.
        const int next = bass[(bar * 4 + 4) % 16].midi;
        const int step = bass[bar * 4 + 3].midi - next;
        EXPECT_TRUE(std::abs(step) == 1 || step == -5) << "bar " << bar << " step " << step;
    }
}

TEST(AudioBufferTest, LoopsWrapWhatRingsPastTheEnd) {
    const float ones[4] = {1, 1, 1, 1};
    const struct {
        bool looping;
        long long at;
        std::vector<float> expect;
    } cases[] = {
        {true, 4, {1, 1, 0, 0, 1, 1}},    // the tail wraps to the start
        {true, -1, {1, 1, 1, 0, 0, 1}},   // a note that starts early sounds at the end
        {true, 12, {1, 1, 1, 1, 0, 0}},   // whole turns later
        {false, 4, {0, 0, 0, 0, 1, 1}},   // a one-shot drops it
        {false, -2, {1, 1, 0, 0, 0, 0}},  // ... and what came before it
    };
    for (const auto& c : cases) {
        AudioBuffer b(1, 6, c.looping);
        b.addBlock(c.at, ones, 4, 1.0f, 1.0f);
        EXPECT_EQ(std::vector<float>(b.channel(0), b.channel(0) + 6), c.expect)
            << c.at << " looping " << c.looping;
    }
    // A tail longer than the loop goes round again.
    AudioBuffer twice(1, 3, true);
    twice.addBlock(0, ones, 4, 1.0f, 1.0f);
    EXPECT_EQ(twice.channel(0)[0], 2.0f);
}

TEST(MasteringTest, KneeNeverPassesTheCeiling) {
    EXPECT_DOUBLE_EQ(Mastering::limit(0.5), 0.5);
    EXPECT_DOUBLE_EQ(Mastering::limit(-0.5), -0.5);
    double previous = 0.0;
    for (double x = 0.0; x <= 20.0; x += 0.01) {
        const double y = Mastering::limit(x);
        EXPECT_LE(y, Mastering::kCeiling);
        EXPECT_GE(y, previous);
        EXPECT_DOUBLE_EQ(Mastering::limit(-x), -y);
        previous = y;
    }
}

}  // namespace
}  // namespace assetgen
