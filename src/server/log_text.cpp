/*
 * Copies the text byte by byte, doubling backslashes and writing control bytes as hex, so that a
 * newline becomes \x0A.
 */
#include "server/log_text.h"

#include <fmt/format.h>

namespace cw {

std::string ForLog(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // As a signed char, a UTF-8 byte from 0x80 up would be negative and count as a control
        // character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            // Keeps a client's literal \x0A distinct from an escaped newline.
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            escaped += fmt::format("\\x{:02X}", byte);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace cw
