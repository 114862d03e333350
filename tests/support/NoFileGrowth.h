#pragma once

#include <signal.h>
#include <sys/resource.h>

// While alive no write of this process may reach past the start of a file,
// which fails the way a full disk does.
class NoFileGrowth {
  public:
    NoFileGrowth() {
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        struct rlimit none = previous_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrowth() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }
    NoFileGrowth(const NoFileGrowth&) = delete;
    NoFileGrowth& operator=(const NoFileGrowth&) = delete;

  private:
    struct rlimit previous_ {};
    sighandler_t previousHandler_ = nullptr;
};
