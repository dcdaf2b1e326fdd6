/*
 * A request that takes a callback is recorded at once, and the scripted answer is copied in the
 * same call and handed to the dispatcher. Changing the script afterwards therefore affects later
 * requests only. A test can check the recorded calls straight away, but the callback and any
 * change of `authenticated` wait until the dispatcher runs the task.
 */
#include "platform/game_services/scripted_game_services.h"

#include "platform/dispatch/main_thread_dispatcher.h"

namespace platform {
namespace {

void Reply(const ServiceCompletion& done, const ScriptedGameServices::Answer& answer) {
  MainThreadDispatcher::Instance().Enqueue([done, answer] {
    if (done) done(answer.success, answer.error);
  });
}

}  // namespace

void ScriptedGameServices::Authenticate(ServiceCompletion done) {
  ++authenticateCalls;
  const Answer answer = authenticateAnswer;
  // The task keeps a bare `this`, so the object must still exist when the dispatcher runs it.
  MainThreadDispatcher::Instance().Enqueue([this, done, answer] {
    // A failed answer also ends an earlier sign-in. The flag changes before `done` runs, so the
    // callback already sees the new state.
    authenticated = answer.success;
    if (done) done(answer.success, answer.error);
  });
}

void ScriptedGameServices::SignOut(ServiceCompletion done) {
  ++signOutCalls;
  const Answer answer = signOutAnswer;
  MainThreadDispatcher::Instance().Enqueue([this, done, answer] {
    // Unlike a failed sign-in, a failed sign-out leaves the state as it was.
    if (answer.success) authenticated = false;
    if (done) done(answer.success, answer.error);
  });
}

void ScriptedGameServices::ReportAchievementProgress(const std::string& globalId, double percent,
                                                     ServiceCompletion done) {
  progressReports.emplace_back(globalId, percent);
  Reply(done, reportAnswer);
}

int ScriptedGameServices::StepsToComplete(const std::string& globalId) const {
  const auto found = steps.find(globalId);
  return found == steps.end() ? 0 : found->second;
}

void ScriptedGameServices::ShowAchievementsView(ViewClosed closed) {
  ++achievementViews;
  MainThreadDispatcher::Instance().Enqueue([closed, error = viewError] {
    if (closed) closed(error);
  });
}

void ScriptedGameServices::ShowLeaderboardView(const std::string& globalId,
                                               LeaderboardTimeScope scope, ViewClosed closed) {
  leaderboardViews.emplace_back(globalId, scope);
  MainThreadDispatcher::Instance().Enqueue([closed, error = viewError] {
    if (closed) closed(error);
  });
}

void ScriptedGameServices::ReportScore(std::int64_t score, const std::string& globalId,
                                       ServiceCompletion done) {
  scoreReports.emplace_back(globalId, score);
  Reply(done, reportAnswer);
}

void ScriptedGameServices::LoadScores(const Leaderboard& leaderboard, ScoresLoaded done) {
  loads.push_back(leaderboard);
  MainThreadDispatcher::Instance().Enqueue(
      [done, list = scores, own = ownScore, error = loadError] {
        if (done) done(list, own, error);
      });
}

}  // namespace platform
