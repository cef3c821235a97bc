#include "devserver/recorded_opponent.h"

#include <algorithm>

namespace devserver {

namespace {
// Types beyond the known ones count together in the last slot.
constexpr int kTypeSlots = 7;
int Slot(SocketMessages::RaceMessageType type) {
  return std::clamp(static_cast<int>(type), 0, kTypeSlots - 1);
}
}  // namespace

RecordedOpponent::RecordedOpponent(std::string userId, std::string room,
                                   std::vector<RecordedRaceMessage> script)
    : userId_(std::move(userId)),
      room_(std::move(room)),
      script_(std::move(script)),
      played_(script_.size(), false),
      counts_(kTypeSlots, 0) {}

std::vector<RecordedOpponent::Played> RecordedOpponent::Received(const RaceData& fromClient) {
  std::lock_guard lock(mutex_);
  received_ += 1;
  counts_[Slot(fromClient.get_messageType())] += 1;
  std::vector<Played> due;
  for (size_t i = 0; i < script_.size(); ++i) {
    const RecordedRaceMessage& entry = script_[i];
    if (played_[i] || counts_[Slot(entry.after)] < entry.count) continue;
    played_[i] = true;
    playedCount_ += 1;
    due.push_back({entry.message, entry.signature});
  }
  return due;
}

int RecordedOpponent::ReceivedCount() const {
  std::lock_guard lock(mutex_);
  return received_;
}

int RecordedOpponent::PlayedCount() const {
  std::lock_guard lock(mutex_);
  return playedCount_;
}

}  // namespace devserver
