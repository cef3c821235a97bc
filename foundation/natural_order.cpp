#include "foundation/natural_order.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "foundation/juv_log.h"

namespace {

// A collator per thread: ICU collators are not to be shared between threads while comparing.
const icu::Collator* RootCollator() {
  thread_local const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(
        icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
      JUVLog::Error(std::string("Text collation is unavailable: ") + u_errorName(status));
      made.reset();
    }
    return made;
  }();
  return collator.get();
}

}  // namespace

int NaturalOrder::CompareText(std::string_view a, std::string_view b) {
  const icu::Collator* collator = RootCollator();
  if (collator != nullptr) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_SUCCESS(status)) {
      if (result != UCOL_EQUAL) return result == UCOL_LESS ? -1 : 1;
      // Texts that collate alike but differ (ignorable characters) still get a fixed order.
      return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    }
  }
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}
