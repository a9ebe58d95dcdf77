#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"

namespace platform {

class Container;

// A loaded scene: owns its objects and, for the main scenes, its container.
class Scene final : public Object {
 public:
  Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
  ~Scene() override;

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }

  // Objects without a parent, in creation order.
  std::vector<GameObject*> RootObjects() const;
  // Finds an object by its path from the scene root ("Canvas/StartButton").
  GameObject* Find(const std::string& path) const;
  size_t ObjectCount() const { return _objects.size() - _holes; }
  // Every component of type T (a base or an interface too) in this scene, root by root in
  // hierarchy order; with includeInactive also those on inactive objects.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (GameObject* root : RootObjects()) {
      auto found = root->GetComponentsInChildren<T>(includeInactive);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }

  Container* container() const { return _container.get(); }

  // An asynchronous function owned by the scene: it outlives its caller's state but ends with the
  // scene, so nothing resumes into a level that is gone. It cannot know a `this`: a member
  // coroutine of a behaviour goes through Behaviour::StartAsync, which also ends with its object.
  RoutineHandle StartAsync(Routine routine);

 private:
  friend class Engine;
  friend class TemplateLibrary;
  void SetContainer(std::unique_ptr<Container> c);
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  [[nodiscard]] std::unique_ptr<GameObject> Release(GameObject& object);
  // The most recently made object still here, or null.
  GameObject* LastObject() const;
  void Compact();

  std::string _name;
  int _buildIndex;
  // In creation order; a released object leaves a hole (null) until the next compaction, so
  // that releasing many objects stays linear.
  std::vector<std::unique_ptr<GameObject>> _objects;
  size_t _holes = 0;
  std::unique_ptr<Container> _container;
};

}  // namespace platform
