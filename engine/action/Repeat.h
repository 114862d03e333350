/*
 * Declares a repeating action that is done by its count of finished rounds, not by elapsed time,
 * and shares ownership of the action it repeats.
 */
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action a number of times.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;
    bool isDone() const override { return total_ == times_; }

  private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned total_ = 0;
    // End of the current round, as a fraction of the whole duration.
    float nextDt_ = 0;
    bool innerInstant_ = false;
};

}  // namespace engine
