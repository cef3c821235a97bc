// The base of the steps that put a car into a car slot: it observes the car sprites' load
// notifications while the load runs, hands each one's definition to the step's own matching
// rule, and on a failure of its car shows the restart alert and aborts the step. A load that
// cannot even build its definition (a catalogue wheel, tyre, colour or car missing, no sprite)
// is reported (logged, and told to whoever waits for its request id as a failed load), the slot
// emptied and the step completed, so the chain goes on without that car.
// Observing stops on completion, abort or destruction. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/abstract_process.h"
#include "foundation/notification_center.h"

class CarDefinition;
class CarSprite;
class CarSpritePart;

class UnityCarLoadStep : public AbstractProcess, public NotificationObserver {
 public:
  // Part categories the loads treat apart: the suspension pair comes from springs and shocks;
  // brakes go to the definition's brake, not its part list.
  static constexpr int32_t kSpringsAndShocksCategory = 21;
  static constexpr int32_t kBrakesCategory = 75;

  ~UnityCarLoadStep() override;

  // The parts of a definition by category, in the order their categories first came; a later
  // part of a category takes the earlier one's place.
  using PartMap = std::vector<std::pair<int32_t, std::shared_ptr<CarSpritePart>>>;
  static void AddPart(PartMap& map, std::shared_ptr<CarSpritePart> part);
  static std::vector<std::shared_ptr<CarSpritePart>> ValuesAsList(const PartMap& map);

  // Shows the restart alert; the message names the car when an id is given.
  static void ShowCarLoadFailedAlert(std::optional<int32_t> carID);
  // Tells whoever waits for the load of that request id that it failed: CarLoadFailedNotification
  // with a definition of the id and no car (the load was given up before its definition was
  // made: refused, dropped from the bridge's queue, or aborted).
  static void PostLoadGivenUp(int32_t requestID);

 protected:
  explicit UnityCarLoadStep(std::string_view className) : className_(className) {}

  // Observes CarLoadedNotification and CarLoadFailedNotification.
  void ObserveCarLoads();
  void StopObserving();
  // Whether a notified definition is this step's car.
  virtual bool Matches(const CarDefinition& definition) const = 0;
  // Logs, shows the restart alert and aborts the step.
  virtual void CarLoadFailed() = 0;
  // The request id the step's load carries; -1 before it has one.
  virtual int32_t LoadRequestID() const { return -1; }
  // The building of the definition failed: reported, the car removed from the sprite (when
  // there is one), CarLoadFailedNotification posted with a definition of the step's request id
  // (when it has one) for whoever waits for that load, the step completed.
  void DefinitionFailed(const std::string& what, CarSprite* sprite);
  // For an abort: a load with a request id whose end nobody has been told of yet (no loaded or
  // failed notification of its car) posts its failure, once.
  void ReportGivenUp();
  // A new definition with what every load puts in it.
  static std::shared_ptr<CarDefinition> NewDefinition(std::shared_ptr<class Car> car,
                                                      int32_t requestID,
                                                      const std::string& materialName,
                                                      const std::string& environmentName);
  const std::string& className() const { return className_; }

 private:
  void CarLoaded(const NSNotification& notification);
  void CarLoadFailedNotification(const NSNotification& notification);
  static std::shared_ptr<CarDefinition> DefinitionOf(const NSNotification& notification);

  std::string className_;
  bool endReported_ = false;
};
