#include "platform/cloud/http_client.h"

#include <curl/curl.h>

#include <limits>
#include <memory>
#include <mutex>

#include "platform/cloud/cloud_settings.h"

namespace platform::cloud {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where an answer's body goes: capped, so a GET can refuse an oversized document early.
struct Sink {
  std::string* body;
  std::size_t limit;
  bool overflowed = false;
};

size_t Append(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<Sink*>(target);
  if (sink->body->size() + size * count > sink->limit) {
    sink->overflowed = true;
    return 0;  // tells libcurl to stop reading
  }
  sink->body->append(data, size * count);
  return size * count;
}

int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

// One request of either kind: `body` is sent as a POST when given, otherwise the request is a
// GET. Certificates are checked in both, and only http and https are spoken.
HttpResponse Perform(const std::string& url, const std::vector<HttpHeader>& headers,
                     const std::string* body, long connectTimeoutMs, long requestTimeoutMs,
                     const std::atomic<bool>& cancel, std::size_t maxBodyBytes) {
  InitCurlOnce();
  HttpResponse response;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return {0, {}, "libcurl could not start a request"};
  curl_slist* list = nullptr;
  for (const auto& h : headers) list = curl_slist_append(list, (h.name + ": " + h.value).c_str());
  // libcurl would add "Expect: 100-continue" to larger bodies, a header the signature lacks.
  list = curl_slist_append(list, "Expect:");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> owned(list, curl_slist_free_all);
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&response.body, maxBodyBytes};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  if (body) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, requestTimeoutMs);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  const CURLcode code = curl_easy_perform(c);
  if (sink.overflowed) {
    response.body.clear();
    response.error = "the answer is larger than " + std::to_string(maxBodyBytes) + " bytes";
    return response;
  }
  if (code != CURLE_OK) {
    response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    return response;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace

std::string HostHeaderOf(const std::string& url) {
  const auto start = url.find("://");
  if (start == std::string::npos) return {};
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
  if (url.rfind("https://", 0) != 0 && !(url.rfind("http://", 0) == 0 && IsLoopbackUrl(url))) {
    return {0, {}, "only https addresses are fetched (plain http on this machine only): " + url};
  }
  return Perform(url, headers, nullptr, connectTimeoutMs, requestTimeoutMs, cancel, maxBodyBytes);
}

}  // namespace platform::cloud
