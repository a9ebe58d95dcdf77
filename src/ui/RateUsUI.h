#pragma once
#include <string>

#include "ui/UIPanel.h"

namespace platform { class Button; }

namespace fortfire {

// Asks the player to rate the game: agree opens the store page, cancel only closes.
class RateUsUI : public UIPanel {
 public:
  static void Describe(platform::Reflect<RateUsUI>& r);

  // Reads the store page from the designer data; a bad address fails the scene load.
  void Awake() override;

  const std::string& StorePageAddress() const { return _storePage; }
  void OnAgree();
  void OnCancel();
  void Close();

 private:
  platform::Ref<platform::Button> _agreeButton;
  platform::Ref<platform::Button> _cancelButton;
  std::string _storePage;
};

}  // namespace fortfire
