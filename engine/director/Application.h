#pragma once

namespace engine {

// The application object the platform creates once per process. The platform
// glue calls its three hooks: once when launching has finished, then, in
// alternation, when the application goes to the background and when it comes
// back. All three run on the main thread.
class Application {
  public:
    virtual ~Application();

    // Sets up the display and runs the first scene; true once it is running.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
