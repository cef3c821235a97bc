#include "foundation/notification_center.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/support/report_capture.h"

namespace {

std::vector<std::string> g_calls;

// An observer that records its calls and can run an action from inside its handler.
class Listener : public NotificationObserver {
 public:
  explicit Listener(std::string tag) : tag_(std::move(tag)) {}
  void OnEvent(const NSNotification& n) {
    g_calls.push_back(tag_ + ":" + n.Name);
    if (action) action(n);
  }
  void OnOther() { g_calls.push_back(tag_ + ":other"); }
  void Register(std::string_view name = "Event") {
    NSNotificationCenter::DefaultCenter().AddObserver<&Listener::OnEvent>(this, name);
  }
  std::function<void(const NSNotification&)> action;

 private:
  std::string tag_;
};

NSNotificationCenter& Center() {
  return NSNotificationCenter::DefaultCenter();
}

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  testsupport::ReportCapture capture;
};

TEST_F(NotificationCenterTest, PostingAnUnobservedNameDoesNothing) {
  Listener a("a");
  a.Register("Event");
  Center().PostNotification("Nobody");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_TRUE(capture.reports().empty());
}

TEST_F(NotificationCenterTest, DeliversInFirstRegistrationOrderAndSkipsLateComers) {
  Listener a("a"), b("b"), late("late");
  b.Register("Warmup");  // b registered first
  a.Register();
  b.Register();
  a.action = [&](const NSNotification&) { late.Register(); };
  Center().PostNotification("Event");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Event", "a:Event"}));
  g_calls.clear();
  a.action = nullptr;
  Center().PostNotification("Event");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"b:Event", "a:Event", "late:Event"}));
}

TEST_F(NotificationCenterTest, SameHandlerTwiceIsOneRegistrationAnotherOneAsserts) {
  Listener a("a");
  a.Register();
  a.Register();
  EXPECT_TRUE(capture.reports().empty());
  Center().PostNotification("Event");
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:Event"});

  g_calls.clear();
  Center().AddObserver<&Listener::OnOther>(&a, "Event");
  ASSERT_EQ(capture.reports().size(), 1u);
  const std::string message = capture.reports()[0].message;
  EXPECT_EQ(message.rfind("ERROR: Assertion failed: ", 0), 0u) << message;
  EXPECT_NE(message.find("Listener::OnOther"), std::string::npos) << message;
  EXPECT_NE(message.find("Event"), std::string::npos) << message;
  Center().PostNotification("Event");
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:other"});
}

TEST_F(NotificationCenterTest, RemovingOneNameOrTheWholeObserver) {
  Listener a("a");
  a.Register("One");
  a.Register("Two");
  Center().RemoveObserver(&a, "One");
  Center().PostNotification("One");
  Center().PostNotification("Two");
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:Two"});
  EXPECT_TRUE(Center().IsRegistered(&a));
  Center().RemoveObserver(&a);
  Center().PostNotification("Two");
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:Two"});
  EXPECT_FALSE(Center().IsRegistered(&a));
  Center().RemoveObserver(&a);  // not registered: nothing happens
}

TEST_F(NotificationCenterTest, ChangesDuringAPostToObserversNotYetReached) {
  struct Case {
    const char* what;
    std::function<void(Listener&)> change;
    bool laterCalled;
  };
  const std::vector<Case> cases = {
      // Its table was copied into the post's list: still called.
      {"remove observer", [](Listener& l) { Center().RemoveObserver(&l); }, true},
      {"remove name", [](Listener& l) { Center().RemoveObserver(&l, "Event"); }, false},
      {"replace handler",
       [](Listener& l) { Center().AddObserver<&Listener::OnOther>(&l, "Event"); }, true},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    Listener first("first"), later("later");
    first.Register();
    later.Register();
    first.action = [&](const NSNotification&) { c.change(later); };
    Center().PostNotification("Event");
    EXPECT_EQ(g_calls.size(), c.laterCalled ? 2u : 1u) << c.what;
  }
  EXPECT_EQ(g_calls.back(), "later:other");
}

TEST_F(NotificationCenterTest, ObserverDestroyedDuringAPostIsNeverCalled) {
  for (const bool removedFirst : {false, true}) {
    g_calls.clear();
    Listener first("first");
    auto later = std::make_unique<Listener>("later");
    first.Register();
    later->Register();
    // Removal alone would still let the running post call it; destruction must not.
    first.action = [&](const NSNotification&) {
      if (removedFirst) Center().RemoveObserver(later.get());
      later.reset();
    };
    Center().PostNotification("Event");
    EXPECT_EQ(g_calls, std::vector<std::string>{"first:Event"}) << removedFirst;
  }
}

TEST_F(NotificationCenterTest, NestedPostIsDeliveredBeforeTheOuterGoesOn) {
  Listener a("a"), b("b");
  a.Register("Outer");
  b.Register("Outer");
  b.Register("Inner");
  a.Register("Inner");
  a.action = [&](const NSNotification& n) {
    if (n.Name == "Outer") Center().PostNotification("Inner");
  };
  Center().PostNotification("Outer");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:Outer", "a:Inner", "b:Inner", "b:Outer"}));
}

TEST_F(NotificationCenterTest, NullAndEmptyNames) {
  Listener a("a");
  a.Register("");
  EXPECT_EQ(capture.reports().size(), 1u);
  Center().PostNotification("");
  EXPECT_EQ(capture.reports().size(), 2u);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:"});
  Center().PostNotification(std::string_view());
  a.Register(std::string_view());
  Center().AddObserver(&a, "Event", NSNotificationCenter::Handler());
  EXPECT_EQ(capture.reports().size(), 5u);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:"});
  Center().PostNotification("Event");
  EXPECT_EQ(g_calls.size(), 1u);
}

TEST_F(NotificationCenterTest, AThrowingHandlerEndsThePost) {
  Listener a("a"), b("b");
  a.Register();
  b.Register();
  a.action = [](const NSNotification&) { throw std::runtime_error("boom"); };
  EXPECT_THROW(Center().PostNotification("Event"), std::runtime_error);
  EXPECT_EQ(g_calls, std::vector<std::string>{"a:Event"});
}

TEST_F(NotificationCenterTest, PayloadsAndHandlerWithoutArgument) {
  Listener a("a");
  Center().AddObserver<&Listener::OnOther>(&a, "Plain");
  a.Register("Data");
  nlohmann::ordered_json seenInfo;
  int seenExtra = 0;
  a.action = [&](const NSNotification& n) {
    seenInfo = n.UserInfo;
    if (const int* id = std::any_cast<int>(&n.ExtraInfo)) seenExtra = *id;
  };
  Center().PostNotification("Plain");
  Center().PostNotificationWithDictionary("Data", {{"coins", 5}});
  EXPECT_EQ(seenInfo, nlohmann::ordered_json({{"coins", 5}}));
  Center().PostNotificationWithExtraInfo("Data", 42);
  EXPECT_TRUE(seenInfo.is_null());
  EXPECT_EQ(seenExtra, 42);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:other", "a:Data", "a:Data"}));
}

TEST_F(NotificationCenterTest, RemovingAHandlerByNameClearsEveryObserver) {
  Listener a("a"), b("b");
  a.Register();
  b.Register();
  b.Register("Keep");
  Center().RemoveObserver(NSNotificationCenter::Handler::Of<&Listener::OnEvent>(&a), "Event");
  Center().PostNotification("Event");
  Center().PostNotification("Keep");
  EXPECT_EQ(g_calls, std::vector<std::string>{"b:Keep"});
}

}  // namespace
