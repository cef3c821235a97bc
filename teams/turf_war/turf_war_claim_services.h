// Hands the prize claims to the folders below that wait on them: the Init state's automatic claim
// pass and the inventory screen's automatic-claim slot (whether a pass runs, and its popups).
// The start-up installs them once. Main thread only.
#pragma once

namespace TurfWarClaimServices {
void Install();
}  // namespace TurfWarClaimServices
