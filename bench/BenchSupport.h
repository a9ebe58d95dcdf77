#pragma once
// What the game benchmarks share: a headless engine on the project's data in a fresh folder,
// and a citadel full of units.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/math/Math.h"

namespace fortfire {
class Fortress;
}

namespace fortfire::bench {

// A fresh, empty data folder under the system's temporary folder.
std::filesystem::path FreshDataDir(const std::string& tag);
// The project's designer data.
std::string ProjectAssets();
// A headless engine on the project's data, saving into a fresh folder.
std::unique_ptr<platform::Engine> HeadlessEngine(const std::string& tag, uint64_t seed = 0);
// The last level's citadel at `at`, its first twelve places filled with the kinds named.
Fortress* BuildCitadel(platform::Engine& engine, const platform::Vector3& at, const platform::Quaternion& rotation,
                       const std::array<const char*, 12>& kinds);

}  // namespace fortfire::bench
