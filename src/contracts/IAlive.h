#pragma once
#include "platform/events/Event.h"

namespace fortfire {

// Health with change and death events: a unit's or a scenery piece's Live, or a monster.
class IAlive {
 public:
  virtual ~IAlive() = default;

  platform::Event<> OnHealthChangedEvent;
  platform::Event<> OnDeadEvent;

  virtual int MaxHealth() const = 0;
  virtual void SetMaxHealth(int value) = 0;
  virtual int Health() const = 0;
  virtual void SetHealth(int value) = 0;
  virtual bool IsDead() const = 0;
};

}  // namespace fortfire
