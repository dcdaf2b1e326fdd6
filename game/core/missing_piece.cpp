/*
 * Remembers the names of reported pieces in one set shared by the whole program, so Report warns
 * once per name until the set is cleared.
 */
#include "game/core/missing_piece.h"

#include <set>

#include "engine/core/debug.h"

namespace game {
namespace {

// Created on first use, so a report made during static initialisation finds it ready.
std::set<std::string, std::less<>>& ReportedPieces() {
  static std::set<std::string, std::less<>> pieces;
  return pieces;
}

}  // namespace

void MissingPiece::Report(std::string_view piece, std::string_view consequence) {
  if (!ReportedPieces().emplace(piece).second) return;
  engine::Debug::LogWarning(std::string(piece) + " is missing: " + std::string(consequence));
}

bool MissingPiece::Reported(std::string_view piece) {
  return ReportedPieces().contains(piece);
}

void MissingPiece::ResetStaticsForTesting() {
  ReportedPieces().clear();
}

}  // namespace game
