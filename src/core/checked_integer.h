// Doubles become integers through here only. Converting a double outside the target's
// range (or NaN) is undefined behaviour, and damaged files and arguments carry such values.
#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace nuvek {

// The value truncated towards zero as a T, as static_cast would give it; nothing when the
// value is not finite or the result lies outside T. Round first for another rule.
template <std::integral T> std::optional<T> CheckedInteger(double value) {
    // 2^digits is exact as a double: the first value above T's maximum.
    constexpr double above = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    constexpr double lowest = std::numeric_limits<T>::is_signed ? -above : 0.0;
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    if (whole < lowest || whole >= above) return std::nullopt;
    return static_cast<T>(whole);
}

// The same, clamped to T's range (NaN gives 0): for values that must go on being used.
template <std::integral T> T ClampedInteger(double value) {
    if (std::isnan(value)) return 0;
    if (const auto checked = CheckedInteger<T>(value)) return *checked;
    return value < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

} // namespace nuvek
