// A signed envelope acts once: a request of a signed-in player that changed the state is
// remembered (under its session) with its answer, and the same envelope sent again gets that
// answer again and changes nothing, so a client's resend after a lost reply is safe and a
// replayed envelope pays nothing. The answer of an acted-on request hands out the player's next
// sync sequence, which the client puts into its next envelope: a second purchase of the same
// item is a new envelope. Runs under the state lock.
#pragma once

#include <functional>

#include "devserver/server_core.h"

namespace devserver {

// The most acted-on envelopes of one session the double remembers; the oldest go first.
inline constexpr int64_t kActedEnvelopesPerSession = 1000;

// The answer of `act` to the call, or the first answer to the same envelope when the call
// repeats one acted on. `act` runs in one transaction with the record of its answer.
HttpAnswer AnswerOnce(ServerCore& core, const HttpCall& call, const std::function<HttpAnswer()>& act);

}  // namespace devserver
