#pragma once
#include <string>
#include <vector>

#include "economy/UnlockType.h"

namespace fortfire {

class SkinData;

// The catalogue of every skin, from the data folder "Skins" in file-name order. It is loaded
// on first use and kept while the same engine runs; a new engine (a relaunch, the next test)
// loads it again from its own assets.
class SkinsBase {
 public:
  static constexpr const char* SKINS_PATH = "Skins";

  // Throws DataError when a skin file is bad or two skins share an id.
  static const std::vector<SkinData*>& Skins();
  static SkinData* GetSkinByID(const std::string& id);
  static std::vector<SkinData*> GetSkinsByUnlockType(UnlockType type);

 private:
  static inline std::vector<SkinData*> _skins;
  static inline long _loadedForRun = -1;
};

}  // namespace fortfire
