#pragma once

// The libc++ that ships with Debian's emscripten has std::from_chars and
// std::to_chars for integers only. The web build puts this header in front of
// every C++ file, so the same code reads and writes floating-point numbers
// there too. Same contract as the standard: no leading blanks or '+', no hex
// in the general format, the value untouched on failure, "C" notation always.

#include <charconv>

#if defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

namespace qr_charconv {

template <typename T>
from_chars_result fromChars(const char* first, const char* last, T& value, chars_format fmt) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool looksHex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
    if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n' ||
        (looksHex && fmt != chars_format::hex)) {
        return {first, errc::invalid_argument};
    }
    std::string text(first, last);
    if (fmt == chars_format::hex && !looksHex) {
        const size_t at = text[0] == '-' ? 1 : 0;
        text.insert(at, "0x");
    }
    errno = 0;
    char* end = nullptr;
    T parsed;
    if constexpr (sizeof(T) == sizeof(float)) {
        parsed = std::strtof(text.c_str(), &end);
    } else {
        parsed = std::strtod(text.c_str(), &end);
    }
    const ptrdiff_t used = end - text.c_str() - (text.size() - static_cast<size_t>(last - first));
    if (end == text.c_str() || used <= 0) {
        return {first, errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {first + used, errc::result_out_of_range};
    }
    value = parsed;
    return {first + used, errc()};
}

inline to_chars_result print(char* first, char* last, double value, chars_format fmt, int precision) {
    const char* format = fmt == chars_format::fixed ? "%.*f"
                     : fmt == chars_format::scientific ? "%.*e"
                     : fmt == chars_format::hex ? "%.*a" : "%.*g";
    const ptrdiff_t room = last - first;
    std::string text(64, '\0');
    int n = std::snprintf(text.data(), text.size(), format, precision, value);
    if (n >= static_cast<int>(text.size())) {
        text.resize(static_cast<size_t>(n) + 1);
        n = std::snprintf(text.data(), text.size(), format, precision, value);
    }
    if (n < 0 || n > room) {
        return {last, errc::value_too_large};
    }
    text.copy(first, static_cast<size_t>(n));
    return {first + n, errc()};
}

} // namespace qr_charconv

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
    return qr_charconv::fromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
    return qr_charconv::fromChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
    return qr_charconv::print(first, last, value, fmt, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
    return qr_charconv::print(first, last, value, fmt, precision);
}

} // namespace std

#endif
