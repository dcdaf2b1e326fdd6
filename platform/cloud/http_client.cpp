/*
 * Runs single blocking requests through a libcurl loaded at run time. HttpPost and HttpGet both
 * end in Perform, which sets up a fresh handle, lets Append collect the body and Progress watch
 * the cancel flag, and turns the outcome into an HttpResponse. Problems come back as text in
 * `error`, with status 0.
 */
#include "platform/cloud/http_client.h"

#include <limits>
#include <memory>

#include "platform/cloud/cloud_settings.h"
#include "platform/cloud/curl_library.h"

namespace platform::cloud {
namespace {

// Where an answer's body goes: capped, so a GET can refuse an oversized document early.
struct Sink {
  // Points at the body of the response being built in Perform, so it must not outlive that call.
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

// Checks before it appends, so the body never exceeds the limit: with 90 of 100 bytes held, a
// chunk of 20 is refused whole. Returning less than was offered makes libcurl abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<Sink*>(target);
  if (sink->body->size() + size * count > sink->limit) {
    sink->overflowed = true;
    return 0;  // tells libcurl to stop reading
  }
  sink->body->append(data, size * count);
  return size * count;
}

// libcurl calls this repeatedly during a transfer, and a nonzero result aborts it. That is how
// `cancel` ends a request that would otherwise block until its timeout.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// One request of either kind: `body` is sent as a POST when given, otherwise the request is a
// GET. Certificates are checked in both, and only http and https are spoken.
HttpResponse Perform(const std::string& url, const std::vector<HttpHeader>& headers,
                     const std::string* body, long connectTimeoutMs, long requestTimeoutMs,
                     const std::atomic<bool>& cancel, std::size_t maxBodyBytes) {
  std::string loadError;
  const CurlLibrary* lib = CurlLibrary::Get(loadError);
  if (!lib) return {0, {}, loadError};
  HttpResponse response;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(lib->easyInit(), lib->easyCleanup);
  if (!curl) return {0, {}, "libcurl could not start a request"};
  curl_slist* list = nullptr;
  // slistAppend copies the text, so the temporary string may go at once.
  for (const auto& h : headers) list = lib->slistAppend(list, (h.name + ": " + h.value).c_str());
  // libcurl would add "Expect: 100-continue" to larger bodies, a header the signature lacks.
  list = lib->slistAppend(list, "Expect:");
  std::unique_ptr<curl_slist, void (*)(curl_slist*)> owned(list, lib->slistFreeAll);
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&response.body, maxBodyBytes};
  CURL* c = curl.get();
  const auto set = lib->easySetopt;
  set(c, CURLOPT_URL, url.c_str());
  set(c, CURLOPT_HTTPHEADER, list);
  // libcurl does not copy the POST body; it stays valid because the call blocks until the transfer
  // ends. With the size given, zero bytes in the body do not cut it short.
  if (body) {
    set(c, CURLOPT_POSTFIELDS, body->data());
    set(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  } else {
    set(c, CURLOPT_HTTPGET, 1L);
  }
  set(c, CURLOPT_WRITEFUNCTION, Append);
  set(c, CURLOPT_WRITEDATA, &sink);
  set(c, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  set(c, CURLOPT_TIMEOUT_MS, requestTimeoutMs);
  set(c, CURLOPT_NOSIGNAL, 1L);
  set(c, CURLOPT_NOPROGRESS, 0L);
  set(c, CURLOPT_XFERINFOFUNCTION, Progress);
  set(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
  set(c, CURLOPT_ERRORBUFFER, errorText);
  set(c, CURLOPT_PROTOCOLS_STR, "http,https");
  const CURLcode code = lib->easyPerform(c);
  // Tested before `code`, because the stop asked for by Append would otherwise surface as a
  // generic write error. The partial body is dropped so that nobody parses half a document.
  if (sink.overflowed) {
    response.body.clear();
    response.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    return response;
  }
  if (code != CURLE_OK) {
    response.error = errorText[0] != '\0' ? errorText : lib->easyStrerror(code);
    return response;
  }
  // An HTTP error such as 404 also arrives here, with its body and an empty `error`; callers must
  // check the status.
  lib->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace

std::string HostHeaderOf(const std::string& url) {
  const auto start = url.find("://");
  if (start == std::string::npos) return {};
  // The search starts after the three characters of "://", so its own slashes are not taken for
  // the path. A URL without a path gives everything up to its end.
  const auto end = url.find('/', start + 3);
  return url.substr(start + 3, end == std::string::npos ? std::string::npos : end - start - 3);
}

HttpResponse HttpPost(const std::string& url, const std::vector<HttpHeader>& headers,
                      const std::string& body, long connectTimeoutMs, long requestTimeoutMs,
                      const std::atomic<bool>& cancel) {
  return Perform(url, headers, &body, connectTimeoutMs, requestTimeoutMs, cancel,
                 std::numeric_limits<std::size_t>::max());
}

HttpResponse HttpGet(const std::string& url, const std::vector<HttpHeader>& headers,
                     long connectTimeoutMs, long requestTimeoutMs, const std::atomic<bool>& cancel,
                     std::size_t maxBodyBytes) {
  // rfind with position 0 matches only at the start, and case matters. Redirects are not followed,
  // since libcurl leaves that off by default, so this test covers the one address contacted.
  if (url.rfind("https://", 0) != 0 && !(url.rfind("http://", 0) == 0 && IsLoopbackUrl(url))) {
    return {0, {}, "only https addresses are fetched (plain http on this machine only): " + url};
  }
  return Perform(url, headers, nullptr, connectTimeoutMs, requestTimeoutMs, cancel, maxBodyBytes);
}

}  // namespace platform::cloud
