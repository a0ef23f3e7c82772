// What Emscripten 3.1.6's C++ library (LLVM 13's) still lacks of C++20 and the game uses, included
// before every source of the web build. Box2D is built as C++11 and gets none of it.
//  - from_chars and to_chars exist for integers only. The floating point forms, with the standard's
//    behaviour: no leading blank or plus, the value unchanged on an error, and to_chars the fewest
//    digits that read back as the same number.
//  - vector has no operator<=>, so a defaulted one of a struct holding a vector is deleted.
#pragma once

#if __cplusplus >= 202002L

#include <cerrno>
#include <charconv>
#include <cmath>
#include <compare>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace std {

namespace web_compat {

template <class T>
T ParseFloat(const char* text, char** end) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

template <class T>
from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.' ||
                            *digits == 'i' || *digits == 'I' || *digits == 'n' || *digits == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // Hexadecimal is a form of its own: in the general form "0x1" reads as 0.
    auto x = text.find_first_of("xX");
    if (x != std::string::npos && x == static_cast<size_t>(digits - first) + 1 && *digits == '0')
        text.resize(x);
    char* end = nullptr;
    errno = 0;
    T parsed = ParseFloat<T>(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* ptr = first + (end - text.c_str());
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {ptr, errc::result_out_of_range};
    value = parsed;
    return {ptr, errc()};
}

template <class T>
to_chars_result ShortestToChars(char* first, char* last, T value) {
    char text[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
        if (ParseFloat<T>(text, nullptr) == value || std::isnan(value)) break;
    }
    if (length > last - first) return {last, errc::value_too_large};
    for (int i = 0; i < length; ++i)
        first[i] = text[i];
    return {first + length, errc()};
}

} // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return web_compat::FloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return web_compat::FloatFromChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return web_compat::ShortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return web_compat::ShortestToChars(first, last, value);
}

template <class T, class A>
auto operator<=>(const vector<T, A>& a, const vector<T, A>& b)
    -> decltype(declval<const T&>() <=> declval<const T&>()) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (auto order = a[i] <=> b[i]; order != 0) return order;
    return a.size() <=> b.size();
}

} // namespace std

#endif
