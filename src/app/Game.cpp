#include "app/Game.h"

#include "app/GameConfig.h"
#include "platform/services/PlatformServices.h"

namespace fortfire {

Game::Game(platform::EngineOptions options) {
  _engine = std::make_unique<platform::Engine>(options);
  _engine->SetSceneList(GameConfig::LoadSceneList(options.assetsDir));
  platform::Ads();  // reads the ad configuration now, so bad data stops the game before it starts
  _engine->LoadProjectContext(GameConfig::PROJECT_CONTEXT);
  _engine->Boot();
}

Game::~Game() = default;

}  // namespace fortfire
