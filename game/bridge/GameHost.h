#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class StaticMethodBridge;
}

// What a host gives the game: the platform around it (the phone's Java side,
// the desktop, a browser page), seen through one small interface. The game
// library holds no host; the program that links it builds one and hands the
// game a GameHostFactory.
//
// A host provides
// - bridge(): the static-method call bridge that the game's wrappers
//   (AdManager, SNSManager, LocalNotification, ...) call through
//   StaticMethodCall, the same one every time it is asked. The game installs it as
//   engine::StaticMethodBridge's instance when it launches (in front of the
//   bridge installed before) and puts the earlier one back when it shuts down. A class or
//   method the bridge does not know makes that wrapper do nothing.
// - deliverPending(): the call-backs the host owes the game (the result of a
//   Twitter post, through SNSManager's native callback), made here and never
//   inside the call that caused them. The game calls it once a frame, before
//   the director steps.
// - takeCalls(): the calls the game made to the host since the last take,
//   one line each, oldest first, for the scripted runner's `host` command.
//   A host that records nothing returns none.
//
// The game calls all three on the main thread, the one that runs the
// director; a host that hears from the platform on another thread queues
// what it hears for deliverPending().
//
// The factory is called with the save directory (where a host may keep files
// of its own) each time the game launches, so a restart gets a fresh host on
// the same directory; the game drops the host it had first. An empty factory,
// or one that returns null, runs the game with no host of its own: the game
// calls through the bridge installed before launch (a Java VM's, installed by
// JNI_OnLoad when the VM loads the library), and where there is none every
// lookup fails and every wrapper does nothing.
class GameHost {
  public:
    virtual ~GameHost();

    virtual std::shared_ptr<engine::StaticMethodBridge> bridge() = 0;
    virtual void deliverPending() = 0;
    virtual std::vector<std::string> takeCalls() = 0;
};

using GameHostFactory = std::function<std::shared_ptr<GameHost>(const std::string& saveDir)>;
