#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/data/Reflect.h"

namespace platform { class Material; }

namespace fortfire {

// The model the shop dresses in the selected skin: every mesh below it takes the skin's
// material. It stands in for a fortress unit on display until the units themselves can be
// shown in the shop.
class SkinPreview : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<SkinPreview>& r) {
    r.Field("_model", &SkinPreview::_model);
    r.Property("IsShown", &SkinPreview::IsShown);
  }

  // The model stands only while the shop shows it.
  void Start() override { SetShown(false); }
  void SetShown(bool shown);
  bool IsShown() const;
  void SetSkinMaterial(platform::Material* material);
  platform::Material* SkinMaterial() const { return _material; }

 private:
  platform::Ref<platform::GameObject> _model;
  platform::Material* _material = nullptr;
};

}  // namespace fortfire
