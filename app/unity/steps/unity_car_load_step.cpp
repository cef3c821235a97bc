/*
 * Does the waiting for a car load. A subclass calls ObserveCarLoads and starts its load; each load
 * notification is then unpacked by DefinitionOf and put to Matches, and a match either completes
 * the step or goes to CarLoadFailed. Loads that end before a sprite reports them go through
 * DefinitionFailed or ReportGivenUp, which post the failure under the step's request ID. The flag
 * endReported_ records that the end has been told, so that ReportGivenUp does not post it again.
 */
#include "app/unity/steps/unity_car_load_step.h"

#include <algorithm>
#include <any>

#include "app/unity/steps/unity_car_step_texts.h"
#include "car/sprite/car_definition.h"
#include "car/sprite/car_loading_texts.h"
#include "car/sprite/car_sprite.h"
#include "car/sprite/car_sprite_part.h"
#include "car/sprite/car_sprite_texts.h"
#include "engine/localization.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "net/juv_network_socket_constants.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace Texts = UnityCarStepTexts;

UnityCarLoadStep::~UnityCarLoadStep() {
  StopObserving();
}

void UnityCarLoadStep::AddPart(PartMap& map, std::shared_ptr<CarSpritePart> part) {
  if (!part) return;
  const int32_t category = part->partCategoryID();
  // A linear search over a vector of pairs keeps the order of arrival, which a sorted map would
  // lose. Adding categories 21, 75 and 21 again leaves two entries, with the later 21 still first.
  const auto entry = std::find_if(map.begin(), map.end(),
                                  [&](const auto& e) { return e.first == category; });
  if (entry != map.end()) {
    entry->second = std::move(part);
  } else {
    map.emplace_back(category, std::move(part));
  }
}

std::vector<std::shared_ptr<CarSpritePart>> UnityCarLoadStep::ValuesAsList(const PartMap& map) {
  std::vector<std::shared_ptr<CarSpritePart>> parts;
  parts.reserve(map.size());
  for (const auto& entry : map) parts.push_back(entry.second);
  return parts;
}

void UnityCarLoadStep::ShowCarLoadFailedAlert(std::optional<int32_t> carID) {
  auto* alert = NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(
      NavigationCommander::kAlertViewClassName);
  if (!alert) {
    JUVLog::Error("Car load failure: the alert view cannot be made");
    return;
  }
  std::string message = Localization::Get(std::string(Texts::FailureMessageKey));
  // With car ID 42 the message ends in " (car 42)"; without an ID it is the localised text alone.
  if (carID) {
    message += std::string(Texts::CarIdOpening) + std::to_string(*carID) +
               std::string(Texts::CarIdClosing);
  }
  alert->InitWithTitle(
      Localization::Get(std::string(Texts::FailureTitleKey)), message,
      Localization::Get(std::string(Texts::FailureRestartKey)), "",
      [](bool) {
        // The alert's bool is ignored: whichever value it passes, the reload is requested.
        NSNotificationCenter::DefaultCenter().PostNotification(
            JUVNetworkSocketConstants::ReloadAppNotification);
      },
      AlertCallback());
  alert->ShowWithAnimation(true);
}

void UnityCarLoadStep::ObserveCarLoads() {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&UnityCarLoadStep::CarLoaded>(this, CarLoadedNotification);
  // The member handler has the same name as the notification constant, so the leading :: is needed
  // to reach the constant.
  center.AddObserver<&UnityCarLoadStep::CarLoadFailedNotification>(this,
                                                                    ::CarLoadFailedNotification);
}

void UnityCarLoadStep::StopObserving() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
}

void UnityCarLoadStep::DefinitionFailed(const std::string& what, CarSprite* sprite) {
  const std::string message = className_ + ": the car cannot be loaded: " + what;
  JUVLog::Error(message);
  ErrorPlatform::SharedInstance().ReportException(message, ErrorTrace::Capture());
  // Observing stops before the failure is posted below; otherwise this step could match its own
  // notification and run its CarLoadFailed as well.
  StopObserving();
  if (sprite) sprite->RemoveCar();
  // An ID of -1 means that the load never got a request ID, so nobody can be waiting for it by ID.
  if (const int32_t requestID = LoadRequestID(); requestID != -1) {
    const auto self = KeepAlive();
    endReported_ = true;
    PostLoadGivenUp(requestID);
  }
  Complete();
}

void UnityCarLoadStep::PostLoadGivenUp(int32_t requestID) {
  // The request ID is what a listener can match on here. The car is null, so a handler that reads
  // it has to check first.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      ::CarLoadFailedNotification, NewDefinition(nullptr, requestID, "", ""));
}

void UnityCarLoadStep::ReportGivenUp() {
  const int32_t requestID = LoadRequestID();
  if (endReported_ || requestID == -1) return;
  // Set before posting, so a handler that leads back here returns at the check above.
  endReported_ = true;
  const auto self = KeepAlive();
  PostLoadGivenUp(requestID);
}

std::shared_ptr<CarDefinition> UnityCarLoadStep::NewDefinition(std::shared_ptr<Car> car,
                                                               int32_t requestID,
                                                               const std::string& materialName,
                                                               const std::string& environmentName) {
  auto definition = std::make_shared<CarDefinition>(std::move(car));
  definition->requestId = requestID;
  definition->instanceName = std::string(CarSpriteTexts::CarObjectName);
  definition->carMaterial = materialName;
  definition->cubemapMode = environmentName;
  return definition;
}

std::shared_ptr<CarDefinition> UnityCarLoadStep::DefinitionOf(const NSNotification& notification) {
  // The pointer form of any_cast gives null instead of throwing when the payload has another type,
  // and both handlers then ignore the notification.
  const auto* definition = std::any_cast<std::shared_ptr<CarDefinition>>(&notification.ExtraInfo);
  return definition ? *definition : nullptr;
}

void UnityCarLoadStep::CarLoaded(const NSNotification& notification) {
  const auto definition = DefinitionOf(notification);
  if (!definition || !Matches(*definition)) return;
  endReported_ = true;
  const auto self = KeepAlive();
  StopObserving();
  Complete();
}

void UnityCarLoadStep::CarLoadFailedNotification(const NSNotification& notification) {
  const auto definition = DefinitionOf(notification);
  if (!definition || !Matches(*definition)) return;
  // Set before CarLoadFailed, which aborts the step: an abort that calls ReportGivenUp then finds
  // the failure already told.
  endReported_ = true;
  const auto self = KeepAlive();
  CarLoadFailed();
}
