/*
 * Runs the SDL audio engine on SDL's dummy driver and checks what a game can observe: effect ids,
 * whether music counts as playing, and what reaches the log. The fixture writes two tones to a
 * temporary folder and makes that folder the sole search path, so a name such as gone.mp3 is sure
 * to be absent. The late-opening tests drop the fixture's engine first, then build an unopened one
 * and check it before and after open. The last test creates no engine: it varies environment
 * variables and a scratch runtime folder and asks whether SDL has anywhere to play.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/audio/sdl/SdlAudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "tests/support/TempDirectory.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of a sine tone.
void writeTone(const fs::path& path, double seconds) {
    const std::uint32_t rate = 22050;
    // One sample per 1/22050 s: 0.02 s gives 441 samples, 5 s gives 110250.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Integers are written as they lie in memory, which matches WAV's little-endian fields on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows its own eight bytes: 36 bytes of headers plus two per
    // sample, so 36 + 882 = 918 for the 441-sample blip.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, the sample rate, bytes per second, two bytes
    // per sample frame, 16 bits per sample. The values must agree with each other and with the
    // data below.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A peak of 8000 fits in 16 signed bits, and the cast to unsigned keeps the bit pattern.
        // At 0.06 radians a sample the tone is about 210 Hz.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))));
    }
}

// Gives each test an open engine and a folder holding long.wav, which outlasts a test's quick
// checks, and blip.wav, which ends almost at once.
class SdlAudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy driver mixes in real time with no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = temp.path();
        writeTone(dir / "long.wav", 5.0);
        writeTone(dir / "blip.wav", 0.02);
        // The search paths belong to a shared FileUtils instance, so they are kept here and put
        // back in TearDown; otherwise later tests would search this folder.
        saved = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir.string()});
        std::string error;
        audio = SdlAudioEngine::create(&error);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use audio without
        // checking it for null.
        ASSERT_NE(audio, nullptr) << error;
    }
    void TearDown() override {
        // The engine goes before the search paths change back, so it is gone by the time the paths
        // no longer name its folder.
        audio.reset();
        FileUtils::getInstance().setSearchPaths(saved);
    }

    // Members are destroyed in reverse order, so temp outlasts the engine declared after it.
    TempDirectory temp;
    fs::path dir;
    std::vector<std::string> saved;
    std::unique_ptr<SdlAudioEngine> audio;
};

TEST_F(SdlAudioEngineTest, EffectIdsAreUniqueAndStopOnlyTheirOwnEffect) {
    const unsigned a = audio->playEffect("long.wav", true);
    // This one does not loop, but at five seconds it is still sounding when the checks below run,
    // so a false result can come only from a stop.
    const unsigned b = audio->playEffect("long.wav");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(b));
}

TEST_F(SdlAudioEngineTest, AnEndedEffectsIdDoesNotStopTheEffectThatReusedItsChannel) {
    const unsigned blip = audio->playEffect("blip.wav");
    ASSERT_NE(blip, 0u);
    // Waits at most 200 x 10 ms = 2 s and leaves as soon as the blip has ended. The bound keeps a
    // stuck effect from hanging the test; the assertion after it then fails.
    for (int i = 0; i < 200 && audio->isEffectPlaying(blip); ++i) SDL_Delay(10);
    ASSERT_FALSE(audio->isEffectPlaying(blip)) << "a 20 ms effect ends";
    const unsigned next = audio->playEffect("long.wav");
    // The blip's channel is free by now, so the new effect may well sit on it. Stopping by the old
    // id must therefore compare ids, not just look up a channel.
    audio->stopEffect(blip);
    EXPECT_TRUE(audio->isEffectPlaying(next));
}

TEST_F(SdlAudioEngineTest, MusicPlaysAndStops) {
    audio->playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(SdlAudioEngineTest, AMissingFileIsOneErrorLineNamingIt) {
    LogCapture log;
    EXPECT_EQ(audio->playEffect("gone.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("gone.mp3"), 0u);
    audio->preloadEffect("gone.mp3");
    audio->playBackgroundMusic("nomusic.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    std::size_t lines = 0;
    // Four requests name two missing files. The three for gone.mp3 share one line and the music
    // adds another, hence two newlines.
    for (char c : log.text()) lines += c == '\n';
    EXPECT_EQ(lines, 2u) << log.text();
    EXPECT_TRUE(log.contains("\"gone.mp3\"")) << log.text();
    EXPECT_TRUE(log.contains("\"nomusic.mp3\"")) << log.text();
}

TEST_F(SdlAudioEngineTest, PreloadsLeftForLaterAreDecodedOneAtATime) {
    audio->preloadLater(true);
    LogCapture log;
    // The queue holds a missing file first and a real one second, so the test can tell from the
    // log when the first is looked up.
    audio->preloadEffect("gone.mp3");
    audio->preloadEffect("blip.wav");
    EXPECT_EQ(log.text(), "") << "nothing is looked for yet";
    // True means that a waiting entry was taken, not that it decoded: gone.mp3 yields true as
    // well. Two entries give true twice, then false.
    EXPECT_TRUE(audio->preloadNext());
    EXPECT_TRUE(log.contains("\"gone.mp3\"")) << log.text();
    EXPECT_TRUE(audio->preloadNext());
    EXPECT_FALSE(audio->preloadNext());
    EXPECT_NE(audio->playEffect("blip.wav"), 0u);
}

TEST_F(SdlAudioEngineTest, MusicOnItsWayStartsWhenItsFileArrives) {
    struct Case {
        const char* what;
        std::function<void(SdlAudioEngine&)> meanwhile;
        bool playsOnArrival;
    };
    // In the last case the music that goes on playing is long.wav; the arrival of late.wav must
    // not bring silence.
    const Case cases[] = {
        {"asked to play, then it arrives", [](SdlAudioEngine&) {}, true},
        {"stopped before it arrives", [](SdlAudioEngine& a) { a.stopBackgroundMusic(false); }, false},
        {"replaced by music that is there",
         [](SdlAudioEngine& a) { a.playBackgroundMusic("long.wav", true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left music playing and late.wav on disk. Both must go, or this
        // case would start with its file already there.
        audio->stopBackgroundMusic(true);
        fs::remove(dir / "late.wav");
        LogCapture log;
        // The announcement has to come before the requests below; without it they would be
        // reported as missing files and the log check would fail.
        audio->expect("late.wav");
        audio->preloadBackgroundMusic("late.wav");
        audio->preloadEffect("late.wav");
        // An effect asked for while its file is on its way gets id 0, unlike music, which is
        // remembered and started on arrival.
        EXPECT_EQ(audio->playEffect("late.wav"), 0u);
        audio->playBackgroundMusic("late.wav", true);
        EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "music on its way counts as playing";
        c.meanwhile(*audio);
        // The file must be complete on disk before arrived is called, since that call may start
        // playing it.
        writeTone(dir / "late.wav", 5.0);
        audio->arrived("late.wav");
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.playsOnArrival);
        EXPECT_EQ(log.text(), "") << "a file on its way is never reported missing";
        EXPECT_NE(audio->playEffect("late.wav"), 0u) << "once there it plays as any file";
    }
}

// A player opened only later (a page opens its sound at the player's first
// touch): what was asked for before it opened plays as the game meant from then on.
TEST_F(SdlAudioEngineTest, MusicAskedForBeforeTheDeviceOpensStartsWhenItOpens) {
    // The fixture's engine is already open and SDL_mixer's state is global, so it has to go before
    // Mix_PlayingMusic can speak for the engine under test.
    audio.reset();
    struct Case {
        const char* what;
        std::function<void(SdlAudioEngine&)> beforeOpen;
        // Whether the mixer itself plays music right after open succeeds, before late.wav is
        // written by the loop below.
        bool playsOnOpen;
        // Whether it plays once late.wav (on its way) has arrived after the open.
        bool playsOnArrival;
    };
    // The two flags differ for music still on its way: opening alone cannot start it, the arrival
    // does. Where the file arrived before the open, both are true, and the loop's second arrival
    // must not stop the music.
    const Case cases[] = {
        {"asked to play", [](SdlAudioEngine& a) { a.playBackgroundMusic("long.wav", true); }, true, true},
        {"asked, then stopped",
         [](SdlAudioEngine& a) {
             a.playBackgroundMusic("long.wav", true);
             a.stopBackgroundMusic(false);
         },
         false, false},
        {"asked, then replaced",
         [](SdlAudioEngine& a) {
             a.playBackgroundMusic("gone.wav", true);
             a.playBackgroundMusic("long.wav", true);
         },
         true, true},
        {"on its way, asked", [](SdlAudioEngine& a) { a.playBackgroundMusic("late.wav", true); }, false,
         true},
        {"on its way, asked, and arrived",
         [&](SdlAudioEngine& a) {
             a.playBackgroundMusic("late.wav", true);
             writeTone(dir / "late.wav", 5.0);
             a.arrived("late.wav");
         },
         true, true},
        {"nothing asked", [](SdlAudioEngine&) {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(dir / "late.wav");
        std::unique_ptr<SdlAudioEngine> later = SdlAudioEngine::createUnopened();
        EXPECT_FALSE(later->isOpen());
        later->expect("late.wav");
        LogCapture log;
        c.beforeOpen(*later);
        // Music counts as playing if it will start at the open or at the arrival. For "on its way,
        // asked" that is false || true, so true; after a stop it is false || false.
        EXPECT_EQ(later->isBackgroundMusicPlaying(), c.playsOnOpen || c.playsOnArrival)
            << "music asked for counts as playing before the device opens";
        std::string error;
        ASSERT_TRUE(later->open(&error)) << error;
        EXPECT_TRUE(later->isOpen());
        // Asks the mixer rather than the engine, because the engine also counts music that is
        // merely asked for.
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playsOnOpen);
        writeTone(dir / "late.wav", 5.0);
        later->arrived("late.wav");
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.playsOnArrival);
        // The search is for late.wav alone, as the replaced case also asks for gone.wav, which
        // does not exist and may be logged.
        EXPECT_EQ(log.text().find("late.wav"), std::string::npos) << log.text();
    }
}

TEST_F(SdlAudioEngineTest, BeforeTheDeviceOpensEffectsSoundNowhereAndPreloadsWait) {
    audio.reset();
    std::unique_ptr<SdlAudioEngine> later = SdlAudioEngine::createUnopened();
    LogCapture log;
    later->preloadEffect("blip.wav");
    // The preload was accepted but is not offered as work until the device opens, so a loop that
    // runs while effects wait does not spin here.
    EXPECT_FALSE(later->hasWaitingEffects()) << "nothing to decode for yet";
    EXPECT_FALSE(later->preloadNext());
    // Ids are handed out even though nothing sounds, so the caller need not treat an unopened
    // engine as a failure. Zero stays reserved for an effect that cannot play.
    const unsigned early = later->playEffect("long.wav", true);
    const unsigned other = later->playEffect("long.wav");
    EXPECT_NE(early, 0u);
    EXPECT_NE(other, 0u);
    EXPECT_NE(early, other) << "every effect has an id of its own";
    EXPECT_FALSE(later->isEffectPlaying(early));
    later->stopEffect(early);
    later->stopAllEffects();
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(later->playEffect("gone.wav"), 0u);
    EXPECT_TRUE(log.contains("\"gone.wav\"")) << "a missing file is reported before the device opens too";
    // Emptied so that the last check shows gone.wav is not reported a second time after the open.
    log.clear();

    std::string error;
    ASSERT_TRUE(later->open(&error)) << error;
    EXPECT_FALSE(later->isEffectPlaying(early)) << "an effect played before the open stays dropped";
    // Channel -1 asks for the number of playing channels, so zero shows that neither early effect
    // was held back and started by the open.
    EXPECT_EQ(Mix_Playing(-1), 0);
    // The preload of blip.wav asked for before the open is now ready to decode. It is the single
    // entry, so preloadNext gives true once.
    EXPECT_TRUE(later->hasWaitingEffects());
    EXPECT_TRUE(later->preloadNext());
    EXPECT_FALSE(later->preloadNext());
    const unsigned now = later->playEffect("long.wav");
    // Ids go on across the open without reuse, so an id kept from before cannot stop an effect
    // started later.
    EXPECT_NE(now, early);
    EXPECT_NE(now, other);
    EXPECT_TRUE(later->isEffectPlaying(now));
    EXPECT_EQ(later->playEffect("gone.wav"), 0u);
    EXPECT_EQ(log.text(), "") << "reported once";
}

// Where SDL plainly has nowhere to play, the game does not try its drivers
// (whose threads it would wait on as they shut down): a driver that plays
// nowhere, or on Linux no sound card and no sound server.
TEST(SdlAudioDevice, NoSoundDeviceWhereSdlHasNowhereToPlay) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    const fs::path runtime = fs::temp_directory_path() / ("wanko-runtime-" + std::to_string(::getpid()));
    fs::create_directories(runtime);
    // A null value removes the variable, because setenv needs a string and an empty value is not
    // the same as an unset one.
    const auto env = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    // The last case names no driver, server or socket, so its answer depends on whether this
    // machine has a sound card.
    const bool card = fs::exists("/dev/snd");
    // Copies the value into a string, since the pointer from getenv may not survive the setenv
    // calls that follow.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> runtimeWas = saved("XDG_RUNTIME_DIR"), pulseWas = saved("PULSE_SERVER");
    // A driver that plays nowhere wins even over a server and a socket, as the disk case shows.
    // Naming alsa is taken at its word. With no driver named, a server address, a Pulse socket or
    // a PipeWire socket is enough to count as a device.
    const struct {
        const char* driver;
        const char* pulseServer;
        const char* socket;  // made in the runtime folder
        bool absent;
    } cases[] = {
        {"dummy", nullptr, nullptr, true},         {"disk", "tcp:elsewhere", "pulse/native", true},
        {"alsa", nullptr, nullptr, false},         {nullptr, "unix:/run/sound", nullptr, false},
        {nullptr, nullptr, "pulse/native", false}, {nullptr, nullptr, "pipewire-0", false},
        {nullptr, nullptr, nullptr, !card},
    };
    for (const auto& c : cases) {
        // Clears what the case before made; a leftover socket would make the final case look as if
        // a sound server were there.
        fs::remove_all(runtime / "pulse");
        fs::remove(runtime / "pipewire-0");
        if (c.socket) {
            fs::create_directories((runtime / c.socket).parent_path());
            // A plain empty file will do, as the expected answers rest on the path being there and
            // not on a connection.
            std::ofstream(runtime / c.socket) << "";
        }
        env("SDL_AUDIODRIVER", c.driver);
        env("PULSE_SERVER", c.pulseServer);
        env("XDG_RUNTIME_DIR", runtime.c_str());
        std::string why;
        EXPECT_EQ(SdlAudioEngine::noSoundDevice(&why), c.absent)
            << (c.driver ? c.driver : "-") << " " << (c.pulseServer ? c.pulseServer : "-") << " "
            << (c.socket ? c.socket : "-");
        // The reason is filled exactly when the device is absent, and stays empty otherwise.
        EXPECT_EQ(why.empty(), !c.absent) << why;
    }
    unsetenv("SDL_AUDIODRIVER");
    // The environment belongs to the whole process, so the values from before are put back, or
    // unset if there were none.
    env("PULSE_SERVER", pulseWas ? pulseWas->c_str() : nullptr);
    env("XDG_RUNTIME_DIR", runtimeWas ? runtimeWas->c_str() : nullptr);
    fs::remove_all(runtime);
}

}  // namespace
}  // namespace engine
