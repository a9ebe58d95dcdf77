/*
 * Helpers shared by the fuzz targets: a silent log, a scratch folder, the names of shipped JSON
 * files, whole-file reads and writes, and the splitting of one input into pieces. Input cuts
 * pieces off the front of its data, so the order of calls decides which bytes each piece gets. The
 * pieces are views, so the bytes behind them must outlive them.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace fuzz {

void QuietLog() {
  platform::Log::SetSink([](platform::LogLevel, const std::string&) {});
  platform::Log::SetEcho(false);
}

std::filesystem::path ScratchFolder(const std::string& tag) {
  const auto path = std::filesystem::temp_directory_path() / ("fortfire-fuzz-" + tag + "-" + std::to_string(::getpid()));
  // Process ids come round again, so a folder left by an earlier run is emptied first.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

std::filesystem::path ShippedAssets() { return std::filesystem::path(FORTFIRE_SOURCE_DIR) / "assets"; }

std::vector<std::string> JsonFiles(const std::filesystem::path& root) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    auto relative = std::filesystem::relative(entry.path(), root);
    // Names lose their extension and use forward slashes on every platform, as in "fx/Shell".
    relative.replace_extension();
    out.push_back(relative.generic_string());
  }
  // Directory iteration has no fixed order; sorting lets an index mean the same file on each run.
  std::sort(out.begin(), out.end());
  return out;
}

std::string_view Input::Take(size_t n) {
  // Asking for more than is left gives what remains, perhaps nothing.
  n = std::min(n, _data.size());
  std::string_view taken = _data.substr(0, n);
  _data.remove_prefix(n);
  return taken;
}

// Splits at zero bytes: "ab", a zero, then "cd" gives "ab" and leaves "cd", the zero being
// dropped. With no zero left, the part is the whole rest.
std::string_view Input::Part() {
  const size_t end = _data.find('\0');
  if (end == std::string_view::npos) return Rest();
  std::string_view part = Take(end);
  Take(1);
  return part;
}

void WriteFile(const std::filesystem::path& path, std::string_view contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace fuzz
