#include "engine/input/input_system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Stick values closer to the centre than this read as 0 (worn sticks rest off-centre).
constexpr float kStickDeadZone = 0.2f;
// Tap times and frame times come from sums of doubles; allow for the rounding.
constexpr double kTimeSlack = 1e-6;

std::optional<KeyCode> ToKeyCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_w:
      return KeyCode::W;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_F11:
      return KeyCode::F11;
    default:
      return std::nullopt;
  }
}

bool ActsAsFinger(KeyCode key) {
  return key == KeyCode::Space || key == KeyCode::UpArrow;
}

template <class S>
void Press(S& s) {
  if (s.held && !s.releaseNext) return;
  s.down = !s.held;
  s.held = true;
  s.releaseNext = false;
}

template <class S>
void Release(S& s) {
  if (!s.held) return;
  if (s.down) {
    s.releaseNext = true;  // show it held for the frame it went down in
    return;
  }
  s.held = false;
  s.up = true;
}

template <class S>
void NewFrame(S& s) {
  s.down = false;
  s.up = false;
  if (s.releaseNext) {
    s.releaseNext = false;
    s.held = false;
    s.up = true;
  }
}

}  // namespace

InputSystem::InputSystem() = default;

InputSystem::~InputSystem() {
  FinishRecording();
  if (accelerometer) SDL_SensorClose(accelerometer);
  if (gamepad) SDL_GameControllerClose(gamepad);
}

InputSystem* InputSystem::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<InputSystem>() : nullptr;
}

bool InputSystem::TouchDevicePresent() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

void InputSystem::OpenDevices() {
  for (int i = 0; i < SDL_NumSensors() && !accelerometer; ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) accelerometer = SDL_SensorOpen(i);
  }
  for (int i = 0; i < SDL_NumJoysticks() && !gamepad; ++i) {
    if (SDL_IsGameController(i)) gamepad = SDL_GameControllerOpen(i);
  }
}

void InputSystem::SetScreenSize(int width, int height) {
  state.screenWidth = width;
  state.screenHeight = height;
}

// ---------------------------------------------------------------- frame

void InputSystem::BeginFrame() {
  StartFrame();
  const double frameTime = FrameGameTime();
  PlayTaps(frameTime);
  auto events = std::move(queue);
  queue.clear();
  for (const Queued& q : events) Apply(q);
  ReadDevices();
  UpdatePrimary();
  RecordTaps(frameTime);
}

void InputSystem::StartFrame() {
  for (auto it = state.fingers.begin(); it != state.fingers.end();) {
    Finger& f = it->second;
    if (f.up && !f.held) {
      it = state.fingers.erase(it);
      continue;
    }
    f.previous = f.position;
    NewFrame(f);
    ++it;
  }
  NewFrame(state.keyFinger);
  for (auto& [key, k] : state.keys) NewFrame(k);
  state.scroll = {};
  state.text.clear();
}

double InputSystem::FrameGameTime() const {
  // BeginFrame runs before the engine advances the clock; this is the time the frame reaches.
  const Engine::Clocks& c = Engine::Current().clocks;
  return c.time + std::min(c.unscaledDeltaTime, Time::kMaximumDeltaTime) * c.timeScale;
}

void InputSystem::PlayTaps(double frameTime) {
  if (!replay) return;
  // While the game stands still (a panel waiting for a tap) its clock never reaches a later
  // tap: one due before the frame would have ended at full speed is played now instead.
  const Engine::Clocks& c = Engine::Current().clocks;
  if (c.timeScale == 0) frameTime += std::min(c.unscaledDeltaTime, Time::kMaximumDeltaTime);
  // The presses of this frame go before the events already queued and the releases after
  // them; the presses are put in front all at once, as a file may hold any number of taps due
  // in one frame.
  std::vector<Queued> presses;
  const auto& taps = replay->taps;
  while (nextTap < taps.size()) {
    const auto& [down, up] = taps[nextTap];
    if (!replayFingerDown && frameTime + kTimeSlack >= origin + down) {
      presses.push_back({Queued::Kind::KeyDown, 0, {}, KeyCode::Space, {}});
      replayFingerDown = true;
    }
    if (!replayFingerDown || frameTime + kTimeSlack < origin + up) break;
    queue.push_back({Queued::Kind::KeyUp, 0, {}, KeyCode::Space, {}});
    replayFingerDown = false;
    ++nextTap;
  }
  queue.insert(queue.begin(), presses.begin(), presses.end());
}

void InputSystem::Apply(const Queued& q) {
  switch (q.kind) {
    case Queued::Kind::PointerDown: {
      Finger& f = state.fingers[q.finger];
      f.position = q.position;
      if (!f.held) f.previous = q.position;
      Press(f);
      break;
    }
    case Queued::Kind::PointerUp: {
      auto it = state.fingers.find(q.finger);
      if (it == state.fingers.end()) break;
      it->second.position = q.position;
      Release(it->second);
      break;
    }
    case Queued::Kind::PointerMove:
      if (auto it = state.fingers.find(q.finger); it != state.fingers.end()) {
        it->second.position = q.position;
      } else if (q.finger == 0) {
        state.pointer = q.position;  // the mouse hovering
      }
      break;
    case Queued::Kind::KeyDown:
      Press(state.keys[q.key]);
      if (ActsAsFinger(q.key)) Press(state.keyFinger);
      break;
    case Queued::Kind::KeyUp:
      Release(state.keys[q.key]);
      if (ActsAsFinger(q.key)) {
        const KeyCode other = q.key == KeyCode::Space ? KeyCode::UpArrow : KeyCode::Space;
        if (!state.keys[other].held) Release(state.keyFinger);
      }
      break;
    case Queued::Kind::Text:
      state.text += q.text;
      break;
    case Queued::Kind::Scroll:
      state.scroll += q.position;
      break;
  }
}

void InputSystem::ReadDevices() {
  if (injectedAcceleration) {
    state.acceleration = *injectedAcceleration;
  } else if (accelerometer) {
    float data[3] = {0, 0, 0};
    // SDL reports the reaction to gravity in m/s^2; the game expects gravity itself, in g.
    if (SDL_SensorGetData(accelerometer, data, 3) == 0) {
      state.acceleration = {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
                            -data[2] / SDL_STANDARD_GRAVITY};
    }
  }
  if (gamepad) {
    const float raw = SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
    stickX = std::fabs(raw) < kStickDeadZone ? 0.0f : std::clamp(raw, -1.0f, 1.0f);
  }
}

void InputSystem::UpdatePrimary() {
  const Finger* first = nullptr;
  for (const auto& [id, f] : state.fingers) {
    if (f.held || f.up) {
      first = &f;
      break;
    }
  }
  const KeyState& k = state.keyFinger;
  state.primaryHeld = (first && first->held) || k.held;
  state.primaryDown = (first && first->down) || k.down;
  state.primaryUp = !state.primaryHeld && wasHeld;
  state.primaryFromKeyboard = (k.held || k.up) && !first;
  if (first) state.pointer = first->position;
  wasHeld = state.primaryHeld;
}

void InputSystem::RecordTaps(double frameTime) {
  if (recordPath.empty()) return;
  if (OriginPending()) return;
  if (state.primaryDown && !recordedDown) recordedDown = frameTime - origin;
  if (state.primaryUp && recordedDown) {
    recorded.taps.emplace_back(*recordedDown, frameTime - origin);
    recordedDown.reset();
  }
}

float InputSystem::Horizontal() const {
  auto held = [&](KeyCode key) {
    auto it = state.keys.find(key);
    return it != state.keys.end() && it->second.held;
  };
  const float keys = (held(KeyCode::RightArrow) || held(KeyCode::D) ? 1.0f : 0.0f) -
                     (held(KeyCode::LeftArrow) || held(KeyCode::A) ? 1.0f : 0.0f);
  return keys != 0 ? keys : stickX;
}

// ---------------------------------------------------------------- replays

void InputSystem::PlayReplay(Replay value) {
  replay = std::move(value);
  nextTap = 0;
  replayFingerDown = false;
}

void InputSystem::StartRecording(std::string path, std::string level, std::string mode) {
  recordPath = std::move(path);
  recorded = Replay{};
  recorded.level = std::move(level);
  recorded.mode = std::move(mode);
}

void InputSystem::FinishRecording() {
  if (recordPath.empty()) return;
  // A finger still down at the end is lifted at the last moment we know of.
  if (recordedDown) recorded.taps.emplace_back(*recordedDown, *recordedDown);
  recordedDown.reset();
  const std::string error = WriteReplay(recordPath, recorded);
  if (!error.empty()) Debug::LogError(error);
  recordPath.clear();
}

// ---------------------------------------------------------------- injection and SDL events

void InputSystem::InjectPointerDown(Vector2 position, int fingerId) {
  queue.push_back({Queued::Kind::PointerDown, fingerId, position, KeyCode::Space, {}});
}
void InputSystem::InjectPointerUp(Vector2 position, int fingerId) {
  queue.push_back({Queued::Kind::PointerUp, fingerId, position, KeyCode::Space, {}});
}
void InputSystem::InjectPointerMove(Vector2 position, int fingerId) {
  queue.push_back({Queued::Kind::PointerMove, fingerId, position, KeyCode::Space, {}});
}
void InputSystem::InjectKeyDown(KeyCode key) {
  queue.push_back({Queued::Kind::KeyDown, 0, {}, key, {}});
}
void InputSystem::InjectKeyUp(KeyCode key) {
  queue.push_back({Queued::Kind::KeyUp, 0, {}, key, {}});
}
void InputSystem::InjectText(std::string text) {
  queue.push_back({Queued::Kind::Text, 0, {}, KeyCode::Space, std::move(text)});
}
void InputSystem::InjectScroll(Vector2 delta) {
  queue.push_back({Queued::Kind::Scroll, 0, delta, KeyCode::Space, {}});
}

Vector2 InputSystem::TouchToScreen(float x, float y) const {
  return {x * static_cast<float>(state.screenWidth),
          (1.0f - y) * static_cast<float>(state.screenHeight)};
}

int InputSystem::FingerFor(long long sdlFinger) {
  if (auto it = touchIds.find(sdlFinger); it != touchIds.end()) return it->second;
  // The lowest id not in use, so that the first finger down is 0 like the mouse.
  int id = 0;
  while (std::any_of(touchIds.begin(), touchIds.end(),
                     [&](const auto& entry) { return entry.second == id; })) {
    ++id;
  }
  touchIds[sdlFinger] = id;
  return id;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  const auto mouse = [&](int x, int y) {
    return Vector2{static_cast<float>(x), static_cast<float>(state.screenHeight - y)};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; the finger events below carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (e.type == SDL_MOUSEBUTTONDOWN)
        InjectPointerDown(mouse(e.button.x, e.button.y));
      else
        InjectPointerUp(mouse(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) InjectPointerMove(mouse(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      InjectScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
      InjectPointerDown(TouchToScreen(e.tfinger.x, e.tfinger.y), FingerFor(e.tfinger.fingerId));
      break;
    case SDL_FINGERMOTION:
      InjectPointerMove(TouchToScreen(e.tfinger.x, e.tfinger.y), FingerFor(e.tfinger.fingerId));
      break;
    case SDL_FINGERUP:
      InjectPointerUp(TouchToScreen(e.tfinger.x, e.tfinger.y), FingerFor(e.tfinger.fingerId));
      touchIds.erase(e.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (auto key = ToKeyCode(e.key.keysym.sym)) {
        if (e.type == SDL_KEYDOWN)
          InjectKeyDown(*key);
        else
          InjectKeyUp(*key);
      }
      break;
    case SDL_TEXTINPUT:
      InjectText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!gamepad) gamepad = SDL_GameControllerOpen(e.cdevice.which);
      break;
    default:
      break;
  }
}

InputSystem& InstallInputSystem(Engine& engine, const std::string& replayFile,
                                const std::string& recordFile, const std::string& level,
                                const std::string& mode) {
  InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
  if (!replayFile.empty()) {
    ReplayReadResult read = ReadReplay(replayFile);
    if (read.ok)
      input.PlayReplay(std::move(read.replay));
    else
      Debug::LogError(read.error);
  }
  if (!recordFile.empty()) input.StartRecording(recordFile, level, mode);
  return input;
}

}  // namespace engine
