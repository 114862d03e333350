/*
 * Checks how scene nodes order and look up their children, run hooks, timers and actions, place
 * themselves and describe themselves. HookNode appends to a log owned by the test, so one vector
 * shows the order of calls across several nodes, and tagsOf turns a child list into plain integers
 * that can be compared. Tests that need a running node add it to the fixture's scene_; the
 * ordering, lookup, transform and description tests work on nodes that never enter it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/RotateBy.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Writes its hooks into a shared log.
class HookNode : public Node {
  public:
    // The node borrows the log and never frees it, so the vector has to outlive the node's last
    // hook. The hooks use the pointer unchecked, so a node needs its log before it enters the
    // scene.
    static HookNode* create(std::string name, std::vector<std::string>* log) {
        auto* node = new HookNode();
        node->name_ = std::move(name);
        node->log_ = log;
        node->autorelease();
        return node;
    }
    // Calling the base first lets the children's hooks run before this node writes its line, so a
    // child logs ahead of its parent. Pushing before the base call would reverse that order in the
    // log; the same holds for the other three hooks.
    void onEnter() override {
        Node::onEnter();
        log_->push_back(name_ + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back(name_ + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        Node::onExitTransitionDidStart();
        log_->push_back(name_ + ".exitStart");
    }
    void onExit() override {
        Node::onExit();
        log_->push_back(name_ + ".exit");
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

  private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

std::vector<int> tagsOf(const Node* parent) {
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

}  // namespace

class NodeTest : public EngineFixture {};

TEST_F(NodeTest, ChildrenSortByZOrderThenArrivalAndReorderGoesLastInItsZ) {
    Node* parent = Node::create();
    parent->addChild(Node::create(), 5, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 5, 3);
    parent->addChild(Node::create(), 0, 4);
    parent->addChild(Node::create(), -1, 5);
    // z −1 holds tags 2 and 5 in order of arrival, then comes z 0 with 4, then z 5 with 1 and 3.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 1, 3}));

    // Reordering to the same z counts as a new arrival.
    parent->reorderChild(parent->getChildByTag(1), 5);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{2, 5, 4, 3, 1}));
    // setZOrder on the child re-sorts the parent's list too: tag 2 goes from the front to the end
    // with no call on the parent.
    parent->getChildByTag(2)->setZOrder(10);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{5, 4, 3, 1, 2}));
}

TEST_F(NodeTest, TagLookupReturnsTheFirstMatchInChildOrder) {
    Node* parent = Node::create();
    Node* later = Node::create();
    Node* earlier = Node::create();
    parent->addChild(later, 3, 7);
    parent->addChild(earlier, 1, 7);
    // Both children carry tag 7. The one added second is found because its z of 1 puts it ahead of
    // z 3.
    EXPECT_EQ(parent->getChildByTag(7), earlier);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(Node::create()->getTag(), -1);
    // Takes out the first match alone, so the other child with the same tag is still there to be
    // found.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), later);
    parent->removeChildByTag(99);  // missing: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndTimersWithoutItTheyResumeOnReturn) {
    std::vector<std::string> log;
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup);
        HookNode* node = HookNode::create("n", &log);
        scene_->addChild(node);
        node->schedule(&HookNode::tick, 0);
        // A duration of 10 leaves the rotation unfinished after the few frames run here, so a
        // count of 1 further down means it was kept, not that it had yet to end.
        node->runAction(RotateBy::create(10, 360));
        frames(3);
        const int ticks = node->ticks;
        EXPECT_GT(ticks, 0);

        // Removal drops the parent's reference. This one keeps the node alive until scene_ holds
        // it again, and the release after addChild balances it.
        node->retain();
        node->removeFromParentAndCleanup(cleanup);
        frames(3);
        EXPECT_EQ(node->ticks, ticks);  // off the stage: nothing runs
        scene_->addChild(node);
        node->release();
        frames(3);
        EXPECT_EQ(node->numberOfRunningActions(), cleanup ? 0u : 1u);
        // With cleanup the count stays where it was even after the node returns; without it the
        // old timer goes on counting.
        EXPECT_EQ(node->ticks > ticks, !cleanup);
        node->removeFromParent();
    }
}

TEST_F(NodeTest, EnterAndExitHooksReachTheWholeSubtree) {
    std::vector<std::string> log;
    HookNode* parent = HookNode::create("parent", &log);
    // The child joins while the parent is still outside the scene, so the single addChild on
    // scene_ has to bring both in.
    parent->addChild(HookNode::create("child", &log));
    scene_->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParent();
    // Each phase passes through the whole subtree before the next one starts, and within a phase
    // the child comes first.
    EXPECT_EQ(log,
              (std::vector<std::string>{"child.enter", "parent.enter", "child.enterDone", "parent.enterDone",
                                        "child.exitStart", "parent.exitStart", "child.exit", "parent.exit"}));
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2{0.5f, 0.5f});
    parent->setPosition(300, 400);
    Node* child = Node::create();
    child->setPosition(10, 20);
    parent->addChild(child);

    // The parent's own origin is its bottom-left corner.
    EXPECT_EQ(parent->boundingBox(), Rect(200, 350, 200, 100));
    // The anchor lies at (100,50) inside the 200x100 box, so position (300,400) puts the box's
    // corner at (200,350). The child's (10,20) is added to that.
    const Vec2 world = child->convertToWorldSpace(Vec2{0, 0});
    EXPECT_FLOAT_EQ(world.x, 210);
    EXPECT_FLOAT_EQ(world.y, 370);

    // 90° clockwise turns the parent's +x axis to world −y.
    parent->setRotation(90);
    // (200,50) lies 100 to the right of the anchor. After the turn it lies 100 below it: (300, 400
    // − 100).
    const Vec2 turned = parent->convertToWorldSpace(Vec2{200, 50});
    EXPECT_NEAR(turned.x, 300, 1e-3);
    EXPECT_NEAR(turned.y, 300, 1e-3);
    const Vec2 back = parent->convertToNodeSpace(turned);
    EXPECT_NEAR(back.x, 200, 1e-3);
    EXPECT_NEAR(back.y, 50, 1e-3);

    parent->setRotation(0);
    parent->setScale(2);
    // Scaling works outwards from the anchor: 400x200 around (300,400) starts at (300 − 200, 400 −
    // 100).
    EXPECT_EQ(parent->boundingBox(), Rect(100, 300, 400, 200));

    // A layer ignores its anchor: its position is its bottom-left corner.
    Layer* layer = Layer::create();
    layer->setPosition(50, 60);
    EXPECT_EQ(layer->boundingBox().origin, Vec2(50, 60));
}

TEST_F(NodeTest, OpacityAndColourStayWithTheirNode) {
    Node* panel = Node::create();
    Node* dim = Node::create();
    dim->addChild(panel);
    dim->setOpacity(128);
    dim->setColor(Color3B(105, 105, 105));
    // Neither value is passed down: the child keeps full opacity and white under a dimmed parent.
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_EQ(panel->getColor(), Color3B::WHITE);
}

TEST_F(NodeTest, DescribePrintsTheTreeLine) {
    Node* node = Node::create();
    node->setPosition(12.5f, -0.001f);
    node->setContentSize(Size(100, 33.333f));
    node->setTag(255);
    node->setZOrder(3);
    node->setVisible(false);
    node->setOpacity(128);
    // Numbers carry at most two decimals with trailing zeros dropped, and −0.001 comes out as 0,
    // not −0.
    EXPECT_EQ(node->describe(), "255 Node pos=(12.5,0) size=(100,33.33) z=3 visible=0 opacity=128");
    // A missing image still gives a sprite: it has no size but keeps the name it was asked for.
    Sprite* missing = Sprite::create("nowhere.png");
    EXPECT_EQ(missing->describe(),
              "-1 Sprite pos=(0,0) size=(0,0) z=0 visible=1 opacity=255 image=\"nowhere.png\"");
}

TEST_F(NodeTest, ChildRemovedFromItsOwnExitHookDoesNotUpsetTheWalk) {
    struct SelfRemoving : Node {
        Node* victim = nullptr;
        void onExit() override {
            Node::onExit();
            // The parent check skips a victim that has already been taken out.
            if (victim && victim->getParent()) victim->removeFromParent();
        }
    };
    Node* parent = Node::create();
    auto* first = new SelfRemoving();
    first->autorelease();
    Node* second = Node::create();
    first->victim = second;
    parent->addChild(first);
    parent->addChild(second);
    scene_->addChild(parent);
    // While first is being removed, its exit hook takes second out of the same child list. The
    // walk has to cope with a list that shrinks under it; a plain iterator into it could be left
    // pointing at a removed entry.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(second->isRunning());
}
