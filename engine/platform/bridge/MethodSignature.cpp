/*
 * Reads a method descriptor in one pass from left to right and checks argument lists against the
 * result. Parsing gathers the parameter types up to ')' and then demands exactly one result type.
 * The first character that does not fit ends it with an error giving its index.
 */
#include "engine/platform/bridge/MethodSignature.h"

namespace engine {

namespace {

constexpr std::string_view kStringType = "Ljava/lang/String;";

}  // namespace

std::optional<MethodSignature> MethodSignature::parse(std::string_view descriptor, std::string* error) {
    auto fail = [&](std::size_t at, const std::string& why) -> std::optional<MethodSignature> {
        if (error) {
            *error =
                "method descriptor \"" + std::string(descriptor) + "\" at " + std::to_string(at) + ": " + why;
        }
        return std::nullopt;
    };
    if (descriptor.empty() || descriptor[0] != '(') return fail(0, "expected '('");

    MethodSignature signature;
    signature.descriptor_ = std::string(descriptor);
    // For "(Ljava/lang/String;I)V", 22 characters long, i goes from 1 to 19 past the String and to
    // 20 past the I. It steps over ')' to 21, the V, and 21 + 1 equals the length.
    std::size_t i = 1;
    while (i < descriptor.size() && descriptor[i] != ')') {
        switch (descriptor[i]) {
            case 'I':
                signature.parameters_.push_back(BridgeValue::Type::Int);
                ++i;
                break;
            case 'Z':
                signature.parameters_.push_back(BridgeValue::Type::Boolean);
                ++i;
                break;
            case 'L':
                // substr clips at the end of the text, so a truncated class name fails the
                // comparison instead of reading past the end.
                if (descriptor.substr(i, kStringType.size()) != kStringType) {
                    return fail(i, "the only object parameter carried is java.lang.String");
                }
                signature.parameters_.push_back(BridgeValue::Type::String);
                i += kStringType.size();
                break;
            default:
                return fail(
                    i, std::string("parameter type '") + descriptor[i] + "' is not carried (I, Z, String)");
        }
    }
    // The loop also ends when the text runs out, as in "(I".
    if (i >= descriptor.size()) return fail(i, "expected ')'");
    ++i;
    // Refuses both "(I)" and "(I)VV", and guarantees that descriptor[i] exists for the switch.
    if (i + 1 != descriptor.size()) return fail(i, "expected one result type (V, Z or I) and the end");
    switch (descriptor[i]) {
        case 'V':
            signature.result_ = BridgeValue::Type::Void;
            break;
        case 'Z':
            signature.result_ = BridgeValue::Type::Boolean;
            break;
        case 'I':
            signature.result_ = BridgeValue::Type::Int;
            break;
        default:
            return fail(i, std::string("result type '") + descriptor[i] + "' is not carried (V, Z, I)");
    }
    return signature;
}

bool MethodSignature::accepts(std::span<const BridgeValue> args) const {
    if (args.size() != parameters_.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Types must be identical; an int is not accepted for a boolean.
        if (args[i].type() != parameters_[i]) return false;
    }
    return true;
}

std::string MethodSignature::describe(std::span<const BridgeValue> args) {
    std::string text = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) text += ", ";
        text += BridgeValue::typeName(args[i].type());
    }
    return text + ")";
}

}  // namespace engine
