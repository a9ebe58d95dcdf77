#pragma once
#include <filesystem>
#include <memory>

namespace platform {

class Engine;

// Saves what the game shows as a PNG. Throws ScriptError when there is nothing drawn to save
// (headless without a window or offscreen context).
class Screenshotter {
 public:
  virtual ~Screenshotter() = default;
  virtual void Save(const std::filesystem::path& file) = 0;
};

// The render module's frame.
std::shared_ptr<Screenshotter> MakeEngineScreenshotter(Engine& engine);

}  // namespace platform
