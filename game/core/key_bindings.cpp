/*
 * Keeps one comma-separated list of key codes per action in the save store and rebuilds the input
 * system's bindings from it. Keys is the common read path: it parses the stored text and falls
 * back to the input system's defaults when that fails. Bind and ResetToDefaults change the store,
 * raise the revision and then call Apply, which hands over the lists of all three actions.
 */
#include "game/core/key_bindings.h"

#include <algorithm>
#include <charconv>

#include "engine/input/input_system.h"
#include "game/core/save.h"

namespace game {

namespace {

using engine::InputAction;

constexpr InputAction kActions[] = {InputAction::Finger, InputAction::Back, InputAction::Pause};

// "32,1073741906": one SDL key code per slot.
std::string Write(const std::vector<int>& keys) {
  std::string text;
  for (int key : keys) text += (text.empty() ? "" : ",") + std::to_string(key);
  return text;
}

// A stored list of another length or with anything but numbers in it is not the player's
// choice (an older build, a damaged file): the defaults stand instead.
std::optional<std::vector<int>> Read(const std::string& text, int slots) {
  std::vector<int> keys;
  const char* at = text.data();
  const char* end = at + text.size();
  while (at < end) {
    int key = 0;
    const auto [next, error] = std::from_chars(at, end, key);
    if (error != std::errc() || key < 0) return std::nullopt;
    keys.push_back(key);
    at = next;
    if (at == end) break;
    // A comma must lead to another number: "32," stops here, and "32, 5" fails in the next
    // from_chars, which skips no spaces.
    if (*at++ != ',' || at == end) return std::nullopt;
  }
  if (static_cast<int>(keys.size()) != slots) return std::nullopt;
  return keys;
}

void Store(InputAction action, const std::vector<int>& keys) {
  Save::SetString(KeyBindings::SaveKey(action), Write(keys));
}

}  // namespace

int KeyBindings::Slots(InputAction action) {
  return static_cast<int>(engine::InputSystem::DefaultBinding(action).size());
}

std::string KeyBindings::SaveKey(InputAction action) {
  switch (action) {
    case InputAction::Finger:
      return "KeysJump";
    case InputAction::Back:
      return "KeysBack";
    case InputAction::Pause:
      return "KeysPause";
  }
  return "";
}

std::vector<int> KeyBindings::Keys(InputAction action) {
  if (auto stored = Read(Save::GetString(SaveKey(action)), Slots(action))) return *stored;
  return engine::InputSystem::DefaultBinding(action);
}

void KeyBindings::Bind(InputAction action, int slot, int sdlKey) {
  // Keys returns exactly Slots(action) entries, so this check also keeps keys[slot] in range
  // below.
  if (slot < 0 || slot >= Slots(action)) return;
  for (InputAction other : kActions) {
    std::vector<int> keys = Keys(other);
    const bool had = std::find(keys.begin(), keys.end(), sdlKey) != keys.end();
    // Clearing comes before the assignment, or the new key would be wiped too. With 32,5 stored,
    // binding 5 to slot 0 gives 32,0 and then 5,0.
    std::replace(keys.begin(), keys.end(), sdlKey, 0);
    if (other == action) keys[slot] = sdlKey;
    // An action that neither held the key nor is being bound is not written, so without a stored
    // choice it keeps following the defaults.
    if (had || other == action) Store(other, keys);
  }
  ++revision;
  Apply();
}

void KeyBindings::ResetToDefaults() {
  for (InputAction action : kActions) Save::RemoveKey(SaveKey(action));
  ++revision;
  Apply();
}

void KeyBindings::Apply() {
  engine::InputSystem* input = engine::InputSystem::Find();
  if (!input) return;
  for (InputAction action : kActions) {
    std::vector<int> keys = Keys(action);
    // Empty slots are dropped only in this copy; the stored list keeps its zeros, because Read
    // insists on the full slot count.
    keys.erase(std::remove(keys.begin(), keys.end(), 0), keys.end());
    input->SetBinding(action, std::move(keys));
  }
}

}  // namespace game
