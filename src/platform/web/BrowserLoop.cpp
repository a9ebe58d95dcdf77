/*
 * Starts the game in the browser and runs its frames. Run mounts the save directory and asks for
 * its contents; when that load ends, its callback enters fortfire_data_ready, which builds the
 * game, opens the window and starts the main loop. The state is global because these steps run in
 * separate browser callbacks.
 */
#include "platform/web/BrowserLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <exception>

#include "platform/app/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/web/PageProbe.h"

namespace platform::web {

namespace {

std::function<Engine*()> g_start;
Engine* g_engine = nullptr;
double g_last = 0;
double g_sinceSync = 0;
long g_frames = 0;

constexpr double SYNC_SECONDS = 2.0;

// One sync runs at a time. A request made meanwhile is dropped, and a later one picks up what it
// missed. The false means from memory to IndexedDB.
void SyncToIndexedDb() {
  EM_ASM({
    if (Module.fortfireSyncing) return;
    Module.fortfireSyncing = true;
    FS.syncfs(false, function(err) {
      Module.fortfireSyncing = false;
      if (err) console.warn('fortfire: saving to IndexedDB failed: ' + err);
    });
  });
}

void Frame() {
  const double now = emscripten_get_now() / 1000.0;
  float dt = static_cast<float>(now - g_last);
  g_last = now;
  // A page that was in the background can come back after a long gap, which must not become one
  // huge step.
  if (dt > Engine::MAX_FRAME) dt = Engine::MAX_FRAME;
  if (dt < 0) dt = 0;
  try {
    g_engine->Frame(dt);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fortfire: the game stopped: %s\n", e.what());
    // Ends the frames after a failure, and with them the timed saving.
    emscripten_cancel_main_loop();
    return;
  }
  if (++g_frames == 1) {
    EM_ASM({
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
  g_sinceSync += dt;
  if (g_sinceSync >= SYNC_SECONDS) {
    g_sinceSync = 0;
    SyncToIndexedDb();
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) SyncToIndexedDb();  // a phone may drop a hidden page without asking
  return EM_FALSE;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fortfire_data_ready() {
  g_engine = g_start();
  if (!g_engine) return;
  auto* render = RenderSystem::Get();
  if (!render || !render->OpenWindow(540, 960, false)) {
    std::fprintf(stderr, "fortfire: no WebGL 2 canvas: %s\n", render ? render->lastError().c_str() : "no renderer");
    return;
  }
  SetProbedEngine(g_engine);
  emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
  // Set after the start-up work, so the first frame's step does not include it.
  g_last = emscripten_get_now() / 1000.0;
  emscripten_set_main_loop(Frame, 0, 0);  // 0: at the browser's animation frames
}

void Run(const std::string& dataDir, std::function<Engine*()> start) {
  g_start = std::move(start);
  EM_ASM(
      {
        var dir = UTF8ToString($0);
        FS.mkdirTree(dir);
        FS.mount(IDBFS, {}, dir);
        FS.syncfs(true, function(err) {
          if (err) console.warn('fortfire: no saved progress from IndexedDB: ' + err);
          Module.ccall('fortfire_data_ready', null, [], []);
        });
      },
      dataDir.c_str());
}

}  // namespace platform::web
