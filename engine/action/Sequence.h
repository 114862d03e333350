#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions one after the other, built as nested pairs: when one frame
// carries the time past several instant actions, all of them run in that
// frame, in order.
class Sequence : public ActionInterval {
  public:
    // A null entry ends the list; an empty list yields null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(FiniteTimeAction* first, A... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Sequence* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

  private:
    RefPtr<FiniteTimeAction> actions_[2];
    float split_ = 0;
    int last_ = -1;
};

}  // namespace engine
