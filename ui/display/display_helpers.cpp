/*
 * Turns times, ratings, user records and amounts into the form that screens show. Most of it is
 * static functions that work on their arguments alone or ask a shared manager. CountdownHelper is
 * the exception: it holds two delegates and observes the one-second tick from StartCountdown until
 * EndCountdown. The currency views keep each prefab in a handle after the first load and hand out
 * copies.
 */
#include "ui/display/display_helpers.h"

#include <cmath>
#include <limits>

#include "api/vc_web_requests.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "foundation/juv_log.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"

// ---- CountdownHelper -------------------------------------------------------------------------

CountdownHelper::~CountdownHelper() { EndCountdown(); }

// The getter is first asked on the next tick, so a time that is already up still finishes from
// CheckTime and not inside this call.
void CountdownHelper::StartCountdown(GetTime getTime, std::function<void()> onFinished) {
  getTime_ = std::move(getTime);
  onFinished_ = std::move(onFinished);
  NSNotificationCenter::DefaultCenter().AddObserver<&CountdownHelper::CheckTime>(
      this, VCGameOneSecondNotifier::OneSecondTickNotification);
}

void CountdownHelper::EndCountdown() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  getTime_ = nullptr;
  onFinished_ = nullptr;
}

void CountdownHelper::CheckTime() {
  if (!getTime_ || getTime_() > 0) return;
  // Ending first: the action may start the countdown again.
  auto onFinished = std::move(onFinished_);
  // The action was moved to a local first because this call clears onFinished_. The local also
  // lives through the action even if that starts a new countdown.
  EndCountdown();
  if (onFinished) onFinished();
}

// ---- DateHelper ------------------------------------------------------------------------------

bool DateHelper::IsBetweenDates(int32_t start, int32_t end) {
  return IsBetweenDates(start, end, GameTimer::SharedInstance().TimeStamp());
}

bool DateHelper::IsBetweenDates(int32_t start, int32_t end, int32_t now) {
  // Both ends are excluded: with start 100 and end 200, 100 and 200 give false, 101 and 199 true.
  // With both 0 the answer is true at any time.
  if (start != 0 && now <= start) return false;
  if (end != 0 && now >= end) return false;
  return true;
}

// ---- CarHelper -------------------------------------------------------------------------------

double CarHelper::DisplaySpeedRatingFromSpeedRating(double rating) {
  if (std::isnan(rating)) return 0;
  // Rounded to a millionth first, so 174.95 (stored a hair above) still shows as 1.
  const double scaled = std::round((175.0 - rating) * 10.0 * 1e6) / 1e6;
  // For 174.7 the raw product is a hair above 3 and would round up to 4; after the rounding it is
  // exactly 3. A rating above 175 by a full tenth or more gives a negative number.
  return std::ceil(scaled);
}

// ---- UserCarHelper ---------------------------------------------------------------------------

void UserCarHelper::GetUserCarForUser(const std::string& userId, int32_t userCarId, bool flag,
                                      CarAction onSuccess, ErrorAction onFailure) {
  UserDataManager& store = UserDataManager::SharedInstance();
  std::shared_ptr<UserCar> car;
  // Only the signed-in player's cars are looked up here. If theirs is not in the store, the
  // request goes to the server like any other.
  if (store.GetUserID() == userId) car = store.GetUserCarForUserCarID(userCarId);
  if (!car) {
    VCWebRequests::GetUserCarForUser(userId, userCarId, flag, std::move(onSuccess),
                                     std::move(onFailure));
    return;
  }
  if (onSuccess) onSuccess(car);
}

std::shared_ptr<UserCar> UserCarHelper::GetUserCarFromUser(const User* user, int32_t userCarId) {
  if (!user) return nullptr;
  for (const auto& car : user->Cars) {
    if (car && car->UserCarID == userCarId) return car;
  }
  return nullptr;
}

// ---- UserHelper ------------------------------------------------------------------------------

int32_t UserHelper::ClampXp(int64_t xp) {
  // The limits are 64-bit so that the comparison happens before the narrowing: 3,000,000,000
  // becomes 2,147,483,647 and does not wrap to a negative number.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(xp > kMax ? kMax : (xp < kMin ? kMin : xp));
}

// Fills only the fields a team record has; a missing id or name becomes an empty string, and the
// rest keep the defaults of a new User.
std::shared_ptr<User> UserHelper::UserFromTeamMember(const TeamMember& member) {
  auto user = std::make_shared<User>();
  user->UserID = member.UserID.value_or("");
  user->ImgVersion = member.ImgVersion;
  user->SetUsername(member.Username().value_or(""));
  user->SetXp(ClampXp(member.Xp));
  return user;
}

std::shared_ptr<User> UserHelper::UserFromTeamApplication(const TeamApplication& application) {
  auto user = std::make_shared<User>();
  user->UserID = application.ApplicantID.value_or("");
  user->SetUsername(application.ApplicantName.value_or(""));
  user->SetXp(ClampXp(application.Xp));
  user->BestET = application.BestET;
  return user;
}

// ---- JUVViewHelper ---------------------------------------------------------------------------

namespace {

Transform* BuildAccessory(Handle<GameObject>& cached, std::string_view path, int32_t amount,
                          int32_t fontSize) {
  // cached refers to the static handle of one accessory kind, so a load is remembered for later
  // calls, and a failed one is tried again next time.
  if (!cached) {
    GameObject* prefab = Resources::Load(std::string(path));
    if (prefab) cached = prefab->handle();
  }
  GameObject* prefab = cached.Get();
  if (!prefab) return nullptr;
  GameObject* copy = GameObject::Instantiate(prefab);
  if (!copy) return nullptr;
  JUVViewHelper::SetCurrencyAccessoryValues(copy->transform(), amount, fontSize);
  return copy->transform();
}

Handle<GameObject>& GemsPrefab() {
  static Handle<GameObject> prefab;
  return prefab;
}
Handle<GameObject>& PointsPrefab() {
  static Handle<GameObject> prefab;
  return prefab;
}

}  // namespace

Transform* JUVViewHelper::BuildAccessoryViewWithGems(int32_t amount, int32_t fontSize) {
  return BuildAccessory(GemsPrefab(), GemsAccessoryPrefabPath, amount, fontSize);
}

Transform* JUVViewHelper::BuildAccessoryViewWithPoints(int32_t amount, int32_t fontSize) {
  return BuildAccessory(PointsPrefab(), PointsAccessoryPrefabPath, amount, fontSize);
}

void JUVViewHelper::SetCurrencyAccessoryValues(Transform* view, int32_t amount, int32_t fontSize) {
  if (!view) return;
  Transform* child = view->Find(std::string(AccessoryAmountLabelName));
  UILabel* label = child ? child->gameObject()->GetComponent<UILabel>() : nullptr;
  if (!label) return;
  label->SetFontSize(fontSize);
  label->SetText(FormatAmount(amount));
}

// Works on the digits as text and drops the sign by erasing it, since the lowest int64_t has no
// positive counterpart to negate to.
std::string JUVViewHelper::FormatAmount(int64_t amount) {
  const bool negative = amount < 0;
  std::string digits = std::to_string(amount);
  if (negative) digits.erase(0, 1);
  std::string result;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of 3: 1234567 gets one before the 2 and
    // one before the 5. The test i > 0 keeps 123456 from starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) result += ',';
    result += digits[i];
  }
  return negative ? "-" + result : result;
}
