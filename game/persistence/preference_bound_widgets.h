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

// A toggle that remembers its state in the save store.
class TogglePreference : public engine::Component {
 public:
  static constexpr const char* DefaultKey = "vibration_toggle";
  engine::Ref<engine::Toggle> toggle;
  // The save key; toggles left without one share DefaultKey. Subclasses may read it for more
  // (the audio toggles name their mixer channel with it).
  std::string PreferenceName;

  virtual void OnToggleChanged(bool b);
  std::string SaveKey() const { return PreferenceName.empty() ? DefaultKey : PreferenceName; }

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
