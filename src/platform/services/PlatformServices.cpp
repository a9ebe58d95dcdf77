/*
 * Resolves the run's data folder and seeds the shared random generator at construction, then
 * builds the settings store, ad service and analytics sink when each is first asked for. The
 * getters hand out references to objects this class owns. OnInput moves the ads along on the game
 * clock and creates their overlay once there is something to draw on.
 */
#include "platform/services/PlatformServices.h"

#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/app/EngineModule.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/AdOverlay.h"
#include "platform/routine/Time.h"
#include "platform/storage/DataFolder.h"

namespace platform {

PLATFORM_ENGINE_MODULE(PlatformServices, 10);

PlatformServices::PlatformServices(Engine& engine) : _engine(engine) {
  _dataFolder = ResolveDataFolder(engine.Options().dataDir);
  // A seed of 0 counts as no seed and is replaced from entropy, so only a nonzero one makes a run
  // repeatable.
  Random::Shared().Seed(engine.Options().seed ? engine.Options().seed : Random::SeedFromEntropy());
}

AdService& PlatformServices::Ads() {
  if (!_ads) {
    AdConfig config;
    if (!_engine.Options().assetsDir.empty()) {
      auto file = std::filesystem::path(_engine.Options().assetsDir) / AD_CONFIG;
      // Without the file the default AdConfig is used. If Load throws, _ads is still empty and the
      // next call tries again.
      if (std::filesystem::exists(file)) config = AdConfig::Load(file);
    }
    _ads = std::make_unique<AdService>(config);
  }
  return *_ads;
}

PlatformServices::~PlatformServices() = default;

PlatformServices& PlatformServices::Get() {
  auto* s = Engine::Get().GetModule<PlatformServices>();
  if (!s) throw std::logic_error("the engine has no platform services");
  return *s;
}

// Opened on first use: many tests never touch the store.
SettingsStore& PlatformServices::Settings() {
  if (!_settings) _settings = std::make_unique<SettingsStore>(_dataFolder);
  return *_settings;
}

AnalyticsSink& PlatformServices::Analytics() {
  if (!_analytics) _analytics = std::make_unique<AnalyticsSink>(_dataFolder);
  return *_analytics;
}

AdOverlay& PlatformServices::ShowAdOverlay() {
  if (!_adOverlay) _adOverlay = &AdOverlay::Create(_engine, Ads());
  return *_adOverlay;
}

// Before the interface takes the frame's taps, so that a tap lands on what the ad shows now.
void PlatformServices::OnInput() {
  Ads().Update(Time::timeAsDouble());
  if (!_adOverlay) {
    auto* render = _engine.GetModule<RenderSystem>();
    // Nothing to draw on yet: the ads have been updated all the same, and the next call looks
    // again.
    if (!render || !render->HasContext() || !_engine.HasActiveScene()) return;
    ShowAdOverlay();
  }
  _adOverlay->Refresh();
}

}  // namespace platform
