// The User's operations over lists of records specified beside it (mission progress rows and
// leader-board scores): adding a row with its owner set, and the scores latest first. Templates
// over the user type, so that they work once those record classes exist; each row type has an
// owner reference `User`, a score a `DateEnd`. Main thread only.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace BusinessExtension {

// Sets the row's owner to the user, then appends it to the list (no duplicate check). The four
// mission lists of a User take their rows this way (AddMissionsObject and its siblings).
template <class TUser, class TRow>
void AddUserRow(TUser& user, std::vector<std::shared_ptr<TRow>>& list,
                const std::shared_ptr<TRow>& row) {
  if (!row) return;
  row->User = user.weak_from_this().lock();
  list.push_back(row);
}

// A copy of the user's scores, latest DateEnd first; the user's list keeps its order.
template <class TUser>
auto GetSortedByMostRecentScores(const TUser& user) {
  auto scores = user.LeaderboardScores;
  std::erase(scores, nullptr);
  std::stable_sort(scores.begin(), scores.end(),
                   [](const auto& a, const auto& b) { return a->DateEnd > b->DateEnd; });
  return scores;
}

}  // namespace BusinessExtension
