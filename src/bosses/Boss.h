#pragma once
#include "contracts/IPlayingCharacter.h"
#include "contracts/ITarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class IAlive;

// The enemy side of a boss level, fought by the battle flows like a fortress: it attacks when
// allowed, says when its attack starts and ends, and is defeated when its health runs out.
class Boss : public platform::Behaviour, public IPlayingCharacter, public ITarget {
 public:
  static void Describe(platform::Reflect<Boss>& r);

  platform::Event<> OnStartAttackEvent;
  platform::Event<> OnEndAttackEvent;
  platform::Event<> OnDefeatEvent;

  void Awake() override;

  platform::Event<>& StartAttackEvent() override { return OnStartAttackEvent; }
  platform::Event<>& EndAttackEvent() override { return OnEndAttackEvent; }
  platform::Event<>& DefeatEvent() override { return OnDefeatEvent; }
  platform::Transform& Transform() const override;
  // The point the battle camera looks at; the boss itself when the level sets none.
  platform::Transform& CameraTargetPoint() const override;
  platform::Vector3 Position() const override;
  void Win() override {}

  IAlive* Live() const { return _live.Get(); }

 protected:
  void OnStartAttack() { OnStartAttackEvent.Raise(); }
  void OnEndAttack() { OnEndAttackEvent.Raise(); }
  void OnDefeat() { OnDefeatEvent.Raise(); }

 private:
  platform::Ref<platform::Transform> _cameraTargetPoint;
  platform::Ref<IAlive> _live;
};

}  // namespace fortfire
