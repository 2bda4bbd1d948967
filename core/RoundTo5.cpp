#include "RoundTo5.h"

#include <cstdint>

double RoundTo5(double x)
{
    const double sum = x * 100000 + 0.5;
    // The truncation is only defined inside the 64-bit range; inside the 32-bit range it
    // gives exactly what a 32-bit truncation gives.
    constexpr double lowest = -9223372036854775808.0; // -2^63
    if (!(sum >= lowest && sum < -lowest))
        return x;
    const auto n = static_cast<std::int64_t>(sum);
    return static_cast<double>(n) / 100000;
}
