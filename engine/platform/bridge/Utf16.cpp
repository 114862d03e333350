/*
 * Converts between UTF-8 and UTF-16 without failing: malformed input yields kReplacement and the
 * conversion goes on. Each direction decodes one code point at a time and hands it to the append
 * helper of the other encoding.
 */
#include "engine/platform/bridge/Utf16.h"

namespace engine {

namespace {

// Code points from 0x10000 become a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper bits
// 0x3D give 0xD83D and its low ten bits 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

// The lead byte tells the length and each later byte carries six bits: U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::fromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte fixes the length and the range of the first
        // continuation byte, which rules out overlong forms, surrogates and
        // code points above U+10FFFF.
        int continuation = 0;
        char32_t cp = 0;
        unsigned char lower = 0x80;
        unsigned char upper = 0xBF;
        // C0 and C1 could only begin overlong forms, 80 to BF are stray continuation bytes, and F5
        // upwards would exceed U+10FFFF; all of these take the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            cp = lead & 0x0F;
            // E0 80 80 would be an overlong zero, and ED A0 80 would be the surrogate 0xD800.
            if (lead == 0xE0) lower = 0xA0;
            if (lead == 0xED) upper = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuation = 3;
            cp = lead & 0x07;
            // F0 80 80 80 would also be an overlong zero, and F4 90 80 80 would be 0x110000, one
            // past the last code point.
            if (lead == 0xF0) lower = 0x90;
            if (lead == 0xF4) upper = 0x8F;
        } else {
            out.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        ++i;
        bool complete = true;
        for (int k = 0; k < continuation; ++k) {
            if (i >= n) {
                complete = false;
                break;
            }
            const auto byte = static_cast<unsigned char>(text[i]);
            if (byte < lower || byte > upper) {
                // The byte that breaks the sequence starts the next one.
                complete = false;
                break;
            }
            // The narrowed range applies to the first continuation byte only.
            lower = 0x80;
            upper = 0xBF;
            cp = (cp << 6) | (byte & 0x3F);
            ++i;
        }
        // A broken sequence gives one replacement however many bytes it consumed: E2 82 41 gives
        // kReplacement, and then 41 is read afresh as "A".
        appendUtf16(out, complete ? cp : kReplacement);
    }
    return out;
}

std::string Utf16::toUtf8(std::u16string_view text) {
    std::string out;
    // Three bytes per unit are enough for a unit below 0x10000, and a surrogate pair needs four
    // for its two units.
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // The reverse of appendUtf16: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200, which is
            // 0x1F600.
            appendUtf8(out,
                       0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // Skips the low half, which would otherwise be read again as an unpaired surrogate.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
