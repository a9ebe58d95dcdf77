/*
 * Writes small JSON assets into a temporary world and checks how they become objects, components
 * and data assets, or which error they give. The types in tmpl declare their fields, checks and
 * injected members in Describe, and the JSON names those types and fields. A build goes from a
 * template path through the template library to the active scene's container, which creates the
 * objects, fills and injects the components and wakes them. Most failures are DataErrors naming a
 * file and a JSON path, and a failed build must leave no object in the scene.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Installer.h"
#include "support/World.h"

using namespace platform;

namespace tmpl {

enum class Mood { Calm, Angry };
// The names follow the order of the enumerators, so "Angry" in the data reads as Mood::Angry. They
// are also what the error for an unknown name lists.
PLATFORM_ENUM_NAMES(Mood, "Calm", "Angry")

struct Span {
  float min = 0, max = 0;
  static void Describe(Reflect<Span>& r) {
    r.Field("_min", &Span::min);
    r.Field("_max", &Span::max);
    r.Check([](const Span& s, Checker& c) {
      // Equal ends pass, so the default span of 0 to 0 is valid. The field name given to Fail is
      // added to the path of the span itself, as in /components/0/_span/_max.
      if (s.max < s.min) c.Fail("_max", "must not be below _min");
    });
  }
};

class Kind : public DataAsset {
 public:
  int power = 0;
  // Does not own the asset it points at. Two kinds may point at each other, so following next
  // until null may never end.
  Kind* next = nullptr;
  static void Describe(Reflect<Kind>& r) {
    r.Field("_power", &Kind::power);
    r.Field("_next", &Kind::next);
    r.Check([](const Kind& k, Checker& c) {
      // 100 itself is allowed and 101 is the first value refused; the tests use both.
      if (k.power > 100) c.Fail("_power", "must be at most 100");
    });
  }
};
PLATFORM_ASSET(Kind);

// Has one field of each sort the tests load: a whole number, an enum, a nested struct, a colour, a
// reference, a list of references and a data asset. The data calls it "Gun", without the
// namespace.
class Gun : public Behaviour {
 public:
  int shots = 1;
  Mood mood = Mood::Calm;
  Span span;
  Color tint;
  Ref<Transform> muzzle;
  std::vector<Ref<GameObject>> targets;
  Kind* kind = nullptr;
  static void Describe(Reflect<Gun>& r) {
    r.Field("_shots", &Gun::shots);
    r.Field("_mood", &Gun::mood);
    r.Field("_span", &Gun::span);
    r.Field("_tint", &Gun::tint);
    r.Field("_muzzle", &Gun::muzzle);
    r.Field("_targets", &Gun::targets);
    r.Field("_kind", &Gun::kind);
    r.Check([](const Gun& g, Checker& c) {
      if (g.shots < 0) c.Fail("_shots", "must not be negative");
    });
  }
};
PLATFORM_COMPONENT(Gun);

// Its base's checks apply to it as well.
class Cannon : public Gun {
 public:
  float calibre = 1;
  static void Describe(Reflect<Cannon>& r) {
    // Brings in Gun's fields as well as its checks, so "_shots" can be set on a Cannon and is
    // refused there when negative.
    r.Base<Gun>();
    r.Field("_calibre", &Cannon::calibre);
    r.Check([](const Cannon& g, Checker& c) {
      if (g.calibre <= 0) c.Fail("_calibre", "must be above 0");
    });
  }
};
PLATFORM_COMPONENT(Cannon);

struct Service {
  // Differs from the 0 and -1 that Needy can also report, so a 7 can only have come from an
  // injected Service.
  int id = 7;
};

class Needy : public Behaviour {
 public:
  Service* service = nullptr;
  Ref<Gun> gun;
  // Tells three cases apart: -1 when Awake has not run, 0 when it ran without a service, and
  // otherwise the service's id.
  int seenInAwake = -1;
  void Awake() override { seenInAwake = service ? service->id : 0; }
  static void Describe(Reflect<Needy>& r) {
    // Both members are filled by type from the container, not from the JSON. A type that no
    // installer bound makes the scene load fail.
    r.Inject(&Needy::service);
    r.Inject(&Needy::gun);
  }
};
PLATFORM_COMPONENT(Needy);

class ServiceInstaller : public MonoInstaller {
 public:
  Ref<Gun> gun;
  void InstallBindings(Container& c) override {
    c.BindSingle<Service>();
    // With no gun set, Gun stays unbound without complaint here; the error comes later, when a
    // Needy asks for it.
    if (gun) c.BindInstance<Gun>(gun.Get());
  }
  static void Describe(Reflect<ServiceInstaller>& r) { r.Field("_gun", &ServiceInstaller::gun); }
};
PLATFORM_COMPONENT(ServiceInstaller);

// Builds its template under itself as it wakes, the way unit places and pools build at run time.
class Spawner : public Behaviour {
 public:
  Prefab spawns;
  // Runs in the middle of the build that wakes this component, so one Instantiate is nested in
  // another. Errors of the inner build pass out through Awake to the caller of the outer one.
  void Awake() override { Engine::Get().ActiveScene().container()->Instantiate(spawns, &transform()); }
  static void Describe(Reflect<Spawner>& r) { r.Field("_spawns", &Spawner::spawns); }
};
PLATFORM_COMPONENT(Spawner);

}  // namespace tmpl

namespace {

class TemplatesTest : public ::testing::Test {
 protected:
  fortfire::testing::World world{"temp"};
  // Takes the asset path without ".json" and builds at the top of the active scene. Going through
  // the container is what gives the components their injected members.
  GameObject* Build(const std::string& path) {
    auto& engine = world.engine();
    return engine.ActiveScene().container()->Instantiate(engine.Templates().Load(path), nullptr);
  }
  // Only a DataError becomes text; another exception fails the test. When the build succeeds its
  // objects stay in the scene, where they would also upset a later count of 0.
  std::string ErrorOf(const std::string& path) {
    try {
      Build(path);
    } catch (const DataError& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(TemplatesTest, NestedTemplatesWithOverridesAndReferences) {
  // Heavy and Light name each other as _next, so loading either must cope with a circle. Heavy
  // leaves out "type", which Light gives.
  world.WriteAsset("Kinds/Heavy.json", R"({"_power": 9, "_next": "Kinds/Light"})");
  world.WriteAsset("Kinds/Light.json", R"({"type": "Kind", "_power": 2, "_next": "Kinds/Heavy"})");
  world.WriteAsset("units/Tank.json", R"({
    "name": "Tank", "components": [{"type": "Gun", "_shots": 2, "_muzzle": {"ref": "Turret/Muzzle"},
       "_span": {"_min": 1, "_max": 3}, "_tint": "#ff8000", "_kind": "Kinds/Light"}],
    "children": [{"name": "Turret", "children": [{"name": "Muzzle", "position": [0, 1, 2]}]}]})");
  // Left's override refers to Right, which is listed after it, so references can be settled only
  // once the later objects exist. The paths in the override start from this level, while
  // "Turret/Muzzle" in the tank's own file starts from that tank.
  world.WriteAsset("levels/One.json", R"({
    "name": "One",
    "children": [
      {"template": "units/Tank", "name": "Left", "position": [5, 0, 0],
       "override": {".": {"Gun": {"_mood": "Angry", "_targets": [{"ref": "Right"}, {"ref": "Right/Turret"}]}},
                    "Turret": {"active": false}}},
      {"template": "units/Tank", "name": "Right", "position": [-5, 0, 0]}]})");
  GameObject* root = Build("levels/One");
  auto* left = root->transform().Find("Left");
  ASSERT_NE(left, nullptr);
  auto* gun = left->gameObject().GetComponent<tmpl::Gun>();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->shots, 2);
  EXPECT_EQ(gun->mood, tmpl::Mood::Angry);
  EXPECT_FLOAT_EQ(gun->span.max, 3);
  // The green part of #ff8000 is hex 80, which is 128 of 255.
  EXPECT_FLOAT_EQ(gun->tint.g, 128.0f / 255.0f);
  ASSERT_TRUE(gun->muzzle);
  EXPECT_EQ(gun->muzzle->gameObject().Path(), "One/Left/Turret/Muzzle");  // its own copy's muzzle
  // Left stands at (5, 0, 0) and the muzzle at (0, 1, 2) below a turret without an offset, which
  // adds up to (5, 1, 2).
  EXPECT_EQ(gun->muzzle->position(), Vector3(5, 1, 2));
  ASSERT_EQ(gun->targets.size(), 2u);
  EXPECT_EQ(gun->targets[1]->Path(), "One/Right/Turret");
  EXPECT_FALSE(left->Find("Turret")->gameObject().activeSelf());
  ASSERT_NE(gun->kind, nullptr);
  EXPECT_EQ(gun->kind->power, 2);
  EXPECT_EQ(gun->kind->next->next, gun->kind);  // assets refer to each other by identity
  auto* right = root->transform().Find("Right")->gameObject().GetComponent<tmpl::Gun>();
  // The override belongs to Left alone, so the second instance of the same template keeps the
  // default mood.
  EXPECT_EQ(right->mood, tmpl::Mood::Calm);
  EXPECT_EQ(right->kind, gun->kind);
}

// A template that a field only names (as the list of levels names every level) is checked when
// the field is read but keeps no parsed tree until it is built; it is the same template after.
TEST_F(TemplatesTest, ATemplateOnlyNamedByAFieldIsParsedAgainWhenBuilt) {
  world.WriteAsset("units/Crate.json", R"({"name": "Crate", "children": [{"name": "Lid"}]})");
  world.WriteAsset("levels/Host.json", R"({"name": "Host", "components": [{"type": "Spawner", "_spawns": "units/Crate"}]})");
  auto& templates = world.engine().Templates();
  // Filled by hand so that the field reader can be called without building a component; file
  // stands for the JSON the field would have come from.
  LoadContext ctx;
  ctx.templates = &templates;
  ctx.file = "levels/List.json";
  Prefab named;
  FieldCodec<Prefab>::Read("units/Crate", named, ctx);
  EXPECT_FALSE(named.IsParsed());
  // Prefabs compare equal when they name the same template, whether or not its tree is parsed at
  // that moment.
  EXPECT_EQ(templates.Load("units/Crate"), named);

  // The host's Spawner builds the crate as it wakes, and that is what makes the tree be read
  // again.
  GameObject* host = Build("levels/Host");
  ASSERT_NE(host->transform().Find("Crate/Lid"), nullptr) << "built from the tree read again";
  EXPECT_TRUE(named.IsParsed()) << "copies share the tree";

  // Drops the parsed tree, so document() has to go back to the file, which by then holds a list
  // instead of an object.
  named.Release();
  world.WriteAsset("units/Crate.json", R"([1, 2])");
  try {
    (void)named.document();
    ADD_FAILURE() << "a template that is no longer an object was read";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("units/Crate.json"), std::string::npos) << e.what();
  }
}

TEST_F(TemplatesTest, BadDataNamesTheFileAndThePath) {
  struct Case { const char* text; const char* expected; };
  // 4294967297 is 2^32 + 1 and would read as 1 if cut to 32 bits. 1e308 fits a double but not a
  // float, whose largest value is about 3.4e38, so its error names the field. 1e400 does not even
  // fit a double, so it fails while parsing, before there is a field to name.
  const Case cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "/components/0/type: unknown component \"Nope\""},
      {R"({"components": [{"type": "Gun", "_bullets": 1}]})", "/components/0/_bullets: Gun has no field \"_bullets\""},
      {R"({"components": [{"type": "Gun", "_mood": "Sad"}]})", "/components/0/_mood: expected one of Calm, Angry"},
      {R"({"components": [{"type": "Gun", "_shots": "two"}]})", "/components/0/_shots: expected a whole number"},
      {R"({"components": [{"type": "Gun", "_muzzle": {"ref": "Nowhere"}}]})",
       "no object at reference path \"Nowhere\""},
      {R"({"components": [{"type": "Gun", "_kind": "Kinds/Missing"}]})",
       "/components/0/_kind: data asset \"Kinds/Missing\""},
      {R"({"children": [{"template": "units/Missing"}]})", "/children/0/template: cannot use template"},
      {R"({"children": [{"nmae": "typo"}]})", "/children/0/nmae: unknown key"},
      {R"({"layer": "NoSuchLayer"})", "/layer: unknown layer"},
      {R"({"components": [)", "not valid JSON"},
      // Numbers that do not fit their field are refused, never wrapped or made infinite.
      {R"({"components": [{"type": "Gun", "_shots": 4294967297}]})", "/components/0/_shots: 4294967297 does not fit"},
      {R"({"components": [{"type": "Gun", "_shots": 5e18}]})", "/components/0/_shots: 5e+18 does not fit"},
      {R"({"components": [{"type": "Gun", "_shots": -2147483649}]})", "/components/0/_shots: -2147483649 does not fit"},
      {R"({"components": [{"type": "Gun", "_shots": 2.5}]})", "/components/0/_shots: expected a whole number"},
      {R"({"components": [{"type": "Gun", "_span": {"_max": 1e308}}]})", "/components/0/_span/_max: 1e+308 is beyond"},
      {R"({"components": [{"type": "Gun", "_tint": [1, 1, -1e39]}]})", "/components/0/_tint/2: -1e+39 is beyond"},
      {R"({"position": [0, 1e39, 0]})", "/position/1: 1e+39 is beyond"},
      {R"({"components": [{"type": "Gun", "_span": {"_max": 1e400}}]})", "not valid JSON"},
  };
  int i = 0;
  for (auto& c : cases) {
    // The file number is the position of the case in the table, so the first one is written to
    // bad/Case0.json.
    const std::string path = "bad/Case" + std::to_string(i++);
    world.WriteAsset(path + ".json", c.text);
    const std::string error = ErrorOf(path);
    EXPECT_NE(error.find(path + ".json"), std::string::npos) << c.text << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
  EXPECT_NE(ErrorOf("bad/NotThere").find("does not exist"), std::string::npos);

  // A value nested a hundred thousand deep is refused while parsing, where the nesting starts.
  std::string deep;
  for (int n = 0; n < 100000; ++n) deep += "[";
  // The lists are never closed, so this text is malformed as well. The nesting error is the one
  // expected, because parsing stops at the limit before it meets the missing brackets.
  world.WriteAsset("bad/Deep.json", R"({"components": [{"type": "Gun", "_mood": )" + deep + "}]}");
  const std::string deepError = ErrorOf("bad/Deep");
  EXPECT_NE(deepError.find("bad/Deep.json: /components/0/_mood/0/0/"), std::string::npos) << deepError.substr(0, 300);
  EXPECT_NE(deepError.find("nests deeper than"), std::string::npos) << deepError.substr(0, 300);
  EXPECT_LT(deepError.size(), 400u);

  // A long value in a message is clipped to its type and a few characters.
  std::string longList = "[0";
  for (int n = 1; n < 5000; ++n) longList += ", " + std::to_string(n);
  // This list is closed properly, so it parses and is refused only when _mood is read; the message
  // must then quote just its first elements.
  world.WriteAsset("bad/Long.json", R"({"components": [{"type": "Gun", "_mood": )" + longList + "]}]}");
  const std::string longError = ErrorOf("bad/Long");
  EXPECT_NE(longError.find("/components/0/_mood: expected one of Calm, Angry, found a list [0, 1, 2"),
            std::string::npos)
      << longError.substr(0, 300);
  EXPECT_LT(longError.size(), 300u);
  // A failed build leaves nothing half-made behind in the scene.
  EXPECT_EQ(world.engine().ActiveScene().ObjectCount(), 0u);
}

// Levels of templates, each holding eight instances of the next one.
void WriteMultiplyingTemplates(fortfire::testing::World& world, const std::string& folder, int levels) {
  // Level n names level n + 1 in its eight children, and the last level holds plain leaves, so the
  // chain ends. With four levels L0 stands for 1 + 8 + 64 + 512 + 4096 = 4681 objects, though only
  // four small files are written.
  for (int level = 0; level < levels; ++level) {
    std::string children;
    for (int i = 0; i < 8; ++i) {
      children += i ? ", " : "";
      children += level + 1 < levels ? R"({"template": ")" + folder + "/L" + std::to_string(level + 1) +
                                           R"(", "name": "c)" + std::to_string(i) + "\"}"
                                     : std::string(R"({"name": "leaf"})");
    }
    world.WriteAsset(folder + "/L" + std::to_string(level) + ".json",
                     R"({"name": "n", "children": [)" + children + "]}");
  }
}

TEST_F(TemplatesTest, TemplatesThatMultiplyPastTheObjectBudgetAreRefusedBeforeBuilding) {
  WriteMultiplyingTemplates(world, "some", 4);  // 1 + 8 + 64 + 512 + 4096 objects
  auto& engine = world.engine();
  EXPECT_EQ(engine.Templates().ObjectCount(engine.Templates().Load("some/L0")), 4681u);
  ASSERT_NE(Build("some/L0"), nullptr);
  EXPECT_EQ(engine.ActiveScene().ObjectCount(), 4681u);

  // With seven levels, many/L3 has four levels from itself down, so it expands to 4681 objects and
  // stays under the limit of 20000 that many/L0 breaks.
  WriteMultiplyingTemplates(world, "many", 7);  // eight of eight, seven deep: over two million objects
  try {
    engine.ActiveScene().container()->Instantiate(engine.Templates().Load("many/L0"), nullptr);
    FAIL() << "the template was built";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("many/L0.json: /: template \"many/L0\" expands to more than 20000 objects"),
              std::string::npos)
        << e.what();
  }
  // The count is the same as before the attempt, so the refused template added no object at all.
  EXPECT_EQ(engine.ActiveScene().ObjectCount(), 4681u);
  // A smaller part of the same family still builds.
  EXPECT_NE(engine.ActiveScene().container()->Instantiate(engine.Templates().Load("many/L3"), nullptr), nullptr);
}

TEST_F(TemplatesTest, DeclaredChecksRunOnEveryLoadAndNameWhereTheValueWasSet) {
  // Valid as written, so in the override case below the only bad value is the -3 that the instance
  // sets.
  world.WriteAsset("units/Gunner.json", R"({"name": "Gunner", "components": [{"type": "Gun", "_shots": 1}]})");
  struct Case { const char* text; const char* expected; };
  // The expected paths lead to the place where the bad value was written. The last case has two
  // faulty components: the message gives the first in full and counts the other.
  const Case cases[] = {
      {R"({"components": [{"type": "Gun", "_shots": -1}]})",
       "checks/Case0.json: /components/0/_shots: must not be negative"},
      {R"({"components": [{"type": "Cannon", "_calibre": 0}]})",
       "checks/Case1.json: /components/0/_calibre: must be above 0"},
      {R"({"components": [{"type": "Cannon", "_shots": -2}]})",
       "checks/Case2.json: /components/0/_shots: must not be negative"},
      {R"({"components": [{"type": "Gun", "_span": {"_min": 2, "_max": 1}}]})",
       "checks/Case3.json: /components/0/_span/_max: must not be below _min"},
      // A value set by an instance's override is reported where the override set it.
      {R"({"children": [{"template": "units/Gunner", "override": {".": {"Gun": {"_shots": -3}}}}]})",
       "checks/Case4.json: /children/0/override/./Gun/_shots: must not be negative"},
      {R"({"components": [{"type": "Gun", "_shots": -1}, {"type": "Cannon", "_calibre": -1}]})",
       "/components/0/_shots: must not be negative (and 1 more problems)"},
  };
  int i = 0;
  for (auto& c : cases) {
    // The number in the path must match the position in the table, since the expected texts
    // contain the file names Case0 to Case4.
    const std::string path = "checks/Case" + std::to_string(i++);
    world.WriteAsset(path + ".json", c.text);
    const std::string error = ErrorOf(path);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << ": " << error;
  }
  EXPECT_EQ(world.engine().ActiveScene().ObjectCount(), 0u);

  // Data assets run their checks too, and a failed one is not kept.
  world.WriteAsset("Kinds/Mighty.json", R"({"_power": 101})");
  try {
    world.engine().Assets().Load<tmpl::Kind>("Kinds/Mighty");
    ADD_FAILURE() << "the asset loaded";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Kinds/Mighty.json: /_power: must be at most 100"), std::string::npos)
        << e.what();
  }
  // The same path now holds the highest power allowed. It loads only if the refused asset was not
  // kept, as the file must be read again.
  world.WriteAsset("Kinds/Mighty.json", R"({"_power": 100})");
  EXPECT_EQ(world.engine().Assets().Load<tmpl::Kind>("Kinds/Mighty")->power, 100);
}

TEST_F(TemplatesTest, ValidateListsEveryProblemAndLeavesNothingBuilt) {
  world.WriteAsset("units/Gunner.json", R"({"name": "Gunner", "components": [{"type": "Gun", "_shots": -1}]})");
  // The span from 0 to 1 is valid, so the calibre is the only fault in this file; the other
  // problem lies in units/Gunner.
  world.WriteAsset("levels/Checked.json", R"({"name": "Checked", "children": [
      {"template": "units/Gunner"},
      {"name": "Big", "components": [{"type": "Cannon", "_calibre": -5, "_span": {"_min": 0, "_max": 1}}]}]})");
  auto& engine = world.engine();
  // Validate returns the problems as a list instead of throwing at the first, and the scene is as
  // empty afterwards as it was before.
  const auto problems = engine.Templates().Validate(engine.Templates().Load("levels/Checked"), engine.ActiveScene());
  ASSERT_EQ(problems.size(), 2u);
  // The bad value stands in the nested template's own file, so the path starts at the root of that
  // file and not at /children/0 of the level.
  EXPECT_EQ(problems[0].file(), engine.Templates().FileOf("units/Gunner"));
  EXPECT_EQ(problems[0].jsonPath(), "/components/0/_shots");
  EXPECT_EQ(problems[1].file(), engine.Templates().FileOf("levels/Checked"));
  EXPECT_EQ(problems[1].jsonPath(), "/children/1/components/0/_calibre");
  EXPECT_EQ(engine.ActiveScene().ObjectCount(), 0u);
  // A template that cannot even be built gives its build error.
  world.WriteAsset("levels/Broken.json", R"({"children": [{"template": "units/Missing"}]})");
  // Load accepts the template although its child names a missing one; the fault appears only when
  // Validate tries to build it.
  const auto broken = engine.Templates().Validate(engine.Templates().Load("levels/Broken"), engine.ActiveScene());
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].jsonPath(), "/children/0/template");
}

TEST_F(TemplatesTest, InjectionBeforeAwakeAndErrorsNameReceiverAndType) {
  // The installer's reference to Thing has to be set before it installs its bindings, Needy is
  // injected from those bindings, and Awake comes after that. Any other order would leave Needy
  // without its gun or its service as it wakes.
  world.WriteAsset("scenes/Good.json", R"({"name": "Good", "children": [
      {"name": "Installers", "components": [{"type": "ServiceInstaller", "_gun": {"ref": "Thing"}}]},
      {"name": "Thing", "components": [{"type": "Gun"}, {"type": "Needy"}]}]})");
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Good");
  auto* needy = scene.Find("Thing")->GetComponent<tmpl::Needy>();
  EXPECT_EQ(needy->seenInAwake, 7);  // injected before its creation hook ran
  EXPECT_EQ(needy->gun.Get(), scene.Find("Thing")->GetComponent<tmpl::Gun>());

  // The installer has no _gun here. Service is still bound, so the error must name Gun and not the
  // first injected member.
  world.WriteAsset("scenes/Bad.json", R"({"name": "Bad", "children": [
      {"name": "Installers", "components": [{"type": "ServiceInstaller"}]},
      {"name": "Thing", "components": [{"type": "Needy"}]}]})");
  try {
    world.engine().LoadSceneFromTemplate("scenes/Bad");
    FAIL() << "a missing binding must fail the load";
  } catch (const CompositionError& e) {
    EXPECT_STREQ(e.what(), "Needy on \"Thing\" needs Gun, which no installer bound");
  }
}

TEST_F(TemplatesTest, BadAssetsNameTheirFileAndAreNotKept) {
  std::string deep;
  for (int n = 0; n < 100000; ++n) deep += "{\"a\": ";
  // Only one of the hundred thousand objects is closed, yet the expected error is about the depth
  // along /type/a/a/a, which is reached first.
  world.WriteAsset("Kinds/Deep.json", R"({"type": )" + deep + "1}");
  // The message shows "more" before "name" because nlohmann::json keeps the keys of an object
  // sorted, whatever their order in the file.
  world.WriteAsset("Kinds/Wide.json",
                   R"({"type": {"name": "Kind", "more": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]}})");
  world.WriteAsset("Kinds/Huge.json", R"({"_power": 1e400})");
  // 3000000000 is above 2147483647, the largest 32-bit int, so it parses as a number but does not
  // fit _power.
  world.WriteAsset("Kinds/Big.json", R"({"_power": 3000000000})");
  struct Case { const char* path; const char* expected; };
  for (const Case& c :
       {Case{"Kinds/Deep", "Kinds/Deep.json: /type/a/a/a/"},
        Case{"Kinds/Wide", "Kinds/Wide.json: /type: expected type \"Kind\", found an object {\"more\": [1, 2"},
        Case{"Kinds/Huge", "Kinds/Huge.json: /: not valid JSON"},
        Case{"Kinds/Big", "Kinds/Big.json: /_power: 3000000000 does not fit"}}) {
    try {
      world.engine().Assets().Load<tmpl::Kind>(c.path);
      ADD_FAILURE() << c.path << " loaded";
    } catch (const DataError& e) {
      const std::string error = e.what();
      EXPECT_NE(error.find(c.expected), std::string::npos) << error.substr(0, 300);
      // The deep case would give a path of a hundred thousand steps if the whole nesting were
      // spelled out.
      EXPECT_LT(error.size(), 400u);
    }
  }
  // The same file, mended, loads: the failed attempt kept nothing.
  world.WriteAsset("Kinds/Big.json", R"({"_power": 3})");
  EXPECT_EQ(world.engine().Assets().Load<tmpl::Kind>("Kinds/Big")->power, 3);
}

TEST_F(TemplatesTest, AssetsOfAFolderLoadInFileNameOrder) {
  // Written in the order b, a, c, so that a listing in order of creation would fail the test.
  world.WriteAsset("Kinds/b.json", R"({"_power": 2})");
  world.WriteAsset("Kinds/a.json", R"({"_power": 1})");
  world.WriteAsset("Kinds/c.json", R"({"_power": 3})");
  auto kinds = world.engine().Assets().LoadAll<tmpl::Kind>("Kinds");
  ASSERT_EQ(kinds.size(), 3u);
  EXPECT_EQ(kinds[0]->power, 1);
  // The asset's name is its file name without folder or extension.
  EXPECT_EQ(kinds[2]->name(), "c");
  // Loading one of them by its path afterwards gives the same object, not a second copy.
  EXPECT_EQ(world.engine().Assets().Load<tmpl::Kind>("Kinds/a"), kinds[0]);
}

}  // namespace

namespace {

TEST_F(TemplatesTest, ATemplateThatWouldBeBuiltInsideItselfIsRefusedNamingTheLoop) {
  // Held as a child, and reached again at run time through what an instance builds as it wakes.
  world.WriteAsset("loop/Self.json", R"({"name": "Self", "children": [{"name": "Inner", "children": [
      {"template": "loop/Self"}]}]})");
  // Neither file names itself: Outer spawns Inner as it wakes, and Inner holds Outer as a
  // grandchild. The loop closes only while the outer build is still running, so the check has to
  // see across the nested build.
  world.WriteAsset("loop/Outer.json", R"({"name": "Outer", "components": [{"type": "Spawner", "_spawns": "loop/Inner"}]})");
  world.WriteAsset("loop/Inner.json", R"({"name": "Inner", "children": [{"name": "Deeper", "children": [
      {"template": "loop/Outer"}]}]})");
  EXPECT_NE(ErrorOf("loop/Self").find(
                "loop/Self.json: /children/0/children/0/template: template \"loop/Self\" would be built inside an "
                "instance of itself (loop/Self > loop/Self)"),
            std::string::npos)
      << ErrorOf("loop/Self");
  // The chain in the message lists the templates being built from the outermost in, and ends with
  // the one that came round again.
  EXPECT_NE(ErrorOf("loop/Outer").find("template \"loop/Outer\" would be built inside an instance of itself "
                                       "(loop/Outer > loop/Inner > loop/Outer)"),
            std::string::npos)
      << ErrorOf("loop/Outer");

  // The same template side by side, or one spawning another that does not lead back, builds.
  world.WriteAsset("fine/Twins.json", R"({"name": "Twins", "children": [{"template": "fine/Leaf"}, {"template": "fine/Leaf"}]})");
  world.WriteAsset("fine/Leaf.json", R"({"name": "Leaf"})");
  world.WriteAsset("fine/Maker.json", R"({"name": "Maker", "components": [{"type": "Spawner", "_spawns": "fine/Twins"}]})");
  // Two instances of one leaf stand side by side in Twins. Neither is inside the other, so using a
  // template twice must not count as a loop.
  GameObject* maker = Build("fine/Maker");
  ASSERT_NE(maker, nullptr);
  EXPECT_NE(maker->transform().Find("Twins/Leaf"), nullptr);
  // Built a second time to show that a template whose build has finished no longer counts as one
  // that encloses the next.
  EXPECT_NE(Build("fine/Maker"), nullptr);
}

}  // namespace
