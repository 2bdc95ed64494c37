/*
 * Reads UTF-8 a character at a time and turns letters into capitals, copying the bytes of whatever
 * it does not change.
 */
#include "platform/locale/unicode.h"

#include <bit>

namespace cw {

char32_t TakeCodePoint(std::string_view& text) {
    constexpr char32_t Replacement = 0xFFFD;
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading ones give the length in bytes: 0xC3 is 11000011, so two. A single one marks a
    // continuation byte, which cannot begin a character.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return Replacement;

    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The offending byte stays in the text, to be read as the start of the next character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    return code;
}

std::string ToUpper(std::string_view text) {
    std::string upper;
    while (!text.empty()) {
        const char* start = text.data();
        const char32_t code = TakeCodePoint(text);
        if (code == U'ß' || code == U'œ') {
            upper += code == U'ß' ? "SS" : "Œ";
            continue;
        }
        upper.append(start, text.data());
        // In both ranges the capital differs in one bit of the last byte.
        if ((code >= 'a' && code <= 'z') || (code >= U'à' && code <= U'þ' && code != U'÷')) upper.back() ^= 0x20;
    }
    return upper;
}

}  // namespace cw
