/*
 * Keeps the scene objects of one model part in step with the chosen part. Awake and SetModel both
 * lead to Build, which does nothing without a model or while roots are still held. SetModel
 * therefore clears the roots before building again.
 */
#include "platform/model/ModelInstance.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Reflect.h"
#include "platform/model/ModelMeshCodec.h"

namespace platform {

PLATFORM_COMPONENT(ModelInstance);

void ModelInstance::Describe(Reflect<ModelInstance>& r) { r.Field("_model", &ModelInstance::_model); }

void ModelInstance::Awake() {
  _woken = true;
  Build();
}

void ModelInstance::SetModel(ModelPart part) {
  for (auto& root : _roots)
    if (GameObject* go = root.Get()) Engine::Get().Destroy(*go);
  _roots.clear();
  _model = std::move(part);
  if (_woken) Build();
}

std::vector<GameObject*> ModelInstance::Roots() const {
  std::vector<GameObject*> out;
  for (auto& root : _roots)
    if (GameObject* go = root.Get(); go && !go->IsDestroyRequested()) out.push_back(go);
  return out;
}

void ModelInstance::Build() {
  if (!_model.model || !_roots.empty()) return;
  // Instantiate takes a path, and an empty one means the whole model.
  const std::string node = _model.node >= 0 ? _model.model->NodePath(_model.node) : std::string();
  for (GameObject* go : _model.model->Instantiate(transform(), node)) _roots.emplace_back(go);
}

}  // namespace platform
