// Templates and data assets: the first byte picks one of the shipped JSON files, the rest of
// the input takes its place in a copy of the shipped data, and that file is loaded and checked
// the way start-up and --validate load it. Any problem must come back as a DataError naming
// the file; nothing may crash, hang or throw anything else.
#include <map>

#include "FuzzSupport.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/DataError.h"
#include "platform/data/TemplateLibrary.h"

namespace {

// Data asset folders and the type each holds, as the game reads them.
const std::map<std::string, std::string> kAssetFolders = {
    {"BossesData", "UnitData"},   {"MergeRecipes", "MergeRecipe"},      {"Projectiles", "ProjectileData"},
    {"Skins", "SkinData"},        {"Sounds", "SoundSO"},                {"TimesOfDay", "TimeOfDayData"},
    {"UnitsData", "UnitData"},    {"animators", "AnimatorController"}, {"audio", "AudioMixer"},
    {"materials", "Material"},    {"renderTextures", "RenderTexture"}, {"ui", "Sprite"}};

struct Data {
  std::filesystem::path root;
  std::vector<std::string> files;
  std::map<std::string, std::string> original;  // path -> shipped text
};

const Data& TheData() {
  static const Data data = [] {
    fuzz::QuietLog();
    Data d;
    d.root = fuzz::ScratchFolder("data") / "assets";
    std::filesystem::copy(fuzz::ShippedAssets(), d.root, std::filesystem::copy_options::recursive);
    for (const std::string& path : fuzz::JsonFiles(d.root)) {
      if (path.rfind("config/", 0) == 0) continue;  // the engine's own start-up reads these
      d.files.push_back(path);
      d.original[path] = fuzz::ReadFile(d.root / (path + ".json"));
    }
    return d;
  }();
  return data;
}

std::string AssetTypeOf(const std::string& path) {
  std::string best, type;
  for (const auto& [folder, name] : kAssetFolders)
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder, type = name;
  // "ui/templates" holds object templates, not sprites.
  if (path.rfind("ui/templates/", 0) == 0) return "";
  return type;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return -1;
  const Data& shipped = TheData();
  fuzz::Input input(data, size);
  const std::string& path = shipped.files[input.Byte() % shipped.files.size()];
  const std::filesystem::path file = shipped.root / (path + ".json");
  fuzz::WriteFile(file, input.Rest());
  {
    platform::EngineOptions options;
    options.headless = true;
    options.assetsDir = shipped.root.string();
    options.dataDir = (shipped.root.parent_path() / "saves").string();
    platform::Engine engine(options);
    try {
      const std::string type = AssetTypeOf(path);
      if (!type.empty()) {
        const platform::AssetTypeInfo* info = platform::AssetRegistry::Find(type);
        if (info) static_cast<void>(engine.Assets().Validate(info->type, path));
      } else {
        platform::Scene scratch("Fuzz", -1);
        const platform::Prefab prefab = engine.Templates().Load(path);
        static_cast<void>(engine.Templates().Validate(prefab, scratch));
      }
    } catch (const platform::DataError&) {
    }
  }
  fuzz::WriteFile(file, shipped.original.at(path));
  return 0;
}
