// A received socket frame end to end: read on the client thread (parse, match, hand over) and
// dispatched on the main thread (the socket component's frame update runs the block, the
// manager calls the handler). A small text frame, and a binary race frame whose handler reads
// the race message from the header's payload.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "net/juv_network_socket.h"
#include "net/juv_network_socket_manager.h"
#include "records/record_codec.h"
#include "records/socket_messages.h"

namespace {

struct Bench {
  Engine engine;
  std::shared_ptr<JUVNetworkSocket> socket =
      JUVNetworkSocket::Create("BenchSocket", false, nullptr);
  JUVNetworkSocketUnity* unity = nullptr;
  Bench() {
    socket->Owner = &JUVNetworkSocketManager::Instance();
    unity = socket->UnityComponent();
  }
};

void BM_TextFrame(benchmark::State& state) {
  Bench bench;
  int64_t handled = 0;
  JUVNetworkSocketManager::Instance().RegisterHandler(
      static_cast<SocketServerAction>(310),
      [&](JUVNetworkSocket&, const nlohmann::ordered_json& data) {
        handled += data[0]["seat"].get<int>();
      });
  const std::string frame =
      R"({"a":310,"id":4711,"data":{"roomID":"room-42","seat":1,"userID":"player-7"}})";
  for (auto _ : state) {
    bench.socket->DecodeJSONMessage(frame);  // client thread
    bench.unity->Update();                   // main thread
  }
  benchmark::DoNotOptimize(handled);
  if (handled != state.iterations()) state.SkipWithError("a frame was not handled");
}
BENCHMARK(BM_TextFrame);

void BM_BinaryRaceFrame(benchmark::State& state) {
  Bench bench;
  double position = 0;
  JUVNetworkSocketManager::Instance().RegisterHandlerProto(
      static_cast<SocketServerAction>(320),
      [&](JUVNetworkSocket&, const SocketMessages::SocketMessageHeader& header) {
        SocketMessages::SocketMessageRaceData race;
        const auto& data = *header.get_data();
        if (records::ReadRecord(std::span<const uint8_t>(data.data(), data.size()), race).ok()) {
          position += race.get_position();
        }
      });
  SocketMessages::SocketMessageRaceData race;
  race.set_carID(1203);
  race.set_reactionTime(0.412);
  race.set_elapsedTime(11.873);
  race.set_trapSpeed(121.6);
  race.set_mph(98.2);
  race.set_userID("player-7");
  race.set_position(812.5);
  race.set_velocity(163.1);
  std::string payload;
  records::WriteRecord(race, payload);
  SocketMessages::SocketMessageHeader header;
  header.set_a(320);
  header.set_rid("room-42");
  header.set_u("player-7");
  header.set_h("0123456789abcdef0123456789abcdef");
  header.set_sk("session-key-0001");
  header.set_id(4712);
  header.set_data(records::Bytes(payload.begin(), payload.end()));
  std::string frame;
  records::WriteRecord(header, frame);
  for (auto _ : state) {
    bench.socket->DecodeProtoMessage(frame);  // client thread
    bench.unity->Update();                    // main thread
  }
  benchmark::DoNotOptimize(position);
  if (position == 0) state.SkipWithError("no frame was handled");
}
BENCHMARK(BM_BinaryRaceFrame);

}  // namespace
