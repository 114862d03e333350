#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    // A null entry ends the list; an empty list yields null.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(FiniteTimeAction* first, A... rest) {
        return create({first, static_cast<FiniteTimeAction*>(rest)...});
    }
    static Spawn* createWithArray(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float time) override;

  private:
    RefPtr<FiniteTimeAction> one_;
    RefPtr<FiniteTimeAction> two_;
};

}  // namespace engine
