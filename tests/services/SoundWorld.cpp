/*
 * Writes the asset files a sound test needs and loads them into a headless engine. The constructor
 * copies the mixer and sounds; WriteContext or WriteDefaultContext must then write the project
 * context before Load reads it and opens the scene. After that, system() looks in the persistent
 * scene, where the context lives, and Find looks in the active scene.
 */
#include "SoundWorld.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Scene.h"
#include "platform/data/Reflect.h"
#include "platform/di/Installer.h"

namespace fortfire::testing {

namespace {

// Binds the sound system the way the game's project context does.
class SoundTestInstaller : public platform::MonoInstaller {
 public:
  // The field name has to match the _soundSystem key in the JSON that WriteContext produces.
  static void Describe(platform::Reflect<SoundTestInstaller>& r) {
    r.Field("_soundSystem", &SoundTestInstaller::_soundSystem);
  }
  void InstallBindings(platform::Container& container) override {
    // Binds the component already loaded with the context, so injected code and system() share one
    // object.
    container.BindInstance<SoundSystem>(_soundSystem.Get());
  }

 private:
  platform::Ref<SoundSystem> _soundSystem;
};
PLATFORM_COMPONENT(SoundTestInstaller);

}  // namespace

SoundWorld::SoundWorld() {
  namespace fs = std::filesystem;
  const fs::path from = World::ProjectAssets();
  const fs::path to = _world.assetsDir();
  // copy_file does not create missing folders, so audio has to exist first; the recursive copies
  // make their own. The sounds folder holds clips and Sounds holds definitions, and the names
  // differ only in case.
  fs::create_directories(to / "audio");
  fs::copy_file(from / "audio/Mixer.json", to / "audio/Mixer.json");
  fs::copy(from / "sounds", to / "sounds", fs::copy_options::recursive);
  fs::copy(from / "Sounds", to / "Sounds", fs::copy_options::recursive);
}

// The argument is pasted in unparsed, so it must be a complete JSON list, brackets included.
void SoundWorld::WriteContext(const std::string& soundSystemComponents) {
  _world.WriteAsset("TestContext.json", R"({ "name": "ProjectContext",
    "components": [ { "type": "SoundTestInstaller", "_soundSystem": { "ref": "SoundSystem" } } ],
    "children": [ { "name": "SoundSystem", "components": )" + soundSystemComponents + " } ] }");
}

void SoundWorld::WriteDefaultContext() {
  WriteContext(R"([ { "type": "SoundSystem", "_masterMixer": "audio/Mixer" },
                    { "type": "SoundPlayer", "_isGlobal": true, "_mixerGroup": "audio/Mixer/Effects" } ])");
}

void SoundWorld::Load(const std::string& children) {
  _world.WriteAsset("scenes/SoundTest.json", R"({ "name": "SoundTest", "children": )" + children + " }");
  // The context goes first, so its bindings exist when the scene's components are loaded.
  engine().LoadProjectContext("TestContext");
  engine().LoadSceneFromTemplate("scenes/SoundTest");
}

SoundSystem& SoundWorld::system() {
  auto* object = engine().PersistentScene().Find("ProjectContext/SoundSystem");
  if (!object || !object->GetComponent<SoundSystem>()) throw std::logic_error("no sound system loaded");
  return *object->GetComponent<SoundSystem>();
}

platform::GameObject& SoundWorld::Find(const std::string& path) {
  auto* object = engine().ActiveScene().Find(path);
  if (!object) throw std::logic_error("no object " + path);
  return *object;
}

}  // namespace fortfire::testing
