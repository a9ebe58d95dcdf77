/*
 * Judges levels and the lists that order them. Inspect is called with the object tree of each
 * template and only records: a level's type, bonus offer and problems go into _levels, and each
 * LevelsManager's lists go into _lists. Problems then brings the two together, which is why it
 * must wait until the templates have been inspected. It checks the lists, adds the problems of the
 * levels they name, and plays through the level order to find entries that never come up.
 */
#include "app/DataValidatorLevels.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "ballistics/TrajectoryCalculator.h"
#include "bosses/Boss.h"
#include "fortress/Fortress.h"
#include "fortress/UnitData.h"
#include "fortress/UnitPlace.h"
#include "game/Level.h"
#include "game/LevelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/data/TemplateLibrary.h"

namespace fortfire {

namespace {

using Json = nlohmann::json;

// Problems compares these texts with literals such as "BonusBossFight", so a change here must be
// made there as well.
const char* TypeName(LevelType type) {
  switch (type) {
    case LevelType::Default: return "Default";
    case LevelType::BossFight: return "BossFight";
    case LevelType::BonusBossFight: return "BonusBossFight";
  }
  return "?";
}

// The JSON path of the first component of `type` in an object tree written out in the file
// (instances of other templates are not looked into), or empty.
std::string ComponentPath(const Json& node, const std::string& type, const std::string& at = "") {
  if (!node.is_object()) return "";
  // A node's own components are looked at before its children, and children in order, depth first.
  // A component on the root gives "/components/0"; the first one on the root's second child gives
  // "/children/1/components/0".
  if (auto it = node.find("components"); it != node.end() && it->is_array())
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].is_object() && (*it)[i].value("type", "") == type) return at + "/components/" + std::to_string(i);
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (size_t i = 0; i < it->size(); ++i)
      if (auto found = ComponentPath((*it)[i], type, at + "/children/" + std::to_string(i)); !found.empty())
        return found;
  return "";
}

// The path of the root's child of that name in the file, else the children as a whole.
std::string ChildPath(const Json& doc, const std::string& name) {
  if (auto it = doc.find("children"); it != doc.end() && it->is_array())
    for (size_t i = 0; i < it->size(); ++i)
      if ((*it)[i].is_object() && (*it)[i].value("name", "") == name) return "/children/" + std::to_string(i);
  return "/children";
}

// Looks for the exact type name on the root of the kind's template. A missing kind or template
// counts as no helicopter.
bool IsHelicopterKind(platform::TemplateLibrary& templates, const UnitData* data) {
  if (!data || !data->Template()) return false;
  const auto types = templates.RootComponentTypes(data->Template());
  return std::find(types.begin(), types.end(), "HelicopterUnit") != types.end();
}

// Whether some shot of the fortress's aiming range comes down on the point: an elevation in
// its angle interval whose launch speed (the game's own solution) lies in its power interval.
// The player aims along the fortress's forward axis, so the point counts by its distance
// along that axis and its height.
bool CanReach(const Fortress& fortress, const platform::Vector3& point) {
  const platform::Vector3 p = fortress.transform().position();
  platform::Vector3 f = fortress.transform().forward();
  // Flattened, because distances are measured along the ground. A fortress facing straight up or
  // down has no such direction left, and nothing is in its reach.
  f.y = 0.0f;
  if (glm::length(f) < 1e-6f) return false;
  f = glm::normalize(f);
  // The aiming range is given as distances, but shots are compared by launch speed. Each end is
  // converted into the speed of a 45-degree shot over level ground to that distance.
  const Range& reach = fortress.AttackDistanceInterval();
  const float slowest = TrajectoryCalculator::GetShootPowerToPoint(p, p + f * reach.MinValue(), 45.0f);
  const float fastest = TrajectoryCalculator::GetShootPowerToPoint(p, p + f * reach.MaxValue(), 45.0f);
  const platform::Vector3 source = fortress.TrajectorySourcePoint();
  // Only the part along the forward axis counts, and the sideways offset is dropped. With the
  // source at (0, 2, 0), forward +z and the point at (3, 5, 10), `along` is 10 and the target
  // becomes (0, 5, 10). Points beside or behind the fortress are out of reach.
  const float along = glm::dot(point - source, f);
  if (!(along > 0.0f)) return false;
  const platform::Vector3 target = source + f * along + platform::Vector3(0.0f, point.y - source.y, 0.0f);
  const Range& angles = fortress.AttackAngleInterval();
  constexpr float STEP = 0.25f, SLACK = 1e-3f;
  // Tries elevations in quarter-degree steps. Clamping makes the last try the upper end itself:
  // from 10 to 10.6 it tries 10, 10.25, 10.5 and 10.6. The loop has no condition of its own
  // because the break below ends it after that try.
  for (float a = angles.MinValue();; a = std::min(a + STEP, angles.MaxValue())) {
    // Below the launch line no speed at this elevation gets there.
    if (along * std::tan(a * 3.14159265f / 180.0f) > target.y - source.y) {
      const float speed = TrajectoryCalculator::GetShootPowerToPoint(source, target, a);
      // The slack of a thousandth at both ends keeps a target exactly on the edge of the range
      // from being lost to rounding.
      if (speed > 0.0f && speed >= slowest * (1 - SLACK) && speed <= fastest * (1 + SLACK)) return true;
    }
    if (a >= angles.MaxValue()) break;
  }
  return false;
}

}  // namespace

void LevelRules::Inspect(const std::string& path, platform::GameObject& root) {
  // A template is a level only if its root carries the Level component, whereas a LevelsManager is
  // looked for in the whole tree.
  if (root.GetComponent<Level>()) InspectLevel(path, root);
  for (auto* manager : root.GetComponentsInChildren<LevelsManager>(true)) {
    LevelList list;
    list.file = _templates.FileOf(path);
    // Searches only the tree written out in this file, so the path is empty when the manager comes
    // from an instance of another template.
    list.path = ComponentPath(*_templates.Load(path).document(), "LevelsManager");
    // An unset entry is kept as an empty path, so that the indexes still match those in the JSON
    // list.
    for (const auto& level : manager->Levels()) list.levels.push_back(level ? level.path() : "");
    for (const auto& level : manager->BonusLevels()) list.bonusLevels.push_back(level ? level.path() : "");
    _lists.push_back(std::move(list));
  }
}

// Needs a Level on the root, which Inspect has made sure of. Problems found here are stored with
// the level's facts and come out later through Problems().
void LevelRules::InspectLevel(const std::string& path, platform::GameObject& root) {
  const Level& level = *root.GetComponent<Level>();
  const Json& doc = *_templates.Load(path).document();
  const std::string file = _templates.FileOf(path);
  const std::string levelPath = ComponentPath(doc, "Level");
  LevelFacts facts;
  facts.type = TypeName(level.Type());
  facts.hasBonusLevel = level.HasBonusLevel();
  auto problem = [&](const std::string& at, const std::string& what) { facts.problems.emplace_back(file, at, what); };

  std::vector<Fortress*> players, enemies, allies;
  for (auto* fortress : root.GetComponentsInChildren<Fortress>(true)) {
    if (fortress->Fraction() == FractionSide::PlayerFortress) players.push_back(fortress);
    if (fortress->Fraction() == FractionSide::EnemyFortress) enemies.push_back(fortress);
    if (fortress->Fraction() == FractionSide::PlayerHelperFortress) allies.push_back(fortress);
  }
  const auto bosses = root.GetComponentsInChildren<Boss>(true);
  if (players.size() != 1)
    problem("/children", "a level needs one fortress of the player's side, found " + std::to_string(players.size()));
  if (level.Type() == LevelType::Default && enemies.size() != 1)
    problem("/children", "an ordinary level needs one enemy fortress, found " + std::to_string(enemies.size()) +
                             (enemies.empty() ? ": the battle would never end" : ""));
  if (level.Type() != LevelType::Default && bosses.empty())
    problem(levelPath + "/_type", std::string("a level of type ") + facts.type + " needs a boss among its objects");
  if (level.Type() == LevelType::BonusBossFight && allies.empty())
    problem("/children", "a bonus level needs allied fortresses (of the side PlayerHelperFortress) that bombard "
                         "the boss");

  const auto& extra = level.AdditionalEnemyHelicoptersPlaces();
  if (!extra.empty() && level.Type() != LevelType::Default)
    problem(levelPath + "/_additionalEnemyHelicoptersPlaces",
            "only ordinary levels bring in helicopters; on this level they would never come");
  // Places already covered by the helicopter rule, which the reach test further down leaves out.
  std::set<const platform::GameObject*> extraPlaces;
  for (size_t i = 0; i < extra.size(); ++i) {
    const std::string at = levelPath + "/_additionalEnemyHelicoptersPlaces/" + std::to_string(i);
    const platform::GameObject* object = extra[i].Get();
    const UnitPlace* place = object ? object->GetComponent<UnitPlace>() : nullptr;
    if (!place)
      problem(at, "not a unit place");
    else if (!IsHelicopterKind(_templates, place->UnitData()))
      problem(at, "the place \"" + object->Path() + "\" must hold a helicopter, found " +
                      (place->UnitData() ? "\"" + place->UnitData()->Name() + "\"" : std::string("no unit")));
    // Inserted even after a problem, so that a wrongly filled place isn't reported a second time
    // for being out of reach.
    extraPlaces.insert(object);
  }

  // The player's shots must reach every enemy unit (a unit no shot reaches dies only by chance).
  if (players.size() == 1) {
    // The reach test needs one definite shooter. With no player fortress or several, the count
    // problem above has to be solved first.
    const Fortress& player = *players.front();
    for (const Fortress* enemy : enemies)
      for (auto* place : enemy->GetComponentsInChildren<UnitPlace>(true)) {
        if (!place->UnitData() || extraPlaces.count(&place->gameObject())) continue;
        // Aims one unit above the place's origin, not at the origin itself; the boss below is
        // treated the same way.
        if (!CanReach(player, place->transform().position() + platform::Vector3(0, 1, 0)))
          problem(ChildPath(doc, enemy->gameObject().name()),
                  "no shot in the player's aiming range reaches the " + place->UnitData()->Name() + " on \"" +
                      place->gameObject().Path() + "\"");
      }
    // Bonus boss fights are left out of the reach test; on those levels the allied fortresses
    // bombard the boss.
    if (level.Type() == LevelType::BossFight)
      for (const Boss* boss : bosses)
        if (!CanReach(player, boss->transform().position() + platform::Vector3(0, 1, 0)))
          problem(ChildPath(doc, boss->gameObject().name()), "no shot in the player's aiming range reaches the boss");
  }
  _levels[path] = std::move(facts);
}

std::vector<platform::DataError> LevelRules::Problems() const {
  std::vector<platform::DataError> out;
  std::set<std::string> reported;
  // Adds a level's problems the first time its path comes up, so a level named twice or in several
  // lists is reported once. Paths that belong to no inspected level are ignored.
  auto levelProblems = [&](const std::string& path) {
    auto it = _levels.find(path);
    if (it == _levels.end() || !reported.insert(path).second) return;
    out.insert(out.end(), it->second.problems.begin(), it->second.problems.end());
  };
  for (const LevelList& list : _lists) {
    auto problem = [&](const std::string& at, const std::string& what) { out.emplace_back(list.file, at, what); };
    const auto typeOf = [&](const std::string& path) -> std::string {
      auto it = _levels.find(path);
      return it == _levels.end() ? "" : it->second.type;
    };
    if (list.levels.size() < 2)
      problem(list.path + "/_levels", "the list of levels must hold at least two levels (after the last one the game "
                                      "goes back to the one before it), found " + std::to_string(list.levels.size()));
    bool offersBonus = false;
    for (size_t i = 0; i < list.levels.size(); ++i) {
      const std::string type = typeOf(list.levels[i]);
      if (type == "BonusBossFight")
        problem(list.path + "/_levels/" + std::to_string(i),
                "\"" + list.levels[i] + "\" is a bonus level; it belongs in _bonusLevels");
      auto it = _levels.find(list.levels[i]);
      if (it != _levels.end() && it->second.hasBonusLevel) offersBonus = true;
      levelProblems(list.levels[i]);
    }
    if (offersBonus && list.bonusLevels.empty())
      problem(list.path + "/_bonusLevels", "a level offers a bonus level, but the list of bonus levels is empty");
    for (size_t i = 0; i < list.bonusLevels.size(); ++i) {
      const std::string type = typeOf(list.bonusLevels[i]);
      const std::string at = list.path + "/_bonusLevels/" + std::to_string(i);
      // An empty type means that no level was inspected under this path, so there is no type to
      // compare.
      if (!type.empty() && type != "BonusBossFight")
        problem(at, "\"" + list.bonusLevels[i] + "\" is of type " + type + "; bonus levels are of type BonusBossFight");
      levelProblems(list.bonusLevels[i]);
    }

    // Plays a long career by the level order's own rule (win everything, take every bonus offer)
    // and names the listed levels it never reaches.
    const int n = static_cast<int>(list.levels.size()), b = static_cast<int>(list.bonusLevels.size());
    // The step back to n - 1 in the playthrough would give level 0 with a single entry and index
    // before the start of `played`.
    if (n < 2) continue;
    std::vector<bool> played(n, false), bonusPlayed(b, false);
    // Both count from 1, as the loop constants do, so the arrays are indexed with one less.
    int current = 1, bonus = 1;
    bool nextBonus = false;
    // A round is one battle, ordinary or bonus. The number grows with both lists and the loop
    // level: 5 levels and 2 bonus levels give 28 rounds plus twice LOOP_LEVEL.
    for (int round = 0; round < 4 * (n + b) + 2 * LevelsManager::LOOP_LEVEL; ++round) {
      if (nextBonus && b > 0) {
        // Happens only when BONUS_LOOP_LEVEL lies beyond the list. With a single bonus level this
        // gives 0, which the next line must not use as an index; that round marks nothing and the
        // following bonus round plays level 1 again.
        if (bonus > b) bonus = b - 1;
        if (bonus >= 1) bonusPlayed[bonus - 1] = true;
        bonus = bonus < b ? bonus + 1 : LevelsManager::BONUS_LOOP_LEVEL;
        nextBonus = false;
        // A bonus round leaves `current` alone, so the ordinary order resumes where it stopped.
        continue;
      }
      nextBonus = false;
      // The same fallback for ordinary levels. With 3 levels and a LOOP_LEVEL above 3, play goes
      // 1, 2, 3 and then alternates between 2 and 3.
      if (current > n) current = n - 1;
      played[current - 1] = true;
      auto it = _levels.find(list.levels[current - 1]);
      // The offer takes effect in the next round, and only if the list has bonus levels.
      nextBonus = it != _levels.end() && it->second.hasBonusLevel;
      current = current < n ? current + 1 : LevelsManager::LOOP_LEVEL;
    }
    for (int i = 0; i < n; ++i)
      if (!played[i]) problem(list.path + "/_levels/" + std::to_string(i), "the level order never plays this level");
    for (int i = 0; i < b; ++i)
      if (!bonusPlayed[i])
        problem(list.path + "/_bonusLevels/" + std::to_string(i),
                offersBonus ? "the level order never plays this bonus level"
                            : "no level of the list offers a bonus level, so this one is never played");
  }
  // Levels that no list names are checked on their own all the same.
  for (const auto& [path, facts] : _levels) levelProblems(path);
  return out;
}

}  // namespace fortfire
