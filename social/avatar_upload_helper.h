// AvatarUploadHelper: a photo from the device made into the player's avatar or a team emblem. It
// asks the device for a photo (camera or library), loads the chosen file, cuts the centred square
// out of it, and then uploads the square as the player's picture (player mode, the default) or
// draws it through the emblem mask over the emblem background into a 128 by 128 emblem (team
// mode). The results go out as notifications: the player store's UserImageUpdatedNotification after a successful
// upload (preceded by UpdateUserInfoNotification) and PictureTakenNotification with the emblem;
// each carries the integer 0 under AvatarUploadTexts::kValueKey in its user info and the picture
// (std::shared_ptr<Texture2D>) as its object. One helper per photo: it lives on its own object,
// kept across scene loads, and destroys that object at every end (cancel, unreadable file,
// upload answered, emblem done). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/coroutine.h"
#include "engine/game_object.h"

class Texture2D;

namespace AvatarUploadTexts {
inline constexpr std::string_view kHelperObjectName = "AvatarUploadHelper";
inline constexpr std::string_view kPictureTakenNotification = "PictureTakenNotification";
// The user-info key of the integer every result carries (no observer reads it).
inline constexpr std::string_view kValueKey = "value";
// The file prefix a plain path gets before it is loaded.
inline constexpr std::string_view kLocalFilePrefix = "file://";
// The emblem's mask material and its background texture (resources).
inline constexpr std::string_view kEmblemMaskResource = "Emblems/TeamEmblemMask";
inline constexpr std::string_view kEmblemBackgroundResource = "Emblems/TeamEmblemBackground";
inline constexpr int32_t kEmblemSide = 128;
// What the photo prompt is asked, and the side the chosen file is rescaled to.
inline constexpr float kPromptScale = 0.2f;
inline constexpr int kPromptType = 2;
inline constexpr float kPromptJpegCompression = 1.0f;
inline constexpr int kResizedSide = 200;
// The picture kind of a player's avatar for the upload.
inline constexpr int32_t kUserImageType = 0;
inline constexpr std::string_view kPhotoTakenBreadcrumb = "AvatarUploadHelper: photo taken";
}  // namespace AvatarUploadTexts

class AvatarUploadHelper : public Component {
 public:
  COMPONENT_CLONE(AvatarUploadHelper)
  ~AvatarUploadHelper() override;

  // A new helper on a new object kept across scene loads; null without a running engine.
  static AvatarUploadHelper* GetAvatarUploadHelper();
  // 0: the player's avatar (the default); any other value: a team emblem.
  void InitWithCropperMode(int mode) { cropperMode_ = mode; }
  int CropperMode() const { return cropperMode_; }

  // Frees unused memory, then opens the device's photo prompt and waits for its answer.
  void ShowImagePicker();
  // Runs the photo on a file already saved (a game service's own picture); never resized.
  void SaveNewAvatar(const std::string& path, bool addFilePrefix);
  // The prompt's answers.
  void OnPhotoTaken(const std::string& path);
  void CancelButtonHit();
  // Loads the file (with the file prefix put before the path when asked) and makes the picture.
  void OnPhotoSelected(const std::string& path, bool addFilePrefix);

  // The centred square of the picture: its side and lower-left corner (integer halves).
  struct Square {
    int32_t side = 0, x = 0, y = 0;
  };
  static Square CentredSquare(int32_t width, int32_t height);
  // The square cut out of the picture, 24-bit RGB, no mipmaps, clamped.
  static std::shared_ptr<Texture2D> CutSquare(const Texture2D& picture);
  // The 128 by 128 emblem: the background, then the square through the mask material.
  static std::shared_ptr<Texture2D> ComposeEmblem(const std::shared_ptr<Texture2D>& square);
  // The emblem's mask and background resources (registered once at start-up).
  static void RegisterEmblemResources();

 private:
  Coroutine LoadPhotoCo(std::string url);
  void UploadAvatar(const std::shared_ptr<Texture2D>& square);
  void RemovePickerHandlers();
  void DestroyHelper();

  int cropperMode_ = 0;
  int chose_ = 0, cancelled_ = 0;
};

// The photo view's component; it has no behaviour of its own.
class AvatarCameraViewController : public Component {
 public:
  COMPONENT_CLONE(AvatarCameraViewController)
};
