/*
 * Covers the time-of-day data and the scene parts that show it: the loaded assets with their
 * skies, the sun's light, the lamps and a material slot. Most tests share a fixture with a default
 * world and its assets; the one for a malformed asset writes its own into a temporary world. The
 * scene tests build a small object, call the component and read the result from the light, object
 * or renderer it acts on.
 */
#include <gtest/gtest.h>

#include "effects/MaterialSetter.h"
#include "effects/NightLights.h"
#include "effects/Sun.h"
#include "effects/TimeOfDayData.h"
#include "platform/data/AssetDatabase.h"
#include "platform/render/MeshRenderer.h"
#include "support/World.h"

using namespace platform;
using namespace fortfire;

namespace {

class TimeOfDayTest : public ::testing::Test {
 protected:
  fortfire::testing::World world;
};

TEST_F(TimeOfDayTest, ShippedTimesOfDayLoadWithTheirSkies) {
  auto all = world.engine().Assets().LoadAll<TimeOfDayData>("TimesOfDay");
  ASSERT_GE(all.size(), 2u);
  bool night = false, day = false;
  for (auto* t : all) {
    // Stops the test here, so the sky is not used further down when an asset came without one.
    ASSERT_NE(t->SkyboxMaterial(), nullptr) << t->name();
    // Gathered over the whole set, so neither the order of the assets nor extra ones matter.
    night |= t->Type() == TimeOfDayType::Night;
    day |= t->Type() == TimeOfDayType::Day;
    EXPECT_GT(t->LightIntencity(), 0.0f) << t->name();
  }
  EXPECT_TRUE(night);
  EXPECT_TRUE(day);
  auto* n = world.engine().Assets().Load<TimeOfDayData>("TimesOfDay/Night");
  EXPECT_EQ(n->Type(), TimeOfDayType::Night);
  EXPECT_LT(n->SkyboxMaterial()->topColor().b, 0.3f);
}

// Uses a suite name of its own because GoogleTest does not allow TEST and TEST_F in the same
// suite.
TEST(TimeOfDayDataTest, UnknownTypeIsALoadErrorNamingTheField) {
  fortfire::testing::World world("temp");
  world.WriteAsset("TimesOfDay/Noon.json", R"({"_type": "Noon", "_lightIntencity": 1})");
  try {
    world.engine().Assets().Load<TimeOfDayData>("TimesOfDay/Noon");
    FAIL() << "expected a data error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("_type"), std::string::npos) << e.what();
    // The bad value is Noon, so Night can appear in the message just as one of the accepted names.
    EXPECT_NE(std::string(e.what()).find("Night"), std::string::npos) << e.what();
  }
}

TEST_F(TimeOfDayTest, SunReadsAndWritesTheLightOnItsObject) {
  auto& go = world.engine().CreateObject("Sun");
  auto& light = go.AddComponent<Light>();
  auto& sun = go.AddComponent<Sun>();
  EXPECT_EQ(sun.Light(), &light);
  sun.SetIntencity(0.25f);
  sun.SetColor({1, 0.5f, 0.2f, 1});
  EXPECT_FLOAT_EQ(light.intensity(), 0.25f);
  EXPECT_EQ(light.color(), Color(1, 0.5f, 0.2f, 1));
  EXPECT_FLOAT_EQ(sun.Intencity(), 0.25f);
  EXPECT_EQ(Light::Main(), &light);

  // A Sun on an object without a light keeps a null light, and setting its intensity does nothing.
  auto& lonely = world.engine().CreateObject("NoLight").AddComponent<Sun>();
  lonely.SetIntencity(3);  // nothing to change, nothing breaks
  EXPECT_EQ(lonely.Light(), nullptr);
}

TEST_F(TimeOfDayTest, NightLightsSwitchTheirLampsWithTheirObject) {
  auto& root = world.engine().CreateObject("Lamps");
  auto& lamp = world.engine().CreateObject("Lamp", &root.transform());
  auto& lights = root.AddComponent<NightLights>();
  lights.SetIsActive(false);
  // Checked through the hierarchy because the lamp is a child: switching off the parent is enough
  // and need not touch the lamp's own flag.
  EXPECT_FALSE(lamp.activeInHierarchy());
  lights.SetIsActive(true);
  EXPECT_TRUE(lamp.activeInHierarchy());
}

TEST_F(TimeOfDayTest, MaterialSetterTouchesItsSlotOnlyWhenTheMaterialChanges) {
  Material body({0.5f, 0.5f, 0.5f}), team({0.9f, 0.1f, 0.1f});
  auto& go = world.engine().CreateObject("Unit");
  auto& mesh = go.AddComponent<MeshRenderer>();
  mesh.SetMaterials({&body, &body, &body});
  auto& setter = go.AddComponent<MaterialSetter>();
  // The slot index is designer data.
  LoadContext ctx;
  // Writes index 2 through the registered field reader, the way loaded data reaches the component.
  ComponentRegistry::Of(setter)->FindField("_targetMaterialIndex")->read(&setter, 2, ctx);
  const int before = mesh.materialsRevision();
  setter.TrySetMaterial(&team);
  setter.TrySetMaterial(&team);
  // Two calls with the same material raise the revision once, so the second did not write to the
  // renderer.
  EXPECT_EQ(mesh.materialsRevision(), before + 1);
  EXPECT_EQ(mesh.materials(), (std::vector<Material*>{&body, &body, &team}));
}

}  // namespace
