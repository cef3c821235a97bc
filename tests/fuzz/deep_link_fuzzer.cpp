// Deep links as the platform hands them over: split as a URI, then opened, which reads the
// query and may load a scene, push a screen or show an overlay. What splits is a URI whose
// pieces are its own text, and what the link opens leaves a stack the commander can reset.
#include <string>

#include "app/links/url_manager.h"
#include "app/loading/loading_screens.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/system_info.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "tests/fuzz/fuzz_support.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/ui_screens.h"
#include "ui/screens/unity_scene_bridge.h"

namespace {

struct Client {
  Engine engine;
  Client() {
    Screen::SetResolution(1024, 768);
    GameObject* root = GameObject::Create("UI Root");
    root->AddComponent<UIRoot>()->manualHeight = 720;
    for (const char* name : {"Camera", "MenuRoot"}) {
      GameObject* child = GameObject::Create(name);
      child->transform()->SetParent(root->transform(), false);
      if (std::string(name) == "Camera") child->AddComponent<UICamera>();
    }
    RegisterUserInterfaceScreens();
    RegisterLoadingScreens();
    NavigationCommander::SharedInstance().ResetStacks();
    NavigationCommander::SharedInstance().FindRoot();
    fuzz::Check(AppDelegateUI::Current().CreateUserInterface(), "the user interface is not made");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogs();
  static Client& client = *new Client();
  const std::string_view link = fuzz::Text(data, size);
  if (const auto parts = URLManager::SplitURI(link)) {
    fuzz::Check(parts->absoluteUri == link, "the split URI is not the link's text");
    fuzz::Check(link.find(parts->localPath) != std::string_view::npos,
                "the path is not a piece of the link");
  }
  URLManager::OpenURL(link);
  client.engine.RunFrame();
  NavigationCommander::SharedInstance().ResetStacks();
  UnitySceneBridge::Get().ClearRecord();
  client.engine.RunFrame();
  return 0;
}
