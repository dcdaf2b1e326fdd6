/*
 * Runs HttpGet and HttpPost against small servers on the loopback interface and judges the
 * HttpResponse that comes back: an empty error means success, and a failure is told by its error
 * text. Whether libcurl is loaded is state of the whole process, so one test depends on what ran
 * before it.
 */
#include "platform/cloud/http_client.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/cloud/curl_library.h"
#include "tests/support/loopback_http_server.h"

namespace platform::cloud {
namespace {

TEST(HttpGetTest, FetchesTheAnswerWithAGet) {
  testing_support::LoopbackHttpServer server;
  server.Answer(200, R"({"News1":"hello"})");
  std::atomic<bool> never{false};
  const HttpResponse got = HttpGet(server.Url("/settings.json"), {}, 1000, 3000, never);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, R"({"News1":"hello"})");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].path, "/settings.json");
}

// A start maps libcurl and the libraries it brings only when something goes online.
TEST(HttpGetTest, LibcurlIsLoadedByTheFirstRequestNotByTheStart) {
  // Once a request has loaded the library, this process can no longer show the state before it, so
  // the test skips instead of failing.
  if (CurlLibrary::Requested()) GTEST_SKIP() << "an earlier test of this process made a request";
  // RTLD_NOLOAD only asks whether the library is already mapped. A handle it returns still counts
  // as a reference, hence the dlclose.
  void* early = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(early, nullptr) << "libcurl is mapped before any request";
  if (early) dlclose(early);
  testing_support::LoopbackHttpServer server;
  server.Answer(200, "ok");
  std::atomic<bool> never{false};
  const HttpResponse got = HttpPost(server.Url("/"), {}, "{}", 1000, 3000, never);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.body, "ok");
  void* loaded = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
  EXPECT_NE(loaded, nullptr);
  if (loaded) dlclose(loaded);
}

TEST(HttpGetTest, RefusesPlainHttpBeyondThisMachineAndOversizedAnswers) {
  std::atomic<bool> never{false};
  // The last address begins like the loopback one but names another host, so comparing a prefix
  // would not be enough.
  for (const char* url : {"http://example.com/settings.json", "ftp://127.0.0.1/x",
                          "http://127.0.0.1.example.com/x"}) {
    const HttpResponse got = HttpGet(url, {}, 1000, 3000, never);
    EXPECT_NE(got.error.find("only https"), std::string::npos) << url << ": " << got.error;
  }

  testing_support::LoopbackHttpServer server;
  server.Answer(200, std::string(5000, 'x'));
  // 5000 bytes exceed the limit of 4096, and no partial body is handed out. Below, a limit of
  // exactly 5000 lets the same answer through.
  const HttpResponse big = HttpGet(server.Url(), {}, 1000, 3000, never, 4096);
  EXPECT_NE(big.error.find("larger than 4096 bytes"), std::string::npos) << big.error;
  EXPECT_EQ(big.body, "");
  const HttpResponse fits = HttpGet(server.Url(), {}, 1000, 3000, never, 5000);
  EXPECT_EQ(fits.error, "");
  EXPECT_EQ(fits.body.size(), 5000u);
}

TEST(HttpGetTest, ASilentServerIsGivenUpAtTheTimeout) {
  testing_support::SilentLoopbackServer silent;
  std::atomic<bool> never{false};
  const HttpResponse got = HttpGet(silent.Url(), {}, 1000, 300, never);
  EXPECT_NE(got.error, "");
  EXPECT_EQ(got.status, 0);
}

}  // namespace
}  // namespace platform::cloud
