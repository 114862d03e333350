/*
 * Gives the fixed name of each BridgeValue type as a string literal, and "?" for a value outside
 * the enum.
 */
#include "engine/platform/bridge/BridgeValue.h"

namespace engine {

const char* BridgeValue::typeName(Type type) {
    switch (type) {
        case Type::Void:
            return "void";
        case Type::Int:
            return "int";
        case Type::Boolean:
            return "boolean";
        case Type::String:
            return "String";
    }
    return "?";
}

}  // namespace engine
