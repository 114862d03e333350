#include "game/bridge/SnsPostResultReceiver.h"

#include <utility>

namespace {

SnsPostResultReceiver::Handler& handler() {
    static SnsPostResultReceiver::Handler* instance = new SnsPostResultReceiver::Handler;
    return *instance;
}

}  // namespace

void SnsPostResultReceiver::setHandler(Handler newHandler) {
    handler() = std::move(newHandler);
}

void SnsPostResultReceiver::snsPostCallback(bool posted, int kind) {
    // A copy: the handler may replace itself while it runs.
    Handler current = handler();
    if (current) current(posted, kind);
}
