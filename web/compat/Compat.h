#pragma once
// What emscripten 3.1.6's libc++ lacks of C++20 and C++17, given here so the game's sources
// build unchanged: std::bit_cast, and std::from_chars for floating point.
#ifdef __cplusplus
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

namespace std {
#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// Plain decimal (and exponent) form, as std::from_chars's general format reads it; no leading
// '+' or white space, and a locale-independent parse as the standard one.
template <class F>
    requires is_floating_point_v<F>
from_chars_result from_chars(const char* first, const char* last, F& value, chars_format = chars_format::general) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    const char* digits = p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && *p >= '0' && *p <= '9') ++p;
    }
    if (p == digits || (p == digits + 1 && *digits == '.')) return {first, errc::invalid_argument};
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e < last && (*e == '+' || *e == '-')) ++e;
        const char* ed = e;
        while (e < last && *e >= '0' && *e <= '9') ++e;
        if (e > ed) p = e;
    }
    string text(first, p);
    char* end = nullptr;
    long double v = strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return {first, errc::invalid_argument};
    value = F(v);
    return {p, errc{}};
}
}  // namespace std
#endif
