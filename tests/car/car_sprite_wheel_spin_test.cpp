// The wheel-spin (burnout) effect of a car sprite: nothing for all-wheel drive, the variant drawn
// from the engine's seeded Random, the smoke on the driven brake, the spin-down that hides the
// effect on the 21st off call, and removal.
#include <gtest/gtest.h>

#include <string>

#include "car/sprite/car_definition.h"
#include "engine/animation.h"
#include "engine/particles.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "model/car.h"
#include "tests/car/car_sprite_fixture.h"

namespace {

namespace Texts = CarSpriteTexts;

// Registers a stand-alone resource for each wheel-spin path and tags it with its one-based
// position, so a test can tell from a name or tag which path AddWheelSpin picked. The holder and
// the smoke anchors are the places where the pieces get attached.
class CarSpriteWheelSpinTest : public CarSpriteFixture {
 protected:
  CarSpriteWheelSpinTest() {
    for (size_t i = 0; i < Texts::WheelSpinResourceNames.size(); ++i) {
      const std::string path(Texts::WheelSpinResourceNames[i]);
      const std::string tag = "resource" + std::to_string(i + 1);
      // Below index 8 the names alternate: even indexes are animation clips, odd ones the effect
      // prefab that goes with the clip before it. From index 8 on they are smoke prefabs. Index 0
      // is therefore the clip "resource1" and index 1 its effect "resource2".
      if (i % 2 == 1 || i >= 8) {
        // The tag and index are captured by value because the builder runs later, when the loop's
        // locals are gone.
        Resources::RegisterPrefab(path, [tag, i](GameObject& root) {
          root.SetTag(tag);
          if (i >= 8) {
            GameObject* emitter = GameObject::Create(std::string(Texts::SmokeEmitterName));
            emitter->transform()->SetParent(root.transform(), false);
            emitter->AddComponent<ParticleEmitter>();
          }
        });
      } else {
        Resources::RegisterAsset(path, [tag] { return std::make_shared<AnimationClip>(tag); });
      }
    }
    holder = Child(container, std::string(Texts::EffectsHolderName), {0.0f, 0.0f, 0.0f});
    // Automatic play is off so that a playing clip can only come from AnimateWheelSpin.
    holder->AddComponent<Animation>()->playAutomatically = false;
    sprite->effectsHolder = holder->handle();
    // Only slots 1 and 3 get an anchor: rear-wheel drive smokes at slot 1, front-wheel drive at
    // slot 3. The other two entries stay null.
    for (int slot : {1, 3}) {
      anchors[slot] = Child(sprite->brakeObjects[slot].Get(), std::string(Texts::SmokeAnchorName),
                            {0.1f, 0.2f, 0.3f});
    }
  }

  // Replaces the whole definition with one whose record holds just an id and the drive type.
  void UseDriveType(const std::string& text) {
    MiniDataTypes::MiniCar record;
    record.set_car_id(1);
    record.set_drive_type(text);
    sprite->definition = std::make_shared<CarDefinition>(std::make_shared<Car>(record));
  }

  GameObject* holder = nullptr;
  GameObject* anchors[4] = {};
};

TEST_F(CarSpriteWheelSpinTest, AllWheelDriveGetsNoEffect) {
  UseDriveType("AWD");
  sprite->AddWheelSpin();
  EXPECT_EQ(sprite->spinClip, nullptr);
  EXPECT_FALSE(sprite->spinEffect);
  EXPECT_EQ(holder->GetComponent<Animation>()->GetClipCount(), 0);
  // With nothing created there is nothing to spin, so even an explicit "on" leaves the flag false.
  sprite->AnimateWheelSpin(true);
  EXPECT_FALSE(sprite->wheelSpinning);
}

TEST_F(CarSpriteWheelSpinTest, TheSeededVariantChoosesClipEffectAndSmoke) {
  struct Case { std::string drive; int slot; std::string smoke; };
  for (const Case& c : {Case{"RWD", 1, "resource9"}, Case{"FWD", 3, "resource10"}}) {
    // Find seeds for an even (A) and an odd (B) draw, as AddWheelSpin will make them.
    for (const bool wantB : {false, true}) {
      uint32_t seed = 1;
      // Tries seeds from 1 upwards until the first draw has the wanted parity. Only that first
      // draw counts, because the state is set again for each candidate.
      for (;; ++seed) {
        Random::InitState(seed);
        if ((Random::Range(1, 11) % 2 == 1) == wantB) break;
      }
      UseDriveType(c.drive);
      // Clears the pieces of the previous round. The removal also takes the holder's Animation,
      // which is gone only after a frame has run, so a new one is added after RunFrames.
      sprite->RemoveWheelSpin();
      engine.RunFrames(1);
      holder->AddComponent<Animation>()->playAutomatically = false;
      // The search above has already used up the draw, so the seed is set again directly before
      // AddWheelSpin makes its own.
      Random::InitState(seed);
      sprite->AddWheelSpin();
      const int base = c.drive == "RWD" ? 1 : 5;
      // Rear-wheel drive uses clips 1 or 3, front-wheel drive 5 or 7, and the effect is the next
      // number up. Front-wheel drive with an odd draw gives 5 + 2 = 7 and effect 8.
      const int clip = base + (wantB ? 2 : 0);
      ASSERT_NE(sprite->spinClip, nullptr);
      EXPECT_EQ(sprite->spinClip->name, "resource" + std::to_string(clip));
      EXPECT_EQ(holder->GetComponent<Animation>()->GetClip(std::string(Texts::WheelSpinClipName)),
                sprite->spinClip);
      ASSERT_TRUE(sprite->spinEffect);
      EXPECT_EQ(sprite->spinEffect->tag(), "resource" + std::to_string(clip + 1));
      EXPECT_EQ(sprite->spinEffect->transform()->parent(), holder->transform());
      EXPECT_FALSE(sprite->spinEffect->activeSelf());
      ASSERT_TRUE(sprite->spinSmoke);
      EXPECT_EQ(sprite->spinSmoke->tag(), c.smoke);
      EXPECT_EQ(sprite->spinSmoke->transform()->parent(), anchors[c.slot]->transform());
      // The smoke is a child of the anchor and is still expected to carry the anchor's own local
      // offset, not zero.
      ExpectVectorNear(sprite->spinSmoke->transform()->localPosition, {0.1f, 0.2f, 0.3f});
      EXPECT_FALSE(sprite->spinSmoke->activeSelf());
    }
  }
}

TEST_F(CarSpriteWheelSpinTest, SpinDownHidesTheEffectOnTheTwentyFirstOffCall) {
  UseDriveType("RWD");
  sprite->AddWheelSpin();
  ASSERT_TRUE(sprite->spinEffect);
  // Off before any on only counts down: nothing was visible.
  sprite->AnimateWheelSpin(false);
  EXPECT_FALSE(sprite->spinEffect->activeSelf());

  // Switching on starts the count afresh: the off call made before it does not shorten the 21
  // calls counted below.
  sprite->AnimateWheelSpin(true);
  EXPECT_TRUE(sprite->wheelSpinning);
  EXPECT_TRUE(sprite->spinEffect->activeSelf());
  EXPECT_TRUE(sprite->spinSmoke->activeSelf());
  EXPECT_TRUE(holder->GetComponent<Animation>()->IsPlaying(std::string(Texts::WheelSpinClipName)));

  // While spinning, the container follows the holder's animated x.
  holder->transform()->localPosition.x = 0.05f;
  const float laneX = container->transform()->localPosition.x;
  sprite->SetWheelspinPosition();
  EXPECT_NEAR(container->transform()->localPosition.x, laneX + 0.05f, 1e-6f);

  for (int call = 1; call <= 20; ++call) {
    sprite->AnimateWheelSpin(false);
    EXPECT_TRUE(sprite->spinEffect->activeSelf()) << call;
  }
  // After 20 off calls the spin has ended, with emission and clip stopped, while the effect and
  // smoke objects are still active. Only the next call hides them.
  EXPECT_FALSE(sprite->wheelSpinning);
  GameObject* emitter = sprite->spinSmoke->transform()->Find(std::string(Texts::SmokeEmitterName))->gameObject();
  EXPECT_FALSE(emitter->GetComponent<ParticleEmitter>()->emit);
  EXPECT_FALSE(holder->GetComponent<Animation>()->IsPlaying(std::string(Texts::WheelSpinClipName)));
  sprite->AnimateWheelSpin(false);
  EXPECT_FALSE(sprite->spinEffect->activeSelf());
  EXPECT_FALSE(sprite->spinSmoke->activeSelf());

  sprite->RemoveWheelSpin();
  // The removed objects and the Animation component disappear when a frame runs, so the checks
  // have to come after it.
  engine.RunFrames(1);
  EXPECT_EQ(holder->GetComponent<Animation>(), nullptr);
  EXPECT_FALSE(sprite->spinEffect);
  EXPECT_EQ(sprite->spinClip, nullptr);
}

TEST_F(CarSpriteWheelSpinTest, MissingResourcesCreateNothingForThatPiece) {
  UseDriveType("RWD");
  // A brake without a smoke anchor: the smoke is made but stays loose and hidden.
  GameObject::DestroyImmediate(anchors[1]);
  // Both clips that rear-wheel drive can draw are replaced by null, so the test needs no seed:
  // either parity finds no clip.
  Resources::RegisterAsset(std::string(Texts::WheelSpinResourceNames[0]), [] { return nullptr; });
  Resources::RegisterAsset(std::string(Texts::WheelSpinResourceNames[2]), [] { return nullptr; });
  sprite->AddWheelSpin();
  EXPECT_EQ(sprite->spinClip, nullptr);
  EXPECT_EQ(holder->GetComponent<Animation>()->GetClipCount(), 0);
  ASSERT_TRUE(sprite->spinEffect);
  ASSERT_TRUE(sprite->spinSmoke);
  EXPECT_EQ(sprite->spinSmoke->transform()->parent(), nullptr);
  sprite->AnimateWheelSpin(true);
  // The effect and smoke are enough to count as spinning even without a clip, unlike the
  // all-wheel-drive case where no piece exists.
  EXPECT_TRUE(sprite->wheelSpinning);
}

}  // namespace
