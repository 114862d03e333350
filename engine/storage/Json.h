#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Value.h"

namespace engine {

// JSON text (RFC 8259) to values and back, for files that come from outside
// the program: the reader takes only well-formed UTF-8 JSON, refuses a name
// given twice in one object, nesting deeper than `maxDepth` and anything after
// the value, and says where it stopped. Objects become dictionaries, arrays
// arrays, whole numbers that fit in 64 bits integers, other numbers reals,
// null the null value.
class Json {
  public:
    static constexpr int kDefaultMaxDepth = 16;

    // Nothing, with `error` set ("line 3, column 7: expected ':'"), for text
    // that is not one JSON value.
    static std::optional<Value> parse(std::string_view text, std::string* error,
                                      int maxDepth = kDefaultMaxDepth);

    // `value` as JSON text: objects with their names in byte order, two
    // spaces of indent a level and one member or item a line; reals in the
    // shortest form that reads back the same (NaN and infinities, which JSON
    // lacks, as null). The same value always gives the same text.
    static std::string write(const Value& value);

    // `text` as a JSON string in double quotes: '"', '\' and the control
    // characters escaped, everything else as it is.
    static std::string quote(std::string_view text);

    Json() = delete;
};

}  // namespace engine
