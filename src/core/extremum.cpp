/*
 * Golden-section search: each step keeps the side holding the lower of two inner probes and reuses
 * the other probe, so f is called once per step; the width shrinks by 0.618, one day falling below
 * 0.1 s after 29 steps.
 */
#include "core/extremum.h"

#include <cmath>

namespace nuvek {

Extremum LeastOf(const std::function<double(double)>& f, double low, double high,
                 double tolerance) {
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double c = high - ratio * (high - low), d = low + ratio * (high - low);
    double fc = f(c), fd = f(d);
    while (high - low > tolerance) {
        if (fc < fd) {
            high = d;
            d = c;
            fd = fc;
            c = high - ratio * (high - low);
            fc = f(c);
        } else {
            low = c;
            c = d;
            fc = fd;
            d = low + ratio * (high - low);
            fd = f(d);
        }
    }
    return fc < fd ? Extremum{c, fc} : Extremum{d, fd};
}

} // namespace nuvek
