/*
 * Reads whole numbers, finite numbers, colours and layer masks from JSON for the field codecs,
 * refusing values that do not fit. The number readers get the field's limits from the header's
 * templates and check them before returning, so the narrowing cast there cannot overflow. The
 * colour and mask readers build their result aside and assign it last, which leaves the field
 * untouched on failure.
 */
#include "platform/data/FieldCodec.h"

#include <cmath>
#include <sstream>

namespace platform {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Ten significant digits keep messages short: 0.1 prints as 0.1, and 10000000000 as 1e+10.
std::string NumberText(double v) {
  std::ostringstream s;
  s.precision(10);
  s << v;
  return s.str();
}

// 2^63 and 2^64, exactly representable, bound what a double can convert without overflow.
constexpr double TWO_POW_63 = 9223372036854775808.0;
constexpr double TWO_POW_64 = 18446744073709551616.0;

[[noreturn]] void FailRange(const std::string& value, long double min, long double max, LoadContext& ctx) {
  std::ostringstream s;
  s.precision(20);
  s << value << " does not fit this field (a whole number from " << min << " to " << max << ")";
  ctx.Fail(s.str());
}

}  // namespace

long long ReadWholeNumber(const nlohmann::json& j, long long min, long long max, LoadContext& ctx) {
  // Tested first because is_number_integer is also true for unsigned values. For an 8-bit signed
  // field, 300 stops here, being above 127.
  if (j.is_number_unsigned()) {
    const auto v = j.get<unsigned long long>();
    if (v > static_cast<unsigned long long>(max)) FailRange(j.dump(), min, max, ctx);
    return static_cast<long long>(v);
  }
  if (j.is_number_integer()) {
    const auto v = j.get<long long>();
    if (v < min || v > max) FailRange(j.dump(), min, max, ctx);
    return v;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // Floats without a fraction are accepted, so 1e3 reads as 1000 while 2.5 fails.
    if (!std::isfinite(d) || d != std::trunc(d)) ctx.Fail("expected a whole number, found " + NumberText(d));
    // Half open because -2^63 fits a long long and 2^63 does not; the cast below is undefined
    // outside this range, so the field's own limits can only be compared after it.
    if (d < -TWO_POW_63 || d >= TWO_POW_63) FailRange(NumberText(d), min, max, ctx);
    const auto v = static_cast<long long>(d);
    if (v < min || v > max) FailRange(NumberText(d), min, max, ctx);
    return v;
  }
  ctx.Fail("expected a whole number, found " + DescribeJsonType(j));
}

unsigned long long ReadUnsignedWholeNumber(const nlohmann::json& j, unsigned long long max, LoadContext& ctx) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<unsigned long long>();
    if (v > max) FailRange(j.dump(), 0, max, ctx);
    return v;
  }
  if (j.is_number_integer()) FailRange(j.dump(), 0, max, ctx);  // only negative ones are signed here
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) ctx.Fail("expected a whole number, found " + NumberText(d));
    if (d < 0 || d >= TWO_POW_64) FailRange(NumberText(d), 0, max, ctx);
    const auto v = static_cast<unsigned long long>(d);
    if (v > max) FailRange(NumberText(d), 0, max, ctx);
    return v;
  }
  ctx.Fail("expected a whole number, found " + DescribeJsonType(j));
}

double ReadFiniteNumber(const nlohmann::json& j, double limit, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, found " + DescribeJsonType(j));
  const double d = j.get<double>();
  if (!std::isfinite(d)) ctx.Fail("expected a finite number");
  // With a float's limit, 1e39 is a finite double yet is refused here, before ReadFloat narrows
  // it.
  if (std::fabs(d) > limit)
    ctx.Fail(NumberText(d) + " is beyond this field's range (at most " + NumberText(limit) + " either way)");
  return d;
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        float ch[4] = {1, 1, 1, 1};
        bool ok = true;
        // Two digits make one channel: "#ff8000" has three pairs, giving 1, 128/255 and 0, and
        // alpha keeps its default 1. Nine characters fill alpha as well.
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
          int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
          // A bad digit only clears ok; the channel computed from its -1 is never used.
          if (hi < 0 || lo < 0) ok = false;
          ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (ok) {
          out = Color(ch[0], ch[1], ch[2], ch[3]);
          return;
        }
      }
    }
    ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ctx.Fail("expected a colour [r, g, b] or [r, g, b, a] or \"#rrggbb\"");
  float ch[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    ch[i] = ReadFloat(j[i], ctx);
  }
  out = Color(ch[0], ch[1], ch[2], ch[3]);
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected a list of layer names");
  uint32_t value = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    LoadContext::Scope s(ctx, i);
    if (!j[i].is_string()) ctx.Fail("expected a layer name");
    auto index = Layers::IndexOf(j[i].get<std::string>());
    if (!index) ctx.Fail("unknown layer \"" + j[i].get<std::string>() + "\"");
    // Indices 3 and 5 give 8 | 32 = 40. A repeated name sets the same bit again, and an empty list
    // leaves 0.
    value |= 1u << *index;
  }
  out = LayerMask(value);
}

nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& m) {
  auto a = nlohmann::json::array();
  // Goes by layer index, so the order may differ from the list that was read; a layer without a
  // name is written as its number.
  for (int i = 0; i < Layers::COUNT; ++i)
    if (m.Contains(i)) a.push_back(Layers::Name(i).empty() ? std::to_string(i) : Layers::Name(i));
  return a;
}

}  // namespace platform
