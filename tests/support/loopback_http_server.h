/*
 * Gives tests two HTTP far ends on the loopback interface, one that answers and one that stays
 * silent, both listening through the same helper. The answering server runs a single worker thread
 * that accepts, reads, records and answers one connection at a time. Meanwhile the test's thread
 * sets the next answer and fetches the recorded requests, so a mutex guards the state the two
 * threads share.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A listening socket on a free port of 127.0.0.1; `port` gets its number.
inline int ListenOnLoopback(int& port) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, which makes the kernel pick a free one; getsockname then reads
  // back which.
  bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(listener, 8);
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return listener;
}

// A small HTTP/1.1 server on 127.0.0.1 for the game's real HTTP client: it keeps each request's
// method, path and body and answers every one with `status` and `body`.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method, path, body;
  };

  LoopbackHttpServer() {
    listener = ListenOnLoopback(port);
    // Started last, once the socket listens and every member the worker uses is initialised.
    worker = std::thread([this] { Serve(); });
  }
  ~LoopbackHttpServer() {
    stopping = true;
    // Wakes a worker blocked in accept, which then fails and ends Serve; the join must finish
    // before the members go.
    shutdown(listener, SHUT_RDWR);
    close(listener);
    worker.join();
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }
  // Returns a copy, so the caller can walk it while the worker appends.
  std::vector<Request> Requests() {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
  }
  void Answer(int answerStatus, std::string answerBody) {
    std::lock_guard<std::mutex> lock(mutex);
    status = answerStatus;
    body = std::move(answerBody);
  }

 private:
  void Serve() {
    while (!stopping) {
      const int client = accept(listener, nullptr, nullptr);
      if (client < 0) return;
      Handle(client);
      close(client);
    }
  }
  void Handle(int client) {
    std::string data;
    char buffer[65536];
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = 0;
    // TCP may deliver a request in pieces. With headers ending at offset 80 and a Content-Length
    // of 12, reading stops at 96 bytes. A peer that closes earlier is neither recorded nor
    // answered.
    while (true) {
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, n);
      if (headerEnd == std::string::npos) {
        headerEnd = data.find("\r\n\r\n");
        if (headerEnd == std::string::npos) continue;
        const std::size_t at = LowerCopy(data.substr(0, headerEnd)).find("content-length:");
        wanted = at == std::string::npos ? 0 : std::stoul(data.substr(at + 15));
      }
      if (data.size() >= headerEnd + 4 + wanted) break;
    }
    Request request;
    const std::size_t space = data.find(' ');
    request.method = data.substr(0, space);
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the path is the 2 characters from 5.
    request.path = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
    request.body = data.substr(headerEnd + 4, wanted);
    std::string answer;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Recorded before the answer goes out, so a client holding its answer finds its request in
      // Requests().
      requests.push_back(request);
      answer = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }
    // Without MSG_NOSIGNAL, a client that hung up early would raise SIGPIPE and end the test
    // process.
    send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
  }
  static std::string LowerCopy(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }

  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::thread worker;
  std::mutex mutex;
  std::vector<Request> requests;
  int status = 200;
  std::string body = "{}";
};

// A server on 127.0.0.1 that takes connections and never answers: the far end of a network
// that has gone quiet. Connections wait in the listen queue until the server goes.
class SilentLoopbackServer {
 public:
  SilentLoopbackServer() { listener = ListenOnLoopback(port); }
  // Nothing ever calls accept: the kernel completes the connection itself, so a client connects
  // and then waits for its answer.
  ~SilentLoopbackServer() { close(listener); }
  SilentLoopbackServer(const SilentLoopbackServer&) = delete;
  SilentLoopbackServer& operator=(const SilentLoopbackServer&) = delete;

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

 private:
  int listener = -1;
  int port = 0;
};

}  // namespace testing_support
