#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz programs share: a quiet log, scratch folders, and the input cut into parts.
namespace fuzz {

// Mutes the game's log (a fuzzer prints its own progress) and standard error's echo of it.
void QuietLog();

// A fresh folder under the system's temporary folder, named for the program and its process.
std::filesystem::path ScratchFolder(const std::string& tag);

// The project's shipped designer data.
std::filesystem::path ShippedAssets();

// Every "*.json" under `root`, as paths without extension ("levels/Level01"), sorted.
std::vector<std::string> JsonFiles(const std::filesystem::path& root);

// Reads the input front to back: small numbers that choose a case, then text.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : _data(reinterpret_cast<const char*>(data), size) {}
  uint8_t Byte() { return _data.empty() ? 0 : static_cast<uint8_t>(Take(1)[0]); }
  // Up to the next NUL (taken and dropped), or all that is left.
  std::string_view Part();
  std::string_view Rest() { return Take(_data.size()); }
  bool Empty() const { return _data.empty(); }

 private:
  std::string_view Take(size_t n);
  std::string_view _data;
};

void WriteFile(const std::filesystem::path& path, std::string_view contents);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace fuzz
