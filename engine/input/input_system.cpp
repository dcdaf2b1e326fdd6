/*
 * Turns SDL events, injected input and replayed taps into one snapshot per frame. HandleEvent and
 * the Inject calls append to a queue; BeginFrame clears the last frame's edges, adds the replay
 * taps that are due, applies the queue in order, reads sensor and stick, and then derives the
 * primary button from the fingers and the Finger action. Fingers, keys and actions share Press,
 * Release and NewFrame, which keep a tap shorter than a frame visible as a press and, one frame
 * later, a release. Recording comes last because it reads the finished primary state.
 */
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

// The keys KeyCode names, by their SDL codes; the first code of a KeyCode is the one injected.
constexpr std::pair<SDL_Keycode, KeyCode> kKeys[] = {
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_a, KeyCode::A},
    {SDLK_d, KeyCode::D},
    {SDLK_w, KeyCode::W},
    {SDLK_s, KeyCode::S},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_KP_ENTER, KeyCode::Return},
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_F11, KeyCode::F11},
};

std::optional<KeyCode> ToKeyCode(int key) {
  for (const auto& [sdl, code] : kKeys) {
    if (sdl == key) return code;
  }
  return std::nullopt;
}

// The first match wins, so Escape gives SDLK_ESCAPE and not the system back key, which stands
// later in the table.
int ToSdlKey(KeyCode key) {
  for (const auto& [sdl, code] : kKeys) {
    if (code == key) return sdl;
  }
  return SDLK_UNKNOWN;
}

// Sources of an action other than keyboard keys (whose sources are their non-negative codes).
int PadButtonSource(int button) {
  // Button 0 becomes -1, button 1 becomes -2 and so on, clear of the key codes and of the two
  // fixed sources below.
  return -1 - button;
}
constexpr int kTriggerSource = -100;
constexpr int kReplaySource = -200;
// The right trigger presses past the first value and lets go under the second, so a trigger
// resting half-way does not chatter.
constexpr Sint16 kTriggerPress = 16000;
constexpr Sint16 kTriggerRelease = 8000;

// The arrow keys walk the menus as the d-pad does, and Return presses what they reached.
NavigationStep KeyStep(KeyCode key) {
  switch (key) {
    case KeyCode::UpArrow:
      return NavigationStep::Up;
    case KeyCode::DownArrow:
      return NavigationStep::Down;
    case KeyCode::LeftArrow:
      return NavigationStep::Left;
    case KeyCode::RightArrow:
      return NavigationStep::Right;
    default:
      return NavigationStep::None;
  }
}

std::optional<InputAction> PadAction(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return InputAction::Finger;
    case SDL_CONTROLLER_BUTTON_B:
      return InputAction::Back;
    case SDL_CONTROLLER_BUTTON_START:
      return InputAction::Pause;
    default:
      return std::nullopt;
  }
}

NavigationStep PadStep(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return NavigationStep::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return NavigationStep::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return NavigationStep::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return NavigationStep::Right;
    default:
      return NavigationStep::None;
  }
}

// Starts a press, or does nothing if one is already held. When a release is waiting in
// releaseNext, the new press cancels it: down, up, down in one frame ends as a single held press
// that keeps its first downAt.
template <class S>
void Press(S& s, double at) {
  if (s.held && !s.releaseNext) return;
  if (!s.held) s.downAt = at;
  // Pressed again in the frame it went down and up in: it still went down in this frame.
  s.down = s.down || !s.held;
  s.held = true;
  s.releaseNext = false;
}

// Ends a press. After a press in an earlier frame the up edge shows at once; after one in this
// frame it is put off to the next NewFrame. Either way upAt keeps the time of the release itself.
template <class S>
void Release(S& s, double at) {
  if (!s.held) return;
  s.upAt = at;
  if (s.down) {
    s.releaseNext = true;  // show it held for the frame it went down in
    return;
  }
  s.held = false;
  s.up = true;
}

// Must run before the frame's events are applied, as it wipes the edges they set. A tap that went
// down and up in frame 1 reads down and held there, and up and not held in frame 2.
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

InputSystem::InputSystem() {
  // Gives the three actions an entry, which Binding needs: its at() throws for a missing one.
  for (InputAction action : {InputAction::Finger, InputAction::Back, InputAction::Pause}) {
    bindings[action] = DefaultBinding(action);
  }
}

std::vector<int> InputSystem::DefaultBinding(InputAction action) {
  switch (action) {
    case InputAction::Finger:
      return {SDLK_SPACE, SDLK_UP};
    case InputAction::Back:
      return {SDLK_ESCAPE};
    case InputAction::Pause:
      return {SDLK_p};
  }
  return {};
}

void InputSystem::SetBinding(InputAction action, std::vector<int> sdlKeys) {
  // Keys held under the old binding let go of the action, or it would stay held for good.
  ActionState& a = state.actions[action];
  for (int key : bindings[action]) {
    // Let go at once, not through the queue, while the old key list still exists. A key found in
    // both the old and the new binding must be pressed again, and the action stays held if another
    // source still holds it.
    if (a.sources.count(key)) ReleaseSource(action, key, frameStart);
  }
  bindings[action] = std::move(sdlKeys);
}

const std::vector<int>& InputSystem::Binding(InputAction action) const {
  return bindings.at(action);
}

std::string InputSystem::KeyName(int sdlKey) {
  const char* name = SDL_GetKeyName(sdlKey);
  // SDL gives an empty name for a key it cannot name.
  return name && *name ? name : "?";
}

InputSystem::~InputSystem() {
  // Writes out a recording that is still running, so shutting down does not lose it.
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

// Opens the first accelerometer and the first game controller that will open, and skips a kind
// that is already open. That makes it fit to be called again after a pad is unplugged.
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
  // The clock before this frame advances it; events without a time of their own are stamped with
  // it.
  frameStart = Engine::Current().clocks.time;
  StartFrame();
  const double frameTime = FrameGameTime();
  // Before the queue is taken, since the replay's presses and releases are put into it.
  PlayTaps(frameTime);
  auto events = std::move(queue);
  // A moved-from vector is left in an unspecified state, so it is emptied explicitly.
  queue.clear();
  for (const Queued& q : events) Apply(q);
  ReadDevices();
  // After the whole queue, as it needs the final state of the fingers and of the Finger action.
  UpdatePrimary();
  RecordTaps(frameTime);
}

void InputSystem::StartFrame() {
  for (auto it = state.fingers.begin(); it != state.fingers.end();) {
    Finger& f = it->second;
    // A lifted finger stays for one frame so that its up edge can be read, and goes at the start
    // of the next. One that was lifted and pressed again is held and stays.
    if (f.up && !f.held) {
      it = state.fingers.erase(it);
      continue;
    }
    // Saved before this frame's moves arrive, so position minus previous is the movement of the
    // frame.
    f.previous = f.position;
    NewFrame(f);
    ++it;
  }
  for (auto& [action, a] : state.actions) NewFrame(a.key);
  for (auto& [key, k] : state.keys) NewFrame(k);
  state.step = NavigationStep::None;
  state.submit = false;
  state.capturedKey.reset();
  state.scroll = {};
  state.text.clear();
}

double InputSystem::FrameGameTime() const {
  // BeginFrame runs before the engine advances the clock; this is the time the frame reaches.
  const Engine::Clocks& c = Engine::Current().clocks;
  // From time 10 with a stall of 0.5 s, the frame reaches 10.333 at scale 1, because the step is
  // capped at a third of a second, and 10.167 at scale 0.5.
  return c.time + std::min(c.unscaledDeltaTime, Time::kMaximumDeltaTime) * c.timeScale;
}

// Queues the replay's taps that are due by frameTime; tap times count from origin. A tap may span
// frames: with origin 0 and a tap from 1.00 to 1.05, the frame reaching 1.02 queues the press and
// the frame reaching 1.06 the release. In between, replayFingerDown remembers that the press is
// out and nextTap stays on the tap.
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
    // With the slack, a frame that reaches 0.9999999 still plays a tap due at 1.0 instead of
    // leaving it for the next frame.
    if (!replayFingerDown && frameTime + kTimeSlack >= origin + down) {
      presses.push_back({Queued::Kind::SourceDown, kReplaySource, {}, InputAction::Finger});
      presses.back().at = origin + down;
      replayFingerDown = true;
    }
    // Taps are played in file order: later ones wait until this one has been released.
    if (!replayFingerDown || frameTime + kTimeSlack < origin + up) break;
    queue.push_back({Queued::Kind::SourceUp, kReplaySource, {}, InputAction::Finger});
    queue.back().at = origin + up;
    replayFingerDown = false;
    ++nextTap;
  }
  queue.insert(queue.begin(), presses.begin(), presses.end());
}

void InputSystem::Apply(const Queued& q) {
  const double at = q.at == kAtFrameStart ? frameStart : q.at;
  switch (q.kind) {
    case Queued::Kind::PointerDown: {
      Finger& f = state.fingers[q.finger];
      f.position = q.position;
      // A new finger starts with no movement; otherwise its delta would be measured from a
      // position it never had.
      if (!f.held) f.previous = q.position;
      Press(f, at);
      break;
    }
    case Queued::Kind::PointerUp: {
      auto it = state.fingers.find(q.finger);
      // A lift for a finger that is not known is ignored.
      if (it == state.fingers.end()) break;
      it->second.position = q.position;
      Release(it->second, at);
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
    case Queued::Kind::KeyUp:
      // The finger field holds the SDL key code for key events, and the source number for the
      // source events below.
      ApplyKey(q.finger, q.kind == Queued::Kind::KeyDown, at);
      break;
    case Queued::Kind::SourceDown:
      PressSource(q.action, q.finger, at);
      break;
    case Queued::Kind::SourceUp:
      ReleaseSource(q.action, q.finger, at);
      break;
    case Queued::Kind::Step:
      // The last step of a frame wins, whereas text and scroll add up.
      state.step = q.step;
      break;
    case Queued::Kind::Submit:
      state.submit = true;
      break;
    case Queued::Kind::Text:
      state.text += q.text;
      break;
    case Queued::Kind::Scroll:
      state.scroll += q.position;
      break;
  }
}

// One key feeds two records: the KeyCode state, if the key has a KeyCode, and the actions bound to
// it. P, for example, has no KeyCode but pauses through the default binding.
void InputSystem::ApplyKey(int sdlKey, bool down, double at) {
  if (down && capturing) {
    capturing = false;
    state.capturedKey = sdlKey;
    // The captured press is swallowed, so choosing a key for a binding does not also act as that
    // key. Its later key-up finds nothing held and changes nothing.
    return;
  }
  if (auto key = ToKeyCode(sdlKey)) {
    if (down)
      Press(state.keys[*key], at);
    else
      Release(state.keys[*key], at);
    if (down) Navigate(*key);
  }
  // No early exit, as one key may be bound to several actions.
  for (const auto& [action, keys] : bindings) {
    // The system's back button is back whatever the keyboard's back key is.
    const bool bound = std::find(keys.begin(), keys.end(), sdlKey) != keys.end() ||
                       (action == InputAction::Back && sdlKey == SDLK_AC_BACK);
    if (!bound) continue;
    if (down)
      PressSource(action, sdlKey, at);
    else
      ReleaseSource(action, sdlKey, at);
  }
}

void InputSystem::Navigate(KeyCode key) {
  if (const NavigationStep step = KeyStep(key); step != NavigationStep::None) state.step = step;
  if (key == KeyCode::Return) state.submit = true;
}

// Adds one holder to the action. Press ignores a second holder while the first still holds, so
// pressing Up while Space is down gives the Finger action no new down edge.
void InputSystem::PressSource(InputAction action, int source, double at) {
  ActionState& a = state.actions[action];
  a.sources.insert(source);
  Press(a.key, at);
}

void InputSystem::ReleaseSource(InputAction action, int source, double at) {
  ActionState& a = state.actions[action];
  // A source that does not hold the action, such as a key already let go by SetBinding, cannot end
  // it.
  if (a.sources.erase(source) == 0) return;
  // The last holder ends the action: with Space and Up both down, letting go of Space leaves it
  // held.
  if (a.sources.empty()) Release(a.key, at);
}

void InputSystem::ReadDevices() {
  // An injected value takes the place of the sensor. A failed sensor read keeps the previous
  // value.
  if (injectedAcceleration) {
    state.acceleration = *injectedAcceleration;
  } else if (accelerometer) {
    float data[3] = {0, 0, 0};
    // SDL reports the reaction to gravity in m/s^2; the game expects gravity itself, in g.
    if (SDL_SensorGetData(accelerometer, data, 3) == 0) {
      // A device lying face up and at rest reports about +9.81 on z, which becomes -1 g here.
      state.acceleration = {-data[0] / SDL_STANDARD_GRAVITY, -data[1] / SDL_STANDARD_GRAVITY,
                            -data[2] / SDL_STANDARD_GRAVITY};
    }
  }
  if (gamepad) {
    const float raw = SDL_GameControllerGetAxis(gamepad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
    // A raw reading of 6000 is 0.18 and reads 0; 8000 is 0.24 and passes unchanged, without
    // rescaling from the edge of the zone. The clamp is for -32768, which divides to slightly less
    // than -1.
    stickX = std::fabs(raw) < kStickDeadZone ? 0.0f : std::clamp(raw, -1.0f, 1.0f);
  }
}

// Merges the first finger that is held or just lifted with the Finger action. Down is taken from
// either source, but up needs both to be released. Holding Space and then clicking therefore
// counts two presses, and one release once both are let go.
void InputSystem::UpdatePrimary() {
  const Finger* first = nullptr;
  for (const auto& [id, f] : state.fingers) {
    if (f.held || f.up) {
      first = &f;
      break;
    }
  }
  const KeyState& k = state.actions[InputAction::Finger].key;
  state.primaryHeld = (first && first->held) || k.held;
  state.primaryDown = (first && first->down) || k.down;
  state.primaryUp = !state.primaryHeld && wasHeld;
  if (state.primaryDown) {
    ++state.primaryPresses;
    // If both went down in this frame, the finger's time is used.
    state.primaryPressedAt = first && first->down ? first->downAt : k.downAt;
  }
  if (state.primaryUp) {
    ++state.primaryReleases;
    // The later of the two lifts, since that is the one that ended the hold; without a finger the
    // key's time stands alone.
    state.primaryReleasedAt = std::max(first ? first->upAt : k.upAt, k.upAt);
  }
  // Includes the frame of the release, so the lift of a key press is also known to have no
  // position.
  state.primaryFromKeyboard = (k.held || k.up) && !first;
  if (first) state.pointer = first->position;
  // Stored last, because primaryUp above compares with the value of the frame before.
  wasHeld = state.primaryHeld;
}

// Stores the game time the frame reaches, relative to origin, not the time of the event. With
// origin 5, a press in the frame reaching 6.5 is written as 1.5. Nothing is taken while the origin
// is pending.
void InputSystem::RecordTaps(double frameTime) {
  if (recordPath.empty()) return;
  if (OriginPending()) return;
  // A second press during a hold keeps the first time, so the hold is recorded as one tap.
  if (state.primaryDown && !recordedDown) recordedDown = frameTime - origin;
  if (state.primaryUp && recordedDown) {
    recorded.taps.emplace_back(*recordedDown, frameTime - origin);
    recordedDown.reset();
  }
}

// Keys win over the stick. Opposite keys cancel to 0, and then the stick decides, as it does with
// no key held. The keys are fixed here and do not follow the bindings.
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
  // A non-empty path is what marks a recording as running; RecordTaps and FinishRecording both
  // test it.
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
  // Makes a second call, such as the one from the destructor, do nothing. It is cleared after a
  // failed write too, so that write is logged and not tried again.
  recordPath.clear();
}

// ---------------------------------------------------------------- injection and SDL events

void InputSystem::InjectPointerDown(Vector2 position, int fingerId) {
  // Queued like a real event, it takes effect in the next BeginFrame and keeps its place among the
  // other events.
  queue.push_back({Queued::Kind::PointerDown, fingerId, position});
}
void InputSystem::InjectPointerUp(Vector2 position, int fingerId) {
  queue.push_back({Queued::Kind::PointerUp, fingerId, position});
}
void InputSystem::InjectPointerMove(Vector2 position, int fingerId) {
  queue.push_back({Queued::Kind::PointerMove, fingerId, position});
}
void InputSystem::InjectKeyDown(KeyCode key) {
  // Goes by way of the SDL code, so bindings see it as well: an injected Space also presses the
  // Finger action under the default binding.
  InjectRawKeyDown(ToSdlKey(key));
}
void InputSystem::InjectKeyUp(KeyCode key) {
  InjectRawKeyUp(ToSdlKey(key));
}
void InputSystem::InjectRawKeyDown(int sdlKey) {
  queue.push_back({Queued::Kind::KeyDown, sdlKey});
}
void InputSystem::InjectRawKeyUp(int sdlKey) {
  queue.push_back({Queued::Kind::KeyUp, sdlKey});
}
void InputSystem::InjectText(std::string text) {
  queue.push_back(
      {Queued::Kind::Text, 0, {}, InputAction::Finger, NavigationStep::None, std::move(text)});
}
void InputSystem::InjectScroll(Vector2 delta) {
  queue.push_back({Queued::Kind::Scroll, 0, delta});
}

// SDL gives touches as 0..1 from the top left. On a 1080 by 1920 screen (0.5, 0.25) becomes (540,
// 1440), measured from the bottom left.
Vector2 InputSystem::TouchToScreen(float x, float y) const {
  return {x * static_cast<float>(state.screenWidth),
          (1.0f - y) * static_cast<float>(state.screenHeight)};
}

int InputSystem::FingerFor(long long sdlFinger) {
  if (auto it = touchIds.find(sdlFinger); it != touchIds.end()) return it->second;
  // The lowest id not in use, so that the first finger down is 0 like the mouse.
  int id = 0;
  // With fingers 0 and 1 down, lifting 0 and touching again gives 0 once more, while 1 keeps its
  // id.
  while (std::any_of(touchIds.begin(), touchIds.end(),
                     [&](const auto& entry) { return entry.second == id; })) {
    ++id;
  }
  touchIds[sdlFinger] = id;
  return id;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  const auto mouse = [&](int x, int y) {
    // SDL counts y from the top: on a screen 720 high, 20 becomes 700.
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
      // Freed after the lift is queued, because FingerFor still has to find the id for it.
      touchIds.erase(e.tfinger.fingerId);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A repeat would walk the menu another step, since a key-down sets the step even when the
      // key is already held.
      if (e.key.repeat) break;
      if (e.type == SDL_KEYDOWN)
        InjectRawKeyDown(e.key.keysym.sym);
      else
        InjectRawKeyUp(e.key.keysym.sym);
      break;
    case SDL_TEXTINPUT:
      InjectText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      HandleGamepadEvent(e);
      break;
    default:
      break;
  }
}

void InputSystem::HandleGamepadEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // One pad is used at a time; another one plugged in meanwhile is left closed.
      if (!gamepad) gamepad = SDL_GameControllerOpen(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      // Removal events name the pad by its instance id, not its device index.
      if (!gamepad ||
          SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gamepad)) != e.cdevice.which) {
        break;
      }
      SDL_GameControllerClose(gamepad);
      gamepad = nullptr;
      // ReadDevices updates the stick just while a pad is open, so the last value would otherwise
      // stay.
      stickX = 0;
      // What the pad held lets go: a pad pulled out mid-jump must not hold the finger down.
      for (auto& [action, a] : state.actions) {
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
          if (a.sources.count(PadButtonSource(button))) {
            // Queued rather than released here, so the action changes at the start of a frame like
            // the rest of the input.
            queue.push_back({Queued::Kind::SourceUp, PadButtonSource(button), {}, action});
          }
        }
      }
      if (triggerHeld) queue.push_back({Queued::Kind::SourceUp, kTriggerSource});
      triggerHeld = false;
      // Another pad that is still connected takes over.
      OpenDevices();
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      if (auto action = PadAction(e.cbutton.button)) {
        queue.push_back({down ? Queued::Kind::SourceDown : Queued::Kind::SourceUp,
                         PadButtonSource(e.cbutton.button),
                         {},
                         *action});
        if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
          // The south button is queued twice, as a source of its action and as the menu's submit.
          queue.push_back({Queued::Kind::Submit});
        }
      } else if (const NavigationStep step = PadStep(e.cbutton.button);
                 down && step != NavigationStep::None) {
        // Sent on the press alone, so holding the d-pad gives one step.
        queue.push_back({Queued::Kind::Step, 0, {}, InputAction::Finger, step});
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_TRIGGERRIGHT) break;
      // Between the two limits the state stays as it is: 12000 neither presses a free trigger nor
      // lets go of a held one.
      if (!triggerHeld && e.caxis.value >= kTriggerPress) {
        triggerHeld = true;
        queue.push_back({Queued::Kind::SourceDown, kTriggerSource});
      } else if (triggerHeld && e.caxis.value <= kTriggerRelease) {
        triggerHeld = false;
        queue.push_back({Queued::Kind::SourceUp, kTriggerSource});
      }
      break;
    default:
      break;
  }
}

// The engine owns the new system, and the reference is for further setup. A replay file that
// cannot be read is logged, and live input goes on without it. Replaying and recording may run
// together.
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
