#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform { template <class T> class Reflect; }

namespace fortfire {

class Fortress;
class FortressControllerStates;

// Links a fortress to its state machine: the side's turn starting and ending switch the machine
// between attacking and idling. Also shows the side's battle state to inspection.
class FortressController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<FortressController>& r);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  fortfire::Fortress* Fortress() const { return _fortress.Get(); }
  FortressControllerStates* StatesController() const { return _statesController.Get(); }

  // What inspection shows of the side.
  bool IsCanAttack() const;
  bool IsAttacks() const;
  bool IsDefeat() const;
  bool NukeMode() const;
  int MaxUnitsCount() const;
  int UnitsCount() const;
  std::vector<std::string> Units() const;

 private:
  void OnCanAttack();
  void OnCantAttack();

  platform::Ref<fortfire::Fortress> _fortress;
  platform::Ref<FortressControllerStates> _statesController;
  bool _subscribed = false;
};

// An empty behaviour the fortress templates carry beside their controllers.
class FortressStatesController : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<FortressStatesController>& r);
};

}  // namespace fortfire
