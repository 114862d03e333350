/*
 * Holds one tagged value, converts it to other types without failing, and lets copies share array
 * and dictionary storage until one is written. Each constructor sets the tag and the field that
 * goes with it; the accessors, conversions and comparison pick the field by that tag. Const
 * container access leaves sharing alone, while mutable access detaches first, so even a lookup on
 * a non-const value can cost a copy.
 */
#include "engine/storage/Value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/storage/NumberText.h"

namespace engine {

namespace {

long long truncatedToInt64(double value) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or past it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    // Strictly less, because -2^63 itself fits and casts exactly.
    if (value < -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

// One container per thread and container type, emptied at each call: references to elements from
// an earlier call do not survive the next.
template <typename Container>
Container& scratch() {
    thread_local Container container;
    container.clear();
    return container;
}

// The copy is one level deep: nested containers stay shared until they are reached for writing
// themselves. Fetch the reference again after copying the value, since a write through an older
// one would show in both copies. The pointer is null when the value was moved from, as the tag
// stays behind.
template <typename Container>
Container& unshared(std::shared_ptr<Container>& shared) {
    if (!shared) {
        shared = std::make_shared<Container>();
    } else if (shared.use_count() > 1) {
        shared = std::make_shared<Container>(*shared);
    }
    return *shared;
}

}  // namespace

Value::Value(bool v) : type_(Type::Bool), bool_(v) {}
Value::Value(int v) : type_(Type::Integer), int_(v) {}
Value::Value(long long v) : type_(Type::Integer), int_(v) {}
Value::Value(double v) : type_(Type::Real), real_(v) {}
Value::Value(std::string v) : type_(Type::String), string_(std::move(v)) {}
// Building a std::string from a null pointer is undefined, so null becomes "".
Value::Value(const char* v) : type_(Type::String), string_(v ? v : "") {}
Value::Value(ValueVector v) : type_(Type::Array), array_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Dictionary), dict_(std::make_shared<ValueMap>(std::move(v))) {}

int Value::asInt() const {
    const long long value = asInt64();
    // Clamps rather than wraps: 3000000000 gives 2147483647.
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long Value::asInt64() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1 : 0;
        case Type::Integer:
            return int_;
        case Type::Real:
            return truncatedToInt64(real_);
        case Type::String:
            // Whole numbers are tried first because a double would round large ones:
            // 9007199254740993 would become 9007199254740992.
            if (const auto whole = NumberText::parseInteger(string_)) return *whole;
            return truncatedToInt64(NumberText::parseReal(string_).value_or(0.0));
        case Type::Null:
        case Type::Array:
        case Type::Dictionary:
            return 0;
    }
    return 0;
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(int_);
        case Type::Real:
            return real_;
        case Type::String:
            return NumberText::parseReal(string_).value_or(0.0);
        case Type::Null:
        case Type::Array:
        case Type::Dictionary:
            return 0.0;
    }
    return 0.0;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return bool_;
        case Type::Integer:
            return int_ != 0;
        case Type::Real:
            // Compared untruncated, so 0.5 is true although asInt64 gives 0; NaN is true as well.
            return real_ != 0.0;
        case Type::String: {
            std::string word(NumberText::trim(string_));
            // tolower is undefined for negative char values, hence the unsigned char parameter.
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (word == "true" || word == "yes") return true;
            return NumberText::parseReal(word).value_or(0.0) != 0.0;
        }
        case Type::Null:
        case Type::Array:
        case Type::Dictionary:
            return false;
    }
    return false;
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return bool_ ? "true" : "false";
        case Type::Integer:
            return std::to_string(int_);
        case Type::Real:
            return NumberText::formatReal(real_);
        case Type::String:
            return string_;
        case Type::Null:
        case Type::Array:
        case Type::Dictionary:
            return {};
    }
    return {};
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    return type_ == Type::Array && array_ ? *array_ : empty;
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    return type_ == Type::Dictionary && dict_ ? *dict_ : empty;
}

ValueVector& Value::asValueVector() {
    return type_ == Type::Array ? unshared(array_) : scratch<ValueVector>();
}

ValueMap& Value::asValueMap() {
    return type_ == Type::Dictionary ? unshared(dict_) : scratch<ValueMap>();
}

bool Value::operator==(const Value& other) const {
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
            return bool_ == other.bool_;
        case Type::Integer:
            return int_ == other.int_;
        case Type::Real:
            // NaN differs from itself, so an array holding one is unequal even to its own copy.
            return real_ == other.real_;
        case Type::String:
            return string_ == other.string_;
        case Type::Array:
            // Both sides are const here, so comparing never detaches shared storage; elements are
            // compared recursively.
            return asValueVector() == other.asValueVector();
        case Type::Dictionary:
            return asValueMap() == other.asValueMap();
    }
    return false;
}

}  // namespace engine
