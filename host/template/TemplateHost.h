#pragma once

#include <string>

#include "game/app/GameApplicationHooks.h"

// A skeleton of a host whose platform side is a Java VM, as a phone's thin
// activity: copy the folder, rename the class and fill in the platform's
// parts. It shows the seam and builds with the desktop build; nothing runs it.
//
// What the activity does, in order:
//   1. System.loadLibrary("wanko_game"): the VM runs JNI_OnLoad
//      (game/bridge/JniOnLoad.cpp), which installs a JNI bridge over the VM;
//      from then on every host call of the game is a static method call on
//      the activity's class jp/co/kestrano/Tailspring/dogEvolution.
//   2. start() with the app's save folder and the folder its assets were
//      unpacked to. The game launches with no host of its own, so the bridge
//      of step 1 stays the one it calls through.
//   3. frame() from the render thread's loop, which is then the game's main
//      thread; pause() and resume() from the activity's lifecycle.
//
// What the activity must provide: the host class with every static method the
// wrappers in game/bridge call (name and descriptor in game/bridge/HostMethods.h),
// a Twitter result reported through
// com.MyCompany.lib.twitter.TwitterActivity.nativeSendResult(boolean) on the
// main thread, a renderer for the director (engine::Renderer) and the
// touches (the director's TouchDispatcher), in the design frame the
// director gives.
//
// A host that answers the methods in C++ instead hands the hooks a
// GameHostFactory (as host/desktop and host/web do); its bridge then goes in
// front of JNI_OnLoad's while the game runs.
class TemplateHost {
  public:
    // False with failure() set when the game could not launch.
    bool start(const std::string& saveDir, const std::string& assetsDir);
    // One frame of `dt` seconds: the host's call-backs, then the director's step.
    void frame(float dt);
    void pause() { hooks_.background(); }
    void resume() { hooks_.foreground(); }
    std::string failure() const { return hooks_.failure(); }

  private:
    // No factory: the bridge installed before launch (JNI_OnLoad's) is kept.
    GameApplicationHooks hooks_;
};
