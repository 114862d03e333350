/*
 * Pulls the string literals out of C++ source text and turns them into the bytes they stand for,
 * in two separate steps. findStringLiterals scans the text once from left to right and records
 * spellings with their escapes untouched. literalBytes later decodes one such record and needs
 * nothing else. The helpers before them settle the cases where a quote mark alone does not tell
 * what it opens.
 */
#include "tools/assetgen/StringLiterals.h"

#include <cctype>

namespace assetgen {

namespace {

bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// True when the quote at `quote` opens a raw literal: R, u8R, uR, UR or LR
// right before it, not as the tail of a longer identifier.
bool opensRawLiteral(const std::string& src, size_t quote) {
    if (quote == 0 || src[quote - 1] != 'R') return false;
    // Steps back over R and then over an encoding prefix. For u8R" start ends on the u and the
    // literal is raw; for FOOR" it stays on R, meets the O before it and the quote counts as an
    // ordinary one.
    size_t start = quote - 1;
    if (start >= 2 && src.compare(start - 2, 2, "u8") == 0) {
        start -= 2;
    } else if (start >= 1 && (src[start - 1] == 'u' || src[start - 1] == 'U' || src[start - 1] == 'L')) {
        start -= 1;
    }
    return start == 0 || !isIdentifierChar(src[start - 1]);
}

// True when the apostrophe at `at` separates digits of a number (1'000'000).
bool isDigitSeparator(const std::string& src, size_t at) {
    // Walks back to the start of the whole token, over earlier separators too. In 1'000'000 the
    // second apostrophe leads back to the digit 1; in u8'a' the walk ends on the u, so that
    // apostrophe opens a character literal.
    size_t start = at;
    while (start > 0 && (isIdentifierChar(src[start - 1]) || src[start - 1] == '.' || src[start - 1] == '\''))
        --start;
    return start < at && std::isdigit(static_cast<unsigned char>(src[start]));
}

void appendUtf8(char32_t c, std::string* out) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::vector<StringLiteral> findStringLiterals(const std::string& src) {
    std::vector<StringLiteral> literals;
    int line = 1;
    size_t i = 0;
    const size_t n = src.size();
    // Sole mover of i, so each newline passed is counted in line exactly once. A target past the
    // end stops at n.
    auto advance = [&](size_t to) {
        for (; i < to && i < n; ++i) {
            if (src[i] == '\n') ++line;
        }
    };
    while (i < n) {
        const char c = src[i];
        if (c == '/' && i + 1 < n && src[i + 1] == '/') {
            const size_t end = src.find('\n', i);
            advance(end == std::string::npos ? n : end);
        } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
            const size_t end = src.find("*/", i + 2);
            advance(end == std::string::npos ? n : end + 2);
        } else if (c == '"' && opensRawLiteral(src, i)) {
            const size_t open = src.find('(', i + 1);
            if (open == std::string::npos) break;
            // A raw literal ends only at its own delimiter: R"x(a)b)x" has the closer )x", so its
            // text is a)b. Without a closer the text runs to the end of the source.
            const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
            const size_t end = src.find(close, open);
            const size_t stop = end == std::string::npos ? n : end;
            literals.push_back({line, src.substr(open + 1, stop - open - 1), true});
            advance(end == std::string::npos ? n : end + close.size());
        } else if (c == '\'' && isDigitSeparator(src, i)) {
            // Tested before the plain quote branch, or 1'000 would open a character literal and
            // hide the code up to the next apostrophe or line end.
            advance(i + 1);
        } else if (c == '"' || c == '\'') {
            // An escape is stepped over as a pair, so \" does not close the literal; an unescaped
            // line end does. Character literals take the same path unrecorded, which keeps '"'
            // from starting a string.
            const int startLine = line;
            size_t j = i + 1;
            while (j < n && src[j] != c && src[j] != '\n') j += (src[j] == '\\' && j + 1 < n) ? 2 : 1;
            if (c == '"') literals.push_back({startLine, src.substr(i + 1, std::min(j, n) - i - 1), false});
            advance(j + 1);
        } else {
            advance(i + 1);
        }
    }
    return literals;
}

std::string literalBytes(const StringLiteral& literal) {
    if (literal.raw) return literal.spelling;
    const std::string& s = literal.spelling;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const char e = s[++i];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'x': {
                // Takes as many hex digits as follow and keeps the low eight bits: \x141 is stored
                // as 0x41.
                unsigned value = 0;
                while (i + 1 < s.size() && hexValue(s[i + 1]) >= 0) value = value * 16 + hexValue(s[++i]);
                out += static_cast<char>(value & 0xFF);
                break;
            }
            case 'u':
            case 'U': {
                const size_t digits = e == 'u' ? 4 : 8;
                char32_t value = 0;
                size_t k = 0;
                for (; k < digits && i + 1 < s.size() && hexValue(s[i + 1]) >= 0; ++k)
                    value = value * 16 + hexValue(s[++i]);
                // With fewer than four or eight digits nothing is written, though the digits read
                // are used up.
                if (k == digits) appendUtf8(value, &out);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    // At most three octal digits: \101 goes 1, 8, 65, and a fourth digit is plain
                    // text.
                    unsigned value = e - '0';
                    for (int k = 0; k < 2 && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7'; ++k)
                        value = value * 8 + (s[++i] - '0');
                    out += static_cast<char>(value & 0xFF);
                } else {
                    out += e;  // \\ \" \' \?
                }
        }
    }
    return out;
}

}  // namespace assetgen
