/*
 * Keeps a list of running actions per target node and steps them once per update. elements_ owns
 * the records and sets the stepping order, while index_ finds a record by its node. Outside an
 * update, a removal edits the lists directly; during one, slots and records stay in place so that
 * update's loops keep valid positions, and compact sweeps them afterwards. current_, currentIndex_
 * and currentSalvaged_ let removeAt recognise the action being stepped and leave its release to
 * update.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// While the manager is stepping, removed actions leave a null in their slot and
// removed targets are marked dead; the lists are compacted when the frame ends.
struct ActionManager::Element {
    Node* target = nullptr;
    bool paused = false;
    bool dead = false;
    // Raw but owning: addAction retains an action, and whoever takes it out releases it or hands
    // that release to update.
    std::vector<Action*> actions;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    for (auto& element : elements_) {
        for (Action* action : element->actions) {
            if (action) action->release();
        }
    }
}

ActionManager::Element* ActionManager::find(Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        // Applies to a new record alone; adding to a listed target keeps the pause state it
        // already has.
        fresh->paused = paused;
        element = fresh.get();
        elements_.push_back(std::move(fresh));
        index_[target] = element;
    }
    // An action already listed for this target is neither retained twice nor restarted.
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) return;
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    if (!action) return;
    if (!updating_) {
        element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
        action->release();
        return;
    }
    element.actions[index] = nullptr;
    if (&element == current_ && index == currentIndex_) {
        // The action being stepped right now finishes its step first.
        currentSalvaged_ = true;
    } else {
        action->release();
    }
}

// The records are taken by value, so they outlive the releases made from them even if a dying node
// calls back into the manager.
void ActionManager::releaseDetached(std::vector<std::unique_ptr<Element>> detached) {
    for (auto& element : detached) {
        for (Action* action : element->actions) {
            if (action) action->release();
        }
    }
}

void ActionManager::removeAllActions() {
    if (updating_) {
        for (auto& element : elements_) {
            for (std::size_t i = element->actions.size(); i-- > 0;) removeAt(*element, i);
            element->dead = true;
        }
        // With the index empty, an action added later in this frame gets a new record instead of
        // joining a dead one.
        index_.clear();
        return;
    }
    // Everything leaves the lists before the first release: the last reference
    // to a node (a transition, a scene) may sit in an action, and a node that
    // dies removes its own actions here. Whatever those releases start anew is
    // dropped on the next round.
    while (!elements_.empty()) {
        std::vector<std::unique_ptr<Element>> detached;
        detached.swap(elements_);
        index_.clear();
        releaseDetached(std::move(detached));
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    index_.erase(target);
    if (updating_) {
        // The target may be going away: forget it now, the slot goes later.
        for (std::size_t i = element->actions.size(); i-- > 0;) removeAt(*element, i);
        element->dead = true;
        return;
    }
    // Out of the list first, released after, as in removeAllActions.
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [element](const std::unique_ptr<Element>& e) { return e.get() == element; });
    std::vector<std::unique_ptr<Element>> detached;
    detached.push_back(std::move(*it));
    elements_.erase(it);
    releaseDetached(std::move(detached));
}

// The record is looked up by the action's own original target, so an action that is not listed
// there changes nothing.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    auto it = std::find(element->actions.begin(), element->actions.end(), action);
    if (it != element->actions.end())
        removeAt(*element, static_cast<std::size_t>(it - element->actions.begin()));
    // Erasing the last action leaves an empty record behind, which this drops.
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    // Stops at the first match: of two actions with tag 5, the one added later stays.
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(*element, i);
            break;
        }
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, Node* target) const {
    if (Element* element = find(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) return action;
        }
    }
    return nullptr;
}

unsigned ActionManager::numberOfRunningActionsInTarget(Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<unsigned>(std::count_if(element->actions.begin(), element->actions.end(),
                                               [](Action* a) { return a != nullptr; }));
}

// Without a record nothing is remembered; a later addAction goes by its own paused argument.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
    Element* element = find(target);
    return element && element->paused;
}

void ActionManager::update(float dt) {
    // A call from inside a running step is ignored, since the loops below share their position
    // through members.
    if (updating_) return;
    updating_ = true;
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e].get();
        if (element->dead || element->paused) continue;
        // A step may drop the last outside reference to the node; this holds it until its pass is
        // over.
        RefPtr<Node> keep(element->target);
        current_ = element;
        // The size is read again on each pass and slots are reached by index, so an action added
        // to this target by a step is itself stepped in the same frame.
        for (currentIndex_ = 0; currentIndex_ < element->actions.size(); ++currentIndex_) {
            Action* action = element->actions[currentIndex_];
            if (!action) continue;
            currentSalvaged_ = false;
            action->step(dt);
            if (currentSalvaged_) {
                // removeAt left this reference to us because the action was still inside step().
                action->release();
            } else if (action->isDone()) {
                action->stop();
                // stop() may itself have removed it.
                removeAt(*element, currentIndex_);
                // Released once on either path: if stop() removed the action, the slot is null and
                // removeAt returns early with the flag already set; otherwise removeAt sets it
                // now.
                if (currentSalvaged_) action->release();
            }
            // Once a step removes or pauses the whole target, its remaining actions are not
            // stepped this frame.
            if (element->dead || element->paused) break;
        }
        // Cleared before `keep` lets go, so removals made by a node dying there are released at
        // once rather than left to a step that is over.
        current_ = nullptr;
        currentSalvaged_ = false;
    }
    updating_ = false;
    compact();
}

bool ActionManager::hasRunningActions() const {
    for (const auto& element : elements_) {
        if (element->dead || element->paused) continue;
        for (const Action* action : element->actions) {
            if (action) return true;
        }
    }
    return false;
}

void ActionManager::compact() {
    std::vector<std::unique_ptr<Element>> detached;
    for (auto it = elements_.begin(); it != elements_.end();) {
        Element& element = **it;
        auto& actions = element.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (element.dead || actions.empty()) {
            auto found = index_.find(element.target);
            // The node may already have a newer record, when its actions were removed and others
            // added within one frame; that entry must stay.
            if (found != index_.end() && found->second == &element) index_.erase(found);
            detached.push_back(std::move(*it));
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
    releaseDetached(std::move(detached));
}

}  // namespace engine
