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
  size_t ObjectCount() const { return _objects.size(); }

  Container* container() const { return _container.get(); }
  void SetContainer(std::unique_ptr<Container> c);

  // An asynchronous method owned by the scene: it outlives its caller's state but ends with the
  // scene, so nothing resumes into a level that is gone.
  RoutineHandle StartAsync(Routine routine);

  // Engine side.
  GameObject& Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject& object);
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

 private:
  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::unique_ptr<Container> _container;
};

}  // namespace platform
