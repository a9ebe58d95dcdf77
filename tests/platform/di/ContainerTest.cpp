/*
 * Checks how objects that installers bind into a container reach the components that ask for them,
 * and what error text comes out when they cannot. The components are registered under their type
 * names, so the JSON written in SetUp can name them. Loading a scene template runs its installers
 * against the scene's container, and instantiating a unit template through that container fills
 * the injected fields. Failures surface as CompositionError, whose message is compared whole or by
 * its ending.
 */
#include <gmock/gmock.h>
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
  // The string is what the error texts quote as "(field _beacon)", so it has to match the field's
  // name in the data for the message to point at the right place.
  void InstallBindings(Container& c) override { BindInstanceField(c, _beacon, "_beacon"); }
  static void Describe(Reflect<BeaconInstaller>& r) { r.Field("_beacon", &BeaconInstaller::_beacon); }

 private:
  Ref<Beacon> _beacon;
};
PLATFORM_COMPONENT(BeaconInstaller);

class ISignal {
 public:
  virtual ~ISignal() = default;
};

// Bound as both Lamp and ISignal. With two bases the ISignal part may lie at another address than
// the Lamp itself, so going from one pointer to the other needs a real conversion.
class Lamp : public Behaviour, public ISignal {};
PLATFORM_COMPONENT(Lamp);

class SignalUser : public Behaviour {
 public:
  Ref<Beacon> beacon;
  Ref<Lamp> lamp;
  Ref<ISignal> signal;
  static void Describe(Reflect<SignalUser>& r) {
    r.Inject(&SignalUser::beacon, "beacon");
    r.Inject(&SignalUser::lamp, "lamp");
    r.Inject(&SignalUser::signal, "signal");
  }
};
PLATFORM_COMPONENT(SignalUser);

// Declares and binds its fields in its reflection alone; its own code only looks at what was
// bound by the time it runs.
class DeclaringInstaller : public MonoInstaller {
 public:
  static void Describe(Reflect<DeclaringInstaller>& r) {
    r.BoundField("_beacon", &DeclaringInstaller::_beacon);
    // One field gives two bindings: the template arguments list the types it is bound as, while
    // the field itself stays a Ref<Lamp>.
    r.BoundField<Lamp, ISignal>("_lamp", &DeclaringInstaller::_lamp);
  }
  void InstallBindings(Container& c) override { foundBeaconBound = c.HasBinding<Beacon>(); }
  // Starts false, so the check also fails if InstallBindings is not called at all.
  bool foundBeaconBound = false;

 private:
  Ref<Beacon> _beacon;
  Ref<Lamp> _lamp;
};
PLATFORM_COMPONENT(DeclaringInstaller);

}  // namespace di

namespace {

// Turns a thrown CompositionError into its text, so a test can compare it in one expectation. A
// call that throws nothing gives "no error", which matches none of the expected texts; an
// exception of another type passes through and fails the test.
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
  // The scenes differ in which installer references are filled. Unlit leaves out _beacon, and
  // DeclaredUnlit gives _beacon but no _lamp, so just one field is at fault in each.
  void SetUp() override {
    world.WriteAsset("scenes/Lit.json", R"({"name": "Lit", "children": [
      {"name": "Installers", "components": [{"type": "BeaconInstaller", "_beacon": {"ref": "Beacon"}}]},
      {"name": "Beacon", "components": [{"type": "Beacon"}]}]})");
    world.WriteAsset("scenes/Unlit.json", R"({"name": "Unlit", "children": [
      {"name": "Installers", "components": [{"type": "BeaconInstaller"}]}]})");
    world.WriteAsset("units/User.json", R"({"name": "User", "components": [{"type": "BeaconUser"}]})");
    world.WriteAsset("scenes/Declared.json", R"({"name": "Declared", "children": [
      {"name": "Installers", "components": [{"type": "DeclaringInstaller",
                                             "_beacon": {"ref": "Beacon"}, "_lamp": {"ref": "Lamp"}}]},
      {"name": "Beacon", "components": [{"type": "Beacon"}]},
      {"name": "Lamp", "components": [{"type": "Lamp"}]}]})");
    world.WriteAsset("scenes/DeclaredUnlit.json", R"({"name": "DeclaredUnlit", "children": [
      {"name": "Installers", "components": [{"type": "DeclaringInstaller", "_beacon": {"ref": "Beacon"}}]},
      {"name": "Beacon", "components": [{"type": "Beacon"}]}]})");
    world.WriteAsset("units/SignalUser.json", R"({"name": "SignalUser", "components": [{"type": "SignalUser"}]})");
  }
  // Needs a scene loaded beforehand, since the bindings come from the active scene's container.
  // Throws CompositionError when the Beacon to inject is gone.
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
  // The user made above shows that the binding works while the Beacon lives, so the error below
  // comes from its destruction. A frame is stepped so that the object is gone before the next
  // injection.
  Destroy(*scene.Find("Beacon"));
  world.engine().StepFrames(1);
  EXPECT_EQ(CompositionErrorOf([&] { MakeUser(); }),
            "BeaconUser on \"User\" needs Beacon, but the Beacon bound by BeaconInstaller on \"Installers\" "
            "(field _beacon) was destroyed");
  // No component is asking here, so the text opens with "a look-up" instead of a component and
  // object name. Even TryResolve throws for a destroyed object.
  EXPECT_EQ(CompositionErrorOf([&] { scene.container()->TryResolve<di::Beacon>(); }),
            "a look-up needs Beacon, but the Beacon bound by BeaconInstaller on \"Installers\" (field _beacon) "
            "was destroyed");
}

TEST_F(ContainerTest, AnInstallerFieldLeftEmptyIsACompositionErrorNamingInstallerAndField) {
  // The scene load itself throws; nothing has to ask for a Beacon first.
  EXPECT_EQ(CompositionErrorOf([&] { world.engine().LoadSceneFromTemplate("scenes/Unlit"); }),
            "BeaconInstaller on \"Installers\" (field _beacon) is empty: it must name the Beacon to bind");
}

TEST_F(ContainerTest, ABoundFieldIsReadFromTheDataAndBoundAsEachOfItsTypesBeforeInstallBindingsRuns) {
  Scene& scene = world.engine().LoadSceneFromTemplate("scenes/Declared");
  auto& e = world.engine();
  auto* user = scene.container()->Instantiate(e.Templates().Load("units/SignalUser"), nullptr)
                   ->GetComponent<di::SignalUser>();
  auto* lamp = scene.Find("Lamp")->GetComponent<di::Lamp>();
  EXPECT_EQ(user->beacon.Get(), scene.Find("Beacon")->GetComponent<di::Beacon>());
  EXPECT_EQ(user->lamp.Get(), lamp);
  // The cast yields the address of the ISignal part of this same Lamp, and the injected pointer
  // must equal that address.
  EXPECT_EQ(user->signal.Get(), static_cast<di::ISignal*>(lamp));
  EXPECT_TRUE(scene.Find("Installers")->GetComponent<di::DeclaringInstaller>()->foundBeaconBound);
  // A field like any other for the data: written back by inspection.
  const TypeInfo* info = ComponentRegistry::Find("DeclaringInstaller");
  ASSERT_NE(info->FindField("_lamp"), nullptr);
  // The reference is written as the plain string "Lamp", not as the {"ref": "Lamp"} object the
  // scene data used.
  EXPECT_EQ(info->WriteFields(info->fromComponent(scene.Find("Installers")->GetComponent<di::DeclaringInstaller>()))
                .at("_lamp"),
            "Lamp");
  Destroy(*scene.Find("Lamp"));
  e.StepFrames(1);
  // Asks for ISignal although the field holds a Lamp: the second binding must blame the same
  // installer and field.
  EXPECT_THAT(CompositionErrorOf([&] { scene.container()->TryResolve<di::ISignal>(); }),
              ::testing::EndsWith("bound by DeclaringInstaller on \"Installers\" (field _lamp) was destroyed"));
}

TEST_F(ContainerTest, ABoundFieldLeftEmptyIsACompositionErrorNamingInstallerFieldAndBinding) {
  // The message speaks of the Lamp, not of ISignal, though the field is bound as both.
  EXPECT_EQ(CompositionErrorOf([&] { world.engine().LoadSceneFromTemplate("scenes/DeclaredUnlit"); }),
            "DeclaringInstaller on \"Installers\" (field _lamp) is empty: it must name the Lamp to bind");
}

TEST_F(ContainerTest, BindingNothingDirectlyIsACompositionError) {
  Container c;
  EXPECT_EQ(CompositionErrorOf([&] { c.BindInstance<di::Beacon>(static_cast<di::Beacon*>(nullptr)); }),
            "an installer binds no object as Beacon");
  // The refused null must not leave a binding behind.
  EXPECT_FALSE(c.HasBinding<di::Beacon>());
}

}  // namespace
