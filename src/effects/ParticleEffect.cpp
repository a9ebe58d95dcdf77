/*
 * Treats a root particle system and the systems below it as one effect by walking the hierarchy
 * afresh on each call, so systems added later are included.
 */
#include "effects/ParticleEffect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace fortfire {

void ParticleEffect::Play(platform::ParticleSystem& root) {
  for (auto* system : root.GetComponentsInChildren<platform::ParticleSystem>()) system->Play();
}

void ParticleEffect::Stop(platform::ParticleSystem& root, bool clear) {
  for (auto* system : root.GetComponentsInChildren<platform::ParticleSystem>(true)) system->Stop(clear);
}

float ParticleEffect::Duration(const platform::ParticleSystem& root) {
  float longest = 0.0f;
  for (auto* system : root.GetComponentsInChildren<platform::ParticleSystem>())
    longest = std::max(longest, system->duration() + system->startLifetime());
  // A system of 2 s whose particles live 3 s counts as 5 s; beside one of 4 s in all, the answer
  // is 5. With no systems it is 0.
  return longest;
}

bool ParticleEffect::IsPlaying(const platform::ParticleSystem& root) {
  for (auto* system : root.GetComponentsInChildren<platform::ParticleSystem>())
    if (system->isPlaying()) return true;
  return false;
}

}  // namespace fortfire
