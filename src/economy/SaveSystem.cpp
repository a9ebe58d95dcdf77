/*
 * Turns storage errors on named save files into warnings, so callers go on with an empty result or
 * the previous file. Writes pass through the settings store, while reads go straight to
 * AtomicFile. A StorageError while reading leads to MoveDamagedAside, which tries to rename the
 * file and so free its name for the next save.
 */
#include "economy/SaveSystem.h"

#include <chrono>
#include <ctime>

#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SettingsStore.h"
#include "platform/storage/StorageError.h"

namespace fortfire {

namespace {

// Local time to the second. Two calls within one second give the same text, which is why
// MoveDamagedAside still looks for a free name.
std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::filesystem::path SaveSystem::GetPath(const std::string& fileName) {
  return platform::PlatformServices::Get().DataFolder() / (fileName + FILES_TYPE);
}

std::string SaveSystem::TryLoadString(const std::string& fileName) { return Read(fileName).value_or(""); }

void SaveSystem::Write(const std::string& fileName, const std::string& text) {
  try {
    // Inside a settings batch the file lands together with the batch's keys.
    platform::Settings().WriteFile(GetPath(fileName), text);
  } catch (const platform::StorageError& e) {
    platform::Log::Warning("[SaveSystem] could not save {0}: {1}; the previous file is kept", fileName, e.what());
  }
}

std::optional<std::string> SaveSystem::Read(const std::string& fileName) {
  try {
    return platform::AtomicFile::Read(GetPath(fileName));
  } catch (const platform::StorageError& e) {
    MoveDamagedAside(fileName, e.what());
    return std::nullopt;
  }
}

void SaveSystem::MoveDamagedAside(const std::string& fileName, const std::string& reason) {
  const std::filesystem::path path = GetPath(fileName);
  const std::string base = path.string() + ".damaged-" + Timestamp();
  std::filesystem::path target = base;
  // If the base name is taken, base-1 is tried, then base-2, so an earlier damaged copy is not
  // overwritten.
  for (int n = 1; std::filesystem::exists(target); ++n) target = base + "-" + std::to_string(n);
  std::error_code error;
  // With an error_code, rename reports a failure instead of throwing; the bad file then stays in
  // place and the next read meets it again.
  std::filesystem::rename(path, target, error);
  if (error) {
    platform::Log::Warning("[SaveSystem] {0} is damaged ({1}) and could not be moved aside ({2}); going on without it",
                           path.string(), reason, error.message());
    return;
  }
  platform::Log::Warning("[SaveSystem] {0} is damaged ({1}); moved it to {2} and went on without it", path.string(),
                         reason, target.string());
}

}  // namespace fortfire
