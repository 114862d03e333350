#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct StringLiteral {
    int line = 0;          // the line of the opening quote, from 1
    std::string spelling;  // between the quotes, escapes as written
    bool raw = false;      // R"delim(...)delim": spelling is the text itself
};

// The string literals of C++ source text, in order: plain, prefixed (u8, u,
// U, L) and raw ones. Comments and character literals are skipped, and so
// is the quote of a digit separator (1'000).
std::vector<StringLiteral> findStringLiterals(const std::string& source);

// The bytes a literal stands for: the simple, octal and hexadecimal escapes
// decoded, \u and \U written as UTF-8; a raw literal as it is spelled.
std::string literalBytes(const StringLiteral& literal);

}  // namespace assetgen
