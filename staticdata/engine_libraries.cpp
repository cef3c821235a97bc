/*
 * Adds an id index over the base library's engine list, built the first time the list or an engine
 * is asked for and kept until the data is cleared.
 */
#include "staticdata/engine_libraries.h"

#include "staticdata/catalogue_interruption.h"

void EngineStaticDataLibrary::ClearAllData() {
  AbstractStaticDataLibrary::ClearAllData();
  // The index is rebuilt only when absent, so without this reset lookups would keep returning
  // engines of the earlier data.
  enginesById_.reset();
}

const EngineStaticDataLibrary::ObjectList*
EngineStaticDataLibrary::SlowAndDiscouragedGetAllObjects() {
  const ObjectList* engines = AbstractStaticDataLibrary::SlowAndDiscouragedGetAllObjects();
  if (!enginesById_) {
    enginesById_.emplace();
    enginesById_->reserve(engines->size());
    for (const std::shared_ptr<model::Engine>& engine : *engines) {
      enginesById_->insert_or_assign(engine->EngineID(), engine);
    }
  }
  return engines;
}

std::shared_ptr<model::Engine> EngineStaticDataLibrary::GetEngineByEngineID(int32_t id) {
  // Called for its side effect of filling the index, which the next line dereferences.
  if (!enginesById_) SlowAndDiscouragedGetAllObjects();
  if (const auto it = enginesById_->find(id); it != enginesById_->end()) return it->second;
  ReportUnknownCatalogueID("Engine", id, CatalogueInterruptionTexts::MissingEngineReason);
  return nullptr;
}
