/*
 * Turns property list text into a tree of values and back, with pugixml handling the XML itself.
 * Reading loads the file into memory, parses it to an XML tree, picks the value under the root and
 * walks it recursively with a Reader, which stops at the first problem. Results are null on
 * failure, with the reason passed through an error string; the overloads without that parameter
 * call the others and log what they report. Writing builds a pugixml document by the same kind of
 * recursion and saves it to a string.
 */
#include "engine/storage/Plist.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/NumberText.h"

namespace engine {

namespace {

// Deeper nesting than this is refused rather than recursed into.
constexpr int kMaxDepth = 256;

std::optional<std::string> readWholeFile(const std::string& path, std::string* cause) {
    // Cleared first because a stream need not set errno when it fails to open; a value left by an
    // earlier call would otherwise be reported as the cause.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *cause = errno ? std::strerror(errno) : "cannot open";
        return std::nullopt;
    }
    std::ostringstream out;
    // Inserting an empty buffer sets the fail bit on `out`, which is not consulted, so an empty
    // file comes back as an empty string and is left for the parser to reject.
    out << in.rdbuf();
    if (in.bad()) {
        *cause = "read error";
        return std::nullopt;
    }
    return out.str();
}

// "<name>", for messages. Appended piece by piece: GCC 12 warns falsely
// (-Wrestrict) about `"<" + std::string(name)` in optimised builds.
std::string element(std::string_view name) {
    std::string text;
    text += '<';
    text += name;
    text += '>';
    return text;
}

// Turns a pugixml tree into values; the first problem found is kept with its line.
class Reader {
  public:
    Reader(const std::string& text, const std::string& name) : text_(text), name_(name) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    int lineOf(std::ptrdiff_t offset) const {
        if (offset < 0) return 0;
        const auto end =
            text_.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(text_.size()));
        return 1 + static_cast<int>(std::count(text_.begin(), end, '\n'));
    }

    void fail(const pugi::xml_node& node, const std::string& what) {
        // Later problems are dropped, so the message names the place where reading first went
        // wrong and not a consequence of it.
        if (failed()) return;
        error_ = name_ + ":" + std::to_string(lineOf(node.offset_debug())) + ": " + Log::oneLine(what);
    }

    // A string, key or number's text: every text and CDATA child joined.
    static std::string textOf(const pugi::xml_node& node) {
        std::string text;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
        }
        return text;
    }

    // Returns null on failure, so a recursive caller has to check failed() before it keeps the
    // result. The top value has depth 0 and each array or dict adds one: depth 256 is still read,
    // 257 is refused, which bounds the use of the call stack.
    Value read(const pugi::xml_node& node, int depth) {
        if (depth > kMaxDepth) {
            fail(node, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return {};
        }
        const std::string_view type = node.name();
        if (type == "dict") return readDict(node, depth);
        if (type == "array") {
            ValueVector items;
            for (const pugi::xml_node& child : node.children()) {
                // Comments and stray text between the items are passed over.
                if (child.type() != pugi::node_element) continue;
                items.push_back(read(child, depth + 1));
                if (failed()) return {};
            }
            return Value(std::move(items));
        }
        // The text is kept as written: a date is not interpreted and data stays in its encoded
        // form.
        if (type == "string" || type == "date" || type == "data") return Value(textOf(node));
        if (type == "true") return Value(true);
        if (type == "false") return Value(false);
        if (type == "integer") {
            const std::string text = textOf(node);
            const std::optional<long long> number = NumberText::parseInteger(text);
            if (!number) {
                fail(node, "<integer> \"" + text + "\" is not a whole number in range");
                return {};
            }
            return Value(*number);
        }
        if (type == "real") {
            const std::string text = textOf(node);
            const std::optional<double> number = NumberText::parseReal(text);
            if (!number) {
                fail(node, "<real> \"" + text + "\" is not a number");
                return {};
            }
            return Value(*number);
        }
        fail(node, "unknown element " + element(type));
        return {};
    }

  private:
    // Walks the children as alternating key and value. `key` is set while a key waits for its
    // value and empty while the next key is expected, so two keys in a row, a value without a key
    // and a trailing key are each told apart.
    Value readDict(const pugi::xml_node& node, int depth) {
        ValueMap entries;
        std::optional<std::string> key;
        pugi::xml_node keyNode;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (!key) {
                if (std::string_view(child.name()) != "key") {
                    fail(child, element(child.name()) + " in a <dict> where a <key> belongs");
                    return {};
                }
                key = textOf(child);
                keyNode = child;
                continue;
            }
            if (std::string_view(child.name()) == "key") {
                fail(keyNode, "<key> \"" + *key + "\" has no value");
                return {};
            }
            // A key that occurs twice keeps its last value.
            entries[*key] = read(child, depth + 1);
            if (failed()) return {};
            key.reset();
        }
        // Reported at the key's own line, since there is no following element to point to.
        if (key) {
            fail(keyNode, "<key> \"" + *key + "\" has no value");
            return {};
        }
        return Value(std::move(entries));
    }

    // Both are references to the caller's strings, which must outlive the Reader.
    const std::string& text_;
    const std::string& name_;
    std::string error_;
};

// Appends the value as a child of `parent`, recursing into arrays and dictionaries. Null has no
// element in a property list, so it appends nothing.
void write(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Null:
            return;
        case Value::Type::Bool:
            parent.append_child(value.asBool() ? "true" : "false");
            return;
        case Value::Type::Integer:
            parent.append_child("integer").text().set(value.asString().c_str());
            return;
        case Value::Type::Real:
            parent.append_child("real").text().set(value.asString().c_str());
            return;
        case Value::Type::String:
            parent.append_child("string").text().set(value.asString().c_str());
            return;
        case Value::Type::Array: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) write(array, item);
            return;
        }
        case Value::Type::Dictionary: {
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, item] : value.asValueMap()) {
                // The key is skipped along with its null value; written alone it would be a key
                // without a value, which readDict refuses.
                if (item.isNull()) continue;
                dict.append_child("key").text().set(key.c_str());
                write(dict, item);
            }
            return;
        }
    }
}

}  // namespace

Value Plist::parse(const std::string& text, const std::string& name) {
    std::string error;
    Value value = parse(text, name, &error);
    if (!error.empty()) Log::error("%s", error.c_str());
    return value;
}

Value Plist::parse(const std::string& text, const std::string& name, std::string* error) {
    error->clear();
    pugi::xml_document document;
    // Whitespace that is an element's only content is kept, so a string of two spaces reads back
    // as two spaces and not as empty. The indentation between elements is still dropped.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size(), options);
    // Made before the result is checked because the message for malformed XML needs lineOf too.
    Reader reader(text, name);
    if (!result) {
        *error = name + ":" + std::to_string(reader.lineOf(result.offset)) +
                 ": malformed XML: " + result.description();
        return {};
    }
    const pugi::xml_node root = document.document_element();
    if (!root) {
        *error = name + ": not a property list: no root element";
        return {};
    }
    pugi::xml_node top = root;
    // Under a plist root the first child element is the value, and elements after it are ignored.
    // A bare dict or array is also accepted as the root; any other bare element, such as a string,
    // is refused.
    if (std::string_view(root.name()) == "plist") {
        top = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
        if (!top) {
            *error =
                name + ":" + std::to_string(reader.lineOf(root.offset_debug())) + ": <plist> holds no value";
            return {};
        }
    } else if (std::string_view(root.name()) != "dict" && std::string_view(root.name()) != "array") {
        *error = name + ":" + std::to_string(reader.lineOf(root.offset_debug())) +
                 ": not a property list: the root element is <" + root.name() + ">";
        return {};
    }
    Value value = reader.read(top, 0);
    if (reader.failed()) {
        *error = reader.error();
        return {};
    }
    return value;
}

Value Plist::readFile(const std::string& path) {
    std::string error;
    Value value = readFile(path, &error);
    if (!error.empty()) Log::error("%s", error.c_str());
    return value;
}

Value Plist::readFile(const std::string& path, std::string* error) {
    std::string cause;
    const std::optional<std::string> text = readWholeFile(path, &cause);
    if (!text) {
        *error = path + ": cannot read the property list: " + cause;
        return {};
    }
    return parse(*text, path, error);
}

ValueMap Plist::readDictionary(const std::string& path) {
    const Value root = readFile(path);
    // A null root means that readFile has already logged the reason, so nothing more is logged
    // here.
    if (root.isNull()) return {};
    if (root.getType() != Value::Type::Dictionary) {
        Log::error("%s: the property list's root is not a dictionary", path.c_str());
        return {};
    }
    return root.asValueMap();
}

// The nodes are appended in the order they must appear in the file: declaration, doctype, then the
// plist element. A null root leaves that element empty, which parse refuses as holding no value.
std::string Plist::serialize(const Value& root) {
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    document.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version") = "1.0";
    write(plist, root);
    std::ostringstream out;
    // pugixml adds a declaration of its own only when the document has none, so the one appended
    // above is not doubled.
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine
