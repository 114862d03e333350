#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// A property-list value: null, bool, integer, real, string, array or dictionary.
class Value {
  public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(long long v);
    explicit Value(double v);
    explicit Value(std::string v);
    explicit Value(const char* v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions never fail: a string holding a number reads as that number,
    // anything else that is not a number reads as 0 (or false, or "").
    // - asInt/asInt64: a real is truncated towards zero and clamped to the
    //   type's range; a string is trimmed of white space and read as a whole
    //   integer or real ("12", "-3", "2.9" reads 2); true is 1.
    // - asBool: a number is true when it is not 0; a string is true for
    //   "true" and "yes" (any case) and for a number that is not 0; every
    //   other string, "false", "no", "0" and "" included, is false.
    // - asString: integers in decimal, reals in the shortest form that reads
    //   back the same, booleans as "true"/"false"; containers and null as "".
    int asInt() const;
    long long asInt64() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    bool asBool() const;
    std::string asString() const;

    // Empty containers for values of another type. The mutable forms give a
    // value of another type a scratch container whose changes are dropped, so
    // an int is never turned into a map by a stray lookup. Copies of a value
    // share their container until one of them is changed.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    // Same type and same contents (an integer 1 and a real 1.0 differ).
    bool operator==(const Value& other) const;

  private:
    Type type_ = Type::Null;
    bool bool_ = false;
    long long int_ = 0;
    double real_ = 0;
    std::string string_;
    std::shared_ptr<ValueVector> array_;
    std::shared_ptr<ValueMap> dict_;
};

}  // namespace engine
