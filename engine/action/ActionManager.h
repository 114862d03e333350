#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame through the scheduler. An
// action is retained while it runs; its target is retained only while its
// actions are being stepped (a node removes its actions when it dies). Removing
// actions from inside a running action is safe: the running action finishes the
// step it is in (a call-back later in the same step of a sequence still runs)
// and is then dropped. (A Ref so that the scheduler can hold it like any other
// target of a per-frame update.)
class ActionManager : public Ref {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, Node* target) const;
    unsigned numberOfRunningActionsInTarget(Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(Node* target) const;

    void update(float dt);
    // Whether any action would be stepped by the next update (one of an
    // unpaused target).
    bool hasRunningActions() const;

  private:
    struct Element;
    Element* find(Node* target) const;
    void removeAt(Element& element, std::size_t index);
    void compact();
    // Releases the actions of elements already taken out of the lists.
    static void releaseDetached(std::vector<std::unique_ptr<Element>> detached);

    std::vector<std::unique_ptr<Element>> elements_;
    std::unordered_map<Node*, Element*> index_;
    Element* current_ = nullptr;
    bool currentSalvaged_ = false;
    std::size_t currentIndex_ = 0;
    bool updating_ = false;
};

}  // namespace engine
