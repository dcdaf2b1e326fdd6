#pragma once

#include <atomic>
#include <cstddef>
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

// Blocking HTTPS GET, for a worker thread, with the same certificate checks, timeouts and
// cancelling as HttpPost. Plain http is refused unless the host is this machine. An answer
// longer than `maxBodyBytes` is cut off and reported as an error, so a wrong or hostile server
// cannot fill the memory.
HttpResponse HttpGet(const std::string& url, const std::vector<HttpHeader>& headers,
                     long connectTimeoutMs, long requestTimeoutMs, const std::atomic<bool>& cancel,
                     std::size_t maxBodyBytes = 16 * 1024 * 1024);

// The host (and port, when the URL names one) as the Host header writes it.
std::string HostHeaderOf(const std::string& url);

}  // namespace platform::cloud
