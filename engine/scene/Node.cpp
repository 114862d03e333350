/*
 * Implements the scene tree: ownership and ordering of children, entering and leaving the stage,
 * transforms, drawing, and the forwarding of actions and timers to the director's managers. A
 * child is retained when inserted and released when detached, and children_ stays sorted by
 * z-order because insertion and reordering both place by upper bound. The running_ flag links the
 * parts: it decides whether a new child enters at once and whether new actions and timers start
 * paused. Drawing descends from visit, which passes each node's world transform to its children.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

// Counts from 1, so an arrival_ of 0 belongs to a node that has not been inserted or reordered
// yet.
unsigned nextArrival() {
    static unsigned counter = 0;
    return ++counter;
}

}  // namespace

// Two decimals are always printed first, so trimming zeros stops at the point and leaves 100.00 as
// "100". 12.50 becomes "12.5", and -0.001 goes through "-0.00" and "-0" to "0".
std::string Node::formatNumber(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

namespace {

// Runs `call` on a snapshot of the children, each kept alive for its call, so
// that a child that changes the tree from a hook does not disturb the walk; a
// child taken away meanwhile is skipped.
template <class F>
void forEachChild(const Node* parent, F&& call) {
    const auto& children = parent->getChildren();
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (auto& child : snapshot) {
        if (child->getParent() == parent) call(child.get());
    }
}

}  // namespace

// Both managers are fetched once and kept as raw pointers. They must outlive the node, since the
// destructor still calls them.
Node::Node()
    : scheduler_(Director::getInstance()->getScheduler()),
      actionManager_(Director::getInstance()->getActionManager()) {}

Node::~Node() {
    for (Node* child : children_) {
        // Someone else may still hold the child, so its parent pointer is cleared before this node
        // goes away. No exit hooks run here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    actionManager_->removeAllActionsFromTarget(this);
    scheduler_->unscheduleAllForTarget(this);
}

Node* Node::create() {
    return createNode<Node>();
}

bool Node::init() {
    return true;
}

// std::to_string prints the opacity as a number, where appending the byte itself would add a
// character.
std::string Node::describe() const {
    std::string line = std::to_string(tag_) + " " + typeName() + " pos=(" + formatNumber(position_.x) + "," +
                       formatNumber(position_.y) + ") size=(" + formatNumber(contentSize_.width) + "," +
                       formatNumber(contentSize_.height) + ") z=" + std::to_string(zOrder_) +
                       " visible=" + (visible_ ? "1" : "0") + " opacity=" + std::to_string(opacity_);
    return line + describeExtras();
}

void Node::setPosition(const Vec2& position) {
    position_ = position;
}
void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}
void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}
void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}
void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}
void Node::setScaleX(float scale) {
    scaleX_ = scale;
}
void Node::setScaleY(float scale) {
    scaleY_ = scale;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

// Scales and turns around the anchor, then shifts so that the anchor lands on the position. A
// 100x50 node anchored at its centre, at (200,100) with scale 2 and no rotation, gets the
// translation (200 - 50*2, 100 - 25*2) = (100,50), where its bottom-left corner falls.
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float x = position_.x;
    float y = position_.y;
    // Adding the anchor back puts the unscaled corner at the position while scaling and turning
    // still pivot on the anchor: at scale 2, the example above gives x = 200 + 50 - 100 = 150.
    if (ignoreAnchor_) {
        x += anchor.x;
        y += anchor.y;
    }
    float c = 1, s = 0;
    if (rotation_ != 0) {
        // Positive angles turn clockwise.
        const float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
        c = std::cos(radians);
        s = std::sin(radians);
    }
    // The anchor is the point that sits at the position: move it there after
    // scaling and turning around it.
    x += c * -anchor.x * scaleX_ + -s * -anchor.y * scaleY_;
    y += s * -anchor.x * scaleX_ + c * -anchor.y * scaleY_;
    return {c * scaleX_, s * scaleX_, -s * scaleY_, c * scaleY_, x, y};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Ancestors are appended nearest first, up to the root. Nothing is cached, so the cost grows
    // with the depth.
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().invert();
}
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::setZOrder(int z) {
    // The parent must move the node within its sorted list; writing zOrder_ alone would break the
    // order that visit and the upper-bound searches rely on.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// The short forms end in the virtual three-argument addChild, so a subclass overriding that one
// sees these calls too. A null child gets placeholder values here and is rejected in insertChild.
void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : -1);
}
void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : -1);
}
void Node::addChild(Node* child, int zOrder, int tag) {
    insertChild(child, zOrder, tag);
}

void Node::insertChild(Node* child, int zOrder, int tag) {
    if (!child) {
        Log::error("Node::addChild: the child is null");
        return;
    }
    if (child->parent_) {
        Log::error("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        Log::error("Node::addChild: a node cannot be its own child");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->tag_ = tag;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    // Upper bound places the child after siblings of equal z: with z-orders 0, 0, 1, a new 0 goes
    // third.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
    // The child enters only once it is linked and listed, so its hooks can reach the parent. Off
    // the stage, it waits for the parent's onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A null pointer or another node's child is not in the list and is ignored without a log
    // entry.
    if (it == children_.end()) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Hooks and clean-up run while the child is still linked and retained; the release comes last
    // because it may delete the child.
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up, the actions and timers stay paused and resume if the child enters a stage
    // again.
    if (cleanup) child->cleanup();
    // A hook may have changed the list: look the child up again.
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a hook already removed the child, this parent's reference is gone, and releasing again
    // would be one release too many.
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        Log::debug("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any hook runs, so hooks cannot disturb the loop. A hook that
    // removes its own node finds nothing in the list, and the node is released once, below.
    children.swap(children_);
    for (Node* child : children) {
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

// The parent's reference moves along with the entry, so there is no retain or release. Even an
// unchanged z moves the child behind its equals: A and B at 0, C at 1, reordering A to 0 gives B,
// A, C.
void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival();
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

// Children enter first, and those already running are skipped so they do not enter twice. An
// override must call this, or the node's timers stay paused and running_ stays false.
void Node::onEnter() {
    forEachChild(this, [](Node* child) {
        if (!child->running_) child->onEnter();
    });
    resumeSchedulerAndActions();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    forEachChild(this, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChild(this, [](Node* child) { child->onExitTransitionDidStart(); });
}

// The reverse of onEnter: the node pauses itself and clears running_ before its children leave.
void Node::onExit() {
    pauseSchedulerAndActions();
    running_ = false;
    forEachChild(this, [](Node* child) {
        if (child->running_) child->onExit();
    });
}

// The node and its children stay in the tree; only their actions and timers are dropped.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    forEachChild(this, [](Node* child) { child->cleanup(); });
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    const AffineTransform world = nodeToParentTransform().concat(parentTransform);
    if (grid_) renderer.beginLayer();
    // One index runs through both loops, relying on the sorted list: for children at -1, 0 and 2,
    // the first is drawn, then this node, then the other two.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
    if (grid_) renderer.endLayer(*grid_);
}

void Node::draw(Renderer&, const AffineTransform&) {}

// Takes ownership of the settings; a null pointer makes visit draw straight to the renderer again.
void Node::setGrid(std::unique_ptr<LayerComposite> grid) {
    grid_ = std::move(grid);
}

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("Node::runAction: the action is null");
        return nullptr;
    }
    // Off the stage, the action is added paused, and onEnter resumes it.
    actionManager_->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actionManager_->removeAllActionsFromTarget(this);
}
void Node::stopAction(Action* action) {
    actionManager_->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    actionManager_->removeActionByTag(tag, this);
}
Action* Node::getActionByTag(int tag) const {
    return actionManager_->getActionByTag(tag, const_cast<Node*>(this));
}
unsigned Node::numberOfRunningActions() const {
    return actionManager_->numberOfRunningActionsInTarget(const_cast<Node*>(this));
}

void Node::scheduleSelector(ScheduleSelector selector, float interval, unsigned repeat, float delay) {
    scheduler_->scheduleSelector(selector, this, interval, repeat, delay, !running_);
}
void Node::unscheduleSelector(ScheduleSelector selector) {
    scheduler_->unscheduleSelector(selector, this);
}
bool Node::isSelectorScheduled(ScheduleSelector selector) const {
    return scheduler_->isScheduled(selector, const_cast<Node*>(this));
}
void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler_->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}
// With a repeat of 0, nothing follows the first call, so the interval is irrelevant.
void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}
void Node::unschedule(const std::string& key) {
    scheduler_->unschedule(key, this);
}
void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}
void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare this pointer, so the destructor has to unschedule the target. The
    // call to update is virtual and reaches a subclass's version.
    scheduler_->scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}
void Node::unscheduleUpdate() {
    scheduler_->unscheduleUpdate(this);
}
void Node::update(float) {}
void Node::unscheduleAllSelectors() {
    scheduler_->unscheduleAllForTarget(this);
}

// Timers and actions live in separate managers, so both must be told; onExit uses this and onEnter
// its counterpart.
void Node::pauseSchedulerAndActions() {
    scheduler_->pauseTarget(this);
    actionManager_->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler_->resumeTarget(this);
    actionManager_->resumeTarget(this);
}

}  // namespace engine
