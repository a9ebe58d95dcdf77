/*
 * Keeps the enabled listeners in order of enabling; a listener leaves the list before re-entering,
 * so it appears once.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/data/Reflect.h"

namespace platform {

PLATFORM_COMPONENT(AudioListener);

AudioListener::~AudioListener() { Withdraw(); }

void AudioListener::OnEnable() {
  Withdraw();
  _enabled.push_back(this);
}

void AudioListener::OnDisable() { Withdraw(); }

void AudioListener::Withdraw() { std::erase(_enabled, this); }

}  // namespace platform
