#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

// A lasting bonus whose level grows with the sugar total. The panel shows the level and the next
// threshold; the level itself is written by the sugar wallet.
class Perk : public engine::Component {
 public:
  // The texts the panel shows, set once before its first frame.
  std::string textNext;
  std::string textLevel;

  virtual std::vector<int> GetPerkArray() const = 0;
  virtual std::string GetPerkName() const = 0;

  int GetLevel() const;

 protected:
  void Start() override;

 private:
  std::string GetNextText(int level) const;
};

class PerkMoney : public Perk {
 public:
  std::vector<int> GetPerkArray() const override;
  std::string GetPerkName() const override { return "Money"; }
};

}  // namespace game
