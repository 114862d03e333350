/*
 * Routes post results to one of two replaceable handlers that last for the whole process. A
 * Twitter result is logged, given its share kind and passed to snsPostCallback, which prefers the
 * handler set in front and falls back to the default.
 */
#include "game/bridge/SnsPostResultReceiver.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

// The share kind of Twitter.
constexpr int kShareKindTwitter = 6;

// Both start empty, and an empty one counts as not set.
struct Handlers {
    SnsPostResultReceiver::Handler defaultHandler;
    SnsPostResultReceiver::Handler handler;
};

Handlers& handlers() {
    // Made on first use and never freed, so it does not depend on the order in which statics are
    // built or destroyed.
    static Handlers* instance = new Handlers;
    return *instance;
}

}  // namespace

void SnsPostResultReceiver::setDefaultHandler(Handler handler) {
    handlers().defaultHandler = std::move(handler);
}

void SnsPostResultReceiver::setHandler(Handler handler) {
    handlers().handler = std::move(handler);
}

void SnsPostResultReceiver::snsPostCallback(bool posted, int kind) {
    // A copy: the handler may replace itself while it runs.
    Handler current = handlers().handler ? handlers().handler : handlers().defaultHandler;
    // Calling an empty std::function would throw, so this test is what lets a result be dropped.
    if (current) current(posted, kind);
}

void SnsPostResultReceiver::twitterPostResult(bool posted) {
    engine::Log::info("java側から投稿結果の通知を受け取る");
    if (posted) {
        engine::Log::info("android twitter 投稿 成功");
    } else {
        engine::Log::info("android twitter失敗");
    }
    // In the game: ActionChangeLayer::sharedActionChangeLayer()->snsPostCallback(posted, 6).
    snsPostCallback(posted, kShareKindTwitter);
}
