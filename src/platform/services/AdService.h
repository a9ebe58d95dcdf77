#pragma once
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/services/AdConfig.h"

namespace platform {

enum class AdKind { Rewarded, Interstitial };
enum class BannerPosition { TopLeft, TopCenter, TopRight, Center, BottomLeft, BottomCenter, BottomRight };

// What the automation makes the simulated player and network do from now on.
enum class RewardedBehaviour { Complete, Skip, Unavailable };
enum class InterstitialBehaviour { Show, Unavailable };

// Result codes of the show operations. Only SHOWN is followed by a callback.
struct AdResult {
  static constexpr int SHOWN = 0;
  static constexpr int NO_AD_LOADED = 1;
  static constexpr int KIND_SWITCHED_OFF = 2;
  static constexpr int COOLDOWN_RUNNING = 3;
  static constexpr int NO_SERVICE = 4;
};

// One show request as the service saw it, for tests and reports.
struct AdRequest {
  AdKind kind;
  std::string placement;
  int result;
  double time;
};

// A local stand-in for the advertising network, running on the game clock. Whatever happens
// over time (becoming ready, an ad's end and its callback, the next ad loading) happens inside
// Update, which the engine calls every frame; callbacks never run inside a Show call.
//
// With `enabled` off the service does not exist: it reports ready at once (there is nothing to
// wait for), never has an ad and answers every show with NO_SERVICE.
class AdService {
 public:
  explicit AdService(AdConfig config = {});
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  void Update(double now);

  bool IsReady() const;
  // The request is remembered; the banner appears once the service is ready.
  void ToggleBanner(bool show, BannerPosition position = BannerPosition::BottomCenter);
  bool IsBannerShown() const;
  // Height of the banner strip in canvas units of a 540x960 reference that blends width and
  // height evenly (the overlay's canvas).
  static constexpr float BANNER_HEIGHT = 64;
  // The screen pixels the banner covers along the bottom edge; 0 while it is not shown.
  float BannerPixelHeight() const;
  BannerPosition CurrentBannerPosition() const { return _bannerPosition; }
  bool HasLoadedAd(AdKind kind) const;

  // Result codes as in AdResult. On SHOWN, `done` follows in a later Update with isComplete true
  // only when the ad was watched to the end. A callback whose requester has been destroyed in
  // the meantime is dropped.
  int ShowRewarded(const Object* requester, std::function<void(bool isComplete)> done, std::string placement);
  int ShowInterstitial(const Object* requester, std::function<void(bool)> dismissed, std::string placement);

  // For an on-screen overlay: what is showing, its countdown and the player's close button.
  bool IsShowingAd() const { return _current.has_value(); }
  std::optional<AdKind> CurrentAdKind() const;
  std::string CurrentAdPlacement() const;
  double CurrentAdRemaining() const;
  // Closes the ad on the next Update; a rewarded ad closed before its end is not complete.
  void CloseCurrentAd();

  // Automation overrides used by test scripts.
  void SetRewardedBehaviour(RewardedBehaviour behaviour);
  void SetInterstitialBehaviour(InterstitialBehaviour behaviour);
  // Forces the ready flag from now on, whatever the configured delay.
  void SetReady(bool ready);

  // The latest requests, oldest first: the last HISTORY_LIMIT of them, so a game played for hours
  // keeps a bounded list (tests and scripts read the recent ones).
  static constexpr size_t HISTORY_LIMIT = 128;
  const std::deque<AdRequest>& History() const { return _history; }
  void ClearHistory() { _history.clear(); }
  const AdConfig& Config() const { return _config; }

 private:
  struct ShownAd {
    AdKind kind;
    std::string placement;
    double openedAt;
    double closesAt;
    bool completes;
    bool closeRequested = false;
    bool hasRequester;
    std::weak_ptr<char> requesterLife;
    std::function<void(bool)> callback;
  };

  int Show(AdKind kind, const Object* requester, std::function<void(bool)> callback, std::string placement);
  int Refusal(AdKind kind) const;
  void Close(bool reachedEnd);
  bool KindEnabled(AdKind kind) const;
  bool KindAvailable(AdKind kind) const;
  static size_t Index(AdKind kind) { return static_cast<size_t>(kind); }

  AdConfig _config;
  double _now = 0;
  std::optional<double> _firstUpdate;
  std::optional<bool> _readyOverride;
  bool _bannerRequested = false;
  BannerPosition _bannerPosition = BannerPosition::BottomCenter;
  std::array<double, 2> _loadedAt{0, 0};
  std::optional<double> _lastInterstitialClosed;
  std::optional<ShownAd> _current;
  std::deque<AdRequest> _history;
};

}  // namespace platform
