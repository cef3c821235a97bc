/*
 * Plays a recorded racer's side by counting what the client sends. Received tallies messages by
 * type and releases the script entries whose tally is reached; Frame wraps a released entry for
 * the socket. The tallies, played marks and heard messages share one mutex, while Frame reads only
 * constant ids and takes no lock.
 */
#include "devserver/recorded_opponent.h"

#include <algorithm>

#include "devserver/protocol_texts.h"
#include "records/record_codec.h"

namespace devserver {

namespace {
// Types beyond the known ones count together in the last slot.
constexpr int kTypeSlots = 7;
// A type value of 9 lands in slot 6 and a negative one in slot 0, so the index fits counts_.
int Slot(SocketMessages::RaceMessageType type) {
  return std::clamp(static_cast<int>(type), 0, kTypeSlots - 1);
}
}  // namespace

// played_ is sized from the member script_, which the class must keep declaring before it.
RecordedOpponent::RecordedOpponent(std::string userId, std::string room,
                                   std::vector<RecordedRaceMessage> script)
    : userId_(std::move(userId)),
      room_(std::move(room)),
      script_(std::move(script)),
      played_(script_.size(), false),
      counts_(kTypeSlots, 0) {}

std::vector<RecordedOpponent::Played> RecordedOpponent::Received(const RaceData& fromClient,
                                                                const std::string& signature) {
  std::lock_guard lock(mutex_);
  received_ += 1;
  heard_.push_back({fromClient, signature});
  counts_[Slot(fromClient.get_messageType())] += 1;
  std::vector<Played> due;
  for (size_t i = 0; i < script_.size(); ++i) {
    const RecordedRaceMessage& entry = script_[i];
    // Tallies only grow, so the played mark is what stops a repeat: an entry with count 2 goes out
    // on the second such message and is skipped on the third.
    if (played_[i] || counts_[Slot(entry.after)] < entry.count) continue;
    played_[i] = true;
    playedCount_ += 1;
    due.push_back({entry.message, entry.signature});
  }
  return due;
}

OutgoingFrame RecordedOpponent::Frame(const std::string& toUserId, const Played& played) const {
  std::string payload;
  records::WriteRecord(played.message, payload);
  SocketMessages::SocketMessageHeader header;
  header.set_a(texts::actions::kRaceData);
  header.set_tid(toUserId);
  header.set_rid(room_);
  header.set_u(userId_);
  if (!played.signature.empty()) header.set_h(played.signature);
  header.set_data(records::Bytes(payload.begin(), payload.end()));
  std::string bytes;
  records::WriteRecord(header, bytes);
  return OutgoingFrame{bytes, true};
}

std::vector<RecordedOpponent::Played> RecordedOpponent::Heard() const {
  std::lock_guard lock(mutex_);
  return heard_;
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
