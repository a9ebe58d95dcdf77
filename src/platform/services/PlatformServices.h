#pragma once
#include <filesystem>
#include <memory>

#include "platform/app/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsSink.h"
#include "platform/storage/SettingsStore.h"

namespace platform {

class AdOverlay;
class Engine;

// The outside services every run has: the settings store and analytics in the data folder, the
// ad simulator configured from the designer data. The ad simulator runs on the game clock; once
// the run draws anything (a window or an offscreen context) its ads are drawn too.
class PlatformServices final : public EngineSystem {
 public:
  static constexpr const char* AD_CONFIG = "config/ads.json";

  explicit PlatformServices(Engine& engine);
  ~PlatformServices() override;

  static PlatformServices& Get();

  SettingsStore& Settings();
  // Configured from the designer data on first use; a bad configuration throws DataError.
  AdService& Ads();
  AnalyticsSink& Analytics();
  // The on-screen look of the simulated ads, built now if it is not there yet. A run that draws
  // builds it on its own; headless runs only have one when they ask for it (tests).
  AdOverlay& ShowAdOverlay();
  AdOverlay* CurrentAdOverlay() const { return _adOverlay.Get(); }
  const std::filesystem::path& DataFolder() const { return _dataFolder; }

  void OnInput() override;

 private:
  Engine& _engine;
  std::filesystem::path _dataFolder;
  std::unique_ptr<SettingsStore> _settings;
  std::unique_ptr<AdService> _ads;
  std::unique_ptr<AnalyticsSink> _analytics;
  Ref<AdOverlay> _adOverlay;
};

// Shorthands for game code.
inline SettingsStore& Settings() { return PlatformServices::Get().Settings(); }
inline AdService& Ads() { return PlatformServices::Get().Ads(); }

}  // namespace platform
