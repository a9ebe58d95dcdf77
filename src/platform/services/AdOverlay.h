#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform {

class AdService;
class Button;
class Engine;
class GameObject;
class PlatformServices;
class Text;
template <class T> class Reflect;

// What the player sees of the simulated ads: a banner strip at the bottom of the screen and,
// while an interstitial or rewarded ad runs, a full-screen cover with a label, the ad's
// countdown and a close button. It is drawn by the ordinary interface on a canvas above every
// other one, and the cover takes every tap, as a real ad does.
//
// It only shows what the ad service decides; closing is the one thing it asks of the service.
// Runs that draw nothing (headless) have no overlay, so there the service's configuration and
// the automation script alone decide how an ad ends.
class AdOverlay : public Behaviour {
 public:
  static constexpr const char* OBJECT_NAME = "AdOverlay";
  // Above any canvas of the game.
  static constexpr int SORT_ORDER = 30000;
  static constexpr const char* INTERSTITIAL_LABEL = "Advertisement";
  static constexpr const char* REWARDED_LABEL = "Rewarded video";
  static constexpr const char* BANNER_LABEL = "Ad banner";

  static void Describe(Reflect<AdOverlay>& r);

  // The parts, for tests and automation ("AdOverlay/Screen/Close").
  GameObject* Screen() const { return _screen.Get(); }
  GameObject* Banner() const { return _banner.Get(); }
  Button* CloseButton() const { return _close.Get(); }
  std::string Label() const;
  std::string Countdown() const;

  // What the countdown line says with `remaining` seconds to go.
  static std::string CountdownText(bool rewarded, double remaining);

 private:
  friend class PlatformServices;
  // Builds the overlay in the persistent scene, kept across scene loads, showing `ads`.
  static AdOverlay& Create(Engine& engine, AdService& ads);
  // Brings the overlay in line with the service: called every frame after the service's update.
  void Refresh();

  void Build();
  void OnCloseClicked();

  AdService* _ads = nullptr;
  Ref<GameObject> _screen;
  Ref<GameObject> _banner;
  Ref<Text> _label;
  Ref<Text> _placement;
  Ref<Text> _countdown;
  Ref<Button> _close;
};

}  // namespace platform
