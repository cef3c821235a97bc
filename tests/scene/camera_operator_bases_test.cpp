// The operator bases on the frame loop: the root set-up, timed shots, and sequences frame by frame
// (a zero-length shot, exact ends, looping, the default sequence, broken shot lists).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/camera/abstract_sequence_cam_operator.h"
#include "scene/camera/empty_cam_operator.h"
#include "scene/camera/empty_timed_cam_operator.h"
#include "tests/scene/camera_fixture.h"
#include "tests/support/log_capture.h"

namespace cameratest {
namespace {

using Strings = std::vector<std::string>;

class OperatorBasesTest : public CameraScene {};

TEST_F(OperatorBasesTest, InitKeepsCameraAndCarsAndSetsTheFieldOfViewOnlyWithACamera) {
  EmptyCamOperator withCamera;
  withCamera.Init(camera, cars[0], nullptr, cars[2]);
  EXPECT_TRUE(withCamera.isActive);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_EQ(withCamera.car1.Get(), cars[0]);
  EXPECT_EQ(withCamera.car2.Get(), nullptr);
  EXPECT_EQ(withCamera.car3.Get(), cars[2]);

  camera->fieldOfView = 50.0f;
  EmptyCamOperator withoutCamera;
  testsupport::LogCapture log;
  withoutCamera.Init(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_TRUE(withoutCamera.isActive);
  EXPECT_EQ(withoutCamera.camera.Get(), nullptr);
  EXPECT_EQ(camera->fieldOfView, 50.0f);

  // A car the engine has destroyed reads as none.
  GameObject::Destroy(cars[0]->gameObject());
  engine.RunFrame();
  EXPECT_EQ(withCamera.car1.Get(), nullptr);
}

TEST_F(OperatorBasesTest, ATimedShotKeepsItsDurationAndTheEmptyTimedShotKeepsNone) {
  RecordingShot shot("S", journal);
  EXPECT_EQ(shot.duration(), 0.0f);
  shot.Init(2.5f, camera, nullptr, nullptr, nullptr);
  EXPECT_EQ(shot.duration(), 2.5f);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_TRUE(shot.isActive);
  shot.Init(camera, nullptr, nullptr, nullptr);  // the root's Init leaves the duration
  EXPECT_EQ(shot.duration(), 2.5f);

  camera->fieldOfView = 50.0f;
  EmptyTimedCamOperator empty;
  empty.Init(4.0f, camera, cars[0], cars[1], cars[2]);
  EXPECT_EQ(empty.duration(), 0.0f);
  EXPECT_EQ(camera->fieldOfView, 30.0f);
  EXPECT_EQ(empty.car2.Get(), cars[1]);
}

// A sequence over recording shots of the given durations.
class TestSequence : public AbstractSequenceCamOperator {
 public:
  CAM_OPERATOR_CLASS(TestSequence)
  TestSequence(Journal& journal_, std::vector<float> durations_, bool loop_)
      : journal(journal_), durations(std::move(durations_)) {
    loop = loop_;
  }
  void InitSequence() override {
    operators.clear();
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < durations.size(); ++i) {
      auto shot = std::make_shared<RecordingShot>(names[i], journal);
      shot->Init(durations[i], camera.Get(), car1.Get(), car2.Get(), car3.Get());
      operators.push_back(shot);
    }
  }
  void Cleanup() override { journal.push_back("Sequence.Cleanup"); }
  void Abort() override { journal.push_back("Sequence.Abort"); }

  Journal& journal;
  std::vector<float> durations;
};

TEST_F(OperatorBasesTest, ASequenceOfTwoZeroAndThreeSecondsFrameByFrame) {
  auto manager = MakeManager();
  engine.RunFrame();  // frame 1: the frame time is now half a second
  auto sequence = std::make_shared<TestSequence>(journal, std::vector<float>{2, 0, 3}, false);
  manager->SetCamOperator(sequence);
  // Inside Init: the first shot starts and gets its first frame, which already adds time.
  EXPECT_EQ(journal, (Strings{"f1 A.InitCamera", "f1 A.UpdateCamera"}));
  EXPECT_EQ(sequence->elapsedTime, 0.5f);
  journal.clear();
  engine.RunFrames(3);  // elapsed 1, 1.5, then exactly 2: the shot goes on
  EXPECT_EQ(sequence->elapsedTime, 2.0f);
  EXPECT_EQ(sequence->operatorIndex, 0);
  journal.clear();
  engine.RunFrame();  // frame 5: 2.5 > 2, the zero shot starts and gets its one frame
  EXPECT_EQ(journal, (Strings{"f5 B.InitCamera", "f5 B.UpdateCamera"}));
  EXPECT_EQ(sequence->elapsedTime, 0.0f);
  journal.clear();
  engine.RunFrame();  // frame 6: the third shot
  EXPECT_EQ(journal, (Strings{"f6 C.InitCamera", "f6 C.UpdateCamera"}));
  journal.clear();
  engine.RunFrames(6);  // 0.5 .. 3.0: equal to the duration, still running
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_TRUE(sequence->isActive);
  journal.clear();
  engine.RunFrame();  // 3.5 > 3: the sequence ends, no frame for anyone
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(sequence->isActive);
  EXPECT_EQ(sequence->currentOperator, nullptr);
  EXPECT_EQ(sequence->operatorIndex, 3);
  engine.RunFrames(4);
  EXPECT_TRUE(journal.empty());
  // The shots left behind were never cleaned up; installing another cleans up the sequence only.
  manager->SetCamOperator(std::make_shared<EmptyCamOperator>());
  EXPECT_EQ(journal, (Strings{"Sequence.Cleanup"}));
}

TEST_F(OperatorBasesTest, ALoopingSequenceStartsTheFirstShotAgainAfterTheLast) {
  auto manager = MakeManager();
  auto sequence = std::make_shared<TestSequence>(journal, std::vector<float>{1, 0.5f}, true);
  manager->SetCamOperator(sequence);  // before any frame: no time added inside Init
  EXPECT_EQ(journal, (Strings{"f0 A.InitCamera", "f0 A.UpdateCamera"}));
  EXPECT_EQ(sequence->elapsedTime, 0.0f);
  journal.clear();
  engine.RunFrames(6);
  EXPECT_EQ(journal, (Strings{"f1 A.UpdateCamera", "f2 A.UpdateCamera", "f3 B.InitCamera",
                              "f3 B.UpdateCamera", "f4 B.UpdateCamera", "f5 A.InitCamera",
                              "f5 A.UpdateCamera", "f6 A.UpdateCamera"}));
  EXPECT_TRUE(sequence->isActive);
  EXPECT_EQ(sequence->operatorIndex, 0);
}

struct DefaultSequence : AbstractSequenceCamOperator {
  CAM_OPERATOR_CLASS(DefaultSequence)
  void Cleanup() override {}
  void Abort() override {}
};

// Plays whatever list it is given.
struct GivenSequence : AbstractSequenceCamOperator {
  CAM_OPERATOR_CLASS(GivenSequence)
  std::vector<std::shared_ptr<AbstractTimedCamOperator>> shots;
  void InitSequence() override { operators = shots; }
  void Cleanup() override {}
  void Abort() override {}
};

TEST_F(OperatorBasesTest, TheDefaultSequenceEndsInsideInitWhenTheFrameTimeIsAboveZero) {
  DefaultSequence beforeFrames;
  beforeFrames.Init(camera, nullptr, nullptr, nullptr);
  EXPECT_TRUE(beforeFrames.isActive);  // no frame has run: no time has passed
  ASSERT_EQ(beforeFrames.operators.size(), 1u);
  EXPECT_NE(std::dynamic_pointer_cast<EmptyTimedCamOperator>(beforeFrames.operators[0]), nullptr);
  EXPECT_FALSE(beforeFrames.operators[0]->isActive);  // never initialised
  beforeFrames.UpdateCamera();
  EXPECT_TRUE(beforeFrames.isActive);
  engine.RunFrame();
  beforeFrames.UpdateCamera();
  EXPECT_FALSE(beforeFrames.isActive);

  DefaultSequence afterAFrame;
  afterAFrame.Init(camera, nullptr, nullptr, nullptr);
  EXPECT_FALSE(afterAFrame.isActive);
  EXPECT_EQ(afterAFrame.currentOperator, nullptr);
  // Init starts it again.
  engine.SetTimeScale(0.0);
  engine.RunFrame();
  afterAFrame.Init(camera, nullptr, nullptr, nullptr);
  EXPECT_TRUE(afterAFrame.isActive);
}

TEST_F(OperatorBasesTest, ALoopingSequenceWithoutShotsOrWithAMissingShotEndsAtOnceWithALog) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<AbstractTimedCamOperator>> shots;
    bool warning;
  };
  std::vector<Case> cases;
  cases.push_back({"no shots", {}, true});
  cases.push_back({"a missing shot", {nullptr}, false});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto sequence = std::make_shared<GivenSequence>();
    sequence->shots = c.shots;
    sequence->loop = true;
    testsupport::LogCapture log;
    sequence->Init(camera, nullptr, nullptr, nullptr);
    EXPECT_FALSE(sequence->isActive);
    EXPECT_EQ(log.Warnings().size(), c.warning ? 1u : 0u);
    EXPECT_EQ(log.Errors().size(), c.warning ? 0u : 1u);
    engine.RunFrame();
    sequence->UpdateCamera();
    EXPECT_FALSE(sequence->isActive);
  }
}

}  // namespace
}  // namespace cameratest
