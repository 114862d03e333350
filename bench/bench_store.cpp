// The cost of saving one changed value, the way the game saves: every setter
// is followed by a flush. Ours updates one row of the SQLite store (WAL, one
// small append, no fsync); the usual engine rewrites its whole preferences XML
// file and, to be as durable, fsyncs it. Both hold the same 120 keys.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "tests/support/TempDirectory.h"

namespace {

constexpr int kKeys = 120;

std::string keyName(int i) {
    return "Key" + std::to_string(i);
}

std::unique_ptr<engine::KeyValueStore> filledStore(const std::string& directory) {
    std::string error;
    auto store = engine::KeyValueStore::open(directory, "bench.sqlite", &error);
    if (!store) return nullptr;
    for (int i = 0; i < kKeys; ++i) store->setIntegerForKey(keyName(i), i);
    store->flush();
    return store;
}

// An XML preferences file: one element per key under one root, written over
// in place at every flush.
class XmlPreferences {
  public:
    explicit XmlPreferences(std::string path) : path_(std::move(path)) {
        for (int i = 0; i < kKeys; ++i) values_[keyName(i)] = i;
    }
    void set(const std::string& key, int value) { values_[key] = value; }
    bool flush() {
        pugi::xml_document document;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "utf-8";
        pugi::xml_node root = document.append_child("userDefaultRoot");
        for (const auto& [key, value] : values_) root.append_child(key.c_str()).text().set(value);
        std::ostringstream out;
        document.save(out, "  ");
        const std::string text = out.str();
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        const bool ok =
            ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        return ::close(fd) == 0 && ok;
    }

  private:
    std::string path_;
    std::map<std::string, int> values_;
};

void BM_StoreSetAndFlushOneInt(benchmark::State& state) {
    TempDirectory dir;
    auto store = filledStore(dir.path());
    if (!store) {
        state.SkipWithError("the store did not open");
        return;
    }
    int value = 0;
    for (auto _ : state) {
        store->setIntegerForKey("Key60", ++value);
        if (!store->flush()) state.SkipWithError("flush failed");
    }
}
BENCHMARK(BM_StoreSetAndFlushOneInt);

void BM_XmlRewriteWithFsync(benchmark::State& state) {
    TempDirectory dir;
    XmlPreferences xml(dir.path() + "/UserDefault.xml");
    int value = 0;
    for (auto _ : state) {
        xml.set("Key60", ++value);
        if (!xml.flush()) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_XmlRewriteWithFsync);

// Both in one run, alternating, so that the ratio compares like with like.
void BM_FlushCostRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TempDirectory dir;
    auto store = filledStore(dir.path());
    XmlPreferences xml(dir.path() + "/UserDefault.xml");
    if (!store) {
        state.SkipWithError("the store did not open");
        return;
    }
    Clock::duration storeTime{}, xmlTime{};
    int value = 0;
    for (auto _ : state) {
        ++value;
        const auto t0 = Clock::now();
        store->setIntegerForKey("Key60", value);
        store->flush();
        const auto t1 = Clock::now();
        xml.set("Key60", value);
        xml.flush();
        const auto t2 = Clock::now();
        storeTime += t1 - t0;
        xmlTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double storeUs = std::chrono::duration<double, std::micro>(storeTime).count() / n;
    const double xmlUs = std::chrono::duration<double, std::micro>(xmlTime).count() / n;
    state.counters["store_us"] = storeUs;
    state.counters["xml_fsync_us"] = xmlUs;
    state.counters["ratio"] = storeUs > 0 ? xmlUs / storeUs : 0;
}
BENCHMARK(BM_FlushCostRatio)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
