#pragma once

#include <curl/curl.h>

#include <string>

namespace platform::cloud {

// libcurl, opened the first time a request is made rather than when the game starts: with the
// TLS, compression and authentication libraries it brings, it is about a third of the
// libraries a start would otherwise map before the first frame, and a player who plays offline
// never needs it. Requests run on worker threads, so loading is safe from any thread.
struct CurlLibrary {
  CURL* (*easyInit)() = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
  void (*slistFreeAll)(curl_slist*) = nullptr;

  // The library, loaded and initialised once; nullptr when it cannot be, with `error` saying
  // why (a request then fails with that message, as an unreachable server would).
  static const CurlLibrary* Get(std::string& error);
  // Whether Get has been called in this process: before that, libcurl is not mapped.
  static bool Requested();
};

}  // namespace platform::cloud
