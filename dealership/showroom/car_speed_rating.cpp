/*
 * Learns a catalogue car's rating by having the AI manager buy it for a computer player, then
 * deletes that car again; a refused purchase gives no rating.
 */
#include "dealership/showroom/car_speed_rating.h"

#include "model/car.h"
#include "model/car_color.h"
#include "race/ai_manager.h"

std::optional<double> SpeedRatingOfCatalogueCar(const Car& car, const CarColorList& stockColors) {
  AIWorld::CatalogueCar entry;
  entry.CarID = car.CarID();
  entry.MinET = car.MinET();
  entry.MaxET = car.MaxET();
  for (const auto& color : stockColors) {
    if (color) entry.StockColorIDs.push_back(color->CarColorID());
  }
  AIManager& ai = AIManager::SharedInstance();
  const std::optional<AICarRecord> record = ai.PurchaseCarForAIUser(entry);
  if (!record) return std::nullopt;
  // The record is held by value here, so its rating can still be read after the deletion.
  ai.DeleteUserCarFromAIUser(record->UserCarID);
  return record->SpeedRating;
}
