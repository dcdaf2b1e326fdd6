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

// A level's coins leave one list in the order they joined: the others stay, in their order.
TEST(EventTest, UnsubscribingInAnyOrderKeepsTheRestInOrder) {
  engine::Event<> event;
  std::vector<int> seen;
  std::vector<engine::EventToken> tokens;
  for (int i = 0; i < 6; ++i) tokens.push_back(event.Subscribe([&, i] { seen.push_back(i); }));
  for (int i : {0, 1, 2, 4}) event.Unsubscribe(tokens[i]);
  event.Unsubscribe(tokens[0]);  // twice: nothing more happens
  EXPECT_EQ(event.Count(), 2u);
  event.Subscribe([&] { seen.push_back(6); });
  event.Invoke();
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 6}));
  event.RemoveAllListeners();
  EXPECT_TRUE(event.Empty());
}

}  // namespace
