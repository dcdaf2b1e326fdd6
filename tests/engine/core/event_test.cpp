#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(EventTest, InvokesInOrderAndToleratesChangesDuringInvoke) {
  engine::Event<int> event;
  std::vector<int> seen;
  engine::EventToken second = 0;
  event.Subscribe([&](int v) {
    seen.push_back(v * 10 + 1);
    event.Unsubscribe(second);  // removed before it runs: skipped in this invoke
    event.Subscribe([&](int w) { seen.push_back(w * 10 + 3); });
  });
  second = event.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
  event.Invoke(1);
  EXPECT_EQ(seen, (std::vector<int>{11}));
  seen.clear();
  event.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{21, 23}));
  EXPECT_EQ(event.Count(), 3u);
}

}  // namespace
