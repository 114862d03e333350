#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Renderer.h"
#include "engine/sched/Scheduler.h"

namespace engine {

class Action;
class ActionManager;

using GLubyte = std::uint8_t;

// The scene-graph node. Position is in the parent's space; the node's own space
// has its origin at the bottom-left of its content box. Children are kept sorted
// by z-order, then by the order they arrived. Parents retain their children.
//
// While a node is off the stage (not running) its timers and actions are
// paused; they resume when it enters again. Removal with clean-up stops them for
// good.
class Node : public Ref {
  public:
    Node();
    static Node* create();
    ~Node() override;

    virtual bool init();
    // The class name the scripted runner prints ("Node", "Sprite", ...).
    virtual const char* typeName() const { return "Node"; }
    // One line for the `tree` command, without indentation:
    // <tag> <Type> pos=(X,Y) size=(W,H) z=Z visible=0|1 opacity=O [extras]
    std::string describe() const;
    // The extras after the common fields, each starting with a space
    // (image="...", text="...", enabled=..., selected=..., percent=...).
    virtual std::string describeExtras() const { return {}; }
    // A number as `tree` prints it: at most two decimals, no trailing zeros.
    static std::string formatNumber(float value);

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor point in the node's own space (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale);
    void setScaleX(float scale);
    void setScaleY(float scale);
    // The common scale; scale X when X and Y differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Opacity and colour are the node's own: they do not cascade to children.
    virtual void setOpacity(GLubyte opacity) { opacity_ = opacity; }
    GLubyte getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // The content box in the parent's space.
    Rect boundingBox() const;
    Rect getBoundingBox() const { return boundingBox(); }
    // Own space to the parent's space, and to the world (design coordinates).
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // Tree.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    // Re-sorts the node among its siblings when it has a parent.
    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // The first child with the tag in child order, or null.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Clean-up stops the child's actions and timers (and its subtree's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);

    // Stage.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // Drawing: visit draws the children with negative z, then the node, then
    // the rest, each under the node's transform.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer& renderer, const AffineTransform& transform);
    // A grid effect in progress (set by grid actions): the node and its subtree
    // are drawn into an off-screen layer composited with these settings.
    void setGrid(std::unique_ptr<LayerComposite> grid);
    LayerComposite* getGrid() const { return grid_.get(); }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned numberOfRunningActions() const;

    // Timers. Selectors are member functions of this node's class.
    template <class T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = kRepeatForever,
                  float delay = 0) {
        scheduleSelector(static_cast<ScheduleSelector>(selector), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*selector)(float), float delay) {
        scheduleSelector(static_cast<ScheduleSelector>(selector), 0, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*selector)(float)) {
        unscheduleSelector(static_cast<ScheduleSelector>(selector));
    }
    template <class T>
    bool isScheduled(void (T::*selector)(float)) const {
        return isSelectorScheduled(static_cast<ScheduleSelector>(selector));
    }
    void scheduleSelector(ScheduleSelector selector, float interval = 0, unsigned repeat = kRepeatForever,
                          float delay = 0);
    void unscheduleSelector(ScheduleSelector selector);
    bool isSelectorScheduled(ScheduleSelector selector) const;
    // The same with a call-back named by `key`.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    // update(dt) every frame.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void unscheduleAllSelectors();
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }

  protected:
    // The transform without the parent, for subclasses that draw.
    AffineTransform localTransform() const { return nodeToParentTransform(); }

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    GLubyte opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::unique_ptr<LayerComposite> grid_;
    Scheduler* scheduler_;
    ActionManager* actionManager_;

  private:
    void insertChild(Node* child, int zOrder, int tag);
    void detachChild(Node* child, bool cleanup);
};

// The create idiom: new, init, autorelease; a failed init deletes the object and
// yields null.
template <class T, class... Args>
T* createNode(Args&&... args) {
    T* node = new T();
    if (!node->init(std::forward<Args>(args)...)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

}  // namespace engine
