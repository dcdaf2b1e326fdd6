#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/component_kinds.h"

namespace engine {

class RectTransform;
class SceneObject;
class UiPainter;

// Something the canvas draws inside the object's rectangle. Graphics are drawn in tree order
// (a parent before its children, siblings in order), so later ones cover earlier ones and
// win the pointer raycast.
class Graphic : public Component {
 public:
  Graphic() { ComponentKinds::CountChange(); }
  ~Graphic() override { ComponentKinds::CountChange(); }

  Color color = Color::white();
  // Takes pointer events (and hides what is behind it from them), even when transparent.
  bool raycastTarget = true;

  // A colour multiplied onto `color` by the selectable that uses this graphic as its target
  // (normal, highlighted, pressed, disabled), so that setting `color` keeps the state tint.
  void SetStateTint(Color tint) { stateTint = tint; }
  Color StateTint() const { return stateTint; }
  Color DrawColor() const;

  RectTransform& rectTransform() const;
  // The canvas calls this while it draws; `UiPainter` clips to the masks above.
  virtual void Draw(UiPainter& painter) = 0;
  // Whether a screen point hits this graphic (its rectangle, unless a subclass narrows it).
  virtual bool Raycast(Vector2 screenPoint) const;

  // While one lives, the default Raycast of the graphics on `object` takes `screenRect` as
  // their rectangle instead of composing it up the parent chain. The canvas's pointer walk
  // already knows each object's rectangle on its way down; it opens one around each call.
  class KnownRectScope {
   public:
    KnownRectScope(const SceneObject& object, const Rect& screenRect);
    ~KnownRectScope();
    KnownRectScope(const KnownRectScope&) = delete;
    KnownRectScope& operator=(const KnownRectScope&) = delete;

   private:
    const SceneObject* previousObject;
    Rect previousRect;
  };

 protected:
  void Awake() override;

 private:
  Color stateTint = Color::white();
};

}  // namespace engine
