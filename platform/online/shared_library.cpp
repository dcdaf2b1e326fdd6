/*
 * Opens a shared library and looks up its functions by name, collecting failures in one text.
 */
#include "platform/online/shared_library.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char* soname_) : soname(soname_) {
  handle = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  if (handle) return;
  const char* why = dlerror();
  problem = std::string(soname_) + " could not be loaded" + (why ? std::string(": ") + why : "");
}

void* SharedLibrary::Find(const char* name) {
  void* found = handle ? dlsym(handle, name) : nullptr;
  // Missing names share one sentence, as in "libcrypto.so.3 lacks A, B"; after a failed open, the
  // load error stands alone.
  if (!found && handle) {
    problem += (problem.empty() ? soname + " lacks " : ", ") + std::string(name);
  }
  return found;
}

}  // namespace platform
