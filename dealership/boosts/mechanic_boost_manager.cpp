/*
 * Carries out the player's boost gifting and purchases as asynchronous steps that share one set of
 * members. A gifting call records its kind in operation_, and a send also keeps its recipients,
 * because the Facebook dialog and the server answer later through callbacks that find the manager
 * again by SharedInstance. Server replies pass through FinishGiftingOpSuccess, which copies
 * balances and gift lists into the user and the extra login info, or through
 * FinishGiftingOpFailed; both end in FinishGiftingOp, which picks the alert from operation_ and
 * then clears it. Pending app requests are held in FBHelpRequests and FBGifts, and are deleted on
 * Facebook once answered, expired or no longer matched by a gift.
 */
#include "dealership/boosts/mechanic_boost_manager.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <utility>

#include "api/socket/vc_socket_requests.h"
#include "api/vc_web_friends_requests.h"
#include "api/vc_web_requests.h"
#include "dealership/boosts/boost_texts.h"
#include "dealership/dealership_screen_parts.h"
#include "engine/bounded_json.h"
#include "engine/localization.h"
#include "foundation/error.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "foundation/text_format.h"
#include "model/extra_login_info.h"
#include "model/friend.h"
#include "model/user.h"
#include "model/user_gift.h"
#include "platform/facebook_sdk.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/game_settings_library.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

using Json = nlohmann::ordered_json;

using DealershipScreenParts::SignedInPlayer;
// Null is possible, so callers test the result before they touch the gift lists. The returned copy
// keeps the object alive while it is used.
std::shared_ptr<ExtraLoginInfo> Extras() { return UserDataManager::SharedInstance().ExtraLoginInfo; }
using DealershipScreenParts::Settings;
using DealershipScreenParts::SignedInPlayerId;
using DealershipScreenParts::Text;

void ShowSpinner() { NavigationCommander::SharedInstance().ShowSimpleLoadingSpinner(); }
void HideSpinner() { NavigationCommander::SharedInstance().HideSimpleLoadingSpinner(); }

// A one-button alert without callback.
void ShowAlert(const std::string& title, const std::string& message) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  // Without a view the message survives only in the log, and the operation that wanted the alert
  // carries on.
  if (!alert) {
    JUVLog::Warning("MechanicBoostManager: no alert for \"" + message + "\"");
    return;
  }
  alert->InitWithTitle(title, message, Text(JUVAlertView::kConfirmCaptionKey), "", AlertCallback{},
                       AlertCallback{});
  alert->ShowWithAnimation(true);
}

void PostNotification(std::string_view name) { NSNotificationCenter::DefaultCenter().PostNotification(name); }

using DealershipScreenParts::Seconds;

// The text under the key, or empty.
std::string TextAt(const Json& dictionary, std::string_view key) {
  // Callers pass nested values of whatever kind the reply holds, such as the sender entry of an
  // app request, so a string or a null in place of an object has to end as empty text.
  if (!dictionary.is_object()) return {};
  const auto it = dictionary.find(key);
  return it != dictionary.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An int32 under the key; none when missing, none with a warning when of another kind.
std::optional<int32_t> IntAt(const Json& reply, std::string_view key) {
  const auto it = reply.find(key);
  if (it == reply.end()) return std::nullopt;
  if (it->is_number_integer()) {
    const int64_t value = it->get<int64_t>();
    // A whole number outside the range, such as 3000000000, is not cut down to 32 bits; it drops
    // to the warning below and reads as none. So does 5.0, which JSON holds as a floating-point
    // number.
    if (value >= INT32_MIN && value <= INT32_MAX) return static_cast<int32_t>(value);
  }
  JUVLog::Warning("MechanicBoostManager: reply value " + std::string(key) + " is no int32: " + it->dump());
  return std::nullopt;
}

// The JSON of a Facebook result text; discarded when there is none or it does not read (too
// deep, or no JSON).
Json Parse(const std::string& text) {
  // A discarded value answers false to is_object, so callers cover missing text, bad JSON and a
  // wrong top-level kind with that one test.
  if (text.empty()) return Json(Json::value_t::discarded);
  std::optional<Json> parsed = BoundedJson::Parse(text, "a Facebook result");
  return parsed ? std::move(*parsed) : Json(Json::value_t::discarded);
}

// Removes at most one element, the first that matches, and leaves the list alone when none does.
// Erasing invalidates iterators, so it must not run on a list that is being looped over.
template <class List, class Pred>
void EraseFirst(List& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// The marker may stand anywhere within the data text. The ask marker is tested first, so data that
// holds both reads as a request for boosts. Anything but an object gives a request with an empty
// id, which GetFBAppRequestsDone skips.
BoostAppRequest BoostAppRequest::DictionaryToObject(const Json& dictionary) {
  BoostAppRequest request;
  if (!dictionary.is_object()) return request;
  const std::string data = TextAt(dictionary, BoostTexts::GraphData);
  if (data.find(BoostTexts::AskMarker) != std::string::npos) {
    request.RequestType = Type::BoostRequest;
  } else if (data.find(BoostTexts::GiftMarker) != std::string::npos) {
    request.RequestType = Type::BoostGift;
  }
  request.FBRequestID = TextAt(dictionary, BoostTexts::GraphId);
  if (const auto from = dictionary.find(BoostTexts::GraphFrom); from != dictionary.end()) {
    request.FromFBID = TextAt(*from, BoostTexts::GraphId);
  }
  return request;
}

namespace {
// Hands out the owning pointer itself, so that SharedInstance can fill it and ResetForTests can
// empty it.
std::unique_ptr<MechanicBoostManager>& Instance() {
  static std::unique_ptr<MechanicBoostManager> instance;
  return instance;
}
}  // namespace

MechanicBoostManager& MechanicBoostManager::SharedInstance() {
  std::unique_ptr<MechanicBoostManager>& instance = Instance();
  // The constructor is private, which rules out std::make_unique here.
  if (!instance) instance.reset(new MechanicBoostManager());
  return *instance;
}

void MechanicBoostManager::ResetForTests() { Instance().reset(); }

// The object id is read once, so the game constants must be loaded before the first call of
// SharedInstance; otherwise the id stays empty for the life of this instance. Both SendBoosts and
// AskForBoosts pass it to the Facebook dialog.
MechanicBoostManager::MechanicBoostManager() {
  const auto& constants = StaticDataLibraryManager::SharedInstance().GameConstantsLibrary().GameConstants();
  if (constants && constants->BoostFBObjectID) boostObjectId_ = *constants->BoostFBObjectID;
}

// With a maximum of 20 and 3 gifts received the result is 17. A player without companion data
// counts as having received none, which gives the full maximum.
int32_t MechanicBoostManager::FreeBoostsLeftUnclaimed() const {
  const auto user = SignedInPlayer();
  const auto companion = user ? user->UserNonAtomic() : nullptr;
  return Settings().MaxGiftReceivePerInterval - (companion ? companion->NumberOfGiftReceived : 0);
}

// The local flag stays as set when the server refuses.
void MechanicBoostManager::ToggleBoost(bool on, std::function<void()> onSuccess,
                                       std::function<void()> onFailure) {
  // Set before the request goes out, so the local state changes at once and does not wait for the
  // reply.
  if (const auto user = SignedInPlayer()) user->SetBoostToggleOn(on);
  // The wrappers drop the reply or error that the socket layer hands over and allow either
  // callback to be empty. Toggling leaves operation_ alone and does not pass through
  // FinishGiftingOp, so the caller gets no alert from here.
  auto success = [onSuccess = std::move(onSuccess)](const Json&) {
    if (onSuccess) onSuccess();
  };
  auto failure = [onFailure = std::move(onFailure)](const Error&) {
    if (onFailure) onFailure();
  };
  if (on) {
    VCSocketRequests::RequestSetBoostToggleOn(std::move(success), std::move(failure));
  } else {
    VCSocketRequests::RequestSetBoostToggleOff(std::move(success), std::move(failure));
  }
}

// Looks the manager up when the reply arrives and captures no this pointer. A reply that comes
// after ResetForTests therefore reaches the new instance and not a destroyed one.
std::function<void(const Json&)> MechanicBoostManager::OnSuccess() {
  return [](const Json& reply) { SharedInstance().FinishGiftingOpSuccess(reply); };
}

std::function<void(const Error&)> MechanicBoostManager::OnFailure() {
  return [](const Error& error) { SharedInstance().FinishGiftingOpFailed(error); };
}

// Sets no operation_, so the purchase brings its own success alert. The spinner shown here is
// hidden by FinishGiftingOp, which both outcomes reach.
void MechanicBoostManager::BuyBoostPackage(int32_t boostPackageID) {
  ShowSpinner();
  VCWebGiftingRequests::BuyBoostPackage(
      SignedInPlayerId(), boostPackageID,
      [](const Json& reply) {
        // A purchase is read by the balance it leaves: a reply without it (not a dictionary, or
        // no whole-number boost balance) cannot say what was bought, so it ends as a failure with
        // nothing applied, not as a purchase.
        if (!reply.is_object() || !IntAt(reply, BoostTexts::BoostLeftKey)) {
          JUVLog::Warning(std::string(BoostTexts::OperationLogPrefix) +
                          "the package purchase's reply holds no boost balance (" +
                          reply.type_name() + ")");
          // No error object exists for this case, so the player sees the general failure text
          // without a code.
          SharedInstance().FinishGiftingOpFailed(std::nullopt);
          return;
        }
        // The reply is the authority on the other balances the purchase changed too; one it lacks
        // stays as it was.
        std::string missing;
        for (const std::string_view key : {BoostTexts::PointsKey, BoostTexts::CoinsKey}) {
          // Names are joined with a comma, so two absent balances read as "first, second" in one
          // warning. A value of the wrong kind counts as absent too, after IntAt has logged it.
          if (!IntAt(reply, key)) missing += (missing.empty() ? "" : ", ") + std::string(key);
        }
        if (!missing.empty()) {
          JUVLog::Warning("MechanicBoostManager: the package purchase reply lacks " + missing +
                          "; those balances stay as they were");
        }
        // FinishGiftingOp has no text for GiftOperation::None, so without this line a purchase
        // would end with no confirmation.
        ShowAlert("", Text(BoostTexts::PackageBoughtKey));
        SharedInstance().FinishGiftingOpSuccess(reply);
      },
      OnFailure());
}

// Acts on Facebook only, and the outcome is not observed. A caller that holds the request in
// FBHelpRequests or FBGifts has to remove it there itself.
void MechanicBoostManager::DeleteRequestOnFacebook(const std::string& fbRequestId) {
  FB::API(fbRequestId, FBHttpMethod::DELETE, nullptr);
}

void MechanicBoostManager::GetFBAppRequests() {
  FB::API(std::string(BoostTexts::AppRequestsPath), FBHttpMethod::GET,
          [](const FBResult& result) { SharedInstance().GetFBAppRequestsDone(result); });
}

// Sorts each new request into FBHelpRequests or FBGifts, or deletes it on Facebook. Gift requests
// are compared with the gifts in the extra login info, so those need to be loaded first. A gift
// request that matches none is neither held nor deleted, and is looked at again on the next read.
void MechanicBoostManager::GetFBAppRequestsDone(const FBResult& result) {
  PostNotification(BoostTexts::BoostAppRequestsLoadedNotification);
  if (!result.Error.empty()) return;
  const Json parsed = Parse(result.Text);
  const auto data = parsed.is_object() ? parsed.find(BoostTexts::GraphData) : parsed.end();
  if (!parsed.is_object() || data == parsed.end() || !data->is_array()) {
    JUVLog::Warning("MechanicBoostManager: the app requests are no list under \"data\"");
    return;
  }
  const double now = GameTimer::DeviceUtcNow();
  const auto held = [this](const std::string& id) {
    const auto same = [&id](const BoostAppRequest& r) { return r.FBRequestID == id; };
    return std::any_of(FBHelpRequests.begin(), FBHelpRequests.end(), same) ||
           std::any_of(FBGifts.begin(), FBGifts.end(), same);
  };
  for (const Json& entry : *data) {
    const BoostAppRequest request = BoostAppRequest::DictionaryToObject(entry);
    if (request.FBRequestID.empty()) {
      JUVLog::Warning("MechanicBoostManager: an app request without id is skipped");
      continue;
    }
    // A request read before (the free tab opened again) stays as it is held.
    if (held(request.FBRequestID)) continue;
    switch (request.RequestType) {
      case BoostAppRequest::Type::BoostRequest: {
        const bool asked = std::any_of(FBHelpRequests.begin(), FBHelpRequests.end(),
                                       [&](const BoostAppRequest& r) { return r.FromFBID == request.FromFBID; });
        // One ask per friend is enough: the first is held and later ones are deleted. OnBoostsSent
        // relies on this, as it removes a single ask for each recipient.
        if (asked) {
          DeleteRequestOnFacebook(request.FBRequestID);
        } else {
          FBHelpRequests.push_back(request);
        }
        break;
      }
      case BoostAppRequest::Type::BoostGift: {
        const auto extras = Extras();
        if (!extras) break;
        // Iterates over a copy, because the expired branch erases from the original list.
        const auto gifts = extras->UserGiftsReceived;
        for (const auto& gift : gifts) {
          if (!gift) continue;
          const auto sender = BoostFriends::Get().GetMyFriend(gift->SenderID.value_or(""));
          // The gift knows its sender by game id and the request by Facebook id, so the friend
          // record links the two.
          if (!sender || sender->FacebookID != request.FromFBID) continue;
          // A gift without a date counts as received at time zero, which makes it decades old and
          // thus expired.
          const double received = gift->DateReceived ? Seconds(*gift->DateReceived) : 0.0;
          // Ages are compared in hours and the limit itself counts as expired: with a limit of 48,
          // a gift received 172800 seconds ago is at 48.0 and goes.
          if ((now - received) / 3600.0 >= Settings().GiftExpiryInHour) {
            DeleteRequestOnFacebook(request.FBRequestID);
            EraseFirst(extras->UserGiftsReceived, [&](const auto& g) { return g == gift; });
          } else {
            FBGifts.push_back(request);
          }
          // The request is settled by the first gift from its sender; going on could add it to
          // FBGifts twice.
          break;
        }
        break;
      }
      default:
        DeleteRequestOnFacebook(request.FBRequestID);
        break;
    }
  }
}

// Rebuilds both lists from scratch. They run in parallel, so the same index means the same person
// in each, and either stays empty when there is no user or no friends on one side.
void MechanicBoostManager::GetFacebookAndVelocareFriends() {
  matchedFriends_.clear();
  matchedFacebookFriends_.clear();
  const auto user = SignedInPlayer();
  const BoostFacebookFriends facebookFriends = BoostFacebook::Get().Friends();
  if (!user || user->Friends.empty() || facebookFriends.empty()) return;
  for (const auto& facebookFriend : facebookFriends) {
    if (!facebookFriend) continue;
    std::shared_ptr<Friend> pick;
    for (const auto& candidate : user->Friends) {
      if (!candidate || candidate->FacebookID != facebookFriend->FBId) continue;
      // Several game friends can share one Facebook id, and the one modified last wins. With dates
      // 100, 300 and 200 the second is picked; on a tie the earlier entry stays.
      if (!pick || candidate->DateModified > pick->DateModified) {
        pick = candidate;
        // Written into the shared Facebook friend, which is how GetFacebookFriend and SendBoosts
        // later get from that person to the game id.
        facebookFriend->VCId = pick->FriendID;
      }
    }
    if (pick) {
      matchedFriends_.push_back(pick);
      matchedFacebookFriends_.push_back(facebookFriend);
    }
  }
}

const std::vector<std::shared_ptr<Friend>>& MechanicBoostManager::FacebookAndVelocareFriends() {
  // An empty list stands for "not built yet", so a player without matches triggers a new search on
  // each call. A filled list stays until GetFacebookAndVelocareFriends runs again, and that call
  // also changes what the returned reference shows.
  if (matchedFriends_.empty()) GetFacebookAndVelocareFriends();
  return matchedFriends_;
}

const BoostFacebookFriends& MechanicBoostManager::FacebookAndVelocareFriendsAsFacebookFriends() {
  if (matchedFacebookFriends_.empty()) GetFacebookAndVelocareFriends();
  return matchedFacebookFriends_;
}

// Takes the game id, not the Facebook id, and gives null when no matched friend has it.
std::shared_ptr<BoostFacebookFriend> MechanicBoostManager::GetFacebookFriend(const std::string& userId) {
  for (const auto& facebookFriend : FacebookAndVelocareFriendsAsFacebookFriends()) {
    if (facebookFriend && facebookFriend->VCId == userId) return facebookFriend;
  }
  return nullptr;
}

void MechanicBoostManager::SendBoosts(const BoostFacebookFriends& friends) {
  // An accept-and-thank keeps its kind, since the callback must still know that gifts are waiting
  // to be accepted.
  if (operation_ != GiftOperation::AcceptAndThank) operation_ = GiftOperation::Send;
  ShowSpinner();
  // Kept as members because they are needed after the dialog closes: the Facebook ids to clear
  // answered asks, the game ids for the server call and the alert texts.
  recipientFacebookIds_.clear();
  recipientUserIds_.clear();
  for (const auto& facebookFriend : friends) {
    if (!facebookFriend) continue;
    recipientFacebookIds_.push_back(facebookFriend->FBId);
    recipientUserIds_.push_back(facebookFriend->VCId);
  }
  // The gift marker travels as the request's data, and DictionaryToObject recognises a gift by it
  // when pending requests are read.
  FB::AppRequest(Text(BoostTexts::SendMessageKey), std::string(BoostTexts::SendActionType), boostObjectId_,
                 recipientFacebookIds_, std::string(BoostTexts::GiftMarker), Text(BoostTexts::SendTitleKey),
                 [](const FBResult& result) { SharedInstance().SendBoostsFBCallback(result); });
}

void MechanicBoostManager::SendBoostsFBCallback(const FBResult& result) {
  if (!result.Error.empty()) {
    JUVLog::Warning(std::string(BoostTexts::SendLogPrefix) + result.Error);
    FinishGiftingOpFailed(std::nullopt);
    return;
  }
  if (result.Text.empty()) {
    JUVLog::Warning(std::string(BoostTexts::SendLogPrefix) + "no result text");
    FinishGiftingOpFailed(std::nullopt);
    return;
  }
  const Json parsed = Parse(result.Text);
  const bool object = parsed.is_object();
  if (object && parsed.contains(BoostTexts::CancelledKey)) {
    // The contains test above is required: operator[] on a const JSON object may not be used with
    // an absent key.
    const Json& cancelled = parsed[std::string(BoostTexts::CancelledKey)];
    // Only the boolean true means cancelled. A value of false, or one of another kind, counts as
    // sent.
    if (!(cancelled.is_boolean() && cancelled.get<bool>())) {
      OnBoostsSent();
    } else if (operation_ == GiftOperation::AcceptAndThank) {
      // The thanks were cancelled; the gifts are still accepted.
      VCWebGiftingRequests::AcceptGifts(SignedInPlayerId(), giftIdsToAccept_, OnSuccess(), OnFailure());
    } else {
      FinishGiftingOpFailed(std::nullopt);
    }
    return;
  }
  if (object && parsed.contains(BoostTexts::RequestKey)) {
    OnBoostsSent();
    return;
  }
  // An object with neither key, or text that is no JSON object, gives no proof that anything was
  // sent.
  FinishGiftingOpFailed(std::nullopt);
}

void MechanicBoostManager::OnBoostsSent() {
  // Boosts sent to a friend answer that friend's ask, so the ask goes from Facebook and from the
  // held list before the server is told.
  for (const std::string& facebookId : recipientFacebookIds_) {
    const auto it = std::find_if(FBHelpRequests.begin(), FBHelpRequests.end(),
                                 [&](const BoostAppRequest& r) { return r.FromFBID == facebookId; });
    if (it == FBHelpRequests.end()) continue;
    DeleteRequestOnFacebook(it->FBRequestID);
    FBHelpRequests.erase(it);
  }
  // Accepting and thanking is a single server call, which reports the kept gift ids; a plain send
  // reports the recipients.
  if (operation_ == GiftOperation::AcceptAndThank) {
    VCWebGiftingRequests::AcceptGiftsAndThank(SignedInPlayerId(), giftIdsToAccept_, OnSuccess(), OnFailure());
  } else {
    VCWebGiftingRequests::SendGifts(SignedInPlayerId(), 1, recipientUserIds_, OnSuccess(), OnFailure());
  }
}

// The window restarts on the server once its hours have passed; within it the count decides.
bool MechanicBoostManager::CanAcceptMoreGifts() {
  const auto user = SignedInPlayer();
  const auto companion = user ? user->UserNonAtomic() : nullptr;
  const int32_t count = companion ? companion->NumberOfGiftReceived : 0;
  const int64_t start = companion ? companion->DateOfGiftReceived : 0;
  // Both times are in seconds, so a window that began 7200 seconds ago gives 2.0. Without
  // companion data the start is 0, the window is decades old and accepting is allowed.
  const double windowHours = (GameTimer::DeviceUtcNow() - static_cast<double>(start)) / 3600.0;
  if (windowHours >= Settings().GiftReceiveIntervalInHour) return true;
  if (count < Settings().MaxGiftReceivePerInterval) return true;
  ShowAlert("", Text(BoostTexts::GiftLimitKey));
  // The accept methods show the spinner before this check and return at once when it refuses, so
  // nothing later would take the spinner down.
  HideSpinner();
  return false;
}

void MechanicBoostManager::AcceptGiftedBoosts(const std::vector<std::string>& userGiftIds) {
  ShowSpinner();
  if (!CanAcceptMoreGifts()) return;
  // Accept-and-thank accepts after its thank-you send.
  if (operation_ == GiftOperation::AcceptAndThank) return;
  // Set only after the check has passed, because a refused accept never reaches FinishGiftingOp,
  // where the operation is reset.
  operation_ = GiftOperation::Accept;
  VCWebGiftingRequests::AcceptGifts(SignedInPlayerId(), userGiftIds, OnSuccess(), OnFailure());
}

// The send dialog opens whatever the limit check said; the server has the last word.
void MechanicBoostManager::AcceptGiftedBoostsAndThank(const std::vector<std::string>& userGiftIds,
                                                      const BoostFacebookFriends& senders) {
  // Must come before the two calls below: AcceptGiftedBoosts holds back its own request and
  // SendBoosts keeps the kind only if they find this value.
  operation_ = GiftOperation::AcceptAndThank;
  // SendBoostsFBCallback and OnBoostsSent read these ids once the dialog has closed, and
  // FinishGiftingOp clears them.
  giftIdsToAccept_ = userGiftIds;
  AcceptGiftedBoosts(userGiftIds);
  SendBoosts(senders);
}

void MechanicBoostManager::AcceptAllGifts() {
  operation_ = GiftOperation::AcceptAll;
  ShowSpinner();
  if (!CanAcceptMoreGifts()) return;
  VCWebGiftingRequests::AcceptAllGifts(SignedInPlayerId(), OnSuccess(), OnFailure());
}

void MechanicBoostManager::AskForBoosts(const std::vector<std::string>& facebookIds,
                                        const std::vector<std::string>& userIds) {
  operation_ = GiftOperation::Ask;
  // Remembered for the choice between the singular and plural alert, since the ids themselves are
  // not kept.
  askedSeveral_ = facebookIds.size() >= 2;
  // The game ids are copied into the callback, as the caller's vector may be gone when the dialog
  // closes.
  FB::AppRequest(Text(BoostTexts::AskMessageKey), std::string(BoostTexts::AskActionType), boostObjectId_, facebookIds,
                 std::string(BoostTexts::AskMarker), Text(BoostTexts::AskTitleKey), [userIds](const FBResult& result) {
                   const Json parsed = Parse(result.Text);
                   bool cancelled = false;
                   if (parsed.is_object()) {
                     const auto it = parsed.find(BoostTexts::CancelledKey);
                     // A result text that cannot be read leaves this false, and the error text
                     // alone then decides the outcome.
                     cancelled = it != parsed.end() && it->is_boolean() && it->get<bool>();
                   }
                   const bool ok = result.Error.empty();
                   if (ok && !cancelled) {
                     std::string users;
                     for (size_t i = 0; i < userIds.size(); ++i) {
                       // The separator goes before each id but the first, so two ids give one
                       // separator and a single id gives none.
                       users += (i ? std::string(BoostTexts::MetricsSeparator) : std::string()) + userIds[i];
                     }
                     Json metrics = Json::object();
                     metrics[std::string(BoostTexts::MetricsEventKey)] = BoostTexts::MetricsEventValue;
                     metrics[std::string(BoostTexts::MetricsUsersKey)] = users;
                     VCWebRequests::SendMetrics(Json{{std::string(BoostTexts::MetricsKey), std::move(metrics)}},
                                                std::string(BoostTexts::MetricsName));
                   }
                   // The cancelled flag takes precedence over ok in FinishGiftingOp, so a
                   // cancelled ask ends without an alert.
                   SharedInstance().FinishGiftingOp(ok, 0, cancelled);
                 });
}

// Removes the gift in three places: the request on Facebook, its held copy, and the gift in the
// extra login info. The local removals do not wait for Facebook's answer.
void MechanicBoostManager::DeleteExpiredGift(const std::string& fbRequestId, const std::string& userGiftId) {
  DeleteRequestOnFacebook(fbRequestId);
  EraseFirst(FBGifts, [&](const BoostAppRequest& r) { return r.FBRequestID == fbRequestId; });
  if (const auto extras = Extras()) {
    EraseFirst(extras->UserGiftsReceived, [&](const auto& g) { return g && g->UserGiftID == userGiftId; });
  }
}

// Replaces the received gifts with the server's list and then trims FBGifts to match. If requests
// from A, A and B are held and the list has one gift from A, the first request from A is kept and
// the other two are deleted on Facebook.
void MechanicBoostManager::UpdateUserGiftsReceived(const Json& list) {
  const auto extras = Extras();
  if (!extras) return;
  std::vector<std::shared_ptr<UserGiftReceived>> gifts;
  for (const Json& entry : list) {
    if (auto gift = UserGiftReceived::DictionaryToObject(entry)) gifts.push_back(std::move(gift));
  }
  extras->UserGiftsReceived = gifts;
  std::vector<BoostAppRequest> kept;
  for (const auto& gift : gifts) {
    const auto sender = BoostFriends::Get().GetMyFriend(gift->SenderID.value_or(""));
    if (!sender) continue;
    const auto it = std::find_if(FBGifts.begin(), FBGifts.end(),
                                 [&](const BoostAppRequest& r) { return r.FromFBID == sender->FacebookID; });
    if (it == FBGifts.end()) continue;
    kept.push_back(*it);
    // Taking the request out means it cannot be matched again, so two gifts from one friend need
    // two requests.
    FBGifts.erase(it);
  }
  // What is left is no longer pending on the server.
  for (const BoostAppRequest& request : FBGifts) DeleteRequestOnFacebook(request.FBRequestID);
  FBGifts = std::move(kept);
}

// An unreadable reply changes nothing and still ends as a success.
void MechanicBoostManager::FinishGiftingOpSuccess(const Json& reply) {
  const auto user = SignedInPlayer();
  if (reply.is_object() && user) {
    const auto companion = user->UserNonAtomic();
    // Each value is applied on its own, so one that is absent or no int32 keeps its old state
    // while the others still change.
    if (const auto boosts = IntAt(reply, BoostTexts::BoostLeftKey)) user->SetBoostLeft(*boosts);
    if (const auto count = IntAt(reply, BoostTexts::GiftsReceivedInWindowKey); count && companion) {
      companion->NumberOfGiftReceived = *count;
    }
    if (const auto start = IntAt(reply, BoostTexts::WindowStartKey); start && companion) {
      companion->DateOfGiftReceived = *start;
    }
    if (const auto points = IntAt(reply, BoostTexts::PointsKey)) user->SetPoints(*points);
    if (const auto coins = IntAt(reply, BoostTexts::CoinsKey)) user->SetCoins(*coins);
    if (const auto it = reply.find(BoostTexts::GiftsReceivedKey); it != reply.end() && it->is_array()) {
      UpdateUserGiftsReceived(*it);
    }
    if (const auto it = reply.find(BoostTexts::GiftsSentKey); it != reply.end() && it->is_array()) {
      if (const auto extras = Extras()) {
        std::vector<std::shared_ptr<UserGiftSent>> sent;
        for (const Json& entry : *it) {
          if (auto gift = UserGiftSent::DictionaryToObject(entry)) sent.push_back(std::move(gift));
        }
        // The list is replaced as a whole; an empty array from the server therefore clears it.
        extras->UserGiftsSent = std::move(sent);
      }
    }
    if (const auto it = reply.find(BoostTexts::SendResultKey); it != reply.end() && it->is_boolean() && !it->get<bool>()) {
      std::string message = Text(BoostTexts::CouldNotSendKey);
      // The friend is named only when there was a single recipient who is still among the matched
      // friends; otherwise the general text stays. This has to run before FinishGiftingOp, which
      // clears the recipients.
      if (recipientUserIds_.size() == 1) {
        if (const auto recipient = GetFacebookFriend(recipientUserIds_.front())) {
          message = FormatPlaceholders(Text(BoostTexts::CouldNotSendToFriendKey), {recipient->Name});
        }
      }
      ShowAlert("", message);
      // FinishGiftingOp is still called with success below, and None keeps it from showing a
      // success alert after this one.
      operation_ = GiftOperation::None;
    }
  }
  FinishGiftingOp(true);
}

// Without an error the code stays 0, and FinishGiftingOp then shows the general failure text in
// place of the one with a number.
void MechanicBoostManager::FinishGiftingOpFailed(const std::optional<Error>& error) {
  if (!error) {
    FinishGiftingOp(false);
    return;
  }
  JUVLog::Warning(std::string(BoostTexts::OperationLogPrefix) + error->ToString());
  FinishGiftingOp(false, error->IntValue());
}

void MechanicBoostManager::FinishGiftingOp(bool success, int32_t errorCode, bool cancelled) {
  // Posted before the reset at the end, while operation_ and the recipients still describe the
  // operation that finished.
  PostNotification(BoostTexts::BoostGiftOperationFinishedNotification);
  if (cancelled) {
    // No alert.
  } else if (!success) {
    ShowAlert(Text(BoostTexts::GiftingFailedTitleKey),
              errorCode != 0 ? FormatPlaceholders(Text(BoostTexts::ErrorCodeMessageKey), {std::to_string(errorCode)})
                             : Text(BoostTexts::GenericFailureKey));
  } else {
    // Stays null for None, which covers purchases and refused sends that have already shown their
    // own alert.
    const char* key = nullptr;
    switch (operation_) {
      case GiftOperation::Send: key = recipientUserIds_.size() > 1 ? BoostTexts::SentSeveralKey : BoostTexts::SentOneKey; break;
      case GiftOperation::Ask: key = askedSeveral_ ? BoostTexts::AskedSeveralKey : BoostTexts::AskedOneKey; break;
      case GiftOperation::AcceptAndThank: key = BoostTexts::AcceptedAndThankedKey; break;
      case GiftOperation::Accept: key = BoostTexts::AcceptedKey; break;
      case GiftOperation::AcceptAll: key = BoostTexts::AllAcceptedKey; break;
      case GiftOperation::None: break;
    }
    if (key) ShowAlert("", Text(key));
  }
  // Comes last because the switch above reads the operation and the recipients. The Facebook ids
  // and askedSeveral_ are left as they are, and the next SendBoosts or AskForBoosts sets them
  // anew.
  operation_ = GiftOperation::None;
  recipientUserIds_.clear();
  giftIdsToAccept_.clear();
  HideSpinner();
}
