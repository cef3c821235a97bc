// The game's wrapper of the Twitter plug-in: the log-in dialog, status updates, the tweet
// composer, the home timeline and raw requests; log-in results become notifications. The two
// application credentials are settings, never logged. One instance, made by SharedInstance.
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class TwitterServicesManager {
 public:
  static TwitterServicesManager& SharedInstance();
  static bool Exists();
  // Drops the instance and its plug-in subscriptions (tests).
  static void ResetSharedInstance();
  ~TwitterServicesManager();

  void Init();
  bool IsSignedIn() const;
  void SignIn();
  void SignOut();
  void PostStatusUpdate(const std::string& text);
  void PostStatusUpdate(const std::string& text, const std::vector<unsigned char>& image);
  void GetHomeTimeline();
  void GetFollowers() {}
  void ShowComposer(const std::string& text);
  void ShowComposer(const std::string& text, const std::string& link);
  void ShowComposer(const std::string& text, const std::string& link, const std::string& imagePath);
  void PerformRequest(const std::string& method, const std::string& path,
                      const std::map<std::string, std::string>& parameters);

  void LoginSucceeded(const std::string& userName);
  void LoginFailed(const std::string& error);
  void RequestDidFailEvent(const std::string& error);
  void RequestDidFinishEvent(const nlohmann::ordered_json& result);
  void TweetSheetCompletedEvent(bool) {}

  std::string userName;

 private:
  TwitterServicesManager() = default;
  std::vector<int> tokens_;
};
