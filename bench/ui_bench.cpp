// Interface costs: one frame's layout and draw-list fill with 200 elements, and the raycast a
// pointer press makes over them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/app/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

namespace {

using namespace platform;

// A menu-like canvas: 40 panels, each with a background, a filled bar, a button with its image
// and a label: 200 elements in all.
struct UiScene {
  // The order of these members matters: the engine is built from the folder's path, and the
  // interface system is fetched from the engine.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fortfire-uibench-" + std::to_string(std::random_device{}()));
  Engine engine{{.headless = true, .assetsDir = dir.string(), .dataDir = (dir / "data").string()}};
  UiSystem& ui = *engine.GetModule<UiSystem>();

  UiScene() {
    // The screen size is shared by the whole process, so it is set before the canvas is made and
    // put back in the destructor for whatever runs next.
    Screen::SetSize(1080, 1920);
    GameObject& canvasObject = engine.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    for (int p = 0; p < 40; ++p) {
      // Four panels to a row, with gaps of 5 across and 6 down: panel 39 is in column 3 and row 9,
      // at (405, 864).
      GameObject& panel = Child("Panel" + std::to_string(p), canvasObject, {(p % 4) * 135.0f, (p / 4) * 96.0f},
                                {130, 90});
      panel.AddComponent<CanvasGroup>().SetAlpha(0.9f);
      panel.AddComponent<UiImage>().SetColor({0.2f, 0.3f, 0.5f, 1});
      GameObject& bar = Child("Bar", panel, {5, 5}, {120, 10});
      auto& fill = bar.AddComponent<UiImage>();
      fill.SetType(ImageType::Filled);
      // Odd panels fill radially and even ones in a straight line, so the draw list covers both
      // shapes. The amounts run from 0.3 to 0.69, which leaves every bar partly filled.
      fill.SetFillMethod(p % 2 ? FillMethod::Radial360 : FillMethod::Horizontal);
      fill.SetFillAmount(0.3f + 0.01f * p);
      GameObject& button = Child("Button", panel, {5, 20}, {60, 30});
      button.AddComponent<UiImage>();
      button.AddComponent<Button>();
      GameObject& icon = Child("Icon", button, {5, 5}, {20, 20});
      icon.AddComponent<UiImage>().SetColor({1, 0.8f, 0.2f, 1});
      GameObject& label = Child("Label", panel, {70, 20}, {55, 30});
      auto& text = label.AddComponent<Text>();
      text.SetText("Level " + std::to_string(p + 1));
      text.SetFontSize(14);
    }
    ui.Rebuild();  // fonts and atlases once, as the first frame does
  }
  ~UiScene() {
    Screen::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // Adds an element at a fixed place in its parent. As both anchors and the pivot are at the same
  // corner, the position is an offset from that corner and the size delta is the full size,
  // whatever the parent measures.
  GameObject& Child(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    GameObject& o = engine.CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
  }
};

void BM_UiLayoutAndDrawList200Elements(benchmark::State& state) {
  UiScene scene;
  for (auto _ : state) {
    // Nothing changes between passes, so each one lays out and fills the same 200 elements.
    scene.ui.Rebuild();
    benchmark::DoNotOptimize(scene.ui.DrawList().VertexCount());
  }
  state.counters["vertices"] = static_cast<double>(scene.ui.DrawList().VertexCount());
}
BENCHMARK(BM_UiLayoutAndDrawList200Elements)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast200Elements(benchmark::State& state) {
  UiScene scene;
  // The only Rebuild is the one in the scene's constructor, so the raycast is timed without any
  // layout work.
  for (auto _ : state) benchmark::DoNotOptimize(scene.ui.Raycast({300, 400}));
}
BENCHMARK(BM_UiRaycast200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
