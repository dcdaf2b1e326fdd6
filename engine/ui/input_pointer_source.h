#pragma once

#include "engine/ui/pointer_source.h"

namespace engine {

// The game's pointers: engine::Input's fingers when any are down, else the mouse.
class InputPointerSource : public IPointerSource {
 public:
  void ReadPointers(std::vector<PointerSample>& samples) override;
  bool PrimaryHeldByKeyboard() override;
  std::string TypedText() override;
  bool BackspacePressed() override;
  bool ReturnPressed() override;
  Vector2 ScreenSize() override;
  NavigationStep Navigation() override;
  bool SubmitPressed() override;

 private:
  bool keyboardPress = false;  // the primary button went down with Space or Up
};

}  // namespace engine
