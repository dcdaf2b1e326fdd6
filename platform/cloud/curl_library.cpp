#include "platform/cloud/curl_library.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>

namespace platform::cloud {
namespace {

// The soname every libcurl 7 and 8 carries: its interface has kept it since 2006.
constexpr const char* kLibraryName = "libcurl.so.4";

template <class Function>
bool Resolve(void* handle, const char* name, Function& into, std::string& missing) {
  into = reinterpret_cast<Function>(dlsym(handle, name));
  if (!into) missing += missing.empty() ? name : std::string(", ") + name;
  return into != nullptr;
}

std::atomic<bool> requested{false};

struct Loaded {
  CurlLibrary library;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  // Kept open for the rest of the run: requests may be under way until the process ends.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    loaded.error = std::string("libcurl could not be loaded (") + (why ? why : kLibraryName) +
                   "): the game stays offline";
    return loaded;
  }
  CurlLibrary& lib = loaded.library;
  std::string missing;
  Resolve(handle, "curl_easy_init", lib.easyInit, missing);
  Resolve(handle, "curl_easy_cleanup", lib.easyCleanup, missing);
  Resolve(handle, "curl_easy_setopt", lib.easySetopt, missing);
  Resolve(handle, "curl_easy_perform", lib.easyPerform, missing);
  Resolve(handle, "curl_easy_getinfo", lib.easyGetinfo, missing);
  Resolve(handle, "curl_easy_strerror", lib.easyStrerror, missing);
  Resolve(handle, "curl_slist_append", lib.slistAppend, missing);
  Resolve(handle, "curl_slist_free_all", lib.slistFreeAll, missing);
  CURLcode (*globalInit)(long) = nullptr;
  Resolve(handle, "curl_global_init", globalInit, missing);
  if (!missing.empty()) {
    loaded.error = std::string(kLibraryName) + " lacks " + missing + ": the game stays offline";
    return loaded;
  }
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.error = "libcurl could not start: the game stays offline";
  }
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  requested = true;
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  error = loaded.error;
  return loaded.error.empty() ? &loaded.library : nullptr;
}

bool CurlLibrary::Requested() {
  return requested;
}

}  // namespace platform::cloud
