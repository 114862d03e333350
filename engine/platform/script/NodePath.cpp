/*
 * Turns a text such as "255/#0" into steps and later walks them down from a given node. Parsing
 * checks the form of the whole path and touches no scene. Resolving looks the children up anew at
 * each call, so a parsed path stays usable after the scene has changed. Both give a null result on
 * failure and fill the error string if there is one.
 */
#include "engine/platform/script/NodePath.h"

#include <cerrno>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The characters are checked by hand because strtol alone would also take leading spaces, a plus
// sign or trailing text.
bool parseInt(const std::string& text, bool allowSign, int* out) {
    std::size_t i = (allowSign && !text.empty() && text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return false;
    }
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, 3000000000 converts without ERANGE and the bounds reject it;
    // where they are equally wide, ERANGE does.
    if (errno == ERANGE || value < -2147483647L - 1 || value > 2147483647L) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<NodePath> NodePath::parse(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "bad path \"" + Log::value(text) + "\": " + why;
        return std::nullopt;
    };
    if (text.empty()) return fail("empty");
    NodePath path;
    path.text_ = text;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        const std::string step =
            text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Catches a leading, doubled or trailing slash: "5/" leaves an empty text after its slash.
        if (step.empty()) return fail("empty step");
        Step parsed;
        if (step[0] == '#') {
            parsed.byIndex = true;
            // With no sign allowed the index is never negative, which the cast to size_t in
            // resolve() relies on.
            if (!parseInt(step.substr(1), false, &parsed.value)) {
                return fail("step \"" + Log::value(step) + "\" is not #N with N a child index from 0");
            }
        } else if (!parseInt(step, true, &parsed.value)) {
            return fail("step \"" + Log::value(step) + "\" is neither a tag nor #N");
        }
        path.steps_.push_back(parsed);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return path;
}

Node* NodePath::resolve(Node* root, std::string* error) const {
    Node* node = root;
    std::string walked;
    if (!node) {
        if (error) *error = "no node at " + Log::value(text_) + ": there is no running scene";
        return nullptr;
    }
    for (const Step& step : steps_) {
        std::string name = std::to_string(step.value);
        if (step.byIndex) name.insert(name.begin(), '#');
        Node* next = nullptr;
        if (step.byIndex) {
            const auto& children = node->getChildren();
            if (static_cast<std::size_t>(step.value) < children.size()) next = children[step.value];
        } else {
            next = node->getChildByTag(step.value);
        }
        if (!next) {
            if (error) {
                std::string what =
                    "no node at " + Log::value(text_) + ": " + (walked.empty() ? "the scene" : walked);
                if (step.byIndex) {
                    const std::size_t count = node->getChildrenCount();
                    what += " has no child " + name + " (it has " + std::to_string(count) +
                            (count == 1 ? " child)" : " children)");
                } else {
                    what += " has no child with tag " + name;
                }
                *error = what;
            }
            return nullptr;
        }
        // Grows only after a step has succeeded, so when "5/#2" fails at its second step the
        // message says that 5 has no child #2.
        if (!walked.empty()) walked += '/';
        walked += name;
        node = next;
    }
    return node;
}

}  // namespace engine
