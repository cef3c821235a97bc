/*
 * Checks that nested tokens unwind like a stack, each putting back the pointer it found, and that
 * a token which was moved from or already uninstalled writes nothing more.
 */
#include "foundation/slot_installation.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

struct Service {
  int id = 0;
};

TEST(SlotInstallationTest, TokensPutBackWhatWasInstalledBeforeThem) {
  Service* slot = nullptr;
  Service first{1};
  Service second{2};
  {
    const SlotInstallation<Service> outer(slot, first);
    EXPECT_EQ(slot, &first);
    {
      const SlotInstallation<Service> inner(slot, second);
      EXPECT_EQ(slot, &second);
    }
    EXPECT_EQ(slot, &first);
  }
  EXPECT_EQ(slot, nullptr);
}

TEST(SlotInstallationTest, AMovedTokenUninstallsOnceAndAReplacedServiceIsLeftAlone) {
  Service* slot = nullptr;
  Service first{1};
  Service later{3};
  {
    SlotInstallation<Service> token(slot, first);
    SlotInstallation<Service> moved = std::move(token);
    EXPECT_EQ(slot, &first);
    moved.Uninstall();
    EXPECT_EQ(slot, nullptr);
    // Installed for good after the token: the token's end leaves it in place.
    SlotInstallation<Service> again(slot, first);
    // At the end of the scope again, moved and token are destroyed in that order; the slot no
    // longer holds first, so none of them may write it.
    slot = &later;
  }
  EXPECT_EQ(slot, &later);
}

}  // namespace
