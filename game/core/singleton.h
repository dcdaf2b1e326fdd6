#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// Component singleton: the newest T constructed is the instance; destroying any T (or quitting)
// empties it. Reading never creates anything and may give empty.
// Holds the instance of a component singleton; reads empty once that component is destroyed.
// The slot keeps the component base: the singleton bases fill it from their constructors, when
// the derived part does not exist yet; the cast to T happens on read, once it does.
template <class T>
class InstanceSlot {
 public:
  T* get() const { return life && life->alive ? static_cast<T*>(ptr) : nullptr; }
  void Set(engine::Component* object, const std::shared_ptr<engine::LifeToken>& token) {
    ptr = object;
    life = token;
  }
  void Reset() {
    ptr = nullptr;
    life.reset();
  }

 private:
  engine::Component* ptr = nullptr;
  std::shared_ptr<engine::LifeToken> life;
};

// Component singleton: the newest T constructed is the instance; destroying any T (or quitting)
// empties it. Reading never creates anything and may give empty. Subclasses that override
// OnDestroy or OnApplicationQuit call the base unless they mean to keep the instance.
template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() { return _Instance.get(); }
  static void ResetStaticForTesting() { _Instance.Reset(); }

 protected:
  Singleton() { _Instance.Set(this, Life()); }
  void OnDestroy() override { _Instance.Reset(); }
  void OnApplicationQuit() override { _Instance.Reset(); }

 private:
  inline static InstanceSlot<T> _Instance;
};

// A plain object created on the first read of Instance and kept for the rest of the run.
template <class T>
class PureSingleton {
 public:
  static T& Instance() {
    if (!_instance) _instance = new T();
    return *_instance;
  }
  static void ResetStaticForTesting() {
    delete _instance;
    _instance = nullptr;
  }

 private:
  inline static T* _instance = nullptr;
};

}  // namespace game

namespace MyAddOns {

// Component singleton that is never cleared: the newest T constructed stays the instance.
template <class T>
class SimpleSingelton : public engine::Component {
 public:
  static T* Instance() { return _Instance.get(); }
  static void ResetStaticForTesting() { _Instance.Reset(); }

 protected:
  SimpleSingelton() { _Instance.Set(this, Life()); }

 private:
  inline static game::InstanceSlot<T> _Instance;
};

}  // namespace MyAddOns
