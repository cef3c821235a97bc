/*
 * Reports the end of a request to the shared UnityCommManager.
 */
#include "app/unity/unity_request_complete_process.h"

#include "app/unity/unity_comm_manager.h"

void UnityRequestCompleteProcess::Process() {
  UnityCommManager::SharedInstance().RequestComplete();
}
