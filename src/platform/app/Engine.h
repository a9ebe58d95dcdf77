#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/di/Container.h"
#include "platform/events/Event.h"
#include "platform/routine/Routine.h"

namespace platform {

class AssetDatabase;
class TemplateLibrary;
class Prefab;

struct EngineOptions {
  bool headless = true;
  std::string assetsDir;  // designer data folder
  std::string dataDir;    // saves and settings
  uint64_t seed = 0;
  bool designerTools = false;  // designers' debug controls (free coins, forced results) are shown
};

// The running game: scenes, the frame loop, the game clock and the engine systems.
// One engine exists at a time; objects reach it through Engine::Get().
class Engine {
 public:
  static constexpr float HEADLESS_FRAME = 1.0f / 60.0f;
  static constexpr float MAX_FRAME = 0.1f;

  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* Current() { return _current; }
  // Tells engines of one process apart (each new engine gets the next number).
  long RunId() const { return _runId; }

  const EngineOptions& Options() const { return _options; }
  AssetDatabase& Assets() { return *_assets; }
  TemplateLibrary& Templates() { return *_templates; }
  Container& ProjectContainer() { return *_projectContainer; }
  RoutineScheduler& Routines() { return _routines; }

  // Scenes by build index: the template paths of assets/config/scenes.json, in order.
  void SetSceneList(std::vector<std::string> templatePaths) { _sceneList = std::move(templatePaths); }
  const std::vector<std::string>& SceneList() const { return _sceneList; }
  // Loads the project context and the first scene.
  void Boot();
  // Loads the project-wide context from a template (its installers bind project services).
  void LoadProjectContext(const std::string& templatePath);
  // Asks for a scene load at the end of the frame; the active scene is replaced.
  void LoadScene(int buildIndex);
  // Loads at once (start-up and tests). Throws DataError / CompositionError on bad data.
  void LoadSceneNow(int buildIndex);
  // Loads a scene from a template path (tests, tools).
  Scene& LoadSceneFromTemplate(const std::string& templatePath, int buildIndex = -1);
  Scene& ActiveScene();
  Scene& PersistentScene() { return *_persistent; }
  bool HasActiveScene() const { return _active != nullptr; }
  int LoadCount() const { return _loadCount; }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Takes effect at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  void AddSystem(EngineSystem* system, int order = 0);
  void RemoveSystem(EngineSystem* system);
  // The engine module of type T (physics world, tween runner, ...), or null.
  template <class T> T* GetModule() const {
    for (auto& m : _modules)
      if (auto* p = dynamic_cast<T*>(m.get())) return p;
    return nullptr;
  }
  template <class T> T* GetService() {
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
  }
  template <class T> void SetService(std::shared_ptr<T> service) {
    _services[std::type_index(typeid(T))] = std::move(service);
  }

  // One frame of dt seconds of real time (dt times the time scale on the game clock).
  void Frame(float dt);
  // Headless pacing: frames of 1/60 s until `seconds` of real time have passed, so a paused
  // game is still stepped (and can be resumed) rather than waited on for ever.
  void Step(double seconds);
  void StepFrames(int frames);
  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // Raised before a scene's objects are destroyed (pools take their instances back).
  Event<Scene&> OnSceneUnloadingEvent;

 private:
  friend class Behaviour;
  friend class Container;
  friend class ObjectPool;
  // Runs the creation hooks of a freshly built (and injected) hierarchy.
  void Activate(GameObject& root);
  void RegisterBehaviour(Behaviour* b);
  void UnregisterBehaviour(Behaviour* b);
  // Drops the places of behaviours that went this frame (their slots move down).
  void CompactBehaviours();
  void RunStarts();
  void ForEachBehaviour(void (Behaviour::*hook)());
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void UnloadScene(Scene& scene);
  void InstallAndActivate(Scene& scene, const std::vector<GameObject*>& roots, Container& container);

  static inline Engine* _current = nullptr;
  static inline long _runCounter = 0;
  long _runId = ++_runCounter;

  EngineOptions _options;
  std::unique_ptr<AssetDatabase> _assets;
  std::unique_ptr<TemplateLibrary> _templates;
  std::unique_ptr<Container> _projectContainer;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _active;
  std::vector<std::string> _sceneList;
  std::optional<int> _pendingLoad;
  int _loadCount = 0;
  RoutineScheduler _routines;
  std::vector<Behaviour*> _behaviours;  // null where one went this frame
  std::vector<Ref<Behaviour>> _pendingStart;
  std::vector<Ref<Behaviour>> _pendingStartLater;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  std::vector<std::pair<int, EngineSystem*>> _systems;
  std::vector<std::unique_ptr<EngineSystem>> _modules;
  std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
  double _time = 0;          // the game clock, at the time scale
  double _unscaledTime = 0;  // the real clock
  double _fixedAccumulator = 0;
  bool _quitRequested = false;
};

// Shorthands used by behaviours.
inline void Destroy(GameObject& o) { Engine::Get().Destroy(o); }
inline void Destroy(Component& c) { Engine::Get().Destroy(c); }
inline void DontDestroyOnLoad(GameObject& o) { Engine::Get().DontDestroyOnLoad(o); }

}  // namespace platform
