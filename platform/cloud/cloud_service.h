#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform::cloud {

// One answer of the cloud. On success `body` is the service's JSON answer; otherwise `error`
// names the failure ("ThrottlingException", "HTTP 500", or the network's own words) and
// `message` says more when the service did.
struct CloudAnswer {
  bool ok = false;
  nlohmann::json body;
  std::string error;
  std::string message;
  // error plus message, for a log line.
  std::string Describe() const { return message.empty() ? error : error + ": " + message; }
};

// Every answer arrives on the main thread, on a later frame than the request.
using CloudDone = std::function<void(const CloudAnswer&)>;

// The cloud the save store is mirrored to: an identity for this player, and tables of items
// written in DynamoDB's attribute format ({"socialID": {"S": "..."}}). Requests never block the
// calling thread and are not retried: whoever asked decides when to ask again.
class CloudService {
 public:
  virtual ~CloudService() = default;

  // Obtains (once) the identity under which this game reaches the tables; the answer's body
  // holds {"IdentityId": "..."}.
  virtual void RequestIdentity(CloudDone done) = 0;
  // Any table operation ("GetItem", "PutItem", "DeleteItem", "Query", "CreateTable", ...) with
  // its request body.
  virtual void CallTable(const std::string& operation, nlohmann::json request, CloudDone done) = 0;

  void GetItem(const std::string& table, nlohmann::json key, CloudDone done) {
    CallTable("GetItem", {{"TableName", table}, {"Key", std::move(key)}}, std::move(done));
  }
  void PutItem(const std::string& table, nlohmann::json item, CloudDone done) {
    CallTable("PutItem", {{"TableName", table}, {"Item", std::move(item)}}, std::move(done));
  }
  void DeleteItem(const std::string& table, nlohmann::json key, CloudDone done) {
    CallTable("DeleteItem", {{"TableName", table}, {"Key", std::move(key)}}, std::move(done));
  }
};

}  // namespace platform::cloud
