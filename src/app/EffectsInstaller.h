/*
 * Declares the installer for the scene's sun and camera shaker, both held as references that
 * Describe ties to the data.
 */
#pragma once
#include "platform/core/Ref.h"
#include "platform/di/Installer.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class CameraShake;
class Sun;

class EffectsInstaller : public platform::MonoInstaller {
 public:
  static void Describe(platform::Reflect<EffectsInstaller>& r);

 private:
  platform::Ref<Sun> _sun;
  platform::Ref<CameraShake> _cameraShake;
};

}  // namespace fortfire
