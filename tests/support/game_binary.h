#pragma once

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace testing_support {

// How a program of the build is started: its working folder (empty: this process's) and
// environment changes ("NAME=value" sets, "NAME" alone unsets).
struct ProgramOptions {
  std::string program = PT_BINARY_PATH;
  std::filesystem::path workingFolder;
  std::vector<std::string> environment;
  // Seconds after which the program is killed (SIGALRM) as hung; 0 lets it run for ever.
  unsigned limitSeconds = 0;
};

// A program of the build started without a shell (paths with spaces stay one argument), its
// output kept in files of its own folder.
class Program {
 public:
  explicit Program(const std::vector<std::string>& args, const ProgramOptions& options = {})
      : output("pt-program") {
    const std::string outFile = (output / "stdout").string();
    const std::string errFile = (output / "stderr").string();
    pid = fork();
    if (pid != 0) return;
    std::vector<char*> argv{const_cast<char*>(options.program.c_str())};
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    for (const std::string& change : options.environment) {
      const auto equals = change.find('=');
      if (equals == std::string::npos) {
        unsetenv(change.c_str());
      } else {
        setenv(change.substr(0, equals).c_str(), change.substr(equals + 1).c_str(), 1);
      }
    }
    if (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0) _exit(125);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    if (options.limitSeconds > 0) alarm(options.limitSeconds);  // the timer outlives execv
    execv(options.program.c_str(), argv.data());
    _exit(127);
  }
  ~Program() {
    if (pid > 0 && !finished) {
      kill(pid, SIGKILL);
      Wait();
    }
  }

  // The exit code, or -1 when a signal ended the program.
  int Wait() {
    if (!finished) {
      waitpid(pid, &status, 0);
      finished = true;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Signalled() const { return finished && WIFSIGNALED(status); }
  std::string Out() const { return ReadWholeFile(output / "stdout"); }
  std::string Err() const { return ReadWholeFile(output / "stderr"); }

  pid_t pid = -1;

 private:
  TempFolder output;
  int status = 0;
  bool finished = false;
};

// Runs a program of the build to its end.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};
inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             const ProgramOptions& options = {}) {
  Program program(args, options);
  ProgramRun run;
  run.exitCode = program.Wait();
  run.out = program.Out();
  run.err = program.Err();
  return run;
}

}  // namespace testing_support
