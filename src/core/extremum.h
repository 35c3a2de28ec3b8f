// The least value of a function with one minimum in an interval, by a golden-section
// search: the highest elevation of a pass, the greatest phase of an eclipse.
#pragma once

#include <functional>

namespace nuvek {

struct Extremum {
    double at = 0;
    double value = 0;
};

// Narrows [low, high] until it is shorter than `tolerance`; the better of the two last
// points probed.
Extremum LeastOf(const std::function<double(double)>& f, double low, double high, double tolerance);

} // namespace nuvek
