// The player's own race-room presence under the virtual clock: "just arrived" held back by the
// 5000 ms timer, hints showing as busy, Reset, and what happens without a race socket. What is
// sent is read from the double (the race socket's presence frames) and from the challenge
// manager's record of the player, which every send updates.
#include <gtest/gtest.h>

#include "net/juv_network_socket_constants.h"
#include "player/vc_user_presence_manager.h"
#include "tests/api/socket_catalogue_fixture.h"

using namespace sockcat;
using SSUserPresence = SocketMessages::SSUserPresence;

namespace {

class PresenceManagerTest : public SocketCatalogueTest {
 protected:
  void SetUp() override {
    SocketCatalogueTest::SetUp();
    self = std::make_shared<SSUser>();
    self->UserID = userId;
    self->SetPresence(SSUserPresence::Offline);
    challenge.currentUser = self;
    OpenReady(std::string(JUVNetworkSocketConstants::RaceSocketName), "race");
  }

  // The presence frames the double has had on the race socket.
  size_t Sent() const {
    size_t count = 0;
    for (const auto& frame : FramesOf(13)) count += frame.socket == "race";
    return count;
  }
  // Waits until the double has `count` of them; the value last sent is the player's record's.
  void ExpectSent(size_t count, SSUserPresence last) {
    EXPECT_TRUE(Pump([&] { return Sent() >= count; })) << "waiting for " << count;
    EXPECT_EQ(Sent(), count);
    EXPECT_EQ(self->Presence(), last);
  }
  // Virtual time passes in frames of 100 ms.
  void Advance(int ms) {
    for (int passed = 0; passed < ms; passed += 100) engine.RunFrame(0.1);
  }

  VCUserPresenceManager presence;
  std::shared_ptr<SSUser> self;
};

}  // namespace

TEST_F(PresenceManagerTest, JustArrivedSendsAvailableAfter5000msOnce) {
  presence.UpdateUserPresence(SSUserPresence::OnlineDelayed);
  EXPECT_TRUE(presence.PresenceTimerRunning());
  Advance(2000);
  presence.UpdateUserPresence(SSUserPresence::OnlineDelayed);
  Advance(2900);
  ExpectSent(0, SSUserPresence::Offline);
  Advance(200);
  ExpectSent(1, SSUserPresence::Online);
  EXPECT_FALSE(presence.PresenceTimerRunning());
  EXPECT_EQ(presence.CurrentUserPresence(), SSUserPresence::OnlineDelayed);

  // Current is still 3: another 3 sends nothing, a 1 sends 1 again.
  presence.UpdateUserPresence(SSUserPresence::OnlineDelayed);
  Advance(6000);
  ExpectSent(1, SSUserPresence::Online);
  presence.UpdateUserPresence(SSUserPresence::Online);
  ExpectSent(2, SSUserPresence::Online);
}

TEST_F(PresenceManagerTest, AHintShowsBusyAndCancelsTheTimer) {
  presence.UpdateUserPresence(SSUserPresence::OnlineDelayed);
  Advance(1000);
  presence.UpdateDisplayingHints(true);
  EXPECT_FALSE(presence.PresenceTimerRunning());
  ExpectSent(1, SSUserPresence::Busy);
  Advance(6000);
  ExpectSent(1, SSUserPresence::Busy);

  // The hint closes: a fresh 5000 ms timer, then 1.
  presence.UpdateDisplayingHints(false);
  Advance(4900);
  ExpectSent(1, SSUserPresence::Busy);
  Advance(200);
  ExpectSent(2, SSUserPresence::Online);

  // Available under a hint is busy; closing it sends available.
  presence.UpdateUserPresence(SSUserPresence::Online);
  ExpectSent(3, SSUserPresence::Online);
  presence.UpdateDisplayingHints(true);
  ExpectSent(4, SSUserPresence::Busy);
  presence.UpdateUserPresence(SSUserPresence::Online);
  ExpectSent(4, SSUserPresence::Busy);
  presence.UpdateDisplayingHints(false);
  ExpectSent(5, SSUserPresence::Online);
  // A challenge shows through a hint.
  presence.UpdateDisplayingHints(true);
  presence.UpdateUserPresence(SSUserPresence::InChallenge);
  ExpectSent(7, SSUserPresence::InChallenge);
  EXPECT_TRUE(presence.DisplayingHint());
}

TEST_F(PresenceManagerTest, ResetLetsTheSamePresenceGoOutAgain) {
  presence.UpdateUserPresence(SSUserPresence::Busy);
  presence.UpdateUserPresence(SSUserPresence::Busy);
  ExpectSent(1, SSUserPresence::Busy);
  presence.Reset();
  EXPECT_EQ(presence.CurrentUserPresence(), SSUserPresence::Offline);
  presence.UpdateUserPresence(SSUserPresence::Busy);
  ExpectSent(2, SSUserPresence::Busy);

  // Reset also drops a pending timer.
  presence.UpdateUserPresence(SSUserPresence::OnlineDelayed);
  presence.Reset();
  EXPECT_FALSE(presence.PresenceTimerRunning());
  Advance(6000);
  ExpectSent(2, SSUserPresence::Busy);

  // Outside 0-4: logged, nothing changes.
  presence.UpdateUserPresence(static_cast<SSUserPresence>(7));
  EXPECT_EQ(presence.CurrentUserPresence(), SSUserPresence::Offline);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PresenceManagerTest, WithoutARaceSocketTheChangeIsKeptButNotSent) {
  manager().CloseSocketConnection(std::string(JUVNetworkSocketConstants::RaceSocketName));
  engine.RunFrames(2);
  presence.UpdateUserPresence(SSUserPresence::Busy);
  EXPECT_EQ(presence.CurrentUserPresence(), SSUserPresence::Busy);
  presence.UpdateUserPresence(SSUserPresence::OnlineDelayed);
  Advance(5100);
  EXPECT_FALSE(presence.PresenceTimerRunning());
  engine.RunFrames(5);
  EXPECT_EQ(Sent(), 0u);
  EXPECT_EQ(self->Presence(), SSUserPresence::Offline) << "nothing sent, nothing mirrored";
}
