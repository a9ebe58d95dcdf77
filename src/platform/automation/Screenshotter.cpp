#include "platform/automation/Screenshotter.h"

#include "platform/automation/ScriptError.h"

namespace platform {

namespace {

class MissingScreenshotter final : public Screenshotter {
 public:
  void Save(const std::filesystem::path& file) override {
    throw ScriptError("cannot save " + file.string() + ": nothing is drawn in this run (no window or offscreen context)");
  }
};

}  // namespace

std::shared_ptr<Screenshotter> MakeEngineScreenshotter(Engine&) { return std::make_shared<MissingScreenshotter>(); }

}  // namespace platform
