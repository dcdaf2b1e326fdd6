/*
 * Copies pictures into the user's pictures folder and shows shared ones through the desktop's
 * opener. Share and SaveToGallery both go through StorePicture, which finds the folder, cleans the
 * name and picks one not yet taken. Finding the folder runs a helper program to its end, so both
 * calls block on it, while the opener is not waited for. Spawn starts either program, and its
 * caller must reap the child.
 */
#include "platform/sharing/desktop_sharing_service.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <thread>

#include "engine/core/debug.h"

extern char** environ;

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Home() {
  const char* home = std::getenv("HOME");
  return home ? home : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, with $HOME expanded.
std::string PicturesFromUserDirs(const std::string& home) {
  // An empty XDG_CONFIG_HOME counts as unset.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path file =
      (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(kKey, 0) != 0) continue;
    std::string value = line.substr(kKey.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // With home /home/u, "$HOME/Pictures" loses its first five characters and becomes
    // "/home/u/Pictures". A value that is still not absolute is passed over and the search goes
    // on.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return "";
}

// Local time written with hyphens instead of colons, which SafeFileName would turn into '_'.
std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H-%M-%S", &local);
  return text;
}

// `folder`/`stem``extension`, or with " (2)", " (3)"... when that name is taken.
fs::path FreeName(const fs::path& folder, const std::string& stem, const std::string& extension) {
  fs::path candidate = folder / (stem + extension);
  for (int n = 2; fs::exists(candidate); ++n)
    candidate = folder / (stem + " (" + std::to_string(n) + ")" + extension);
  return candidate;
}

// Copies `source` into the pictures folder as `stem`; the stored path, or empty.
std::string StorePicture(const std::string& source, const std::string& stem, std::string& error) {
  const std::string folder = PicturesFolder();
  if (folder.empty()) {
    error = "no pictures folder (HOME is not set)";
    return "";
  }
  std::error_code failed;
  fs::create_directories(folder, failed);
  std::string extension = fs::path(source).extension().string();
  if (extension.empty()) extension = ".png";
  // The number is added after the name is cleaned, so its brackets survive; a second picture with
  // the same stem and extension ends in " (2)".
  const fs::path target = FreeName(folder, SafeFileName(stem), extension);
  if (!fs::copy_file(source, target, failed)) {
    error = "could not copy " + source + " to " + target.string() + ": " + failed.message();
    return "";
  }
  return target.string();
}

// Starts the program and returns its pid, or -1. The pointers in `argv` borrow from `program` and
// `args`, and the list must end in a null. With an `outputFd` of 0 or more the child's standard
// output goes there.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, int outputFd) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (outputFd >= 0) posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

}  // namespace

// Works byte by byte: "Lv.3: Ice" becomes "Lv_3_ Ice". The cast is needed because isalnum is
// undefined for negative character values.
std::string SafeFileName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    safe += std::isalnum(u) || c == '-' || c == '_' || c == ' ' ? c : '_';
  }
  if (safe.size() > 80) safe.resize(80);
  if (safe.find_first_not_of(" _") == std::string::npos) safe = "Pebbletreks";
  return safe;
}

bool RunProgram(const std::string& program, const std::vector<std::string>& args,
                std::string* output) {
  int pipeFds[2] = {-1, -1};
  if (output && pipe(pipeFds) != 0) return false;
  const pid_t pid = Spawn(program, args, output ? pipeFds[1] : -1);
  // Our copy of the write end must go, or the read loop below would never see the end of the
  // output.
  if (output) close(pipeFds[1]);
  if (pid < 0) {
    if (output) close(pipeFds[0]);
    return false;
  }
  if (output) {
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) output->append(buffer, n);
    close(pipeFds[0]);
  }
  int status = 0;
  // Reaped only after the output is read to its end: a child facing a full pipe would otherwise
  // block while we wait for it. One ended by a signal counts as failed.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string PicturesFolder() {
  const std::string home = Home();
  std::string answer;
  if (RunProgram("xdg-user-dir", {"PICTURES"}, &answer)) {
    while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r')) answer.pop_back();
    // The tool answers the home folder itself when no pictures folder is set.
    if (!answer.empty() && answer.front() == '/' && answer != home) return answer;
  }
  if (home.empty()) return "";
  const std::string configured = PicturesFromUserDirs(home);
  return configured.empty() ? (fs::path(home) / "Pictures").string() : configured;
}

ShareResult DesktopSharingService::Share(const ShareRequest& request) {
  ShareResult result;
  const std::string stem = "Pebbletreks " + Timestamp();
  // The first file that cannot be stored ends the share; copies made before it stay on disk and in
  // `storedFiles`.
  for (const std::string& file : request.files) {
    const std::string stored = StorePicture(file, stem, result.error);
    if (stored.empty()) {
      engine::Debug::LogWarning("Could not share " + file + ": " + result.error);
      return result;
    }
    result.storedFiles.push_back(stored);
  }
  if (result.storedFiles.empty()) {
    result.error = "nothing to share";
    return result;
  }
  if (!request.subject.empty() || !request.text.empty()) {
    // Named after the first copy, number included: "x (2).png" gets "x (2).txt".
    std::ofstream note(fs::path(result.storedFiles.front()).replace_extension(".txt"));
    note << request.subject << "\n" << request.text << "\n";
  }
  // The opener may stay until the viewer closes: it is waited for on its own thread, so the
  // game goes on and no finished opener is left behind as a zombie.
  const pid_t pid = Spawn("xdg-open", {result.storedFiles.front()}, -1);
  if (pid < 0) {
    result.error = "no xdg-open on the PATH to show it";
    engine::Debug::LogWarning("Shared picture kept at " + result.storedFiles.front() + "; " +
                              result.error);
    return result;
  }
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  // True once the opener has started; whether it managed to show the picture is not known here.
  result.opened = true;
  return result;
}

// Unlike Share, names the copy after the title and opens nothing. Equal titles are told apart by
// FreeName's number.
std::string DesktopSharingService::SaveToGallery(const std::string& imagePath,
                                                 const std::string& title,
                                                 const std::string& description) {
  std::string error;
  const std::string stored = StorePicture(imagePath, title.empty() ? "Pebbletreks" : title, error);
  if (stored.empty()) {
    engine::Debug::LogWarning("Could not keep " + imagePath + " among the pictures: " + error);
    return "";
  }
  if (!description.empty()) {
    std::ofstream note(fs::path(stored).replace_extension(".txt"));
    note << description << "\n";
  }
  return stored;
}

}  // namespace platform
