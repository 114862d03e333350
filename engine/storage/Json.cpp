/*
 * Parses JSON text into Value trees and prints such trees back as text. Parsing is one forward
 * pass by recursive descent: the parse methods share one cursor, and on success each leaves it
 * just past what it read. The first failure is kept as a message; because a failed parse yields
 * the same null Value as a real null, callers test that message and not the value. Writing
 * recurses over the tree and appends to one string, with names and string values going through the
 * same quoting.
 */
#include "engine/storage/Json.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/storage/NumberText.h"

namespace engine {

namespace {

// Good for a single document() call, as neither the cursor nor the failure is ever reset. The text
// is only viewed, so the caller's buffer must outlive the reader.
class Reader {
  public:
    Reader(std::string_view text, int maxDepth) : text_(text), maxDepth_(maxDepth) {}

    // A JSON null gives an optional holding a null Value, a failure an empty optional. `error` may
    // be null, and a success leaves its old content alone.
    std::optional<Value> document(std::string* error) {
        skipSpace();
        Value value = parseValue(0);
        if (failed_.empty()) {
            skipSpace();
            if (pos_ != text_.size()) fail("unexpected text after the value");
        }
        if (!failed_.empty()) {
            if (error) *error = failed_;
            return std::nullopt;
        }
        return value;
    }

  private:
    // Keeps only the first message, so a later call can't hide the original cause. The place is
    // worked out from pos_ at the moment of the call, so pos_ must already stand where the error
    // should point. The result is always false, which lets bool methods return fail(...) directly.
    bool fail(const std::string& what) {
        if (!failed_.empty()) return false;
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                // Continuation bytes (10xxxxxx) are not counted, so a two-byte character moves the
                // column by one.
                ++column;
            }
        }
        failed_ = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no digit, bracket or quote, so scanning loops stop there without
    // a bounds test of their own. A NUL byte in the text looks the same; only atEnd() tells the
    // two apart.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }

    bool expect(char c) {
        skipSpace();
        if (peek() != c) {
            if (atEnd()) return fail(std::string("the text ends where '") + c + "' was expected");
            return fail(std::string("expected '") + c + "'");
        }
        ++pos_;
        return true;
    }

    bool literal(std::string_view word) {
        // substr clamps to the end of the text, so a cut-off "tru" just compares unequal. In
        // "truex" the word matches and the x is left for the caller to reject.
        if (text_.substr(pos_, word.size()) != word) return fail("not a JSON value");
        pos_ += word.size();
        return true;
    }

    // `depth` is the number of containers already open around this value, 0 for the root.
    Value parseValue(int depth) {
        skipSpace();
        if (atEnd()) {
            fail("the text ends where a value was expected");
            return Value();
        }
        switch (peek()) {
            case '{':
                return parseObject(depth + 1);
            case '[':
                return parseArray(depth + 1);
            case '"': {
                std::string s;
                if (!parseString(&s)) return Value();
                return Value(std::move(s));
            }
            case 't':
                return literal("true") ? Value(true) : Value();
            case 'f':
                return literal("false") ? Value(false) : Value();
            case 'n':
                // The result can be ignored: both outcomes return the null Value, and a mismatch
                // is already recorded in failed_.
                literal("null");
                return Value();
            default:
                return parseNumber();
        }
    }

    Value parseObject(int depth) {
        // Checked before going deeper, which bounds the recursion. With a limit of 16, sixteen
        // nested containers pass and the seventeenth fails; a limit of 0 admits only scalars.
        if (depth > maxDepth_) {
            fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
            return Value();
        }
        ++pos_;
        ValueMap members;
        skipSpace();
        if (peek() == '}') {
            ++pos_;
            return Value(std::move(members));
        }
        while (true) {
            skipSpace();
            // Also reached after a comma, so the trailing comma in {"a":1,} fails here at the
            // closing brace.
            if (peek() != '"') {
                fail(atEnd() ? "the text ends inside an object" : "expected a name in double quotes");
                return Value();
            }
            const std::size_t nameAt = pos_;
            std::string name;
            if (!parseString(&name)) return Value();
            if (!expect(':')) return Value();
            Value value = parseValue(depth);
            if (!failed_.empty()) return Value();
            if (members.count(name)) {
                // Moves back so that the error points at the repeated name and not past its value.
                pos_ = nameAt;
                fail("the name \"" + Log::value(name) + "\" is given twice");
                return Value();
            }
            members.emplace(std::move(name), std::move(value));
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (!expect('}')) return Value();
            return Value(std::move(members));
        }
    }

    Value parseArray(int depth) {
        if (depth > maxDepth_) {
            fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
            return Value();
        }
        ++pos_;
        ValueVector items;
        skipSpace();
        if (peek() == ']') {
            ++pos_;
            return Value(std::move(items));
        }
        while (true) {
            // After a comma a value is required: in [1,] parseValue meets the bracket, falls
            // through to parseNumber and fails.
            items.push_back(parseValue(depth));
            if (!failed_.empty()) return Value();
            skipSpace();
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (!expect(']')) return Value();
            return Value(std::move(items));
        }
    }

    // Also the landing place for any character that starts no other value, hence the general
    // message when no digit is found.
    Value parseNumber() {
        const std::size_t start = pos_;
        bool whole = true;
        if (peek() == '-') ++pos_;
        // A leading zero stands alone: "01" ends after the 0, and the caller then rejects the 1.
        if (peek() == '0') {
            ++pos_;
        } else if (peek() >= '1' && peek() <= '9') {
            while (peek() >= '0' && peek() <= '9') ++pos_;
        } else {
            pos_ = start;
            fail("not a JSON value");
            return Value();
        }
        if (peek() == '.') {
            whole = false;
            ++pos_;
            if (!(peek() >= '0' && peek() <= '9')) {
                fail("a digit must follow the decimal point");
                return Value();
            }
            while (peek() >= '0' && peek() <= '9') ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            whole = false;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!(peek() >= '0' && peek() <= '9')) {
                fail("a digit must follow the exponent");
                return Value();
            }
            while (peek() >= '0' && peek() <= '9') ++pos_;
        }
        const std::string_view number = text_.substr(start, pos_ - start);
        // The spelling decides the type: 100 becomes an integer, 1e2 and 100.0 become reals.
        // 9223372036854775808 is one too large for long long, so parseInteger returns nothing and
        // the number is read as a real below.
        if (whole) {
            if (const std::optional<long long> n = NumberText::parseInteger(number)) return Value(*n);
        }
        // A whole number beyond 64 bits is a real, as most JSON readers take it.
        const std::optional<double> real = NumberText::parseReal(number);
        return Value(real ? *real : 0.0);
    }

    // Reads the most significant digit first, so 00e9 builds up as 0, 0, 0xE, 0xE9. The length
    // test comes first because the loop indexes the text directly.
    bool hex4(std::uint32_t* out) {
        if (pos_ + 4 > text_.size()) return fail("the text ends inside a \\u escape");
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            value <<= 4;
            if (c >= '0' && c <= '9') {
                value |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                value |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                value |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                // Steps back onto the bad digit so that the error points at it.
                --pos_;
                return fail("a \\u escape needs four hexadecimal digits");
            }
        }
        *out = value;
        return true;
    }

    // Expects a code point that is not a surrogate; parseString rejects or combines those first.
    // U+20AC takes the three-byte branch and becomes E2 82 AC.
    static void appendUtf8(std::string* out, std::uint32_t cp) {
        if (cp < 0x80) {
            *out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            *out += static_cast<char>(0xC0 | (cp >> 6));
            *out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            *out += static_cast<char>(0xE0 | (cp >> 12));
            *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            *out += static_cast<char>(0xF0 | (cp >> 18));
            *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            *out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // One UTF-8 encoded character, checked: no overlong forms, no surrogates,
    // nothing beyond U+10FFFF.
    bool copyUtf8(std::string* out) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
        const unsigned char lead = byte(pos_);
        std::size_t length = 0;
        std::uint32_t cp = 0, least = 0;
        // C0 and C1 could only begin overlong forms and F5 upwards only values beyond Unicode, so
        // no branch takes them. `least` is the smallest code point that needs the given length.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, cp = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, cp = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, cp = lead & 0x07, least = 0x10000;
        } else {
            return fail("not UTF-8 text");
        }
        if (pos_ + length > text_.size()) return fail("not UTF-8 text");
        for (std::size_t i = 1; i < length; ++i) {
            if ((byte(pos_ + i) & 0xC0) != 0x80) return fail("not UTF-8 text");
            cp = cp << 6 | (byte(pos_ + i) & 0x3F);
        }
        // Catches what the lead byte alone can't show: E0 80 80 decodes to 0, below 0x800, and F4
        // 90 80 80 to 0x110000. pos_ has not moved yet, so the error points at the lead byte.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return fail("not UTF-8 text");
        out->append(text_.substr(pos_, length));
        pos_ += length;
        return true;
    }

    // Starts on the opening quote and ends past the closing one. On failure `out` may already hold
    // part of the string.
    bool parseString(std::string* out) {
        ++pos_;
        while (true) {
            if (atEnd()) return fail("the text ends inside a string");
            const unsigned char c = static_cast<unsigned char>(peek());
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return fail("a control character inside a string");
            if (c >= 0x80) {
                if (!copyUtf8(out)) return false;
                continue;
            }
            ++pos_;
            if (c != '\\') {
                *out += static_cast<char>(c);
                continue;
            }
            if (atEnd()) return fail("the text ends inside a string");
            const char e = text_[pos_++];
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    *out += e;
                    break;
                case 'b':
                    *out += '\b';
                    break;
                case 'f':
                    *out += '\f';
                    break;
                case 'n':
                    *out += '\n';
                    break;
                case 'r':
                    *out += '\r';
                    break;
                case 't':
                    *out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!hex4(&cp)) return false;
                    // A low half is valid only right after a high one, where the branch below
                    // consumes it, so one met here has no partner.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("a lone low surrogate in a \\u escape");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (text_.substr(pos_, 2) != "\\u")
                            return fail("a high surrogate without its low half");
                        pos_ += 2;
                        if (!hex4(&low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF)
                            return fail("a high surrogate without its low half");
                        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) +
                        // 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(out, cp);
                    break;
                }
                default:
                    --pos_;
                    return fail("an unknown escape in a string");
            }
        }
    }

    std::string_view text_;
    int maxDepth_;
    std::size_t pos_ = 0;
    // Doubles as the failure flag: empty means that nothing has gone wrong so far.
    std::string failed_;
};

// Writes no indent before the value itself, since the caller has already placed the cursor,
// perhaps after a name. At depth 1 the children are indented by four spaces and the closing
// bracket by two.
void writeValue(const Value& value, int depth, std::string* out) {
    const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    const std::string closing(static_cast<std::size_t>(2 * depth), ' ');
    switch (value.getType()) {
        case Value::Type::Null:
            *out += "null";
            break;
        case Value::Type::Bool:
            *out += value.asBool() ? "true" : "false";
            break;
        case Value::Type::Integer:
            *out += std::to_string(value.asInt64());
            break;
        case Value::Type::Real: {
            // formatReal would spell the non-finite values as words such as "inf", which are not
            // JSON, so they are sorted out first.
            const double real = value.asDouble();
            *out += std::isfinite(real) ? NumberText::formatReal(real) : "null";
            break;
        }
        case Value::Type::String:
            *out += Json::quote(value.asString());
            break;
        case Value::Type::Array: {
            const ValueVector& items = value.asValueVector();
            if (items.empty()) {
                *out += "[]";
                break;
            }
            *out += "[\n";
            for (std::size_t i = 0; i < items.size(); ++i) {
                *out += indent;
                writeValue(items[i], depth + 1, out);
                *out += i + 1 < items.size() ? ",\n" : "\n";
            }
            *out += closing + "]";
            break;
        }
        case Value::Type::Dictionary: {
            const ValueMap& members = value.asValueMap();
            if (members.empty()) {
                *out += "{}";
                break;
            }
            *out += "{\n";
            // Incremented inside the separator test, so it already counts the current member and
            // the last one gets no comma.
            std::size_t i = 0;
            for (const auto& [name, member] : members) {
                *out += indent + Json::quote(name) + ": ";
                writeValue(member, depth + 1, out);
                *out += ++i < members.size() ? ",\n" : "\n";
            }
            *out += closing + "}";
            break;
        }
    }
}

}  // namespace

std::string Json::write(const Value& value) {
    std::string out;
    writeValue(value, 0, &out);
    return out;
}

std::optional<Value> Json::parse(std::string_view text, std::string* error, int maxDepth) {
    return Reader(text, maxDepth).document(error);
}

std::string Json::quote(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, bytes of multi-byte characters are negative and would pass the c <
        // 0x20 test; the cast keeps them out of the escapes.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

}  // namespace engine
