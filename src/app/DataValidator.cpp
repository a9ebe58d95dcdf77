/*
 * Puts the JSON files under the engine's assets folder through the game's own loaders and gathers
 * the problems into one report. A single-use Validation object sorts the files by folder into
 * templates, data assets and configurations and checks each group, then follows the links between
 * files. The later checks work on state the earlier ones leave behind: CheckAsset records the
 * paths of assets without problems, and CheckTemplate collects pool names and feeds the level
 * rules. The order of calls in Validation::Run therefore matters. RunAndPrint wraps this for the
 * command line with a headless engine, printed lines and an exit code.
 */
#include "app/DataValidator.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "app/DataValidatorCycles.h"
#include "app/DataValidatorLevels.h"
#include "app/GameConfig.h"
#include "ballistics/ProjectileData.h"
#include "economy/SkinData.h"
#include "fortress/MergeRecipe.h"
#include "fortress/Unit.h"
#include "fortress/UnitData.h"
#include "fortress/UnitsDataBase.h"
#include "platform/app/Engine.h"
#include "platform/core/Scene.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/pool/ObjectPool.h"
#include "platform/services/AdConfig.h"
#include "ui/StorePage.h"

namespace fortfire {

namespace {

namespace fs = std::filesystem;

// Where the game reads its data from: object templates by folder, data assets by folder and type.
// A file belongs to the deepest folder listed that holds it.
const std::set<std::string>& TemplateFolders() {
  static const std::set<std::string> folders = {"aiming",      "bosses", "effects", "fortresses", "interface", "levels",
                                                "models",      "projectiles", "scenes", "units", "ui/templates"};
  return folders;
}
const std::map<std::string, std::string>& AssetFolders() {
  static const std::map<std::string, std::string> folders = {{"BossesData", "UnitData"},
                                                             {"MergeRecipes", "MergeRecipe"},
                                                             {"Projectiles", "ProjectileData"},
                                                             {"Skins", "SkinData"},
                                                             {"Sounds", "SoundSO"},
                                                             {"TimesOfDay", "TimeOfDayData"},
                                                             {"UnitsData", "UnitData"},
                                                             {"animators", "AnimatorController"},
                                                             {"audio", "AudioMixer"},
                                                             {"materials", "Material"},
                                                             {"renderTextures", "RenderTexture"},
                                                             {"ui", "Sprite"}};
  return folders;
}
constexpr const char* CONFIG_FOLDER = "config";
const char* const PHYSICS_CONFIG = "config/physics.json";  // read by the engine as it starts

// Gives the longest listed folder that is a parent of the path, or an empty string when none is.
// Run turns that empty result into a problem, and CheckUnitKinds takes it as "not a template".
std::string FolderOf(const std::string& path) {
  std::string best;
  auto consider = [&](const std::string& folder) {
    // The added slash keeps "units" from claiming a path such as "unitsOld/Tank". Length decides
    // between nested folders: "ui/templates/Popup" matches both "ui" and "ui/templates", and the
    // longer one makes it a template and not a Sprite.
    if (path.rfind(folder + "/", 0) == 0 && folder.size() > best.size()) best = folder;
  };
  for (const auto& folder : TemplateFolders()) consider(folder);
  for (const auto& [folder, type] : AssetFolders()) consider(folder);
  consider(CONFIG_FOLDER);
  return best;
}

// Builds the folder list used in messages. Only the template part leaves out the separator before
// its first entry; the asset part always adds one, so it relies on the template folders coming
// first and not being empty.
std::string FolderList() {
  std::string text;
  for (const auto& f : TemplateFolders()) text += (text.empty() ? "" : ", ") + f + "/";
  for (const auto& [f, type] : AssetFolders()) text += ", " + f + "/";
  return text + ", " + CONFIG_FOLDER + "/ and " + GameConfig::PROJECT_CONTEXT;
}

// Every JSON file under the folder, as paths without extension ("levels/Level01"), sorted.
std::vector<std::string> JsonFiles(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code a missing folder gives an empty list, and a failed step ends the walk with
  // the files found so far.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path relative = fs::relative(it->path(), root, ec);
    relative.replace_extension();
    // The generic form has forward slashes on each platform, which the prefix test in FolderOf
    // depends on.
    out.push_back(relative.generic_string());
  }
  // Directory order is unspecified. Sorting keeps the report stable and also decides which of two
  // clashing files counts as the first in the recipe, name and id checks.
  std::sort(out.begin(), out.end());
  return out;
}

// Holds the state of one validation run. Run moves the report out at its end, so an object serves
// for a single call.
class Validation {
 public:
  explicit Validation(platform::Engine& engine)
      : _engine(engine), _scratch("Validation", -1), _levelRules(engine.Templates()) {}

  DataValidator::Report Run() {
    std::vector<std::string> templates;
    std::vector<std::pair<std::string, std::string>> assets;  // path, type name
    std::vector<std::string> configs;
    for (const std::string& path : JsonFiles(_engine.Assets().root())) {
      const std::string folder = FolderOf(path);
      // The project context is matched by its whole path, so it counts as a template whatever
      // folder it lies in.
      if (path == GameConfig::PROJECT_CONTEXT || TemplateFolders().count(folder))
        templates.push_back(path);
      else if (auto it = AssetFolders().find(folder); it != AssetFolders().end())
        assets.emplace_back(path, it->second);
      else if (folder == CONFIG_FOLDER)
        configs.push_back(path);
      else
        Problem(_engine.Assets().FileOf(path), "",
                "the game reads no data from here; its data lives in " + FolderList());
    }
    // Assets first: a broken one then gives all its problems in its own file, before the
    // templates that name it say they cannot use it.
    for (const auto& [path, type] : assets) CheckAsset(path, type);
    // From here on the order follows the data: the recipe, unit kind and skin checks need the
    // lists filled by CheckAsset, and the pool check needs the names gathered by CheckTemplate.
    CheckConfigs(configs);
    for (const std::string& path : templates) CheckTemplate(path);
    CheckRecipes();
    CheckProjectilePools();
    CheckUnitKinds();
    CheckSkins();
    // Asked for only after the last template, because a list of levels can be judged only once the
    // levels it names have been inspected.
    Add(_levelRules.Problems());
    // Configurations stay out of the cycle search; only templates and data assets can be nodes in
    // it.
    std::vector<std::string> files = templates;
    for (const auto& [path, type] : assets) files.push_back(path);
    Add(FindReferenceCycles(_engine.Assets().root(), files));
    // A template's check runs again in every template that holds an instance of it: say it once.
    std::set<std::string> said;
    std::erase_if(_report.problems, [&](const platform::DataError& e) { return !said.insert(e.what()).second; });
    _report.templates = templates.size();
    _report.assets = assets.size() + configs.size();
    return std::move(_report);
  }

 private:
  void Problem(const std::string& file, const std::string& path, const std::string& what) {
    _report.problems.emplace_back(file, path, what);
  }
  void Add(const std::vector<platform::DataError>& problems) {
    _report.problems.insert(_report.problems.end(), problems.begin(), problems.end());
  }

  // Checks one asset on its own and, if it has no problems, queues it for the checks between
  // files. Those load the queued paths and use the results without a null test, so a broken asset
  // must not get into the lists.
  void CheckAsset(const std::string& path, const std::string& typeName) {
    const platform::AssetTypeInfo* info = platform::AssetRegistry::Find(typeName);
    if (!info) {
      Problem(_engine.Assets().FileOf(path), "", "no data asset type \"" + typeName + "\" is known to the game");
      return;
    }
    auto problems = _engine.Assets().Validate(info->type, path);
    if (problems.empty()) {
      if (typeName == "MergeRecipe") _recipes.push_back(path);
      if (typeName == "ProjectileData") _projectiles.push_back(path);
      if (typeName == "SkinData") _skins.push_back(path);
      // Boss data has the type UnitData too, so the folder decides. Only kinds from the catalogue
      // folder go on to the name and template checks.
      if (typeName == "UnitData" && FolderOf(path) == UnitsDataBase::DATA_PATH) _unitKinds.push_back(path);
    }
    Add(problems);
  }

  // Picks the loader by file name. The paths carry no extension while the constants do, hence the
  // ".json" added before comparing. The physics file passes without a check here because the
  // engine has already read it.
  void CheckConfigs(const std::vector<std::string>& configs) {
    const std::string root = _engine.Assets().root();
    for (const std::string& path : configs) {
      const std::string file = _engine.Assets().FileOf(path);
      try {
        if (path + ".json" == GameConfig::SCENES_FILE) {
          const auto scenes = GameConfig::LoadSceneList(root);
          for (size_t i = 0; i < scenes.size(); ++i) {
            // Caught per scene, so one that fails doesn't hide the ones after it. The index
            // becomes the JSON path: the third scene is reported at "/scenes/2".
            try {
              _engine.Templates().Load(scenes[i]);
            } catch (const platform::DataError& e) {
              Problem(file, "/scenes/" + std::to_string(i),
                      "scene \"" + scenes[i] + "\" cannot be loaded (" + e.what() + ")");
            }
          }
        } else if (path + ".json" == StorePage::CONFIG_FILE) {
          StorePage::Load(root);
        } else if (path == "config/ads") {
          platform::AdConfig::Load(file);
        } else if (path + ".json" != PHYSICS_CONFIG) {
          Problem(file, "", "no configuration of this name is read by the game");
        }
      } catch (const platform::DataError& e) {
        // A DataError already carries its own file and JSON path, so it is kept as it is; other
        // exceptions get this configuration's file name below.
        _report.problems.push_back(e);
      } catch (const std::exception& e) {
        Problem(file, "", std::string("cannot be read: ") + e.what());
      }
    }
    // The loop above meets only files that exist, so a missing scene list needs a test of its own.
    if (std::find(configs.begin(), configs.end(), "config/scenes") == configs.end())
      Problem(root + "/" + GameConfig::SCENES_FILE, "", "the scene list does not exist");
  }

  // Loads the template and, if that works, validates it in the scratch scene. The callback reads
  // pools and level facts from the object tree it is handed, not from the JSON text. A template
  // that fails to load adds nothing to either.
  void CheckTemplate(const std::string& path) {
    platform::Prefab prefab;
    try {
      prefab = _engine.Templates().Load(path);
    } catch (const platform::DataError& e) {
      _report.problems.push_back(e);
      return;
    }
    Add(_engine.Templates().Validate(prefab, _scratch, [this, &path](platform::GameObject& root) {
      for (auto* pool : root.GetComponentsInChildren<platform::ObjectPool>(true))
        for (const auto& definition : pool->Definitions()) _pools.insert(definition.name);
      _levelRules.Inspect(path, root);
    }));
  }

  // The unit catalogue and the merges know only the kinds in UnitsData/, and a kind merges by
  // its first recipe alone.
  void CheckRecipes() {
    // Keyed by address: two recipes concern the same kind when their MergetUnit pointers are
    // equal.
    std::map<const UnitData*, std::string> firstRecipeOf;
    for (const std::string& path : _recipes) {
      auto* recipe = _engine.Assets().Load<MergeRecipe>(path);
      const std::string file = _engine.Assets().FileOf(path);
      const std::string catalogue = std::string(UnitsDataBase::DATA_PATH) + "/";
      // Each unit is paired with the JSON field it came from, so one loop body can report either
      // at the right place.
      for (auto [field, unit] :
           {std::pair{"/_mergeUnit", recipe->MergetUnit()}, std::pair{"/_resultUnit", recipe->ResultUnit()}})
        if (unit->assetPath().rfind(catalogue, 0) != 0)
          Problem(
              file, field,
              "the unit kind \"" + unit->assetPath() + "\" is not in " + catalogue + ", so the game never offers it");
      // emplace leaves an existing entry alone. The recipes come in path order, so of
      // "MergeRecipes/A" and "MergeRecipes/B" for one kind, B is reported and A stays in the map
      // for the loop search below.
      auto [it, first] = firstRecipeOf.emplace(recipe->MergetUnit(), path);
      if (!first)
        Problem(file, "/_mergeUnit", "\"" + it->second + "\" already merges \"" + recipe->MergetUnit()->assetPath() +
                                         "\"; this recipe would never be used");
    }
    // Merging climbs a ladder: a kind that merges back into itself, or into a kind below it,
    // would let two units grow for ever. Each loop is named once, at the recipe that closes it.
    std::map<const UnitData*, const MergeRecipe*> next;
    for (const auto& [unit, path] : firstRecipeOf) next[unit] = _engine.Assets().Load<MergeRecipe>(path);
    // Kinds that an earlier walk has passed through. A walk that runs into one of them can find
    // nothing new and stops.
    std::set<const UnitData*> cleared;
    for (const auto& [start, recipe] : next) {
      std::vector<const UnitData*> walk;
      const UnitData* at = start;
      // Each kind has at most one next step, so a walk either ends or comes back to a kind it has
      // passed. With A to B, B to C and C to B, the walk from A is A, B, C and stops with `at` on
      // B.
      while (at && !cleared.count(at) && std::find(walk.begin(), walk.end(), at) == walk.end()) {
        walk.push_back(at);
        auto step = next.find(at);
        at = step == next.end() ? nullptr : step->second->ResultUnit();
      }
      // A null `at` means the ladder ended, and a cleared one means the walk joined an earlier
      // walk. What remains is a new loop. In the example the chain reads "B > C > B", without the
      // lead-in A, and the problem goes to the recipe of C, the last kind walked.
      if (at && !cleared.count(at)) {
        std::string chain;
        for (auto it = std::find(walk.begin(), walk.end(), at); it != walk.end(); ++it)
          chain += (*it)->Name() + " > ";
        Problem(_engine.Assets().FileOf(firstRecipeOf[walk.back()]), "/_resultUnit",
                "merging goes round in a loop (" + chain + at->Name() + ")");
      }
      // Must come after the loop test, which would otherwise find each kind already cleared and
      // report nothing.
      cleared.insert(walk.begin(), walk.end());
    }
  }

  // Places save units by their kind's name, so two kinds of one name would load as one; and a
  // kind's template must be a unit, or every place refuses it.
  void CheckUnitKinds() {
    std::map<std::string, std::string> byName;
    for (const std::string& path : _unitKinds) {
      auto* kind = _engine.Assets().Load<UnitData>(path);
      const std::string file = _engine.Assets().FileOf(path);
      auto [it, fresh] = byName.emplace(kind->Name(), path);
      if (!fresh)
        Problem(file, "/_name", "\"" + it->second + "\" already has the name \"" + kind->Name() + "\"");
      const std::string templatePath = kind->TemplatePath();
      if (!TemplateFolders().count(FolderOf(templatePath))) {
        Problem(file, "/_template",
                "\"" + templatePath + "\" is not an object template (templates live in " + FolderList() + ")");
        // The component test below needs an object template, so a kind that names something else
        // stops here.
        continue;
      }
      // The two halves are tested differently. FortressableUnit must appear by that exact name,
      // while the unit behaviour is found by creating a throwaway component and casting it, so a
      // class derived from Unit counts without being listed here. Types that aren't registered or
      // can't be created are passed over.
      bool unit = false, fortressable = false;
      for (const std::string& type : _engine.Templates().RootComponentTypes(kind->Template())) {
        fortressable |= type == "FortressableUnit";
        if (const platform::TypeInfo* info = platform::ComponentRegistry::Find(type); info && info->create)
          unit |= dynamic_cast<Unit*>(info->create().get()) != nullptr;
      }
      if (!unit || !fortressable)
        Problem(file, "/_template",
                "\"" + templatePath + "\" is not a unit: its root object needs a unit behaviour and FortressableUnit");
    }
  }

  // The profile keeps owned skins by id.
  void CheckSkins() {
    std::map<std::string, std::string> byId;
    for (const std::string& path : _skins) {
      auto* skin = _engine.Assets().Load<SkinData>(path);
      auto [it, fresh] = byId.emplace(skin->ID(), path);
      if (!fresh)
        Problem(_engine.Assets().FileOf(path), "/_id", "\"" + it->second + "\" already has the id \"" + skin->ID() + "\"");
    }
  }

  // Compares each projectile's pool name with the pools defined in the checked templates. It has
  // to run after them, or the set would be empty and each projectile would be reported.
  void CheckProjectilePools() {
    for (const std::string& path : _projectiles) {
      auto* projectile = _engine.Assets().Load<ProjectileData>(path);
      if (_pools.count(projectile->PoolName())) continue;
      std::string known;
      for (const auto& name : _pools) known += (known.empty() ? "" : ", ") + name;
      Problem(_engine.Assets().FileOf(path), "/_pool",
              "no object pool defines \"" + projectile->PoolName() + "\" (pools: " + (known.empty() ? "none" : known) +
                  ")");
    }
  }

  platform::Engine& _engine;
  // Handed to the template library for validation, so that the engine's own scenes are not used
  // for it.
  platform::Scene _scratch;
  DataValidator::Report _report;
  // This list and the next three hold paths of assets that passed CheckAsset without a problem, in
  // sorted order.
  std::vector<std::string> _recipes;
  std::vector<std::string> _projectiles;
  std::vector<std::string> _skins;
  std::vector<std::string> _unitKinds;
  // Pool names from the checked templates; a name defined in several of them counts once.
  std::set<std::string> _pools;
  LevelRules _levelRules;
};

}  // namespace

DataValidator::Report DataValidator::Run(platform::Engine& engine) { return Validation(engine).Run(); }

int DataValidator::RunAndPrint(const std::string& assetsDir, std::ostream& out) {
  // Declared outside the try block because the engine is destroyed at its end, while the report is
  // still to be printed.
  Report report;
  try {
    platform::EngineOptions options;
    options.headless = true;
    options.assetsDir = assetsDir;
    platform::Engine engine(options);
    // Reached only if the engine starts. If its start throws a DataError, the report holds that
    // one problem; exceptions of other kinds pass on to the caller.
    report = Run(engine);
  } catch (const platform::DataError& e) {
    // The engine reads its own configuration as it starts.
    report.problems.push_back(e);
  }
  for (const auto& problem : report.problems) out << problem.what() << "\n";
  if (!report.problems.empty()) {
    out << report.problems.size() << (report.problems.size() == 1 ? " problem" : " problems") << " in " << assetsDir
        << "\n";
    return 1;
  }
  out << "checked " << report.templates << " templates and " << report.assets << " assets: no problems\n";
  return 0;
}

}  // namespace fortfire
