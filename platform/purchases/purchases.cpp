/*
 * Keeps the single provider in a function-local static. Current lends a pointer that Install
 * invalidates, since replacing the provider destroys it.
 */
#include "platform/purchases/purchases.h"

namespace platform {
namespace {

std::unique_ptr<PurchaseProvider>& Slot() {
  static std::unique_ptr<PurchaseProvider> provider;
  return provider;
}

}  // namespace

PurchaseProvider* Purchases::Current() {
  return Slot().get();
}

void Purchases::Install(std::unique_ptr<PurchaseProvider> provider) {
  Slot() = std::move(provider);
}

}  // namespace platform
