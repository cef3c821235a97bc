// The race-data handlers (action 36) as the incoming-action catalogue installs them, for tests
// that race before it exists: the text form hands the data dictionary and the user id of the
// payload's last element, the binary form the decoded race message and the header's sender, to
// the message link the challenge manager holds. Registered while this lives.
#pragma once

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "model/model_services.h"
#include "net/juv_network_socket_manager.h"
#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "records/record_codec.h"
#include "records/socket_messages.h"

namespace testsupport {

class LiveRaceDataHandlers {
 public:
  static constexpr SocketServerAction kRaceData{36};

  LiveRaceDataHandlers() {
    auto& manager = JUVNetworkSocketManager::Instance();
    manager.RegisterHandler(kRaceData, [](JUVNetworkSocket&, const nlohmann::ordered_json& data) {
      const auto link =
          ServiceSlot<LiveRaceChallengeService>::Get().LiveRacingCommunicationsHelper();
      if (!link || !data.is_array() || data.empty() || !data.back().is_object()) return;
      const auto& last = data.back();
      const auto dictionary = last.find("raceData");
      const auto user = last.find("userID");
      if (dictionary == last.end() || user == last.end() || !user->is_string()) return;
      link->ReceivedSocketDataOpponentUserID(*dictionary, user->get<std::string>());
    });
    manager.RegisterHandlerProto(kRaceData, [](JUVNetworkSocket&,
                                               const SocketMessages::SocketMessageHeader& header) {
      const auto link =
          ServiceSlot<LiveRaceChallengeService>::Get().LiveRacingCommunicationsHelper();
      if (!link || !header.get_data()) return;
      SocketMessages::SocketMessageRaceData message;
      const auto& bytes = *header.get_data();
      if (!records::ReadRecord(std::span<const std::uint8_t>(bytes.data(), bytes.size()), message))
        return;
      link->ReceivedSocketDataOpponentUserID(message, header.get_u());
    });
  }
  ~LiveRaceDataHandlers() { JUVNetworkSocketManager::Instance().UnregisterHandler(kRaceData); }
  LiveRaceDataHandlers(const LiveRaceDataHandlers&) = delete;
  LiveRaceDataHandlers& operator=(const LiveRaceDataHandlers&) = delete;
};

}  // namespace testsupport
