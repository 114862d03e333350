#pragma once

#include <functional>

// Where the result of a post arrives: `snsPostCallback(result, kind)`. A
// Twitter result comes through twitterPostResult, which the native callback
// of a Java host (NativeSendResult.h) and the C++ hosts call alike.
//
// The game installs the default handler as the first step of its start-up
// (GameApplication::connectHostCallbacks): the shared action menu layer's
// snsPostCallback (ActionChangeLayer). The bridge
// itself knows no screen, so that it can be built and tested on its own; a
// test may put a handler of its own in front of the default. With neither, a
// result is dropped. Main thread only.
class SnsPostResultReceiver {
  public:
    using Handler = std::function<void(bool posted, int kind)>;

    // The handler used while no other is set.
    static void setDefaultHandler(Handler handler);
    // A handler in front of the default; an empty one goes back to the default.
    static void setHandler(Handler handler);
    static void snsPostCallback(bool posted, int kind);
    // The result of a Twitter post as the host reports it: logged, then
    // snsPostCallback(posted, the share kind of Twitter).
    static void twitterPostResult(bool posted);

    SnsPostResultReceiver() = delete;
};
