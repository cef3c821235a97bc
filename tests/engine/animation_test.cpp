// Key-framed clips on the frame clock: a two-key clip moves its object and calls its event once,
// wrap modes, play and stop rules, playing automatically, and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation.h"
#include "engine/engine.h"
#include "engine/messages.h"
#include "tests/support/engine_log_capture.h"

namespace {

using testsupport::EngineLogCapture;

constexpr double kFrame = 0.125;  // exact in binary, so key times are met exactly

struct Listener : Component {
  COMPONENT_CLONE(Listener)
  std::vector<std::string> calls;
  void Hit(int value) { calls.push_back("Hit " + std::to_string(value) + " x=" + std::to_string(transform()->localPosition.x)); }
  void Done() { calls.push_back("Done"); }
  void Start0() { calls.push_back("Start"); }
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::SetConsoleEnabled(false);
    MessageTable::Register("Hit", &Listener::Hit);
    MessageTable::Register("Done", &Listener::Done);
    MessageTable::Register("Start0", &Listener::Start0);
    clip = std::make_shared<AnimationClip>("slide");
    clip->SetLocalPositionKeys("", {{1.0f, {2, 0, 0}}, {0.0f, {0, 0, 0}}});  // out of order on purpose
    clip->SetLocalRotationKeys("", {{0.0f, Quaternion::identity()}, {1.0f, Quaternion::Euler(0, 90, 0)}});
    clip->AddEvent({0.5f, "Hit", 7});
    clip->AddEvent({1.0f, "Done", {}});
    object = engine.CreateGameObject("car");
    listener = object->AddComponent<Listener>();
    animation = object->AddComponent<Animation>();
    animation->playAutomatically = false;
    animation->AddClip(clip, "slide");
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
  }
  float x() const { return object->transform()->localPosition.x; }

  Engine engine;
  std::shared_ptr<AnimationClip> clip;
  GameObject* object = nullptr;
  Listener* listener = nullptr;
  Animation* animation = nullptr;
};

TEST_F(AnimationTest, ATwoKeyClipMovesOnTheFrameClockAndCallsItsEventOnce) {
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  EXPECT_FALSE(animation->isPlaying());
  ASSERT_TRUE(animation->Play("slide"));
  Frames(2);
  EXPECT_FLOAT_EQ(x(), 0.5f);
  EXPECT_TRUE(listener->calls.empty());
  Frames(2);  // t = 0.5: the pose first, then the event
  EXPECT_FLOAT_EQ(x(), 1.0f);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit 7 x=1.000000"}));
  EXPECT_NEAR(object->transform()->localEulerAngles().y, 45.0f, 1e-3f);
  Frames(3);
  EXPECT_TRUE(animation->IsPlaying("slide"));
  Frames(1);  // t = 1: the end pose, the last event, and it stops
  EXPECT_FLOAT_EQ(x(), 2.0f);
  EXPECT_EQ(listener->calls.back(), "Done");
  EXPECT_FALSE(animation->IsPlaying("slide"));
  Frames(4);
  EXPECT_EQ(listener->calls.size(), 2u);
  EXPECT_FLOAT_EQ(x(), 2.0f);
}

TEST_F(AnimationTest, WrapModesLoopPingPongAndClamp) {
  struct Case {
    WrapMode mode;
    int frames;
    float x;
    int hits;
    bool playing;
  };
  const Case cases[] = {
      {WrapMode::Loop, 12, 1.0f, 2, true},          // t = 1.5: two passes over 0.5
      {WrapMode::Loop, 8, 0.0f, 1, true},           // exactly one pass, back at the start
      {WrapMode::PingPong, 12, 1.0f, 2, true},      // 0.5 on the way out and on the way back
      {WrapMode::PingPong, 14, 0.5f, 2, true},      // t = 1.75: position 0.25
      {WrapMode::ClampForever, 12, 2.0f, 1, true},  // holds the end and keeps playing
      {WrapMode::Once, 12, 2.0f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.frames);
    listener->calls.clear();
    animation->GetState("slide")->wrapMode = c.mode;
    animation->Stop();
    animation->Play("slide");
    Frames(c.frames);
    EXPECT_FLOAT_EQ(x(), c.x);
    int hits = 0;
    for (const auto& call : listener->calls) hits += call.starts_with("Hit");
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(animation->isPlaying(), c.playing);
  }
}

TEST_F(AnimationTest, StartEventsLoopEventsAndLongFrames) {
  clip->AddEvent({0.0f, "Start0", {}});
  animation->GetState("slide")->wrapMode = WrapMode::Loop;
  animation->Play("slide");
  Frames(1);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Start"}));
  Frames(7);  // t = 1: the end of the pass and the start of the next
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Start", "Hit 7 x=1.000000", "Done", "Start"}));
  listener->calls.clear();
  engine.RunFrame(2.0);  // two whole passes in one frame: every event runs, on the frame's pose
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Hit 7 x=0.000000", "Done", "Start", "Hit 7 x=0.000000",
                                                       "Done", "Start"}));
}

TEST_F(AnimationTest, PlayStopAndTheDefaultClip) {
  EngineLogCapture log;
  auto other = std::make_shared<AnimationClip>("spin");
  other->SetLength(2.0f);
  animation->AddClip(other, "spin");
  EXPECT_EQ(animation->GetClip("spin"), other);
  EXPECT_EQ(animation->GetClipCount(), 2);
  EXPECT_EQ(animation->GetClip("none"), nullptr);
  EXPECT_FALSE(animation->Play("none"));
  EXPECT_TRUE(log.Said("no clip named 'none'"));
  EXPECT_FALSE(animation->Play()) << "no default clip";

  animation->Play("slide");
  Frames(2);
  animation->Play("slide");  // already playing: goes on
  Frames(1);
  EXPECT_FLOAT_EQ(animation->GetState("slide")->time, 0.375f);
  animation->Play("spin");  // stops the other
  EXPECT_FALSE(animation->IsPlaying("slide"));
  EXPECT_TRUE(animation->IsPlaying("spin"));
  Frames(1);
  EXPECT_FLOAT_EQ(x(), 0.75f) << "a stopped clip leaves the pose it had";
  animation->Stop("spin");
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_EQ(animation->GetState("spin")->time, 0.0f);

  // Playing automatically: the default clip starts when the component is enabled.
  GameObject* prop = engine.CreateGameObject("prop");
  prop->SetActive(false);
  auto* automatic = prop->AddComponent<Animation>();
  automatic->clip = clip;
  prop->SetActive(true);
  EXPECT_TRUE(automatic->IsPlaying("slide"));
  // A copy has the clips and plays automatically too, from the start.
  Frames(2);
  Animation* copied = GameObject::Instantiate(prop)->GetComponent<Animation>();
  EXPECT_EQ(copied->GetClip("slide"), clip);
  EXPECT_EQ(copied->GetState("slide")->time, 0.0f);
  EXPECT_TRUE(copied->IsPlaying("slide"));
  // Without playAutomatically the copy waits.
  Animation* quiet = GameObject::Instantiate(object)->GetComponent<Animation>();
  EXPECT_FALSE(quiet->isPlaying());

  animation->RemoveClip("spin");
  EXPECT_EQ(animation->GetClipCount(), 1);
  // A destroyed clip stops where it is.
  clip->Destroy();
  Frames(1);
  EXPECT_FALSE(automatic->isPlaying());
  EXPECT_FALSE(copied->isPlaying());
  animation->AddClip(nullptr, "x");
  EXPECT_TRUE(log.Said("needs a clip and a name"));
}

TEST_F(AnimationTest, EventsMayRestartOrStopTheirClipAndUnheardEventsWarn) {
  EngineLogCapture log;
  struct Restarter : Component {
    Animation* animation = nullptr;
    int hits = 0;
    void Hit(int) {
      ++hits;
      animation->Stop();
      animation->Play("slide");
    }
  };
  MessageTable::Register("Hit", &Restarter::Hit);
  auto* restarter = object->AddComponent<Restarter>();
  restarter->animation = animation;
  animation->Play("slide");
  Frames(4);  // at 0.5 the event restarts the clip: the rest of the frame's events are dropped
  EXPECT_EQ(restarter->hits, 1);
  EXPECT_TRUE(animation->IsPlaying("slide"));
  EXPECT_EQ(animation->GetState("slide")->time, 0.0f);
  Frames(4);
  EXPECT_EQ(restarter->hits, 2);

  auto lonely = std::make_shared<AnimationClip>("lonely");
  lonely->SetLength(0.25f);
  lonely->AddEvent({0.125f, "Nobody", {}});
  animation->AddClip(lonely, "lonely");
  animation->Play("lonely");
  Frames(1);
  EXPECT_TRUE(log.Said("'Nobody' of 'lonely' has no receiver on 'car'"));
}

TEST_F(AnimationTest, KeysOnChildrenByPathAndBadKeysAreDropped) {
  GameObject* wheel = engine.CreateGameObject("wheel");
  wheel->transform()->SetParent(object->transform(), false);
  EngineLogCapture log;
  auto spin = std::make_shared<AnimationClip>("spin");
  spin->SetLocalScaleKeys("wheel", {{0.0f, {1, 1, 1}}, {std::nanf(""), {9, 9, 9}}, {0.5f, {3, 3, 3}}});
  spin->SetLocalPositionKeys("missing/child", {{0.0f, {5, 5, 5}}});
  EXPECT_TRUE(log.Said("keys without a finite time dropped"));
  spin->SetLength(-1);
  EXPECT_TRUE(log.Said("length must be 0 or more"));
  animation->AddClip(spin, "spin");
  animation->Play("spin");
  Frames(2);
  EXPECT_EQ(wheel->transform()->localScale, (Vector3{2, 2, 2}));
  Frames(2);
  EXPECT_EQ(wheel->transform()->localScale, (Vector3{3, 3, 3}));
  EXPECT_FALSE(animation->isPlaying());
}

}  // namespace
