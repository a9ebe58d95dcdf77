#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

namespace fortfire {

// Rewards grow with the square of the level number, so a very long career would overflow an
// int; balances and payments saturate at the int range instead of wrapping round.
struct SafeAmount {
  static int FromFloat(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);  // truncates toward zero
  }
  static int Add(int a, int b) { return Clamp(static_cast<int64_t>(a) + b); }
  static int Multiply(int a, int b) { return Clamp(static_cast<int64_t>(a) * b); }

 private:
  static int Clamp(int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  }
};

}  // namespace fortfire
