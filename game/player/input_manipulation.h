#pragma once

#include "engine/core/routine.h"
#include "engine/input/input.h"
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

  bool Faking() const { return fakeDown || fakeTouch || fakeUp; }
  // The fake touches so far, timed by the game time at which each started and ended.
  const engine::ButtonEdges& FakeEdges() const { return fakeEdges; }

 private:
  engine::ButtonEdges fakeEdges;
  engine::Routine PressRoutine();
  engine::Routine ReleaseRoutine();
};

// The finger as gameplay that runs on physics steps reads it, through the input overrides: a
// press counts once, at the first step at or after the moment it happened, and the finger is held
// at a step if it went down before it and had not come up by then. Read so, a run plays the same
// at any frame rate: a frame that holds no step loses no press, and one that holds two does not
// show the same press twice.
class StepFinger {
 public:
  struct Reading {
    bool pressed = false;
    bool held = false;
  };
  Reading Read(double stepTime);
  // The presses so far were for something else (a button of the interface): no step takes them.
  void SkipPresses();

 private:
  static Reading ReadEdges(const engine::ButtonEdges& edges, long long& seen, double stepTime);
  bool begun = false;
  long long realSeen = 0;
  long long fakeSeen = 0;
};

}  // namespace game
