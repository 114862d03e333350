#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Node;

// A path to a node from the running scene: steps separated by "/", each a
// child's tag ("255") or "#N", the N-th child in child order from 0 ("#0").
class NodePath {
  public:
    struct Step {
        bool byIndex = false;
        int value = 0;  // the tag, or the index
    };

    // Null with `error` set for an empty path, an empty step or a step that
    // is neither a number nor #N.
    static std::optional<NodePath> parse(const std::string& text, std::string* error);

    // The node the path leads to from `root`, or null with `error` naming the
    // first step that found nothing.
    Node* resolve(Node* root, std::string* error) const;

    const std::vector<Step>& steps() const { return steps_; }
    const std::string& text() const { return text_; }

  private:
    std::vector<Step> steps_;
    std::string text_;
};

}  // namespace engine
