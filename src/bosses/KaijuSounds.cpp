/*
 * Plays one-shot sounds for the monster's clip events and for its death. The handlers and the
 * death subscription made in Awake all end in Play, which stays silent when the player or the
 * sound is missing.
 */
#include "bosses/KaijuSounds.h"

#include "bosses/Kaiju.h"
#include "platform/data/Reflect.h"
#include "services/SoundPlayer.h"
#include "services/SoundSO.h"

namespace fortfire {

PLATFORM_COMPONENT(KaijuSounds);

void KaijuSounds::Describe(platform::Reflect<KaijuSounds>& r) {
  r.Field("_roarSound", &KaijuSounds::_roarSound);
  r.Field("_stepSound", &KaijuSounds::_stepSound);
  r.Field("_blowSound", &KaijuSounds::_blowSound);
  r.Field("_throwSound", &KaijuSounds::_throwSound);
  r.Field("_fallSound", &KaijuSounds::_fallSound);
  r.Handler("OnLeftStep", &KaijuSounds::OnStep);
  r.Handler("OnRightStep", &KaijuSounds::OnStep);
  r.Handler("OnStep", &KaijuSounds::OnStep);
  r.Handler("OnHit", &KaijuSounds::OnHit);
  // The clip's OnFall event plays the roar; _fallSound belongs to the monster's OnDeadEvent,
  // subscribed in Awake.
  r.Handler("OnFall", &KaijuSounds::OnFall);
  r.Handler("Throw", &KaijuSounds::Throw);
}

void KaijuSounds::Awake() {
  _soundPlayer = GetComponent<SoundPlayer>();
  if (auto* kaiju = GetComponent<Kaiju>())
    kaiju->OnDeadEvent.Subscribe(*this, [this] { Play(_fallSound); });
}

void KaijuSounds::Play(const SoundSO* sound) const {
  if (auto* player = _soundPlayer.Get(); player && sound) player->PlayOneShotDetached(sound);
}

}  // namespace fortfire
