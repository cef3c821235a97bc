// The car transition overlay on the virtual clock: logo, then make and model, fading in one after
// the other, then the lit progress sprite walking every 500 ms until dismissal or until its
// sprites are gone.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_sprite.h"
#include "foundation/unity_timer.h"
#include "model/car.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/ui/ui_handles.h"
#include "ui/carviews/car_transition_view.h"
#include "ui/display/image_views.h"

namespace {

class CarTransitionTest : public UIFixture {
 protected:
  // The overlay is built with every handle its cases use, and its object stays inactive from
  // before the component is added, so the view is not active while its fields are still empty.
  void SetUp() override {
    UIFixture::SetUp();
    UnityTimer::SharedInstance();
    GameObject* o = Child(root, "Transition");
    o->SetActive(false);
    view = o->AddComponent<CarTransitionView>();
    GameObject* logoObject = Child(o, "Logo");
    logoTexture = logoObject->AddComponent<UITexture>();
    logo = logoObject->AddComponent<ManufacturerImageView>();
    logo->texture = H(logoTexture);
    logoObject->SetActive(false);
    label = Child(o, "MakeAndModel")->AddComponent<UILabel>();
    label->gameObject()->SetActive(false);
    group = Child(o, "Progress");
    group->SetActive(false);
    for (int i = 0; i < 3; ++i) {
      sprites.push_back(Child(group, "Dot" + std::to_string(i))->AddComponent<UISprite>());
      view->ProgressSprites.push_back(H(sprites.back()));
    }
    view->LogoView = H(logo);
    view->MakeAndModelLabel = H(label);
    view->ProgressGroup = group->handle();
  }
  // Frames of 50 ms up to the given time since the start.
  void RunTo(double seconds) {
    // elapsed carries over between calls, so targets count from the start of the test, not from
    // the last call. The 1e-9 slack keeps rounding in the repeated 0.05 additions from costing one
    // frame too many: RunTo(0.2) from zero runs four frames.
    while (elapsed + 1e-9 < seconds) {
      engine->RunFrame(0.05);
      elapsed += 0.05;
    }
  }
  // Gives the index of the lit sprite when exactly one is lit, otherwise a negative number that
  // cannot pass for an index: none lit gives -1, two lit give -3.
  int Lit() const {
    int lit = -1, count = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
      if (sprites[i]->enabled()) lit = static_cast<int>(i), ++count;
    }
    return count == 1 ? lit : -1 - count;
  }

  CarTransitionView* view = nullptr;
  ManufacturerImageView* logo = nullptr;
  UITexture* logoTexture = nullptr;
  UILabel* label = nullptr;
  GameObject* group = nullptr;
  std::vector<UISprite*> sprites;
  double elapsed = 0;
};

TEST_F(CarTransitionTest, LogoThenNameFadeInAndTheProgressWalks) {
  Car car;
  view->ShowTransitionViewAnimated(car);
  EXPECT_TRUE(view->gameObject()->activeSelf());
  EXPECT_TRUE(label->gameObject()->activeSelf());
  EXPECT_TRUE(logo->gameObject()->activeSelf());
  // Both objects are active from the first moment and hidden by alpha alone.
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(logoTexture->alpha(), 0.0f);

  RunTo(0.2);
  EXPECT_GT(logoTexture->alpha(), 0.0f) << "the logo fades in first";
  EXPECT_LT(logoTexture->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(label->alpha(), 0.0f);
  RunTo(0.45);
  EXPECT_FLOAT_EQ(logoTexture->alpha(), 1.0f);
  EXPECT_GT(label->alpha(), 0.0f) << "then the make and model";
  EXPECT_FALSE(view->progressRunning());

  RunTo(0.7);
  EXPECT_FLOAT_EQ(label->alpha(), 1.0f);
  ASSERT_TRUE(group->activeSelf());
  ASSERT_TRUE(view->progressRunning());
  EXPECT_EQ(Lit(), 0) << "the first step comes at once";
  // One lit sprite walks through the row every 500 ms, wrapping.
  std::vector<int> walk;
  for (int step = 1; step <= 4; ++step) {
    // Samples at 1.2, 1.7, 2.2 and 2.7 s, one step apart; after index 2 the walk returns to 0.
    RunTo(0.7 + 0.5 * step);
    walk.push_back(Lit());
  }
  EXPECT_EQ(walk, (std::vector<int>{1, 2, 0, 1}));

  view->ShowProgress();  // a restart starts the walk over, with one timer
  RunTo(elapsed + 0.05);
  EXPECT_EQ(Lit(), 0);

  view->DismissTransitionView();
  EXPECT_FALSE(view->progressRunning());
  EXPECT_FALSE(group->activeSelf());
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(CarTransitionTest, TheWalkStopsWhenItsSpritesAreGone) {
  // Activated directly, so the walk runs without the fades before it.
  view->gameObject()->SetActive(true);
  view->ShowProgress();
  RunTo(0.05);
  EXPECT_EQ(Lit(), 0);
  GameObject::DestroyImmediate(sprites[0]->gameObject());
  // The raw pointer to the destroyed sprite must leave this list before the list is read again.
  // The view's own list still has three entries, and sprites[0] is now the former Dot1.
  sprites.erase(sprites.begin());
  // 0.6 s lies past the second step, due 500 ms after the first.
  RunTo(0.6);
  EXPECT_FALSE(view->progressRunning());
  EXPECT_FALSE(sprites[0]->enabled());
  EXPECT_FALSE(sprites[1]->enabled());
}

TEST_F(CarTransitionTest, ADestroyedViewEndsTheChainAndItsTimer) {
  Car car;
  view->ShowTransitionViewAnimated(car);
  // At 0.1 s the logo is still fading, so the name's fade and the progress walk are still to come
  // when the view goes.
  RunTo(0.1);
  GameObject::DestroyImmediate(view->gameObject());
  RunTo(2.0);  // nothing reaches the destroyed view
  SUCCEED();
}

}  // namespace
