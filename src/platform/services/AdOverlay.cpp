/*
 * Draws the simulated ads and passes the player's wish to close them on to the ad service. Create
 * builds the object tree once, and from then on Refresh copies the service's state into it: which
 * parts are active and what the texts say. The overlay keeps no ad state of its own. Closing by
 * button or back press only sets a request in the service, which ends the ad in its next Update;
 * the cover then goes away in the Refresh after that.
 */
#include "platform/services/AdOverlay.h"

#include <cmath>

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/input/Input.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace platform {

PLATFORM_COMPONENT(AdOverlay);

namespace {

const Color COVER_COLOR{0.05f, 0.06f, 0.09f, 0.94f};
const Color CARD_COLOR{0.98f, 0.78f, 0.22f, 1};
const Color CARD_TEXT_COLOR{0.12f, 0.1f, 0.08f, 1};
const Color BANNER_COLOR{0.16f, 0.18f, 0.23f, 0.96f};
const Color BANNER_TEXT_COLOR{0.82f, 0.85f, 0.9f, 1};
const Color CLOSE_COLOR{0.92f, 0.93f, 0.96f, 1};

// Where an element sits in its parent. Y grows upwards, so an anchor of {0, 0} is the bottom left
// corner, and the defaults mean a centred element of no size.
struct Placing {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position{0, 0};
  Vector2 size{0, 0};
};

GameObject& Element(Engine& engine, const char* name, GameObject& parent, const Placing& p) {
  GameObject& o = engine.CreateObject(name, &parent.transform());
  auto& rect = o.AddComponent<RectTransform>();
  rect.SetAnchorMin(p.anchorMin);
  rect.SetAnchorMax(p.anchorMax);
  rect.SetPivot(p.pivot);
  rect.SetAnchoredPosition(p.position);
  rect.SetSizeDelta(p.size);
  return o;
}

// Anchors on opposite corners with no extra size make the element exactly as large as its parent.
Placing Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }

UiImage& Fill(GameObject& o, const Color& color, bool takesTaps) {
  auto& image = o.AddComponent<UiImage>();
  image.SetColor(color);
  image.SetRaycastTarget(takesTaps);
  return image;
}

Text& MakeText(Engine& engine, const char* name, GameObject& parent, const Placing& p, float size, const Color& color) {
  auto& text = Element(engine, name, parent, p).AddComponent<Text>();
  text.SetFontSize(size);
  text.SetColor(color);
  // Texts let taps through, so a tap on the word "Close" reaches the button's image beneath it.
  text.SetRaycastTarget(false);
  text.SetAlignment(TextAnchor::MiddleCenter);
  return text;
}

}  // namespace

void AdOverlay::Describe(Reflect<AdOverlay>& r) {
  r.Property("Label", &AdOverlay::Label);
  r.Property("Countdown", &AdOverlay::Countdown);
}

// The service must be set before Refresh, which does nothing without it. Refreshing at once brings
// the new parts into their right state before the first frame's update, so the cover does not show
// without an ad.
AdOverlay& AdOverlay::Create(Engine& engine, AdService& ads) {
  GameObject& root = engine.CreateObject(OBJECT_NAME);
  engine.DontDestroyOnLoad(root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetSortOrder(SORT_ORDER);
  // AdService::BannerPixelHeight computes with this same even blend of width and height; change
  // one without the other and the reported height no longer matches the strip.
  canvas.SetMatchWidthOrHeight(0.5f);
  auto& overlay = root.AddComponent<AdOverlay>();
  overlay._ads = &ads;
  overlay.Build();
  overlay.Refresh();
  return overlay;
}

void AdOverlay::Build() {
  Engine& engine = Engine::Get();
  GameObject& root = gameObject();

  // The banner first, so that a full-screen ad covers it. Taps go through it to the game.
  GameObject& banner =
      Element(engine, "Banner", root, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, AdService::BANNER_HEIGHT}});
  Fill(banner, BANNER_COLOR, false);
  MakeText(engine, "Label", banner, Stretch(), 24, BANNER_TEXT_COLOR).SetText(BANNER_LABEL);
  _banner = &banner;

  GameObject& screen = Element(engine, "Screen", root, Stretch());
  Fill(screen, COVER_COLOR, true);
  GameObject& card = Element(engine, "Card", screen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 320}});
  Fill(card, CARD_COLOR, true);
  // The three lines share a card 320 units high without overlapping. Measured from its top, the
  // label takes 36 to 100, the placement 136 to 176 and the countdown 232 to 284.
  _label =
      &MakeText(engine, "Label", card, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -36}, {400, 64}}, 40, CARD_TEXT_COLOR);
  _placement = &MakeText(engine, "Placement", card, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {400, 40}}, 22,
                      CARD_TEXT_COLOR);
  _countdown = &MakeText(engine, "Countdown", card, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 36}, {400, 52}}, 30,
                      CARD_TEXT_COLOR);

  // Pivot and anchor are both the top right corner, so the button sits 20 units in from each edge.
  // As a child of the screen it is hidden along with it.
  GameObject& close = Element(engine, "Close", screen, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {150, 64}});
  Fill(close, CLOSE_COLOR, true);
  MakeText(engine, "Label", close, Stretch(), 28, CARD_TEXT_COLOR).SetText("Close");
  _close = &close.AddComponent<Button>();
  _close->onClick.Subscribe(this, &AdOverlay::OnCloseClicked);
  _screen = &screen;
}

void AdOverlay::Refresh() {
  if (!_ads) return;
  if (auto* banner = _banner.Get()) {
    if (banner->activeSelf() != _ads->IsBannerShown()) banner->SetActive(_ads->IsBannerShown());
  }
  auto* screen = _screen.Get();
  if (!screen) return;
  if (_ads->CurrentAdKind() && Input::WasBackPressedThisFrame()) {
    // A phone's back button ends a running ad early, as its close button does; it must not
    // reach the game as an unanswered back press, which quits.
    Input::TakeBack();
    _ads->CloseCurrentAd();
  }
  // A close request made just above leaves the ad current until the service's next Update, so the
  // cover stays up for this frame.
  const auto kind = _ads->CurrentAdKind();
  if (screen->activeSelf() != kind.has_value()) screen->SetActive(kind.has_value());
  if (!kind) return;
  const bool rewarded = *kind == AdKind::Rewarded;
  if (auto* label = _label.Get()) label->SetText(rewarded ? REWARDED_LABEL : INTERSTITIAL_LABEL);
  if (auto* placement = _placement.Get()) placement->SetText("for \"" + _ads->CurrentAdPlacement() + "\"");
  // The countdown runs to the ad's full length even when the simulated player will skip: a 5 s
  // rewarded ad then closes at 2.5 s, with "Reward in 3 s" on screen.
  if (auto* countdown = _countdown.Get()) countdown->SetText(CountdownText(rewarded, _ads->CurrentAdRemaining()));
}

// With 4.2 s left this gives 5. The small subtraction absorbs clock drift, so 3.0000005 gives 3
// and not 4.
std::string AdOverlay::CountdownText(bool rewarded, double remaining) {
  // Whole seconds, rounded up: "1 s" stays on screen until the very end.
  const long seconds = std::lround(std::ceil(std::max(0.0, remaining) - 1e-6));
  if (seconds <= 0) return rewarded ? "Reward earned" : "Closing";
  return std::string(rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds) + " s";
}

// The text keeps the last ad's words while the cover is hidden, so the cover's state is checked
// first and a hidden one gives an empty string.
std::string AdOverlay::Label() const {
  auto* screen = _screen.Get();
  if (!screen || !screen->activeSelf()) return "";
  auto* label = _label.Get();
  return label ? label->text() : "";
}

std::string AdOverlay::Countdown() const {
  auto* screen = _screen.Get();
  if (!screen || !screen->activeSelf()) return "";
  auto* countdown = _countdown.Get();
  return countdown ? countdown->text() : "";
}

// The requester's callback does not run inside this click but in the service's next Update.
void AdOverlay::OnCloseClicked() {
  if (_ads) _ads->CloseCurrentAd();
}

}  // namespace platform
