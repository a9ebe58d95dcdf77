#include "platform/automation/Screenshotter.h"

#include "platform/app/Engine.h"
#include "platform/automation/ScriptError.h"
#include "platform/render/RenderSystem.h"

namespace platform {

namespace {

// The render module draws the current state again and writes it; it needs a GL context.
class EngineScreenshotter final : public Screenshotter {
 public:
  explicit EngineScreenshotter(Engine& engine) : _engine(engine) {}

  void Save(const std::filesystem::path& file) override {
    auto* render = _engine.GetModule<RenderSystem>();
    if (!render || !render->HasContext())
      throw ScriptError("cannot save " + file.string() +
                        ": nothing is drawn in this run (no window or offscreen context)");
    if (!render->SaveScreenshot(file.string()))
      throw ScriptError("cannot save " + file.string() + ": " + render->lastError());
  }

 private:
  Engine& _engine;
};

}  // namespace

std::shared_ptr<Screenshotter> MakeEngineScreenshotter(Engine& engine) {
  return std::make_shared<EngineScreenshotter>(engine);
}

}  // namespace platform
