/*
 * Loads the skin catalogue on demand and answers lookups from one cached list. The cache is tied
 * to the engine's run id, so the first call in a new run replaces pointers that came from the
 * former engine's assets. A missing folder gives an empty list that is cached too, so its warning
 * is not repeated on each lookup.
 */
#include "economy/SkinsBase.h"

#include <filesystem>
#include <map>

#include "economy/SkinData.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/log/Log.h"

namespace fortfire {

const std::vector<SkinData*>& SkinsBase::Skins() {
  auto& engine = platform::Engine::Get();
  if (_loadedForRun != engine.RunId()) {
    std::vector<SkinData*> skins;
    std::error_code error;
    if (std::filesystem::is_directory(std::filesystem::path(engine.Assets().root()) / SKINS_PATH, error)) {
      skins = engine.Assets().LoadAll<SkinData>(SKINS_PATH);
    } else {
      platform::Log::Warning("[Skins] there is no folder \"{0}\" in the designer data: no skins", SKINS_PATH);
    }
    std::map<std::string, const SkinData*> byId;
    for (const SkinData* skin : skins) {
      // emplace keeps the first skin under an id, so the error can name both files.
      auto [it, added] = byId.emplace(skin->ID(), skin);
      if (!added)
        throw platform::DataError(engine.Assets().FileOf(skin->assetPath()), "/_id",
                                  "the id \"" + skin->ID() + "\" is already used by " + it->second->assetPath());
    }
    // Stored only after the id check: if that throws, the run id stays old and the next call loads
    // again.
    _skins = std::move(skins);
    _loadedForRun = engine.RunId();
  }
  return _skins;
}

SkinData* SkinsBase::GetSkinByID(const std::string& id) {
  for (SkinData* skin : Skins())
    if (skin->ID() == id) return skin;
  return nullptr;
}

std::vector<SkinData*> SkinsBase::GetSkinsByUnlockType(UnlockType type) {
  std::vector<SkinData*> out;
  for (SkinData* skin : Skins())
    if (skin->UnlockType() == type) out.push_back(skin);
  return out;
}

}  // namespace fortfire
