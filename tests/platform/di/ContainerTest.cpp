#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/data/Reflect.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Installer.h"
#include "support/World.h"

using namespace platform;

namespace di {

class Beacon : public Behaviour {};
PLATFORM_COMPONENT(Beacon);

class BeaconUser : public Behaviour {
 public:
  Ref<Beacon> beacon;
  static void Describe(Reflect<BeaconUser>& r) { r.Inject(&BeaconUser::beacon, "beacon"); }
};
PLATFORM_COMPONENT(BeaconUser);

class BeaconInstaller : public MonoInstaller {
 public:
  void InstallBindings(Container& c) override { BindInstanceField(c, _beacon, "_beacon"); }
  static void Describe(Reflect<BeaconInstaller>& r) { r.Field("_beacon", &BeaconInstaller::_beacon); }

 private:
  Ref<Beacon> _beacon;
};
PLATFORM_COMPONENT(BeaconInstaller);

}  // namespace di

namespace {

std::string CompositionErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CompositionError& e) {
    return e.what();
  }
  return "no error";
}

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.WriteAsset("scenes/Lit.json", R"({"name": "Lit", "children": [
      {"name": "Installers", "components": [{"type": "BeaconInstaller", "_beacon": {"ref": "Beacon"}}]},
      {"name": "Beacon", "components": [{"type": "Beacon"}]}]})");
    world.WriteAsset("scenes/Unlit.json", R"({"name": "Unlit", "children": [
      {"name": "Installers", "components": [{"type": "BeaconInstaller"}]}]})");
    world.WriteAsset("units/User.json", R"({"name": "User", "components": [{"type": "BeaconUser"}]})");
  }
  GameObject* MakeUser() {
    auto& e = world.engine();
    return e.ActiveScene().container()->Instantiate(e.Templates().Load("units/User"), nullptr);
  }
  fortfire::testing::World world{"temp"};
};

TEST_F(ContainerTest, InjectingABoundObjectAfterItWasDestroyedNamesTheBinding) {
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Lit");
  GameObject* user = MakeUser();
  EXPECT_EQ(user->GetComponent<di::BeaconUser>()->beacon.Get(), scene.Find("Beacon")->GetComponent<di::Beacon>());
  Destroy(*scene.Find("Beacon"));
  world.engine().StepFrames(1);
  EXPECT_EQ(CompositionErrorOf([&] { MakeUser(); }),
            "BeaconUser on \"User\" needs Beacon, but the Beacon bound by BeaconInstaller on \"Installers\" "
            "(field _beacon) was destroyed");
  EXPECT_EQ(CompositionErrorOf([&] { scene.container()->TryResolve<di::Beacon>(); }),
            "a look-up needs Beacon, but the Beacon bound by BeaconInstaller on \"Installers\" (field _beacon) "
            "was destroyed");
}

TEST_F(ContainerTest, AnInstallerFieldLeftEmptyIsACompositionErrorNamingInstallerAndField) {
  EXPECT_EQ(CompositionErrorOf([&] { world.engine().LoadSceneFromTemplate("scenes/Unlit"); }),
            "BeaconInstaller on \"Installers\" (field _beacon) is empty: it must name the Beacon to bind");
}

TEST_F(ContainerTest, BindingNothingDirectlyIsACompositionError) {
  Container c;
  EXPECT_EQ(CompositionErrorOf([&] { c.BindInstance<di::Beacon>(static_cast<di::Beacon*>(nullptr)); }),
            "an installer binds no object as Beacon");
  EXPECT_FALSE(c.HasBinding<di::Beacon>());
}

}  // namespace
