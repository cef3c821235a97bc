/*
 * Passes true to the environment step, so the placed object is kept.
 */
#include "app/unity/steps/unity_load_showroom_process.h"

#include <utility>

UnityLoadShowroomProcess::UnityLoadShowroomProcess(std::shared_ptr<UnityAsset> asset)
    : UnityLoadEnvironmentProcess("UnityLoadShowroomProcess", std::move(asset), true) {}
