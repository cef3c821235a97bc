// A recorded opponent: one side of a live race, kept as the messages that racer sent, each
// played back by the double once the racer against it has sent a given message (its n-th of a
// type). It stands in a race room in place of a second client, so a race against it is the same
// on every run: what the opponent sends depends only on what the client sent. Thread-safe.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "devserver/server_core.h"
#include "records/socket_messages.h"

namespace devserver {

struct RecordedRaceMessage {
  // Played once the client has sent `count` messages of type `after` (count 1: its first).
  SocketMessages::RaceMessageType after = SocketMessages::RaceMessageType::StagingPing;
  int count = 1;
  SocketMessages::SocketMessageRaceData message;
  std::string signature;  // the header's h as the recording has it
};

class RecordedOpponent {
 public:
  using RaceData = SocketMessages::SocketMessageRaceData;
  struct Played {
    RaceData message;
    std::string signature;
  };

  // The opponent's user id and the room it races in.
  RecordedOpponent(std::string userId, std::string room, std::vector<RecordedRaceMessage> script);

  const std::string& UserId() const { return userId_; }
  const std::string& Room() const { return room_; }

  // The client's message (the staging ping included); returns what falls due, in script order,
  // each entry once.
  std::vector<Played> Received(const RaceData& fromClient, const std::string& signature = "");
  // Every client message taken so far, with the h it came with.
  std::vector<Played> Heard() const;

  // A played message as the binary race-data frame the double sends the client: from this
  // opponent, to the client, in the opponent's room, the recording's signature in h.
  OutgoingFrame Frame(const std::string& toUserId, const Played& played) const;

  // How many client messages it has taken and how many of its own it has played so far.
  int ReceivedCount() const;
  int PlayedCount() const;

 private:
  const std::string userId_;
  const std::string room_;
  mutable std::mutex mutex_;
  std::vector<RecordedRaceMessage> script_;
  std::vector<bool> played_;
  std::vector<Played> heard_;
  std::vector<int> counts_;  // by message type
  int received_ = 0;
  int playedCount_ = 0;
};

}  // namespace devserver
