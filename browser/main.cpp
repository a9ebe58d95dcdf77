// fortfire in the browser: the game on the page's canvas, its data packed beside the page and its
// progress in the browser's IndexedDB.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>

#include "app/Game.h"
#include "platform/data/DataError.h"
#include "platform/di/Container.h"
#include "platform/web/BrowserLoop.h"

namespace {

std::unique_ptr<fortfire::Game> g_game;

}  // namespace

int main() {
  platform::web::Run("/data", []() -> platform::Engine* {
    platform::EngineOptions options;
    options.assetsDir = "/assets";
    options.dataDir = "/data";
    options.headless = false;  // the page draws, plays sound and shows ads like a window
    options.designerTools = EM_ASM_INT({ return new URLSearchParams(location.search).has('cheats') ? 1 : 0; }) != 0;
    try {
      g_game = std::make_unique<fortfire::Game>(options);
      return &g_game->engine();
    } catch (const platform::DataError& e) {
      std::fprintf(stderr, "fortfire: bad game data: %s\n", e.what());
    } catch (const platform::CompositionError& e) {
      std::fprintf(stderr, "fortfire: composition error: %s\n", e.what());
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fortfire: error: %s\n", e.what());
    }
    return nullptr;
  });
  return 0;
}
