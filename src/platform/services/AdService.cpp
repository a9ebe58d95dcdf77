/*
 * Simulates an advertising network with one ad at a time, driven by the time passed to Update. A
 * show request goes through Refusal, is recorded in the history, and if accepted becomes the
 * current ad with its closing time fixed in advance. Update later notices that this time has come
 * or that a close was requested, and Close frees the slot, starts the waits for the next ad and
 * calls the requester back. Times are compared with the clock value of the latest Update, so
 * nothing moves on between updates.
 */
#include "platform/services/AdService.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/window/Screen.h"

namespace platform {

namespace {

// The frame clock adds up sixtieths of a second, so "5 s later" can land a hair early.
constexpr double TIME_EPSILON = 1e-6;

bool Reached(double now, double moment) { return now + TIME_EPSILON >= moment; }

const char* KindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

const char* ResultName(int result) {
  switch (result) {
    case AdResult::SHOWN: return "shown";
    case AdResult::NO_AD_LOADED: return "no ad loaded";
    case AdResult::KIND_SWITCHED_OFF: return "switched off";
    case AdResult::COOLDOWN_RUNNING: return "cooldown running";
    case AdResult::NO_SERVICE: return "no ad service";
    default: return "unknown";
  }
}

}  // namespace

AdService::AdService(AdConfig config) : _config(config) {}

void AdService::Update(double now) {
  _now = now;
  // The ready delay counts from here and not from construction: with a first update at 10 s and a
  // delay of 0.5 s, the service is ready at 10.5 s.
  if (!_firstUpdate) _firstUpdate = now;
  if (!_current) return;
  // The end is judged by the full duration and not by closesAt, which comes earlier for a skipped
  // ad. An ad opened by the callback inside Close waits for the next Update.
  if (Reached(now, _current->closesAt) || _current->closeRequested)
    Close(Reached(now, _current->openedAt + _config.adDurationSeconds));
}

bool AdService::IsReady() const {
  if (!_config.enabled) return true;
  if (_readyOverride) return *_readyOverride;
  return _firstUpdate && Reached(_now, *_firstUpdate + _config.readyAfterSeconds);
}

void AdService::ToggleBanner(bool show, BannerPosition position) {
  _bannerRequested = show;
  _bannerPosition = position;
}

bool AdService::IsBannerShown() const { return _config.enabled && _bannerRequested && IsReady(); }

float AdService::BannerPixelHeight() const {
  if (!IsBannerShown()) return 0;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // A window without an area has no banner. On a 1080x1920 screen both ratios are 2, so the strip
  // is 128 pixels high.
  if (w <= 0 || h <= 0) return 0;
  // The overlay's canvas scale: the mean, in log space, of the width and height ratios.
  return BANNER_HEIGHT * std::sqrt((w / 540.0f) * (h / 960.0f));
}

bool AdService::KindEnabled(AdKind kind) const {
  return kind == AdKind::Rewarded ? _config.rewardedEnabled : _config.interstitialEnabled;
}

bool AdService::KindAvailable(AdKind kind) const {
  return kind == AdKind::Rewarded ? _config.rewardedAvailable : _config.interstitialAvailable;
}

// Any running ad blocks both kinds. The load times start at 0, so the first ad of a kind needs no
// loading time once the service is ready.
bool AdService::HasLoadedAd(AdKind kind) const {
  return _config.enabled && IsReady() && KindEnabled(kind) && KindAvailable(kind) && !_current &&
         Reached(_now, _loadedAt[Index(kind)]);
}

// The order decides which code is reported when several reasons apply. The cooldown comes before
// loading: with the default 30 s, an interstitial closed at 40 s gives COOLDOWN_RUNNING until 70
// s, even if the next one is still loading. Not being ready, or another ad running, is reported as
// NO_AD_LOADED.
int AdService::Refusal(AdKind kind) const {
  if (!_config.enabled) return AdResult::NO_SERVICE;
  if (!KindEnabled(kind)) return AdResult::KIND_SWITCHED_OFF;
  if (kind == AdKind::Interstitial && _lastInterstitialClosed &&
      !Reached(_now, *_lastInterstitialClosed + _config.interstitialCooldownSeconds))
    return AdResult::COOLDOWN_RUNNING;
  if (!HasLoadedAd(kind)) return AdResult::NO_AD_LOADED;
  return AdResult::SHOWN;
}

int AdService::ShowRewarded(const Object* requester, std::function<void(bool isComplete)> done, std::string placement) {
  return Show(AdKind::Rewarded, requester, std::move(done), std::move(placement));
}

int AdService::ShowInterstitial(const Object* requester, std::function<void(bool)> dismissed, std::string placement) {
  return Show(AdKind::Interstitial, requester, std::move(dismissed), std::move(placement));
}

int AdService::Show(AdKind kind, const Object* requester, std::function<void(bool)> callback, std::string placement) {
  const int result = Refusal(kind);
  // Refused requests are recorded too. The placement is copied here because the log lines and the
  // shown ad still need it.
  _history.push_back({kind, placement, result, _now});
  if (_history.size() > HISTORY_LIMIT) _history.pop_front();
  if (result != AdResult::SHOWN) {
    Log::Message("[Ads] No {0} ad for '{1}': {2} (code {3})", KindName(kind), placement, ResultName(result), result);
    return result;
  }
  const bool completes = kind == AdKind::Interstitial || _config.rewardedCompletes;
  // A player who skips closes the ad halfway through.
  const double closesAt = _now + (completes ? _config.adDurationSeconds : _config.adDurationSeconds / 2);
  // An empty weak pointer also counts as expired, so hasRequester is what tells "no requester
  // given" from "requester destroyed". Without it, Close would drop the callbacks of requests made
  // with null.
  _current = ShownAd{kind,      std::move(placement), _now, closesAt, completes, false, requester != nullptr,
                     requester ? requester->LifeToken() : std::weak_ptr<char>(), std::move(callback)};
  Log::Message("[Ads] Showing {0} ad for '{1}'", KindName(kind), _current->placement);
  return result;
}

// Needs a current ad. It is moved out and the slot cleared before the callback runs, so that a
// Show call from the callback finds the slot free and the new load and cooldown times already set.
void AdService::Close(bool reachedEnd) {
  ShownAd ad = std::move(*_current);
  _current.reset();
  _loadedAt[Index(ad.kind)] = _now + _config.loadSeconds;
  if (ad.kind == AdKind::Interstitial) _lastInterstitialClosed = _now;

  // Both conditions matter for a rewarded ad. If a long frame carries a skipped 5 s ad from 2 s to
  // 6 s, reachedEnd is true, but completes is false and no reward is given.
  const bool result = ad.kind == AdKind::Interstitial || (ad.completes && reachedEnd);
  Log::Message("[Ads] Closed {0} ad for '{1}' (complete: {2})", KindName(ad.kind), ad.placement, result);
  if (ad.hasRequester && ad.requesterLife.expired()) {
    Log::Message("[Ads] The requester of '{0}' is gone; its callback is dropped", ad.placement);
    return;
  }
  // Called last: the callback may well ask for the next ad.
  if (ad.callback) ad.callback(result);
}

std::optional<AdKind> AdService::CurrentAdKind() const {
  if (!_current) return std::nullopt;
  return _current->kind;
}

std::string AdService::CurrentAdPlacement() const { return _current ? _current->placement : std::string(); }

double AdService::CurrentAdRemaining() const {
  if (!_current) return 0;
  return std::max(0.0, _current->openedAt + _config.adDurationSeconds - _now);
}

// Only sets a flag, so the callback runs from Update and not from the caller's input handling.
// Without a current ad the call has no effect.
void AdService::CloseCurrentAd() {
  if (_current) _current->closeRequested = true;
}

// Applies to later requests: a running ad keeps the outcome and closing time fixed when it was
// shown.
void AdService::SetRewardedBehaviour(RewardedBehaviour behaviour) {
  _config.rewardedAvailable = behaviour != RewardedBehaviour::Unavailable;
  _config.rewardedCompletes = behaviour == RewardedBehaviour::Complete;
}

void AdService::SetInterstitialBehaviour(InterstitialBehaviour behaviour) {
  _config.interstitialAvailable = behaviour == InterstitialBehaviour::Show;
}

// The override stays for the life of the service. False also hides the banner and makes shows fail
// with NO_AD_LOADED, unless an earlier check in Refusal applies.
void AdService::SetReady(bool ready) { _readyOverride = ready; }

}  // namespace platform
