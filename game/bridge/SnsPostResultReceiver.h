#pragma once

#include <functional>

// Where the native Twitter callback (NativeSendResult.h) delivers the result
// of a post: `snsPostCallback(result, kind)`.
//
// This is a stand-in until the action menu layer lands: the callback is then
// to call ActionChangeLayer::sharedActionChangeLayer()->snsPostCallback(result, 6)
// directly and this receiver goes away. Until then whoever handles posts sets
// the handler; with none set, a result is dropped. Main thread only.
class SnsPostResultReceiver {
  public:
    using Handler = std::function<void(bool posted, int kind)>;

    // An empty handler drops results.
    static void setHandler(Handler handler);
    static void snsPostCallback(bool posted, int kind);

    SnsPostResultReceiver() = delete;
};
