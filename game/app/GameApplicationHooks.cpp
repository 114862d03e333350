/*
 * Takes the game through launch, play, shut-down and restart, and moves saves in and out of it. A
 * launch prepares the assets, then opens the save and installs the host, then starts the
 * application; each stage relies on the one before, and a stage that fails leaves its line in
 * failure_. The save store is reached through the KeyValueStore singleton, which openSave sets and
 * shutDown clears. Export and import use that store while the game runs, and otherwise open one
 * for the length of the call.
 */
#include "game/app/GameApplicationHooks.h"

#include <filesystem>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AssetManifest.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/platform/bridge/StaticMethodBridge.h"
#include "engine/scene/FontMap.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Plist.h"
#include "engine/storage/SaveFolderLock.h"
#include "engine/storage/StoreFiles.h"
#include "game/model/SaveTransfer.h"
#include "game/model/StoreKeys.h"
#include "game/model/UserDefalutUtil.h"

namespace {

constexpr const char* kFailurePrefix = "wanko: ";
// The replaced save an import keeps, in the save directory.
constexpr const char* kReplacedSaveBase = "wanko-replaced";
constexpr const char* kReplacedSaveExtension = ".json";

}  // namespace

GameApplicationHooks::GameApplicationHooks(GameHostFactory hostFactory)
    : hostFactory_(std::move(hostFactory)) {}

// Undoes only the bridge and the host; the director, the save store and the audio are torn down by
// shutDown, which is not called here.
GameApplicationHooks::~GameApplicationHooks() {
    uninstallHost();
}

// Leaves the installed bridge alone when it is no longer the host's own. With no host it changes
// no installed bridge, so the destructor may call it again after shutDown.
void GameApplicationHooks::uninstallHost() {
    // The host goes with the game that installed it as the bridge; the bridge
    // installed before it comes back.
    if (host_ && engine::StaticMethodBridge::getInstance() == host_->bridge())
        engine::StaticMethodBridge::setInstance(bridgeBeforeHost_);
    bridgeBeforeHost_.reset();
    host_.reset();
}

// Returns false whatever the line, so a caller can record the cause and leave in one statement.
bool GameApplicationHooks::fail(const std::string& line) {
    failure_ = kFailurePrefix + line;
    return false;
}

std::string GameApplicationHooks::failure() const {
    if (!failure_.empty()) return failure_;
    const std::string& broken = engine::FileUtils::getInstance().brokenAsset();
    return broken.empty() ? std::string() : kFailurePrefix + broken;
}

bool GameApplicationHooks::launch(const std::string& saveDir, const std::string& assetsDir) {
    return prepare(saveDir, assetsDir) && start();
}

// Lets a caller spread the launch over several calls, counting up from 0: steps 0 and 1 answer
// More on success, and any other number runs start and answers Done. After Failed the caller must
// not go on, because the later steps rely on what the earlier ones set up.
GameApplicationHooks::LaunchStep GameApplicationHooks::launchStep(int step, const std::string& saveDir,
                                                                  const std::string& assetsDir) {
    bool ok = false;
    switch (step) {
        case 0:
            ok = prepareAssets(saveDir, assetsDir);
            break;
        case 1:
            ok = openSave();
            break;
        default:
            return start() ? LaunchStep::Done : LaunchStep::Failed;
    }
    return ok ? LaunchStep::More : LaunchStep::Failed;
}

bool GameApplicationHooks::prepare(const std::string& saveDir, const std::string& assetsDir) {
    return prepareAssets(saveDir, assetsDir) && openSave();
}

bool GameApplicationHooks::prepareAssets(const std::string& saveDir, const std::string& assetsDir) {
    failure_.clear();
    engine::FileUtils::getInstance().clearBrokenAsset();
    // Compared before saveDir_ is overwritten: a different directory gives up the lock held on the
    // old one, while a restart on the same directory keeps it, so no other copy can take the save
    // in between.
    if (saveDir != saveDir_) saveLock_.reset();
    saveDir_ = saveDir;
    assetsDir_ = assetsDir;
    GameApplication::connectHostCallbacks();

    engine::FileUtils::getInstance().setSearchPaths({assetsDir});
    // Every file the asset manifest lists is checked before anything decodes one.
    if (!checkAssets()) return false;
    if (!loadFontMap()) return false;
    // The bars divide by these tables; the store's first use loads them.
    std::string error;
    if (!UserDefalutUtil::validateLevelTables(&error)) return fail(error);
    return true;
}

bool GameApplicationHooks::openSave() {
    const std::string& saveDir = saveDir_;
    std::string error;
    if (!saveLock_) {
        // Another running copy of the game stops this one before anything of the save is read.
        engine::SaveFolderLock::Result locked = engine::SaveFolderLock::Result::Failed;
        saveLock_ = engine::SaveFolderLock::acquire(
            saveDir, engine::KeyValueStore::lockName(StoreKeys::kFileName), &locked, &error);
        // A folder that may only be read is played from memory: the store says so.
        if (!saveLock_ && locked != engine::SaveFolderLock::Result::ReadOnly) return fail(error);
    }
    std::unique_ptr<engine::KeyValueStore> store =
        engine::KeyValueStore::open(saveDir, StoreKeys::kFileName, &error,
                                    [](const std::string& key) { return StoreKeys::find(key) != nullptr; });
    // A recovered store has logged what it moved aside; only an unusable directory stops the game.
    if (!store) return fail(error);
    engine::KeyValueStore::setInstance(std::move(store));

    // Comes after the store is installed, so a launch stopped by the lock or the store builds no
    // host. The factory may return null, which counts as no host.
    if (hostFactory_) host_ = hostFactory_(saveDir);
    // A host's bridge goes in front of the one installed before launch (a Java
    // VM's, from JNI_OnLoad); with no host the game calls through that one,
    // or finds nothing when there is none.
    if (host_) {
        bridgeBeforeHost_ = engine::StaticMethodBridge::getInstance();
        engine::StaticMethodBridge::setInstance(host_->bridge());
    }
    return true;
}

bool GameApplicationHooks::checkAssets() {
    std::string error;
    const std::optional<engine::AssetManifest> manifest = engine::AssetManifest::load(assetsDir_, &error);
    // An empty result has two meanings, told apart by the error: with text the launch stops,
    // without text the folder simply has no manifest.
    if (!error.empty()) return fail(error);
    if (!manifest) {
        engine::Log::info("%s: no %s; the assets are not checked", engine::Log::value(assetsDir_).c_str(),
                          engine::AssetManifest::kFileName);
        return true;
    }
    if (!manifest->checkFolder(assetsDir_, &error)) return fail(error);
    return true;
}

bool GameApplicationHooks::loadFontMap() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(kFontMapFile);
    if (path.empty()) return fail(std::string(kFontMapFile) + ": file not found in the assets " + assetsDir_);
    std::string why;
    const engine::Value root = engine::Plist::readFile(path, &why);
    if (!why.empty()) return fail(why);
    if (root.getType() != engine::Value::Type::Dictionary)
        return fail(path + ": not a property-list dictionary of font names");
    engine::FontMap& fonts = engine::FontMap::getInstance();
    // Emptied first so that a relaunch with other assets keeps no font of the earlier ones. An
    // entry that fails below leaves the map part filled, and the launch fails with it.
    fonts.clear();
    for (const auto& [name, file] : root.asValueMap()) {
        if (file.getType() != engine::Value::Type::String || file.asString().empty())
            return fail(path + ": font \"" + engine::Log::value(name) + "\" does not name a file");
        if (files.fullPathForFilename(file.asString()).empty())
            return fail(path + ": font \"" + engine::Log::value(name) +
                        "\": " + engine::Log::value(file.asString()) + " not found in the assets");
        fonts.set(name, file.asString());
    }
    return true;
}

bool GameApplicationHooks::start() {
    if (!application_.applicationDidFinishLaunching()) return fail("the application could not start");
    running_ = true;
    return true;
}

void GameApplicationHooks::background() {
    application_.applicationDidEnterBackground();
}

void GameApplicationHooks::foreground() {
    application_.applicationWillEnterForeground();
}

// The order matters: the frame size and renderer are read before the purge and given back after
// it, and the host goes last, once its calls are taken. saveLock_, saveDir_ and assetsDir_ are
// left alone for restart.
void GameApplicationHooks::shutDown() {
    running_ = false;
    engine::Director* director = engine::Director::getInstance();
    // The window outlives the game's process; keep what the frontend gave the director.
    const engine::Size frame = director->getFrameSize();
    engine::Renderer* renderer = director->getRenderer();
    engine::Director::purge();
    director->setFrameSize(frame.width, frame.height);
    director->setRenderer(renderer);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();

    UserDefalutUtil::destroyInstanceForRestart();
    engine::KeyValueStore::setInstance(nullptr);

    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->stopAllEffects();

    if (host_) {
        // Results of posts the dead game made never come back; what it asked
        // of the host stays readable.
        for (std::string& line : host_->takeCalls()) earlierHostLines_.push_back(std::move(line));
        uninstallHost();
    }
}

// launch receives references to the very members it assigns; saveDir_ compares equal to itself
// there, so the lock stays held.
bool GameApplicationHooks::restart() {
    shutDown();
    return launch(saveDir_, assetsDir_);
}

bool GameApplicationHooks::storeLines(const std::string& key, std::vector<std::string>* lines,
                                      std::string* error) {
    const engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!store) {
        if (error) *error = "the save store is not open";
        return false;
    }
    return StoreKeys::lines(*store, key, lines, error);
}

bool GameApplicationHooks::setStoreValue(const std::string& key, const std::string& value,
                                         std::string* error) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    if (!store) {
        if (error) *error = "the save store is not open";
        return false;
    }
    return StoreKeys::setFromText(*store, key, value, error);
}

std::vector<std::string> GameApplicationHooks::takeHostLines() {
    // The lines kept by shutDown come first, being older than those of the present host; the
    // exchange empties the list so that no line is handed out twice.
    std::vector<std::string> lines = std::exchange(earlierHostLines_, {});
    if (host_) {
        for (std::string& line : host_->takeCalls()) lines.push_back(std::move(line));
    }
    return lines;
}

void GameApplicationHooks::perFrame() {
    // Call-backs come first, so that a value one of them stores is in place before the sync is
    // considered.
    if (host_) host_->deliverPending();
    if (engine::KeyValueStore* store = engine::KeyValueStore::getInstance()) store->syncIfDue();
}

// Finds the store in one of two ways: the running game's, with the present time as awaySince, or
// the directory's, installed for the call, with the stored time. The work gets no store argument
// and must fetch it from KeyValueStore::getInstance. The error pointer must not be null, as it is
// written without a check.
bool GameApplicationHooks::withStore(const std::string& saveDir, bool mustExist, std::string* error,
                                     const std::function<bool(std::time_t awaySince)>& work) {
    const std::time_t now = engine::WallClock::getInstance().now();
    if (running_ && engine::KeyValueStore::getInstance()) return work(now);
    // Reached after openSave without a successful start, or by a nested call from work on a stored
    // save. Opening another store here would replace the installed one.
    if (engine::KeyValueStore::getInstance()) {
        *error = "the save store is open without a running game";
        return false;
    }
    const std::string file = (std::filesystem::path(saveDir) / StoreKeys::kFileName).string();
    // A backup alone counts as a save: with the main file missing and the backup present the test
    // is false, and open decides what to do.
    if (mustExist && engine::StoreFiles::inspect(file) == engine::StoreFiles::Entry::Missing &&
        engine::StoreFiles::inspect(engine::KeyValueStore::backupName(file)) ==
            engine::StoreFiles::Entry::Missing) {
        *error = saveDir + " holds no save (no " + StoreKeys::kFileName + ")";
        return false;
    }
    std::unique_ptr<engine::KeyValueStore> store =
        engine::KeyValueStore::open(saveDir, StoreKeys::kFileName, error,
                                    [](const std::string& key) { return StoreKeys::find(key) != nullptr; });
    if (!store) return false;
    engine::KeyValueStore::setInstance(std::move(store));
    const bool done = work(SaveTransfer::awaySinceOfStored(now));
    // Closing flushes what is pending.
    engine::KeyValueStore::setInstance(nullptr);
    return done;
}

bool GameApplicationHooks::exportSave(const std::string& saveDir, std::string* text, std::string* error) {
    return withStore(saveDir, true, error, [&](std::time_t awaySince) {
        *text = SaveTransfer::write(*engine::KeyValueStore::getInstance(),
                                    engine::WallClock::getInstance().now(), awaySince);
        return true;
    });
}

namespace {

// The save in `text` read now, or why not; `result` says so.
std::optional<SaveTransfer::Incoming> readIncoming(const std::string& text,
                                                   engine::GameHooks::SaveImport* result) {
    const engine::WallClock& clock = engine::WallClock::getInstance();
    engine::PortableSave::Problem problem;
    std::optional<SaveTransfer::Incoming> incoming = SaveTransfer::read(text, clock.now(), &problem);
    if (!incoming) {
        result->refusal = problem.refusal;
        result->line = problem.line;
        return std::nullopt;
    }
    result->writtenAt = static_cast<long long>(incoming->writtenAt);
    result->line = "the save written " + clock.formatLocal(incoming->writtenAt);
    // With 1 corrected value this adds " (1 value brought into range)", with 3 " (3 values brought
    // into range)", and with 0 nothing.
    if (incoming->corrected > 0) {
        result->line += " (" + std::to_string(incoming->corrected) + " value" +
                        (incoming->corrected > 1 ? "s" : "") + " brought into range)";
    }
    return incoming;
}

}  // namespace

// Here loaded means that the text could be loaded; no store is opened or changed.
engine::GameHooks::SaveImport GameApplicationHooks::checkSave(const std::string& text) {
    SaveImport result;
    result.loaded = readIncoming(text, &result).has_value();
    return result;
}

// Works in an order that keeps the old save recoverable: the text is read before a store is
// touched, then the present save is written to a file of its own, and only then is the new one
// loaded. A failure at one step stops the later ones.
engine::GameHooks::SaveImport GameApplicationHooks::importSave(const std::string& saveDir,
                                                               const std::string& text) {
    SaveImport result;
    const std::optional<SaveTransfer::Incoming> incoming = readIncoming(text, &result);
    if (!incoming) return result;
    const std::string loadedLine = result.line;
    const engine::WallClock& clock = engine::WallClock::getInstance();
    const std::time_t now = clock.now();
    std::string error;
    // mustExist is false, so a save can also be imported into a directory that holds none.
    const bool loaded = withStore(saveDir, false, &error, [&](std::time_t awaySince) {
        const std::string replaced =
            SaveTransfer::write(*engine::KeyValueStore::getInstance(), now, awaySince);
        const std::string base = (std::filesystem::path(saveDir) / kReplacedSaveBase).string();
        std::string why;
        if (!engine::StoreFiles::writeNewFile(base, kReplacedSaveExtension, clock.localTime(now), replaced,
                                              &result.keptFile, &why)) {
            error = "cannot keep the replaced save: " + why;
            return false;
        }
        if (!SaveTransfer::load(*incoming)) {
            error = "the save could not be written (see the line before)";
            return false;
        }
        return true;
    });
    // The error comes from withStore or from the lambda, which share one string. keptFile may be
    // set even so, when the old save was kept but the load failed.
    if (!loaded) {
        result.line = error;
        return result;
    }
    result.loaded = true;
    result.line = "the save written " + clock.formatLocal(incoming->writtenAt) + " is loaded";
    if (incoming->corrected > 0) {
        result.line += " (" + std::to_string(incoming->corrected) + " value" +
                       (incoming->corrected > 1 ? "s" : "") + " brought into range)";
    }
    // The kept file can be imported as an undo because SaveTransfer::write produced it, just as it
    // produces an export.
    result.line += "; the replaced save is kept in " + result.keptFile + " (import it to undo)";
    return result;
}
