#include "platform/data/FieldCodec.h"

namespace platform {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        float ch[4] = {1, 1, 1, 1};
        bool ok = true;
        for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
          int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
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
    if (!j[i].is_number()) ctx.Fail("expected colour channels as numbers from 0 to 1");
    ch[i] = j[i].get<float>();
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
    value |= 1u << *index;
  }
  out = LayerMask(value);
}

nlohmann::json FieldCodec<LayerMask>::Write(const LayerMask& m) {
  auto a = nlohmann::json::array();
  for (int i = 0; i < Layers::COUNT; ++i)
    if (m.Contains(i)) a.push_back(Layers::Name(i).empty() ? std::to_string(i) : Layers::Name(i));
  return a;
}

}  // namespace platform
