#pragma once

#include "engine/core/routine.h"
#include "game/core/singleton.h"

namespace game {

// The one door through which gameplay reads the finger. A script can replace the real finger
// by a fake touch (press, hold, release over frames) and can block jumps while a tutorial
// waits. While any fake flag is set the real finger is ignored completely.
class InputManipulation : public Singleton<InputManipulation> {
 public:
  bool fakeDown = false;         // a fake press is in its first frame
  bool fakeTouch = false;        // a fake finger is held
  bool fakeUp = false;           // a fake release is in its frame
  bool waitingTutorial = false;  // jumps and dashes are blocked

  bool GetMouseButtonDown(int id) const;
  bool GetMouseButton(int id) const;
  bool GetMouseButtonUp(int id) const;
  // Press now, held from the end of this frame on.
  void StartFakeTouch();
  // Released at the end of this frame, real input again two frame ends later.
  void EndFakeTouch();

  // Through the instance when one exists, else the real finger.
  static bool ReadButtonDown(int id);
  static bool ReadButton(int id);
  static bool ReadButtonUp(int id);
  static bool WaitingTutorial();

 private:
  bool Faking() const { return fakeDown || fakeTouch || fakeUp; }
  engine::Routine PressRoutine();
  engine::Routine ReleaseRoutine();
};

}  // namespace game
