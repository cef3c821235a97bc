// Decides what a failed signed JSON request does: a plain failure, the retry alert, a reload,
// an update demand or a blocking message, by the first matching rule of the table in
// docs/protocol.md. Alerts go through the installed network services; with nobody to show an
// alert it is logged and the request fails, so no queue slot waits for ever. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/error.h"
#include "net/juv_abstract_network_request.h"

class JUVJSONRequestErrorHandler : public IJUVNetworkErrorHandler {
 public:
  void HandleError(const Error& error, IJUVNetworkRequest& request) override;

  // The error the failure callbacks get: the localised network domain, the same code, and the
  // message, title and reply payload in its user info.
  static Error CallerError(const Error& error, const IJUVNetworkRequest& request);
  // The restart alert of the code (its one button posts the reload notification).
  static void ShowRestartAlert(int32_t code);
  // Every request queue cancelled, every socket closed.
  static void ShutDown();
};
