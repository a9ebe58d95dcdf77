#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/model/Model.h"

namespace platform {

template <class T> class Reflect;

// Shows a model as scene objects under this one: a child per node (named after it) with a
// MeshRenderer where the node has a mesh, so parts can be found, moved and recoloured by
// name. Designer data: {"type": "ModelInstance", "_model": "models/Jeep"} or "_model":
// {"path": "models/Jeep", "node": "Turret"}. The objects are made when this one wakes, so
// references in the same template cannot point into them.
class ModelInstance : public Behaviour {
 public:
  static void Describe(Reflect<ModelInstance>& r);

  const ModelPart& model() const { return _model; }
  // Replaces what is shown: the objects made before are destroyed.
  void SetModel(ModelPart part);
  // The objects made for the model's root nodes (or for the chosen node).
  std::vector<GameObject*> Roots() const;

  void Awake() override;

 private:
  void Build();

  ModelPart _model;
  std::vector<Ref<GameObject>> _roots;
  bool _woken = false;  // set by Awake: a model set before it is built then
};

}  // namespace platform
