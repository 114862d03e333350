/*
 * Keeps a front handler and a default one in a shared pair, and gives each post result to the
 * front one unless it is empty.
 */
#include "game/bridge/SnsPostResultReceiver.h"

#include <utility>

namespace {

struct Handlers {
    SnsPostResultReceiver::Handler defaultHandler;
    SnsPostResultReceiver::Handler handler;
};

Handlers& handlers() {
    // Allocated on first use and never deleted, so it is there whatever the order of static
    // construction and destruction.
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
    if (current) current(posted, kind);
}
