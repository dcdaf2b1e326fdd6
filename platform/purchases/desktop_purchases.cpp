/*
 * Runs test purchases against a list of transactions that is mirrored in a JSON file. A confirmed
 * purchase is recorded on disk first, then handed to the delivery callback, and counts as pending
 * until Finish is called with its id. Pending ones from earlier runs are loaded by the constructor
 * and delivered when SetDelivery supplies the callback. The same transaction can therefore be
 * delivered more than once, and the receiver has to recognise it by its id.
 */
#include "platform/purchases/desktop_purchases.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/atomic_file.h"
#include "engine/core/debug.h"

namespace platform {
namespace {

std::string NewTransactionId() {
  std::random_device random;
  static const char* kHex = "0123456789abcdef";
  std::string id = "desktop-";
  // 24 hex digits carry 96 random bits, so ids from different runs do not need to be checked
  // against each other.
  for (int i = 0; i < 24; ++i) id += kHex[random() % 16];
  return id;
}

}  // namespace

DesktopPurchases::DesktopPurchases(std::string dataFolder, PurchaseCatalogue products)
    : path((std::filesystem::path(dataFolder) / kFileName).string()),
      catalogue(std::move(products)) {
  Load();
}

void DesktopPurchases::Load() {
  std::ifstream in(path);
  // No file simply means that nothing was bought yet.
  if (!in) return;
  const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  // The object test must come first, because value() throws on anything else, including the
  // discarded result of a failed parse.
  if (!file.is_object() || !file.value("transactions", nlohmann::json()).is_array()) {
    // Never overwritten: the record of what was bought is kept for the player to recover.
    const std::string aside = path + ".unreadable-" + engine::AtomicFile::UtcStamp();
    std::error_code ignored;
    std::filesystem::rename(path, aside, ignored);
    engine::Debug::LogError("The record of purchases could not be read; kept as " + aside);
    return;
  }
  for (const nlohmann::json& entry : file["transactions"]) {
    // An entry without "finished" counts as pending and is delivered again, so a purchase is not
    // lost for want of the flag.
    transactions.push_back(
        {entry.value("id", ""), entry.value("product", ""), entry.value("finished", false)});
  }
}

void DesktopPurchases::Write() const {
  nlohmann::json list = nlohmann::json::array();
  for (const Transaction& t : transactions)
    list.push_back({{"id", t.id}, {"product", t.product}, {"finished", t.finished}});
  engine::AtomicFile::WriteAtomically(path, nlohmann::json{{"transactions", list}}.dump(2));
}

void DesktopPurchases::SetDelivery(PurchaseDelivery value) {
  delivery = std::move(value);
  // Copies: a delivery may finish (and so change) the list.
  const std::vector<Transaction> pending = transactions;
  for (const Transaction& t : pending) {
    if (!t.finished) Deliver(t);
  }
}

void DesktopPurchases::Deliver(const Transaction& transaction) {
  const Product* product = catalogue.Find(transaction.product);
  // The transaction stays in the list unfinished, so it is tried again at a later SetDelivery,
  // should the catalogue list the product again.
  if (!product) {
    engine::Debug::LogWarning("A purchase of \"" + transaction.product +
                              "\" waits for a product the catalogue no longer lists");
    return;
  }
  // With no callback set nothing is lost: the transaction stays pending until SetDelivery goes
  // through the list.
  if (delivery) delivery(*product, transaction.id);
}

std::string DesktopPurchases::Record(const std::string& productId) {
  // Added before writing because Write saves the whole list. If that fails the entry is taken out
  // again, so memory and file agree and the empty id tells the caller that nothing was bought.
  transactions.push_back({NewTransactionId(), productId, false});
  try {
    Write();
  } catch (const std::exception& e) {
    transactions.pop_back();
    engine::Debug::LogError(std::string("The purchase was not made: its record could not be "
                                        "written (") +
                            e.what() + ")");
    return {};
  }
  return transactions.back().id;
}

void DesktopPurchases::Purchase(const std::string& productId) {
  const Product* product = catalogue.Find(productId);
  if (!product) {
    engine::Debug::LogError("No product \"" + productId + "\" in the purchase catalogue");
    return;
  }
  // The product id is captured by value, since the card may answer after Purchase has returned and
  // the caller's string is gone.
  const auto buy = [this, productId](bool confirmed) {
    if (!confirmed) return;
    const std::string id = Record(productId);
    if (!id.empty()) Deliver(transactions.back());
  };
  if (views) {
    views->ShowConfirmation(*product, buy);
  } else {
    engine::Debug::LogWarning("Test purchases have no card to confirm them on: nothing bought");
  }
}

void DesktopPurchases::Restore() {
  // Finished transactions are delivered again too, with their old ids. Consumables are left out,
  // as they would be paid out twice. The loop runs over a copy because a delivery may change the
  // list.
  const std::vector<Transaction> bought = transactions;
  for (const Transaction& t : bought) {
    const Product* product = catalogue.Find(t.product);
    if (product && !product->consumable) Deliver(t);
  }
}

void DesktopPurchases::Finish(const std::string& transactionId) {
  for (Transaction& t : transactions) {
    // Finishing an unknown or already finished transaction changes nothing and writes nothing.
    if (t.id != transactionId || t.finished) continue;
    // The flag stays set in memory even if the write fails, so SetDelivery skips the transaction
    // for the rest of this run, and the next successful Write records it.
    t.finished = true;
    try {
      Write();
    } catch (const std::exception& e) {
      // Delivered again later; the game recognises the transaction and only finishes it.
      engine::Debug::LogError(std::string("A finished purchase could not be recorded: ") +
                              e.what());
    }
  }
}

}  // namespace platform
