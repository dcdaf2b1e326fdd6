/*
 * Builds a player's report with a screenshot, then posts it or keeps it on disk. Both halves end
 * in Update, which has to be called regularly: it polls for the picture CreateReport asked for and
 * for the outcome of the worker SendReport started, and runs the waiting callbacks on its own
 * caller's thread. One report can be sent at a time.
 */
#include "platform/user_reporting/desktop_user_reporting_service.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/cloud/http_client.h"
#include "platform/online/crypto_library.h"
#include "platform/online/online_settings.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A frame is drawn within a few frames of the request; a run without a renderer sends the
// report without a picture rather than holding it back.
constexpr int kScreenshotWaitFrames = 30;
constexpr long kConnectTimeoutMs = 5000;
constexpr long kRequestTimeoutMs = 20000;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Base64(const std::string& bytes) {
  return CryptoLibrary::Base64(bytes);
}

// Later entries win: metadata added twice under one name shows its last value.
nlohmann::json Object(const NamedValues& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [name, value] : values) object[name] = value;
  return object;
}

std::string ReportsFolder() {
  return engine::Application::PersistentDataPath() + "/reports";
}

// Keeps the report (its JSON, with the picture inside) where the player and the operators can
// find it; the path, or empty.
std::string Keep(const std::string& json) {
  std::error_code failed;
  fs::create_directories(ReportsFolder(), failed);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  const std::string path = ReportsFolder() + "/report-" + std::to_string(ms) + ".json";
  try {
    engine::AtomicFile::WriteAtomically(path, json);
  } catch (const std::exception& e) {
    engine::Debug::LogError("The report could not be kept in " + path + ": " + e.what());
    return "";
  }
  return path;
}

// Runs on the worker. Anything but an error-free answer from 200 to 299 falls through to Keep, and
// so does an empty endpoint, without a warning. The outcome is {true, ""} when sent, {false, path}
// when kept and {false, ""} when neither worked.
ReportOutcome Post(const std::string& endpoint, const std::string& json,
                   const std::atomic<bool>& cancel) {
  if (!endpoint.empty()) {
    const cloud::HttpResponse answer =
        cloud::HttpPost(endpoint, {{"Content-Type", "application/json"}}, json, kConnectTimeoutMs,
                        kRequestTimeoutMs, cancel);
    if (answer.error.empty() && answer.status >= 200 && answer.status < 300) return {true, ""};
    engine::Debug::LogWarning(
        "The report could not be sent to " + endpoint + ": " +
        (answer.error.empty() ? "status " + std::to_string(answer.status) : answer.error));
  }
  return {false, Keep(json)};
}

}  // namespace

DesktopUserReportingService::DesktopUserReportingService(std::string settingsPath_)
    : settingsPath(std::move(settingsPath_)) {}

// The wait must be explicit: `cancel` is declared after `sending` and so is destroyed before it,
// while the worker may still read it. A send callback still waiting is never run.
DesktopUserReportingService::~DesktopUserReportingService() {
  cancel = true;
  if (sending.valid()) sending.wait();
}

void DesktopUserReportingService::AddDeviceMetadata(const std::string& name,
                                                    const std::string& value) {
  metadata.emplace_back(name, value);
}

void DesktopUserReportingService::CreateReport(std::function<void(UserReport)> created) {
  pendingCreate = std::move(created);
  pendingShot = ReportsFolder() + "/screenshot.png";
  std::error_code ignored;
  fs::create_directories(ReportsFolder(), ignored);
  // Update takes the file's existence as the sign that the picture is there, so one left from an
  // earlier report has to go first.
  fs::remove(pendingShot, ignored);
  createWaitFrames = 0;
  if (auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>())
    render->CaptureScreenshot(pendingShot);
}

void DesktopUserReportingService::SendReport(UserReport report,
                                             std::function<void(ReportOutcome)> done) {
  // The future stays valid until Update collects the outcome, so a new report is turned away even
  // when the worker has just finished.
  if (sending.valid()) {
    engine::Debug::LogWarning("A report is already under way; this one waits for the player");
    if (done) done({false, ""});
    return;
  }
  // Read at each send: the settings may name the endpoint only after the form was opened.
  const std::string endpoint = OnlineSettings::ReadUrl(
      settingsPath.empty() ? OnlineSettings::File() : settingsPath, "reportsEndpoint");
  sendDone = std::move(done);
  // The JSON, picture included, is built here on the calling thread; the worker gets its own copy
  // and shares only `cancel` with this object.
  sending = std::async(std::launch::async, [this, endpoint, json = ReportJson(report)] {
    return Post(endpoint, json, cancel);
  });
}

void DesktopUserReportingService::Update() {
  if (pendingCreate) {
    std::error_code ignored;
    const bool shot = fs::exists(pendingShot, ignored);
    // The count starts at 0 and is raised before the comparison with 30, so without a picture the
    // report is handed over on the 31st Update.
    if (shot || ++createWaitFrames > kScreenshotWaitFrames) {
      UserReport report;
      report.deviceMetadata = metadata;
      if (shot) report.screenshotPath = pendingShot;
      // Emptied before the call, so the callback can ask for another report without its request
      // being wiped afterwards.
      std::exchange(pendingCreate, nullptr)(std::move(report));
    }
  }
  if (sending.valid() && sending.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    // Taking the outcome leaves the future invalid, so SendReport accepts a new report even from
    // within `done`.
    const ReportOutcome outcome = sending.get();
    if (auto done = std::exchange(sendDone, nullptr)) done(outcome);
  }
}

// Without a screenshot path the "screenshotPng" key is left out altogether.
std::string DesktopUserReportingService::ReportJson(const UserReport& report) {
  nlohmann::json json;
  json["summary"] = report.summary;
  json["dimensions"] = Object(report.dimensions);
  json["deviceMetadata"] = Object(report.deviceMetadata);
  if (!report.screenshotPath.empty())
    json["screenshotPng"] = Base64(ReadFile(report.screenshotPath));
  return json.dump(2);
}

}  // namespace platform
