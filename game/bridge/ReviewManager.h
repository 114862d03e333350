#pragma once

// The store-review prompt shown by the host. Main thread only.
class ReviewManager {
  public:
    static ReviewManager* getInstance();

    void showReview();
    // True when the host reports that the player followed the prompt; false
    // also when the host has no answer.
    bool isTapToReview();

  private:
    ReviewManager() = default;
};
