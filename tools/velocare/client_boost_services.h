// The mechanic boosts' neighbours in the client: the Facebook side of the social services, and
// the top bar's boost toggle going to the boost manager. Main thread only.
#pragma once

#include <functional>

void InstallBoostServices();
void ClientBoostToggle(bool on, std::function<void()> success, std::function<void()> failure);
