#pragma once

#include <vector>

namespace engine {

class Event;
class Touch;

// What receives touches. Targeted handlers get one touch at a time and claim it
// by returning true from ccTouchBegan; standard (all-at-once) handlers get every
// touch that no targeted handler swallowed.
class TouchDelegate {
  public:
    virtual ~TouchDelegate();

    virtual bool ccTouchBegan(Touch* touch, Event* event);
    virtual void ccTouchMoved(Touch* touch, Event* event);
    virtual void ccTouchEnded(Touch* touch, Event* event);
    virtual void ccTouchCancelled(Touch* touch, Event* event);

    virtual void ccTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void ccTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void ccTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void ccTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
};

}  // namespace engine
