/*
 * Loads libcurl on the first Get, fills a table of function pointers and keeps the outcome for the
 * rest of the process. Get returns the table only if every symbol was found and the global
 * initialisation succeeded.
 */
#include "platform/cloud/curl_library.h"

#include <atomic>
#include <mutex>

#include "platform/online/shared_library.h"

namespace platform::cloud {
namespace {

std::atomic<bool> requested{false};

struct Loaded {
  CurlLibrary library;
  std::string error;
};

Loaded Load() {
  Loaded loaded;
  // The soname every libcurl 7 and 8 carries: its interface has kept it since 2006.
  static SharedLibrary shared("libcurl.so.4");
  CurlLibrary& lib = loaded.library;
  shared.Resolve("curl_easy_init", lib.easyInit);
  shared.Resolve("curl_easy_cleanup", lib.easyCleanup);
  shared.Resolve("curl_easy_setopt", lib.easySetopt);
  shared.Resolve("curl_easy_perform", lib.easyPerform);
  shared.Resolve("curl_easy_getinfo", lib.easyGetinfo);
  shared.Resolve("curl_easy_strerror", lib.easyStrerror);
  shared.Resolve("curl_slist_append", lib.slistAppend);
  shared.Resolve("curl_slist_free_all", lib.slistFreeAll);
  CURLcode (*globalInit)(long) = nullptr;
  shared.Resolve("curl_global_init", globalInit);
  // This test must come first: globalInit may still be null when a symbol or the library was not
  // found.
  if (!shared.error().empty()) {
    loaded.error = shared.error() + ": the game stays offline";
  } else if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded.error = "libcurl could not start: the game stays offline";
  }
  return loaded;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& error) {
  requested = true;
  static std::once_flag once;
  static Loaded loaded;
  // Threads arriving together wait for a single load. A failure is remembered too, so later calls
  // repeat its message without trying again.
  std::call_once(once, [] { loaded = Load(); });
  error = loaded.error;
  return loaded.error.empty() ? &loaded.library : nullptr;
}

bool CurlLibrary::Requested() {
  return requested;
}

}  // namespace platform::cloud
