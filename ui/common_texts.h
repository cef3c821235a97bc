// The keys of the texts that screens of every folder share: the captions of the plain OK and
// Cancel buttons. A button or alert that reads so takes its key from here; a dialog may give the
// key a name of its own where the name says which of its buttons it captions.
#pragma once

namespace CommonTexts {

inline constexpr const char* kOkKey = "COMMON_OK";
inline constexpr const char* kCancelKey = "COMMON_CANCEL";

}  // namespace CommonTexts
