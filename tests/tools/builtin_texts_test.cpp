// The client's built-in English texts: after the start's registration no alert text it can show
// before a localisation arrives reads as its key, the error table included; a loaded text reads
// over a built-in one, and forgetting the loaded texts brings the built-in one back.
#include <gtest/gtest.h>

#include <string>

#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "net/juv_network_socket_constants.h"
#include "tools/velocare/builtin_texts.h"

namespace {

TEST(BuiltInTextsTest, EveryKeyReadsAsEnglishUntilALocalisationReadsOverIt) {
  RegisterBuiltInTexts();
  for (const auto& [key, text] : BuiltInTexts()) {
    const std::string shown = Localization::Get(std::string(key));
    EXPECT_EQ(shown, text) << key;
    EXPECT_NE(shown, key);
  }
  // The error table reads its texts at its first use, after the registration.
  const ErrorMessage unknown = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(4711);
  EXPECT_EQ(unknown.Title, "Error");
  EXPECT_EQ(unknown.Message, "Something went wrong (error 4711).");

  const std::string key(JUVNetworkSocketConstants::RetryButtonKey);
  Localization::Set(key, "Réessayer");
  EXPECT_EQ(Localization::Get(key), "Réessayer");
  Localization::Clear();
  EXPECT_EQ(Localization::Get(key), "Retry");
  EXPECT_EQ(Localization::Get("NO_SUCH_KEY"), "NO_SUCH_KEY");
}

}  // namespace
