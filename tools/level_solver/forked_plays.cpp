/*
 * Spreads a batch of numbered plays over forked processes and gathers the outcomes by index. Each
 * worker plays a fixed, interleaved share of the indices and writes raw messages to a pipe of its
 * own. The parent polls those pipes until they close, reaps the children, then plays in its own
 * process whatever index still has no result. With a stride of one nothing is forked and that last
 * loop does all the work.
 */
#include "tools/level_solver/forked_plays.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace level_tools {
namespace {

// What a worker sends back for each play, as raw bytes: both ends are the same program.
struct Message {
  int index = 0;
  PlayOutcome outcome;
};
// Messages cross the pipe as plain bytes, so a string or vector added to PlayOutcome would arrive
// as pointers into the worker's memory.
static_assert(std::is_trivially_copyable_v<Message>);

struct Worker {
  pid_t pid = -1;
  int pipe = -1;
  // Bytes read but not yet decoded: at most part of one message between reads.
  std::vector<char> received;
};

// A pipe may accept only part of the data, so each round goes on from where the last write ended.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= std::size_t(written);
  }
  return true;
}

[[noreturn]] void RunWorker(int first, int stride, int count, const BatchPlay& play, int pipe) {
  // With a stride of 3 and 8 plays, worker 1 plays 1, 4 and 7.
  for (int index = first; index < count; index += stride) {
    const std::optional<PlayOutcome> outcome = play(index);
    if (!outcome) break;
    const Message message{index, *outcome};
    if (!WriteAll(pipe, &message, sizeof message)) break;
  }
  // No exit handlers or static destructors: they belong to the parent's run.
  _exit(0);
}

// Reads every worker's messages until all of them have closed their pipes.
void Collect(std::vector<Worker>& workers, std::vector<std::optional<PlayOutcome>>& results) {
  std::vector<pollfd> open;
  for (const Worker& worker : workers) open.push_back({worker.pipe, POLLIN, 0});
  std::size_t remaining = workers.size();
  char buffer[4096];
  while (remaining > 0) {
    if (poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t w = 0; w < workers.size(); ++w) {
      // A hang-up also sets revents, so a finished worker gets here and its read returns 0.
      if (open[w].fd < 0 || open[w].revents == 0) continue;
      const ssize_t got = read(open[w].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        close(open[w].fd);
        // poll skips negative descriptors; the entry stays so that open[w] and workers[w] keep
        // matching.
        open[w].fd = -1;
        --remaining;
        continue;
      }
      std::vector<char>& received = workers[w].received;
      received.insert(received.end(), buffer, buffer + got);
      std::size_t used = 0;
      // Reads do not follow message boundaries: whole messages are taken out and the tail waits
      // for the next read.
      for (; received.size() - used >= sizeof(Message); used += sizeof(Message)) {
        Message message;
        std::memcpy(&message, received.data() + used, sizeof message);
        if (message.index >= 0 && std::size_t(message.index) < results.size()) {
          results[std::size_t(message.index)] = message.outcome;
        }
      }
      received.erase(received.begin(), received.begin() + std::ptrdiff_t(used));
    }
  }
  for (const pollfd& p : open) {
    if (p.fd >= 0) close(p.fd);
  }
}

}  // namespace

std::vector<std::optional<PlayOutcome>> PlayForked(int count, int workers, const BatchPlay& play) {
  std::vector<std::optional<PlayOutcome>> results(std::size_t(std::max(count, 0)));
  // Never more workers than plays: 8 workers for 3 plays become 3, and 0 workers become 1.
  const int stride = std::clamp(workers, 1, std::max(count, 1));
  if (stride > 1) {
    // Whatever this process has buffered would otherwise be printed once by each worker too.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> started;
    for (int first = 0; first < stride; ++first) {
      int ends[2];
      if (pipe(ends) != 0) break;
      const pid_t pid = fork();
      if (pid == 0) {
        close(ends[0]);
        for (const Worker& sibling : started) close(sibling.pipe);
        RunWorker(first, stride, count, play, ends[1]);
      }
      // While the parent held a write end, the read would never see the end of the stream and
      // Collect would not return.
      close(ends[1]);
      if (pid < 0) {
        close(ends[0]);
        break;
      }
      started.push_back({pid, ends[0], {}});
    }
    Collect(started, results);
    for (const Worker& worker : started) {
      while (waitpid(worker.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  // What no worker played (all of it without workers), in order, until time runs out.
  for (std::size_t index = 0; index < results.size(); ++index) {
    if (results[index]) continue;
    results[index] = play(int(index));
    if (!results[index]) break;
  }
  return results;
}

int AvailableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

}  // namespace level_tools
