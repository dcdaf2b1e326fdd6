#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "platform/cloud/sig_v4.h"

namespace platform::cloud {

// What came back from one HTTP request. `error` is set when no answer arrived at all (refused,
// timed out, cut off); otherwise `status` and `body` hold the server's answer.
struct HttpResponse {
  long status = 0;
  std::string body;
  std::string error;
};

// Blocking HTTPS POST through libcurl, for the cloud's worker thread only. Certificates are
// always checked. A request gives up after `connectTimeoutMs` without a connection, or after
// `requestTimeoutMs` in all, or as soon as `cancel` turns true.
HttpResponse HttpPost(const std::string& url, const std::vector<HttpHeader>& headers,
                      const std::string& body, long connectTimeoutMs, long requestTimeoutMs,
                      const std::atomic<bool>& cancel);

// The host (and port, when the URL names one) as the Host header writes it.
std::string HostHeaderOf(const std::string& url);

}  // namespace platform::cloud
