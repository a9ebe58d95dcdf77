#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace fortfire {

// Keeps exactly one UI event system for the whole run, whatever scene is loaded.
class EventSystemSingleton : public platform::Behaviour {
 public:
  void Awake() override;
  static EventSystemSingleton* Instance() { return _instance.Get(); }

 private:
  static inline platform::Ref<EventSystemSingleton> _instance;
};

}  // namespace fortfire
