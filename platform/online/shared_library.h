#pragma once

#include <string>

namespace platform {

// A system library opened when a feature first needs it instead of being linked: whatever is
// linked is mapped and relocated before the first frame, needed or not. The handle stays open
// for the rest of the run, since work under way may still call into it.
class SharedLibrary {
 public:
  // Opens `soname`; on failure IsOpen() is false and error() says why.
  explicit SharedLibrary(const char* soname);

  bool IsOpen() const { return handle != nullptr; }
  // Why the library or one of its functions could not be had; empty while all is well.
  const std::string& error() const { return problem; }

  // Points `into` at the library's function `name`; a missing one is added to error().
  template <class Function>
  void Resolve(const char* name, Function& into) {
    into = reinterpret_cast<Function>(Find(name));
  }

 private:
  void* Find(const char* name);

  void* handle = nullptr;
  std::string soname;
  std::string problem;
};

}  // namespace platform
