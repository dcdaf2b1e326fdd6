#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace game {

// A feature that hangs on a hook or a component some scene must provide says so when the piece
// is missing, rather than switching itself off in silence: the first report of a piece logs a
// warning naming it and what goes without it; later reports of the same piece stay quiet for
// the rest of the run.
class MissingPiece {
 public:
  // `piece` names what is missing; `consequence` says what the player loses without it.
  static void Report(std::string_view piece, std::string_view consequence);
  // Runs the installed `hook` with `args`, or reports `piece` missing when nothing installed it.
  template <class Hook, class... Args>
  static void Call(const Hook& hook, std::string_view piece, std::string_view consequence,
                   Args&&... args) {
    if (hook) {
      hook(std::forward<Args>(args)...);
    } else {
      Report(piece, consequence);
    }
  }
  static bool Reported(std::string_view piece);
  static void ResetStaticsForTesting();
};

}  // namespace game
