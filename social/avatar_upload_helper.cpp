/*
 * Takes a player's photo from the system picker to a square avatar, then uploads it or posts it as
 * an emblem. ShowImagePicker subscribes to the picker's events; a chosen path is resized, loaded
 * by the coroutine LoadPhotoCo and cut to a square, and cropperMode_ decides which way it goes
 * from there. The helper sits on its own persistent object, so each way out, including cancel and
 * failure, must end in DestroyHelper.
 */
#include "social/avatar_upload_helper.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "api/vc_web_requests.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/render_texture.h"
#include "engine/resources.h"
#include "engine/web_request.h"
#include "foundation/error_platform.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/user.h"
#include "platform/etcetera_binding.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "social/juv_misc_ios_plugins.h"

namespace {

// The picture travels as the notification's object; the JSON payload holds only a 0 under its key.
void PostPicture(std::string_view name, std::shared_ptr<Texture2D> picture) {
  NSNotificationCenter::DefaultCenter().PostNotification(
      name, nlohmann::ordered_json{{std::string(AvatarUploadTexts::kValueKey), 0}}, std::move(picture));
}

// |version| + 1, kept within an int (the lowest int has no positive of its own).
int32_t NextImageVersion(int32_t version) {
  // Widened to 64 bits first, because neither the absolute value of the lowest int nor the highest
  // int plus 1 fits in 32. So -5 gives 6, and the highest int stays as it is.
  const int64_t next = std::llabs(static_cast<int64_t>(version)) + 1;
  return static_cast<int32_t>(std::min<int64_t>(next, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Covers a helper destroyed while the picker is still open; its subscriptions would otherwise stay
// in the static events.
AvatarUploadHelper::~AvatarUploadHelper() { RemovePickerHandlers(); }

// Creates a new helper on each call and does not look for an existing one. Returns null when no
// engine is running, which callers must check.
AvatarUploadHelper* AvatarUploadHelper::GetAvatarUploadHelper() {
  if (!Engine::Current()) {
    JUVLog::Warning("AvatarUploadHelper: no running engine to take a photo in");
    return nullptr;
  }
  GameObject* object = GameObject::Create(std::string(AvatarUploadTexts::kHelperObjectName));
  // The photo flow may outlast the scene it began in, so the object must survive a scene change.
  GameObject::DontDestroyOnLoad(object);
  return object->AddComponent<AvatarUploadHelper>();
}

// Frees unused assets and garbage before the picker opens, as handling a photo needs a lot of
// memory.
void AvatarUploadHelper::ShowImagePicker() {
  Resources::UnloadUnusedAssets();
  Resources::CollectGarbage();
  // Drops subscriptions from an earlier call, so one chosen photo is not handled twice.
  RemovePickerHandlers();
  EtceteraBinding::promptForPhoto(AvatarUploadTexts::kPromptScale, AvatarUploadTexts::kPromptType, AvatarUploadTexts::kPromptJpegCompression, true);
  Handle<Component> self = handle();
  chose_ = EtceteraManager::imagePickerChoseImageEvent.Add([self](const std::string& path) {
    if (auto* helper = dynamic_cast<AvatarUploadHelper*>(self.Get())) helper->OnPhotoTaken(path);
  });
  cancelled_ = EtceteraManager::imagePickerCancelledEvent.Add([self](bool) {
    if (auto* helper = dynamic_cast<AvatarUploadHelper*>(self.Get())) helper->CancelButtonHit();
  });
}

void AvatarUploadHelper::SaveNewAvatar(const std::string& path, bool addFilePrefix) {
  OnPhotoSelected(path, addFilePrefix);
}

// The handlers go first, so a repeated event cannot start a second load. The file is resized in
// place before loading, which keeps the decoded picture small.
void AvatarUploadHelper::OnPhotoTaken(const std::string& path) {
  ErrorPlatform::SharedInstance().AddBreadCrumb(std::string(AvatarUploadTexts::kPhotoTakenBreadcrumb));
  JUVMiscIOSPlugins::HideStatusBar();
  RemovePickerHandlers();
  EtceteraBinding::resizeImageAtPath(path, AvatarUploadTexts::kResizedSide, AvatarUploadTexts::kResizedSide);
  OnPhotoSelected(path, true);
}

void AvatarUploadHelper::CancelButtonHit() {
  JUVMiscIOSPlugins::HideStatusBar();
  RemovePickerHandlers();
  DestroyHelper();
}

// A bare file path needs the prefix to become a URL that WebRequest can load; a caller that
// already has a URL passes false.
void AvatarUploadHelper::OnPhotoSelected(const std::string& path, bool addFilePrefix) {
  StartCoroutine(LoadPhotoCo(addFilePrefix ? std::string(AvatarUploadTexts::kLocalFilePrefix) + path : path), "LoadPhotoCo");
}

// Finds the largest square in the middle of a picture: 640 x 480 gives side 480 at x = 80, y = 0.
// An odd remainder is rounded down, and an empty picture gives side 0.
AvatarUploadHelper::Square AvatarUploadHelper::CentredSquare(int32_t width, int32_t height) {
  Square square;
  square.side = std::max(0, std::min(width, height));
  square.x = (width - square.side) / 2;
  square.y = (height - square.side) / 2;
  return square;
}

// Copies pixel by pixel, shifted by the square's corner. SetPixel alone only changes the texture's
// pixel data; Apply makes the changes take effect for drawing.
std::shared_ptr<Texture2D> AvatarUploadHelper::CutSquare(const Texture2D& picture) {
  const Square square = CentredSquare(picture.width(), picture.height());
  auto cut = std::make_shared<Texture2D>(square.side, square.side, TextureFormat::RGB24, false);
  cut->wrapMode = TextureWrapMode::Clamp;
  for (int32_t y = 0; y < square.side; ++y) {
    for (int32_t x = 0; x < square.side; ++x) cut->SetPixel(x, y, picture.GetPixel(square.x + x, square.y + y));
  }
  cut->Apply();
  return cut;
}

// Draws the background and then the masked picture into a temporary render texture, and reads the
// result back into an ordinary texture. A missing background is skipped, and a missing mask means
// the picture is drawn without a material.
std::shared_ptr<Texture2D> AvatarUploadHelper::ComposeEmblem(const std::shared_ptr<Texture2D>& square) {
  const std::string maskPath(AvatarUploadTexts::kEmblemMaskResource);
  const std::string backgroundPath(AvatarUploadTexts::kEmblemBackgroundResource);
  const std::shared_ptr<Material> mask = Resources::Load<Material>(maskPath);
  const std::shared_ptr<Texture2D> background = Resources::Load<Texture2D>(backgroundPath);
  if (mask) mask->SetMainTexture(square);
  const std::shared_ptr<RenderTexture> target =
      RenderTexture::GetTemporary(AvatarUploadTexts::kEmblemSide, AvatarUploadTexts::kEmblemSide, 0, RenderTextureFormat::ARGB32);
  const std::shared_ptr<RenderTexture> previous = RenderTexture::active();
  RenderTexture::SetActive(target);
  if (background) Graphics::Blit(background.get(), target.get());
  Graphics::Blit(square.get(), target.get(), mask.get());
  auto emblem = std::make_shared<Texture2D>(target->width(), target->height());
  emblem->wrapMode = TextureWrapMode::Clamp;
  // ReadPixels reads from the active render texture, so the target must still be active here.
  emblem->ReadPixels(Rect{0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())}, 0, 0);
  emblem->Apply();
  // The previous target is restored before the temporary one is released, so that a released
  // texture is not left active.
  RenderTexture::SetActive(previous);
  RenderTexture::ReleaseTemporary(target);
  if (mask) {
    // Removes the square from the loaded material, so the material no longer keeps the player's
    // photo alive.
    mask->SetMainTexture(nullptr);
    Resources::UnloadAsset(mask);
  }
  if (background) Resources::UnloadAsset(background);
  return emblem;
}

void AvatarUploadHelper::RegisterEmblemResources() {
  // The mask lets the picture through inside a circle and keeps the background's ring around it.
  Resources::RegisterAsset(std::string(AvatarUploadTexts::kEmblemMaskResource), [] {
    auto material = std::make_shared<Material>();
    auto cover = std::make_shared<Texture2D>(AvatarUploadTexts::kEmblemSide, AvatarUploadTexts::kEmblemSide, TextureFormat::Alpha8);
    // Pixel indices run from 0 to side - 1, so the middle lies at half of side - 1. For a side of
    // 100 that is 49.5, with a radius of 42; comparing squared distances avoids a square root for
    // each pixel.
    const float centre = (AvatarUploadTexts::kEmblemSide - 1) / 2.0f;
    const float radius = AvatarUploadTexts::kEmblemSide * 0.42f;
    for (int32_t y = 0; y < AvatarUploadTexts::kEmblemSide; ++y) {
      for (int32_t x = 0; x < AvatarUploadTexts::kEmblemSide; ++x) {
        const float dx = x - centre, dy = y - centre;
        cover->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(dx * dx + dy * dy <= radius * radius ? 255 : 0)});
      }
    }
    material->SetTexture(Graphics::kMaskTextureProperty, cover);
    return material;
  });
  Resources::RegisterAsset(std::string(AvatarUploadTexts::kEmblemBackgroundResource), [] {
    auto background = std::make_shared<Texture2D>(AvatarUploadTexts::kEmblemSide, AvatarUploadTexts::kEmblemSide);
    for (int32_t y = 0; y < AvatarUploadTexts::kEmblemSide; ++y) {
      for (int32_t x = 0; x < AvatarUploadTexts::kEmblemSide; ++x) background->SetPixel(x, y, {24, 28, 36, 255});
    }
    return background;
  });
}

// Takes the URL by value because the coroutine is suspended while loading, and a reference to the
// caller's string could be dead when it resumes.
Coroutine AvatarUploadHelper::LoadPhotoCo(std::string url) {
  std::shared_ptr<WebRequest> load = WebRequest::Get(url);
  co_await WaitForRequest(load);
  Texture2D picture(0, 0);
  // The checks run left to right, so the bytes are decoded only after a load without error. A
  // picture of zero width or height is refused before it reaches the cutting step.
  if (!load->error().empty() || !picture.LoadImage(load->bytes()) || picture.width() == 0 ||
      picture.height() == 0) {
    JUVLog::Warning("AvatarUploadHelper: the photo cannot be loaded as a picture; nothing is changed");
    DestroyHelper();
    co_return;
  }
  const std::shared_ptr<Texture2D> square = CutSquare(picture);
  // Mode 0 uploads the plain square and leaves the helper alive, since UploadAvatar destroys it
  // when the request is answered. Other modes post the emblem and end here.
  if (cropperMode_ == 0) {
    UploadAvatar(square);
    co_return;
  }
  PostPicture(AvatarUploadTexts::kPictureTakenNotification, ComposeEmblem(square));
  DestroyHelper();
}

void AvatarUploadHelper::UploadAvatar(const std::shared_ptr<Texture2D>& square) {
  const std::shared_ptr<User> user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) {
    JUVLog::Warning("AvatarUploadHelper: no signed-in player to give the photo to");
    DestroyHelper();
    return;
  }
  // The version is raised before the request because the new number is sent with the picture.
  user->ImgVersion = NextImageVersion(user->ImgVersion);
  Handle<Component> self = handle();
  VCWebRequests::UploadImage(
      *square, AvatarUploadTexts::kUserImageType, user->UserID, user->ImgVersion,
      [self, square](const std::string&) {
        NSNotificationCenter::DefaultCenter().PostNotification(PlayerStoreTexts::UpdateUserInfoNotification);
        PostPicture(PlayerStoreTexts::UserImageUpdatedNotification, square);
        if (auto* helper = dynamic_cast<AvatarUploadHelper*>(self.Get())) helper->DestroyHelper();
      },
      [self](const Error&) {
        if (auto* helper = dynamic_cast<AvatarUploadHelper*>(self.Get())) helper->DestroyHelper();
      });
}

// Can be called at any time and more than once: a token of 0 stands for no subscription, and both
// are reset to 0 after removal.
void AvatarUploadHelper::RemovePickerHandlers() {
  if (chose_) EtceteraManager::imagePickerChoseImageEvent.Remove(chose_);
  if (cancelled_) EtceteraManager::imagePickerCancelledEvent.Remove(cancelled_);
  chose_ = cancelled_ = 0;
}

// Destroys the whole game object, not just this component, because the object was created for the
// helper alone.
void AvatarUploadHelper::DestroyHelper() {
  if (GameObject* object = gameObject()) GameObject::Destroy(object);
}
