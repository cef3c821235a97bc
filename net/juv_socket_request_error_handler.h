// The two failure policies of socket requests. JUVSocketRequestErrorHandler: without
// retry-or-restart (or for a bypass code) the failure goes to the caller; otherwise an alert
// offers to try again or to give up and reload. JUVSocketReconnectErrorHandler, for the requests
// that run right after each connect: the same, but its alert only gives up and reloads. The
// alert may outlive the request (a stop of the network drops it): its buttons then answer nobody,
// and giving up still reloads. The delegate is the request that owns the handler. Main thread
// only.
#pragma once

#include "net/juv_abstract_network_request.h"

class JUVSocketRequestErrorHandler : public IJUVNetworkErrorHandler {
 public:
  explicit JUVSocketRequestErrorHandler(IJUVNetworkErrorDelegate* errorDelegate) {
    ErrorDelegate = errorDelegate;
  }
  void HandleError(const Error& error, IJUVNetworkRequest& request) override;
};

class JUVSocketReconnectErrorHandler : public IJUVNetworkErrorHandler {
 public:
  explicit JUVSocketReconnectErrorHandler(IJUVNetworkErrorDelegate* errorDelegate) {
    ErrorDelegate = errorDelegate;
  }
  void HandleError(const Error& error, IJUVNetworkRequest& request) override;
};
