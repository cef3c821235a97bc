#include "devserver/acted_envelopes.h"

#include "devserver/protocol_texts.h"

namespace devserver {
namespace {

// Tells envelopes apart as the signature does (sync sequence and payload text), and by path.
std::string EnvelopeDigest(const HttpCall& call) {
  std::string input = call.path;
  input.push_back('\0');
  input += call.syncSequence;
  input.push_back('\0');
  input += call.payloadText;
  return Sha256Hex(input);
}

HttpAnswer Replayed(const ActedEnvelopeRow& row) {
  HttpAnswer answer;
  answer.errorCode = row.errorCode;
  answer.syncSequence = row.syncSequence;
  answer.payload = Json::parse(row.payload, nullptr, false);
  if (answer.payload.is_discarded()) {
    answer.payload = Json::object();
    answer.payloadText = row.payload;
  }
  return answer;
}

}  // namespace

HttpAnswer AnswerOnce(ServerCore& core, const HttpCall& call, const std::function<HttpAnswer()>& act) {
  StateStore& state = core.state;
  // A log-in always starts a new session.
  if (call.path == texts::paths::kLogin) return act();
  const auto userId = Text(call.payload, texts::kUserId);
  const auto player = userId && call.hasSessionKey ? state.Player(*userId) : std::nullopt;
  // Only a signed-in player's envelopes are remembered; the endpoint refuses the others.
  if (!player || player->sessionKey.empty() || !SameText(call.sessionKey, player->sessionKey)) return act();
  const std::string digest = EnvelopeDigest(call);
  if (const auto row = state.ActedEnvelope(*userId, digest)) {
    core.Log("repeated envelope of " + call.path + " from " + *userId + ": answered as the first time");
    return Replayed(*row);
  }
  HttpAnswer answer;
  state.Transaction([&] {
    const int64_t before = state.Changes();
    answer = act();
    // A sync refused after some of its entries were applied has acted too.
    const bool acted = state.Changes() != before && answer.envelope &&
                       (answer.errorCode == 0 || call.path == texts::paths::kSync);
    if (!acted) return true;
    if (answer.syncSequence == 0) answer.syncSequence = state.NextSyncSequence(*userId);
    const std::string payload = answer.payloadText ? *answer.payloadText : answer.payload.dump();
    state.RecordActedEnvelope(*userId, digest, {answer.errorCode, answer.syncSequence, payload},
                              kActedEnvelopesPerSession);
    return true;
  });
  return answer;
}

}  // namespace devserver
