/*
 * Binds the fields of unit kinds and their volleys to data keys, then checks a loaded kind and
 * loads its template. A failed check throws a DataError naming the file, the path of the field and
 * the reason, so the first problem found ends the load. Unit reads its health and volleys from
 * this data.
 */
#include "fortress/UnitData.h"

#include "ballistics/ProjectileData.h"
#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TemplateLibrary.h"

namespace fortfire {

PLATFORM_ASSET(UnitData);

void Volley::Describe(platform::Reflect<Volley>& r) {
  r.Field("_projectile", &Volley::_projectile);
  r.Field("_shootsCount", &Volley::_shootsCount);
  r.Field("_duration", &Volley::_duration);
}

void UnitData::Describe(platform::Reflect<UnitData>& r) {
  r.Field("_level", &UnitData::_level);
  r.Field("_name", &UnitData::_name);
  // The key holds only a path; OnLoaded turns it into the _template prefab.
  r.Field("_template", &UnitData::_templatePath);
  r.Field("_maxHealth", &UnitData::_maxHealth);
  r.Field("_volleys", &UnitData::_volleys);
}

void UnitData::OnLoaded() {
  const std::string file = platform::Engine::Get().Assets().FileOf(assetPath());
  // The path points into the document, as in "/_volleys/2/_shootsCount" for the third volley.
  auto fail = [&](const std::string& path, const std::string& message) {
    throw platform::DataError(file, path, message);
  };
  if (_name.empty()) fail("/_name", "a unit kind needs a name");
  if (_templatePath.empty()) fail("/_template", "a unit kind needs the template of its unit");
  try {
    _template = platform::Engine::Get().Templates().Load(_templatePath);
  } catch (const platform::DataError& e) {
    // Thrown again so that the error names this kind's file and field, with the template's own
    // message kept inside.
    fail("/_template", std::string("the template cannot be loaded (") + e.what() + ")");
  }
  // A template that names its own kind would replace the kind a place asks for, so the wrong
  // kind would be spawned, fought and saved.
  if (const nlohmann::json* doc = _template.document(); doc && doc->contains("components") &&
                                                         (*doc)["components"].is_array()) {
    const auto& components = (*doc)["components"];
    // Unit::Awake applies a _defaultData it finds set, which is how a template could bring in its
    // own kind. The presence of the key is enough to refuse it, whatever its value. Only the
    // top-level components list is searched.
    for (size_t i = 0; i < components.size(); ++i)
      if (components[i].is_object() && components[i].contains("_defaultData"))
        fail("/_template", "the template " + _templatePath + " names a kind of its own at /components/" +
                               std::to_string(i) + "/_defaultData; a kind's template must leave it unset");
  }
  if (_maxHealth <= 0) fail("/_maxHealth", "must be above 0, found " + std::to_string(_maxHealth));
  if (_level < 1 || _level > MAX_LEVEL)
    fail("/_level", "must be from 1 to " + std::to_string(MAX_LEVEL) + ", found " + std::to_string(_level));
  // An empty list passes; Unit then logs a warning for a weapon without a volley and skips it.
  if (_volleys.size() > static_cast<size_t>(MAX_VOLLEYS))
    fail("/_volleys", "at most " + std::to_string(MAX_VOLLEYS) + " volleys, found " + std::to_string(_volleys.size()));
  for (size_t i = 0; i < _volleys.size(); ++i) {
    const std::string at = "/_volleys/" + std::to_string(i);
    const Volley& v = _volleys[i];
    if (!v.Projectile()) fail(at + "/_projectile", "a volley needs a projectile kind");
    if (v.ShootsCount() < 1 || v.ShootsCount() > MAX_SHOOTS_COUNT)
      fail(at + "/_shootsCount", "must be from 1 to " + std::to_string(MAX_SHOOTS_COUNT) + ", found " +
                                     std::to_string(v.ShootsCount()));
    // Written as a negated range so that NaN is refused too: its comparisons are false, while a
    // plain test for below 0 or above 60 would let it through. Both 0 and 60 are accepted.
    if (!(v.Duration() >= 0.0f && v.Duration() <= MAX_VOLLEY_DURATION))
      fail(at + "/_duration", "must be from 0 to " + std::to_string(static_cast<int>(MAX_VOLLEY_DURATION)) +
                                  " seconds, found " + std::to_string(v.Duration()));
  }
}

}  // namespace fortfire
