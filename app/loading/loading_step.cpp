/*
 * Sends breadcrumbs to the error platform and localised step labels to the loading manager. Abort
 * drops the observations first, so that no notification reaches a step while the base class aborts
 * it.
 */
#include "app/loading/loading_step.h"

#include "app/loading/juv_loading_manager.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "foundation/error_platform.h"

void LoadingStep::Abort() {
  RemoveObservations();
  AbstractProcess::Abort();
}

void LoadingStep::BreadCrumb(std::string_view text) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(text));
}

void LoadingStep::StepLabel(std::string_view key) const {
  manager_.SetStepLabel(Localization::Get(std::string(key)));
}

void PlaceholderLoadingStep::Process() {
  Debug::Log("Loading step " + name_ + ": nothing to do yet");
}
