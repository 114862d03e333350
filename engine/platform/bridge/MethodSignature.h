#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/bridge/BridgeValue.h"

namespace engine {

// A method descriptor in the JVM's notation, "(Ljava/lang/String;II)V", as far
// as the host bridge carries values: int (I), boolean (Z) and String
// parameters, and a void (V), boolean or int result.
class MethodSignature {
  public:
    MethodSignature() = default;

    // Nothing for a malformed descriptor or one with a type the bridge cannot
    // carry; `error` then says which character and why.
    static std::optional<MethodSignature> parse(std::string_view descriptor, std::string* error = nullptr);

    const std::string& descriptor() const { return descriptor_; }
    const std::vector<BridgeValue::Type>& parameterTypes() const { return parameters_; }
    BridgeValue::Type returnType() const { return result_; }

    // Whether `args` are exactly the parameters, in number and type.
    bool accepts(std::span<const BridgeValue> args) const;
    // "(String, int, int)" for messages.
    static std::string describe(std::span<const BridgeValue> args);

  private:
    std::string descriptor_ = "()V";
    std::vector<BridgeValue::Type> parameters_;
    BridgeValue::Type result_ = BridgeValue::Type::Void;
};

}  // namespace engine
