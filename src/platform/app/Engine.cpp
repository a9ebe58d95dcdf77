/*
 * Runs the frame loop and owns the scenes, modules and object lifetimes. Frame drives fixed steps,
 * updates, routines, late updates and rendering in a set order, and leaves queued destroys and a
 * requested scene load to its end, when no pass over the behaviours is running. Destroy only marks
 * and queues; DestroyNow does the freeing. Loading a scene builds its objects, binds and injects
 * them, then wakes them. Behaviours sit in _behaviours by slot, and removed ones leave a null
 * until CompactBehaviours closes the gaps.
 */
#include "platform/app/Engine.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/app/EngineModule.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/di/Installer.h"
#include "platform/memory/HeapTrim.h"
#include "platform/routine/Time.h"

namespace platform {

namespace {
// The object and all its descendants in hierarchy order (depth first, parents first).
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (auto* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}
std::vector<GameObject*> Subtree(GameObject& root) {
  std::vector<GameObject*> out;
  CollectSubtree(root, out);
  return out;
}
}  // namespace

Engine& Engine::Get() {
  if (!_current) throw std::logic_error("no engine is running");
  return *_current;
}

Engine::Engine(EngineOptions options) : _options(std::move(options)) {
  if (_current) throw std::logic_error("only one engine may run at a time");
  _current = this;
  Time::Reset();
  _assets = std::make_unique<AssetDatabase>(_options.assetsDir);
  _templates = std::make_unique<TemplateLibrary>(_options.assetsDir);
  _projectContainer = std::make_unique<Container>();
  _persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  // An empty scene until the first load, so objects can be made at once (tests, tools).
  _active = std::make_unique<Scene>("Untitled", -1);
  _active->SetContainer(std::make_unique<Container>(_projectContainer.get()));
  for (auto& entry : EngineModules::All()) {
    _modules.push_back(entry.create(*this));
    AddSystem(_modules.back().get(), entry.order);
  }
}

// Scenes go first, while systems are still there to be told and hooks such as OnDisable can still
// reach the modules. _systems holds plain pointers to modules, so it is emptied before they go,
// and _current is cleared last.
Engine::~Engine() {
  if (_active) UnloadScene(*_active);
  _active.reset();
  UnloadScene(*_persistent);
  _persistent.reset();
  _routines.Clear();
  _services.clear();
  _systems.clear();
  while (!_modules.empty()) _modules.pop_back();  // last made, first gone
  _projectContainer.reset();
  _current = nullptr;
}

Scene& Engine::ActiveScene() {
  if (!_active) throw std::logic_error("no scene is loaded");
  return *_active;
}

void Engine::Boot() {
  if (_sceneList.empty()) throw std::runtime_error("the scene list is empty");
  LoadSceneNow(0);
}

// These objects go to the persistent scene, which scene loads leave alone, and their installers
// fill the container that each scene's own container is made from.
void Engine::LoadProjectContext(const std::string& templatePath) {
  Prefab prefab = _templates->Load(templatePath);
  GameObject* root = _templates->Build(prefab, *_persistent, nullptr);
  InstallAndActivate(*_persistent, {root}, *_projectContainer);
}

// Each phase finishes for all roots before the next starts, so an object may be injected with what
// another root's installer bound.
void Engine::InstallAndActivate(Scene& scene, const std::vector<GameObject*>& roots, Container& container) {
  // Bindings first, then injection of everything, then the creation hooks.
  for (auto* root : roots)
    for (auto* installer : root->GetComponentsInChildren<MonoInstaller>(true))
      installer->Install(container);
  for (auto* root : roots) container.InjectHierarchy(*root);
  for (auto* root : roots) Activate(*root);
}

// Only notes the request. Frame carries it out at its end, and the last request in a frame wins.
void Engine::LoadScene(int buildIndex) { _pendingLoad = buildIndex; }

void Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(_sceneList.size()))
    throw std::runtime_error("no scene with build index " + std::to_string(buildIndex));
  LoadSceneFromTemplate(_sceneList[static_cast<size_t>(buildIndex)], buildIndex);
}

Scene& Engine::LoadSceneFromTemplate(const std::string& templatePath, int buildIndex) {
  // Parse before unloading so that bad data leaves the running scene alone.
  Prefab prefab = _templates->Load(templatePath);
  if (_active) {
    UnloadScene(*_active);
    _active.reset();
  }
  _active = std::make_unique<Scene>(templatePath, buildIndex);
  _active->SetContainer(std::make_unique<Container>(_projectContainer.get()));
  std::vector<GameObject*> roots = _templates->BuildScene(prefab, *_active);
  // The scene file is built once a load; its parsed tree is read again at the next load.
  prefab.Release();
  ++_loadCount;
  InstallAndActivate(*_active, roots, *_active->container());
  TrimHeap();
  return *_active;
}

void Engine::UnloadScene(Scene& scene) {
  OnSceneUnloadingEvent.Raise(scene);
  for (auto& [order, system] : _systems) system->OnSceneUnloading(scene);
  // The scene's own routines go first, while the objects their locals may point at are there.
  _routines.StopAllOf(&scene);
  for (auto* root : scene.RootObjects()) DestroyNow(*root);
  // Whatever is left (objects whose hooks re-created children) goes as well.
  while (GameObject* last = scene.LastObject()) DestroyNow(*last);
  scene.ExpireLife();
  // Stopped again, for routines that destroy hooks started meanwhile.
  _routines.StopAllOf(&scene);
}

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
  // A parent decides the scene. Without one the object joins the active scene, and ActiveScene
  // throws if there is none.
  Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene() : ActiveScene();
  GameObject& obj = scene.Adopt(std::make_unique<GameObject>(std::move(name)));
  if (parent) obj.transform().SetParent(parent, false);
  obj.SetLive(true);
  return obj;
}

void Engine::Destroy(GameObject& object) {
  if (object.IsDestroyRequested()) return;
  object.MarkDestroyRequested();
  // Held as a Ref, so an object that goes with its parent before its turn reads null and is
  // skipped.
  _destroyObjects.emplace_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.IsDestroyRequested()) return;
  if (&component == &component.gameObject().transform()) {
    Destroy(component.gameObject());
    return;
  }
  component.MarkDestroyRequested();
  _destroyComponents.emplace_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Starts at the root, so asking for a child moves its whole tree and does not split it between
  // scenes.
  for (auto* o : Subtree(object.transform().root()->gameObject())) {
    Scene* from = o->scene();
    if (from == _persistent.get() || !from) continue;
    _persistent->Adopt(from->Release(*o));
  }
}

void Engine::Activate(GameObject& root) {
  std::vector<GameObject*> order = Subtree(root);
  // The whole subtree is live before the first hook runs. The lists below hold Refs because hooks
  // may destroy objects or add components.
  for (auto* g : order) g->SetLive(true);
  std::vector<Ref<GameObject>> refs(order.begin(), order.end());
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g || !g->activeInHierarchy()) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : g->components()) comps.emplace_back(c.get());
    for (auto& c : comps) {
      auto* b = dynamic_cast<Behaviour*>(c.Get());
      if (!b || !g->activeInHierarchy() || b->IsDestroyRequested()) continue;
      // Awake and enable run back to back for each behaviour, so a later one may not be awake yet
      // when an earlier one is enabled.
      if (!b->IsAwake()) b->RunAwake();
      if (b->enabled() && !b->_enabledCalled && g->activeInHierarchy()) b->RunEnable();
    }
  }
}

void Engine::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree = Subtree(object);
  // Hooks run for the whole subtree before anything in it expires, so each can still reach the
  // others.
  for (auto* g : subtree) {
    g->MarkDestroyRequested();
    for (auto& c : g->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->RunDestroy();
  }
  for (auto* g : subtree) {
    g->ExpireLife();
    for (auto& c : g->components()) c->ExpireLife();
  }
  object.transform().DetachFromParent();
  // The whole subtree goes, so its links are cut at once instead of child by child (which
  // would search every sibling list). Children first so no parent pointer dangles.
  for (auto* g : subtree) {
    g->transform()._parent = nullptr;
    g->transform()._children.clear();
    g->transform()._worldKnown = false;
  }
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* g = *it;
    if (Scene* s = g->scene()) s->Release(*g).reset();
  }
}

void Engine::ProcessDestroys() {
  // Hooks may queue more, so each list is moved out before it is walked and the loop runs until
  // nothing new appears.
  while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
    auto comps = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (auto& r : comps) {
      Component* c = r.Get();
      if (!c) continue;
      GameObject& g = c->gameObject();
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->RunDestroy();
      c->ExpireLife();
      auto& list = const_cast<std::vector<std::unique_ptr<Component>>&>(g.components());
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    auto objs = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (auto& r : objs)
      if (GameObject* g = r.Get()) DestroyNow(*g);
  }
}

void Engine::AddSystem(EngineSystem* system, int order) {
  _systems.emplace_back(order, system);
  // Lower orders run first; the stable sort keeps equal ones in the order they were added.
  std::stable_sort(_systems.begin(), _systems.end(),
                   [](auto& a, auto& b) { return a.first < b.first; });
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase_if(_systems, [system](auto& p) { return p.second == system; });
}

void Engine::RegisterBehaviour(Behaviour* b) {
  b->_engineSlot = _behaviours.size();
  _behaviours.push_back(b);
  if (!b->IsStarted()) _pendingStart.emplace_back(b);
}

// Leaves a hole rather than erasing, so other slots stay right and a ForEachBehaviour pass under
// way keeps its place.
void Engine::UnregisterBehaviour(Behaviour* b) {
  // The pending starts hold Refs, which read null once the behaviour is gone.
  if (b->_engineSlot < _behaviours.size() && _behaviours[b->_engineSlot] == b)
    _behaviours[b->_engineSlot] = nullptr;
}

// Packs in place: [A, null, B] becomes [A, B], with B's slot going from 2 to 1. Must not run
// during a ForEachBehaviour pass, which walks by index.
void Engine::CompactBehaviours() {
  size_t kept = 0;
  for (Behaviour* b : _behaviours) {
    if (!b) continue;
    b->_engineSlot = kept;
    _behaviours[kept++] = b;
  }
  _behaviours.resize(kept);
}

void Engine::RunStarts() {
  // Start runs before the first update of each behaviour that is enabled by then.
  while (!_pendingStart.empty()) {
    auto batch = std::move(_pendingStart);
    _pendingStart.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b || b->IsStarted()) continue;
      if (!b->_enabledCalled || b->IsDestroyRequested()) {
        // Set aside, since putting it straight back in _pendingStart would keep the loop from
        // ending.
        if (!b->IsStarted() && !b->_destroyed) _pendingStartLater.emplace_back(b);
        continue;
      }
      b->RunStart();
    }
  }
  for (auto& b : _pendingStartLater) _pendingStart.push_back(std::move(b));
  _pendingStartLater.clear();
}

void Engine::ForEachBehaviour(void (Behaviour::*hook)()) {
  // The count is taken first, so behaviours added by a hook wait for the next pass. Indexing
  // survives the vector growing.
  const size_t count = _behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = _behaviours[i];
    if (!b || !b->_enabledCalled || !b->IsStarted() || b->_destroyed) continue;
    (b->*hook)();
  }
}

void Engine::Frame(float dt) {
  if (!std::isfinite(dt) || dt < 0) dt = 0;
  _unscaledTime += dt;
  const float scaled = dt * Time::timeScale();
  _time += scaled;
  Time::BeginFrame(_time, scaled, _unscaledTime, dt);

  for (auto& [o, s] : _systems) s->OnInput();

  // Fixed steps at 0.02 s of game time, as many as the elapsed time needs.
  _fixedAccumulator += scaled;
  // Each step sees the clock at its own point of game time, as if the steps were spread
  // evenly over the frame, not the end-of-frame time for all of them.
  double fixedTime = _time - _fixedAccumulator;
  // With 0.015 s left over and a frame of 0.03 s there is 0.045 s to use: two steps, at 0.025 s
  // and 0.005 s before the frame's time, and 0.005 s carried over. The slack keeps rounding from
  // delaying a step that is due.
  while (_fixedAccumulator + 1e-9 >= Time::FIXED_STEP) {
    _fixedAccumulator -= Time::FIXED_STEP;
    fixedTime += Time::FIXED_STEP;
    Time::SetTime(fixedTime);
    RunStarts();
    Time::SetInFixedStep(true);
    ForEachBehaviour(&Behaviour::FixedUpdate);
    for (auto& [o, s] : _systems) s->OnFixedStep(Time::FIXED_STEP);
    Time::SetInFixedStep(false);
  }
  Time::SetTime(_time);

  // Needed again, because a short frame may have no fixed step, and Update skips what has not
  // started.
  RunStarts();
  ForEachBehaviour(&Behaviour::Update);
  _routines.Tick(_time, _unscaledTime, Time::frameCount());
  for (auto& [o, s] : _systems) s->OnAfterRoutines(scaled);
  ForEachBehaviour(&Behaviour::LateUpdate);
  for (auto& [o, s] : _systems) s->OnRender();

  ProcessDestroys();
  CompactBehaviours();
  if (_pendingLoad) {
    // Taken out before loading, so a request made by a hook of the new scene is kept for the next
    // frame.
    int index = *_pendingLoad;
    _pendingLoad.reset();
    LoadSceneNow(index);
  }
}

void Engine::Step(double seconds) {
  // Counts unscaled time, so a time scale of 0 cannot stall the loop. The slack avoids an extra
  // frame from rounding.
  const double end = _unscaledTime + seconds - 1e-9;
  while (_unscaledTime < end && !_quitRequested) Frame(HEADLESS_FRAME);
}

void Engine::StepFrames(int frames) {
  for (int i = 0; i < frames && !_quitRequested; ++i) Frame(HEADLESS_FRAME);
}

}  // namespace platform
