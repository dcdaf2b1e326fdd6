#pragma once

#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every Ref to it; flipped once, when the object is destroyed.
struct LifeToken {
  bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
 public:
  Object() : life(std::make_shared<LifeToken>()) {}
  virtual ~Object() { life->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life->alive; }
  const std::shared_ptr<LifeToken>& Life() const { return life; }

 protected:
  void MarkDestroyed() { life->alive = false; }

 private:
  std::shared_ptr<LifeToken> life;
};

// The only way to hold another object's component (or scene object) across frames: it reads
// empty once that object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: lets `ref = nullptr` read naturally
  Ref(T* object) : ptr(object), life(object ? object->Life() : nullptr) {}  // NOLINT
  Ref(T& object) : Ref(&object) {}  // NOLINT

  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const { return life && life->alive ? ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

  void Reset() {
    ptr = nullptr;
    life.reset();
  }

 private:
  T* ptr = nullptr;
  std::shared_ptr<LifeToken> life;
};

}  // namespace engine
