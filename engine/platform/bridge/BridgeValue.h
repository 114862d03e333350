#pragma once

#include <string>
#include <string_view>

namespace engine {

// One argument or result of a static-method call across the host bridge: an
// int, a boolean or a UTF-8 text (a result may also be nothing). A text only
// views its characters, so a value lives for the one call it is made for.
class BridgeValue {
  public:
    enum class Type { Void, Int, Boolean, String };

    BridgeValue() = default;
    BridgeValue(int value) : type_(Type::Int), int_(value) {}
    BridgeValue(bool value) : type_(Type::Boolean), bool_(value) {}
    // A null C string reads as the empty text.
    BridgeValue(const char* text) : type_(Type::String), text_(text ? text : "") {}
    BridgeValue(std::string_view text) : type_(Type::String), text_(text) {}
    BridgeValue(const std::string& text) : type_(Type::String), text_(text) {}

    Type type() const { return type_; }
    // The value, or 0 / false / "" when the value is of another type.
    int intValue() const { return int_; }
    bool boolValue() const { return bool_; }
    std::string_view text() const { return text_; }

    static const char* typeName(Type type);

  private:
    Type type_ = Type::Void;
    int int_ = 0;
    bool bool_ = false;
    std::string_view text_;
};

}  // namespace engine
