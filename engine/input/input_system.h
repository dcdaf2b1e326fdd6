#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/input/replay.h"

union SDL_Event;
struct _SDL_Sensor;
struct _SDL_GameController;

namespace engine {

// Reads the devices once per frame (BeginFrame) and holds the state that Input reports. Device
// events are handed over by the main loop (HandleEvent); tests and replays inject the same
// kinds of events. Events of a frame apply in the order they arrived; a press and release that
// fall into one frame still show as held for that frame and released in the next.
class InputSystem : public EngineSystem {
 public:
  InputSystem();
  ~InputSystem() override;

  static InputSystem* Find();

  void BeginFrame() override;
  void HandleEvent(const SDL_Event& event);

  // --- scripted input ---
  void InjectPointerDown(Vector2 position, int fingerId = 0);
  void InjectPointerUp(Vector2 position, int fingerId = 0);
  void InjectPointerMove(Vector2 position, int fingerId = 0);
  void InjectKeyDown(KeyCode key);
  void InjectKeyUp(KeyCode key);
  // Any keyboard key by its SDL key code, including those KeyCode does not name.
  void InjectRawKeyDown(int sdlKey);
  void InjectRawKeyUp(int sdlKey);
  void InjectText(std::string text);
  void InjectScroll(Vector2 delta);
  void InjectAxis(float horizontal) { stickX = horizontal; }
  void InjectAcceleration(Vector3 value) { injectedAcceleration = value; }
  void SetScreenSize(int width, int height);

  // Plays the taps of `replay` as the finger (without a position, like Space).
  void PlayReplay(Replay replay);
  // Writes the taps of this run to `path` when the system is destroyed (or on FinishRecording).
  void StartRecording(std::string path, std::string level, std::string mode);
  void FinishRecording();
  const Replay& Recorded() const { return recorded; }
  // Game time at which tap time 0 falls (the moment the run is released); 0 unless set.
  void SetOrigin(double gameTime) { origin = gameTime; }
  double Origin() const { return origin; }
  // Holds the replay (and the recording) until the game tells when the run is released.
  void WaitForOrigin() { origin = std::numeric_limits<double>::infinity(); }
  bool OriginPending() const { return std::isinf(origin); }

  // --- key bindings (SDL key codes) ---
  // The keys that act as `action`; any of them does, and two held at once hold it once.
  void SetBinding(InputAction action, std::vector<int> sdlKeys);
  const std::vector<int>& Binding(InputAction action) const;
  static std::vector<int> DefaultBinding(InputAction action);
  // The key's name as a player reads it ("Space", "Left Shift"); "?" for an unknown code.
  static std::string KeyName(int sdlKey);
  // The next key pressed is taken for a binding instead of acting: it reaches nothing else and
  // shows in CapturedKey for the frame it went down in.
  void CaptureNextKey() { capturing = true; }
  void CancelCapture() { capturing = false; }
  bool Capturing() const { return capturing; }
  std::optional<int> CapturedKey() const { return state.capturedKey; }

  static bool TouchDevicePresent();
  // Opens the accelerometer and the first gamepad where the device has them (windowed runs).
  void OpenDevices();
  bool GamepadConnected() const { return gamepad != nullptr; }

  // --- read by Input ---
  struct Finger {
    Vector2 position;
    Vector2 previous;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
    bool held = false;
    bool releaseNext = false;     // released in the frame it went down: up next frame
    double downAt = 0, upAt = 0;  // game time of the latest press and release

    // What a touch reports of this finger: it is a touch while held and in the frame it
    // lifts; a finger that went down this frame has begun, else one that went up has ended.
    bool IsTouch() const { return held || up; }
    TouchPhase Phase() const {
      return down                               ? TouchPhase::Began
             : up                               ? TouchPhase::Ended
             : position - previous == Vector2{} ? TouchPhase::Stationary
                                                : TouchPhase::Moved;
    }
  };
  struct KeyState {
    bool down = false, up = false, held = false, releaseNext = false;
    double downAt = 0, upAt = 0;  // game time of the latest press and release
  };
  // An action is held while any of its sources (keys, buttons, a replay) is held.
  struct ActionState {
    KeyState key;
    std::set<int> sources;
  };
  struct State {
    std::map<int, Finger> fingers;  // by finger id; the mouse is finger 0 when nothing touches
    std::map<InputAction, ActionState> actions;
    std::map<KeyCode, KeyState> keys;
    NavigationStep step = NavigationStep::None;
    bool submit = false;
    std::optional<int> capturedKey;
    bool primaryDown = false, primaryHeld = false, primaryUp = false;
    // Input::primaryEdges: gameplay that runs on physics steps reads these, so that a press
    // counts at the same step whatever the frame rate.
    long long primaryPresses = 0, primaryReleases = 0;
    double primaryPressedAt = 0, primaryReleasedAt = 0;
    bool primaryFromKeyboard = false;
    Vector2 pointer;
    Vector2 scroll;
    std::string text;
    Vector3 acceleration;
    int screenWidth = 1280, screenHeight = 720;
  };
  const State& Current() const { return state; }
  float Horizontal() const;

 private:
  struct Queued {
    enum class Kind {
      PointerDown,
      PointerUp,
      PointerMove,
      KeyDown,
      KeyUp,
      SourceDown,
      SourceUp,
      Step,
      Submit,
      Text,
      Scroll
    };
    Queued(Kind kind_, int finger_ = 0, Vector2 position_ = {},
           InputAction action_ = InputAction::Finger, NavigationStep step_ = NavigationStep::None,
           std::string text_ = {})
        : kind(kind_),
          finger(finger_),
          position(position_),
          action(action_),
          step(step_),
          text(std::move(text_)) {}
    Kind kind;
    int finger = 0;  // the finger, or the SDL key code, or the action's source
    Vector2 position;
    InputAction action = InputAction::Finger;
    NavigationStep step = NavigationStep::None;
    std::string text;
    double at = kAtFrameStart;  // game time of a press or release
  };
  static constexpr double kAtFrameStart = -1e300;

  void StartFrame();
  void Apply(const Queued& q);
  void ApplyKey(int sdlKey, bool down, double at);
  void Navigate(KeyCode key);
  void PressSource(InputAction action, int source, double at);
  void ReleaseSource(InputAction action, int source, double at);
  void HandleGamepadEvent(const SDL_Event& e);
  void PlayTaps(double frameTime);
  void UpdatePrimary();
  void RecordTaps(double frameTime);
  double FrameGameTime() const;
  int FingerFor(long long sdlFinger);
  Vector2 TouchToScreen(float x, float y) const;
  void ReadDevices();

  State state;
  bool wasHeld = false;
  double frameStart = 0;  // game time at which this frame began
  std::vector<Queued> queue;
  std::map<long long, int> touchIds;  // SDL finger id -> our finger id
  float stickX = 0;
  std::optional<Vector3> injectedAcceleration;

  std::optional<Replay> replay;
  std::size_t nextTap = 0;
  bool replayFingerDown = false;
  double origin = 0;

  std::string recordPath;
  Replay recorded;
  std::optional<double> recordedDown;

  std::map<InputAction, std::vector<int>> bindings;
  bool capturing = false;
  bool triggerHeld = false;

  _SDL_Sensor* accelerometer = nullptr;
  _SDL_GameController* gamepad = nullptr;
};

// Adds the input system to `engine`, playing the taps of `replayFile` and recording the run's
// taps into `recordFile` when they are not empty. A replay that cannot be read is logged as an
// error (naming the file and the problem) and the run goes on without it.
InputSystem& InstallInputSystem(Engine& engine, const std::string& replayFile,
                                const std::string& recordFile, const std::string& level,
                                const std::string& mode);

}  // namespace engine
