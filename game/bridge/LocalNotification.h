#pragma once

#include <string>

// Local notifications scheduled by the host. An id names one notification:
// showing an id again replaces it. Main thread only.
class LocalNotification {
  public:
    static LocalNotification* getInstance();

    // Schedules `text` to be shown `delaySeconds` from now under `id`.
    void show(const std::string& text, int delaySeconds, int id);
    void cancel(int id);

  private:
    LocalNotification() = default;
};
