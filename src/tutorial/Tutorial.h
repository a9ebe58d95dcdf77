#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/events/Event.h"

namespace platform { class Button; }

namespace fortfire {

class ITutorialPointer;
class TutorialController;

// One step of a lesson: while it plays only what the step asks for reacts, and the game event
// given at construction completes it. A step the player cannot finish is abandoned instead:
// the buttons come back as they were and nothing is recorded as learnt.
class Tutorial {
 public:
  // Captures every button of the scene, active or not, and chains the step's end onto
  // `completeAction` (an event of a scene object that outlives the step's load or ends with it).
  Tutorial(TutorialController& controller, platform::Event<>& completeAction, std::function<void()> callback);
  virtual ~Tutorial() = default;
  Tutorial(const Tutorial&) = delete;
  Tutorial& operator=(const Tutorial&) = delete;

  platform::Event<> OnCompleteEvent;

  // Every captured button stops reacting (it stays visible).
  virtual void Start();
  // Only while playing: completes the step, gives each button back the state it had at the
  // start, then raises OnCompleteEvent and runs the callback.
  virtual void Stop();
  // Only while playing: ends the step without completing it; the callback does not run.
  void Abandon();

  bool Complete() const { return _complete; }
  bool Playing() const { return _playing; }
  bool Abandoned() const { return _abandoned; }
  bool Ended() const { return _complete || _abandoned; }

  // Whether the player can still do what the step asks; none means always.
  void SetPossibleCheck(std::function<bool()> check) { _isPossible = std::move(check); }
  bool IsPossible() const { return !_isPossible || _isPossible(); }

 protected:
  ITutorialPointer* Pointer() const;
  // Lets one button react during the step.
  void Allow(platform::Button* button);
  // What a step does to the pointer as it ends, completed or not.
  virtual void OnEnd() {}

  TutorialController* _controller;

 private:
  void RestoreButtons();

  std::function<void()> _callback;
  std::vector<platform::Ref<platform::Button>> _buttons;
  // Each button's own enabled state at the start of the step.
  std::vector<bool> _wereEnabled;
  std::function<bool()> _isPossible;
  bool _complete = false;
  bool _playing = false;
  bool _abandoned = false;
};

}  // namespace fortfire
