#pragma once
#include <vector>

namespace fortfire {

// Stands the game still while a card covers it: the settings card and the pause card each
// hold the pause while they are open, and the game runs on when the last one lets go. A level
// that is being left, and the end of the scene, always let go: nothing carries a paused clock
// into the next load.
class GamePause {
 public:
  GamePause() = default;
  GamePause(const GamePause&) = delete;
  GamePause& operator=(const GamePause&) = delete;
  ~GamePause();

  // Holding twice is holding once; releasing what is not held changes nothing.
  void Hold(const void* holder);
  void Release(const void* holder);
  void ReleaseAll();
  bool IsPaused() const { return !_holders.empty(); }

 private:
  void Apply() const;
  std::vector<const void*> _holders;
};

}  // namespace fortfire
