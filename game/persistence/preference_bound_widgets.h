#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

// A toggle that remembers its state in the save store. Every one of them keeps it under the
// same key, kSaveKey, so two of them in one scene follow each other after a restart; give a
// switch that needs a state of its own a key-bound widget of its own kind (VolumeToggle).
class TogglePreference : public engine::Component {
 public:
  static constexpr const char* kSaveKey = "vibration_toggle";
  engine::Ref<engine::Toggle> toggle;
  // Not a save key: read only by subclasses (AudioVolumeToggle names its mixer parameter
  // with it).
  std::string PreferenceName;

  // Runs on every change of the toggle; subclasses call the base to keep the state stored.
  virtual void OnToggleChanged(bool b);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::EventToken subscription = 0;
};

// Shows a stored number at the end of a text ("Best: 12"), replacing the one shown before.
class TextIntPreference : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  std::string PreferenceName;

 protected:
  void OnEnable() override;
};

// Hides `g` while the stored flag equals `inverted`; never shows it.
class PreferenceDeactivater : public engine::Component {
 public:
  std::string PreferenceName;
  bool inverted = false;
  engine::Ref<engine::SceneObject> g;

 protected:
  void OnEnable() override;
};

// Shows one set of objects and hides the other according to a stored flag.
class PreferenceSetActive : public engine::Component {
 public:
  std::string databaseName;
  std::vector<engine::Ref<engine::SceneObject>> objectsActiveWhenSet;
  std::vector<engine::Ref<engine::SceneObject>> objectsDisabledWhenSet;

 protected:
  void OnEnable() override;
};

// The text with a trailing number and trailing blanks taken off.
std::string WithoutTrailingNumber(std::string text);

}  // namespace game
