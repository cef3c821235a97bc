// Views that show a remote picture in a texture widget: player and team avatars, stock car
// pictures, any picture by name and address (with a completion callback or a loading icon),
// manufacturer logos and mystery-box pictures. Every view asks the remote image cache, first
// withdrawing its own pending completion (and again when destroyed), so only its latest request
// is ever shown; sizing that depends on a new texture waits for the late update. Requests keep
// the picture on disk (cache mode 2) and never force a download. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "engine/ui/ui_camera.h"
#include "foundation/image_cache_manager.h"
#include "foundation/torvik_constants.h"

class UITexture;
class UIWidget;

// The fixed texts of the image views (docs/protocol.md).
struct ImageViewTexts {
  static constexpr std::string_view AvatarCacheNameSeparator = "_";
  // Resource texture tried before downloading an avatar: prefix + graphic id.
  static constexpr std::string_view LocalAvatarTexturePrefix = "Textures/LocalAvatars/";
  static constexpr std::string_view CarImageVariantSeparator = "_var";
  static constexpr std::string_view StockCarImageUrlSuffix = "?src=stock";
  static constexpr std::string_view LargeLogoSuffix = "_large.png";
  static constexpr std::string_view LogoFolder = "logos/";
  static constexpr std::string_view LowMemoryLogoFolder = "logos/lowmem/";
  static constexpr std::string_view DefaultAvatarFolder = "Textures/Avatars";
  static constexpr std::string_view DefaultUserAvatarName = "DefaultUserAvatar";
  static constexpr std::string_view DefaultTeamAvatarName = "DefaultTeamAvatar";
  // Wheel-brand logos: folder (another on low-memory devices) + brand + suffix.
  static constexpr std::string_view WheelBrandFolder = "wheelbrands/";
  static constexpr std::string_view LowMemoryWheelBrandFolder = "wheelbrands/lowmem/";
  static constexpr std::string_view WheelBrandSuffix = ".png";
  // Enumerator name of kind 3: the second folder the avatar views make.
  static constexpr std::string_view StockCarKindName = "StockCar";
};

// A stock car picture: its cache name, file name and address (the address carries no version).
struct StockCarPicture {
  std::string name;
  std::string cacheName;
  std::string url;
  static StockCarPicture Make(int32_t carId, int32_t colorId, int32_t index, int32_t variant);
};

// The part every image view shares: the widget, the one pending completion, the size limits.
class ImageRequestOwner {
 public:
  using ImageCacheData = ImageCacheManager::ImageCacheData;
  using Completion = std::function<void(ImageCacheData& data)>;

 protected:
  ImageRequestOwner() = default;
  ImageRequestOwner(const ImageRequestOwner&) {}
  ~ImageRequestOwner();
  // Withdraws the pending completion from the cache.
  void WithdrawRequest();
  // Asks the cache (mode 2, no forced download); the completion runs only while `alive` does.
  void RequestImage(const std::string& name, int32_t version, const std::string& url,
                    Completion completion, const Component* alive);
  // Scales the widget to fit inside the limits when it is wider or taller than a positive one.
  static void ApplySizeLimits(UITexture* widget, float maxWidth, float maxHeight);
  bool HasPendingRequest() const { return pending_ != nullptr; }

 private:
  ImageCacheManager::GetImageDoneDelegate pending_;
  // Counts requests, so a completion knows whether it is still the pending one.
  uint64_t requestCount_ = 0;
};

class AvatarImageView : public Component, public ImageRequestOwner, public UIEventHandler {
 public:
  COMPONENT_CLONE(AvatarImageView)
  using UserImageType = TorvikConstants::UserImageType;
  using UserImageIndex = TorvikConstants::UserImageIndex;
  using ImageCacheData = ImageCacheManager::ImageCacheData;

  Handle<UITexture> AvatarTexture;
  std::string UserID;
  Vector2 MaxImageSize;
  UserImageType ImageType = UserImageType::UserAvatar;
  UserImageIndex ImageIndex = UserImageIndex::Image0;

  // The four display settings a caller gives the view before its picture: two integers and a
  // flag that only the drawing layer reads (the headless toolkit records them), and the tint the
  // picture's widget takes.
  struct DisplaySettings {
    int32_t Size = 0;
    Color Tint = Color::white();
    int32_t Style = 0;
    bool Enabled = false;
    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
  };
  void SetDisplaySettings(int32_t size, Color tint, int32_t style, bool enabled);
  const DisplaySettings& displaySettings() const { return displaySettings_; }

  // Class-wide defaults, loaded on first use and shared by every avatar view.
  static const std::string& DefaultUserAvatar();
  static std::shared_ptr<Texture2D> DefaultUserAvatarImage();
  static std::shared_ptr<Texture2D> DefaultTeamAvatarImage();
  // Forgets the loaded defaults and the made-folders flag (a new run).
  static void ResetClassState();

  // The texture argument is not used: the view's own widget shows the picture.
  void SetUserID(const std::string& userId, const std::string& graphicId, int32_t version,
                 UITexture* texture, UserImageType type);
  void SetUserIDGraphicIDImgVersionDefaultImgImageType(const std::string& userId,
                                                      const std::string& graphicId,
                                                      int32_t version, UITexture* texture,
                                                      UserImageType type) {
    SetUserID(userId, graphicId, version, texture, type);
  }
  void SetImageForUserID(const std::string& userId, const std::string& graphicId, int32_t version,
                         UITexture* texture) {
    SetUserID(userId, graphicId, version, texture, UserImageType::UserAvatar);
  }
  void SetImageForUserID(const std::string& userId, const std::string& graphicId, int32_t version,
                         const std::string& /*name*/) {
    SetImageForUserID(userId, graphicId, version, AvatarTexture.Get());
  }
  // A picture named directly: the name is user id and graphic id of the address; UserID and
  // ImageIndex stay as they were.
  void SetImageName(const std::string& name, int32_t version, UITexture* texture,
                    UserImageType type);
  // A stock car picture, shown pixel-perfect; no default picture is set first.
  void SetStockCarID(int32_t carId, int32_t colorId, int32_t index, int32_t variant);

  void SetToDefaulAvatarImage(UserImageType type);
  void SetAvatarImage(std::shared_ptr<Texture2D> texture);
  void SetAvatarImage(std::shared_ptr<Texture2D> texture, bool /*unused*/) {
    SetAvatarImage(std::move(texture));
  }
  void ClearCurrentAvatarImage();
  // Tries the resource texture LocalAvatarTexturePrefix + name (kinds 0, 3 and 4 only).
  bool LoadLocalImage(const std::string& name, UserImageType type);
  // False for an empty (or uncacheable) graphic id, or kind 0 or 2 with a version of 0 or less.
  static bool IsValidImage(const std::string& name, int32_t version, UserImageType type);
  bool IsLocalTexture() const { return localTexture_; }

  void AddClickListenerCallbackBlock(std::function<void(const std::string&)> listener);
  void ClearClickListenerCallbacks() { clickListeners_.clear(); }
  // A tap: the interface sound, then the listeners with UserID (not without a user id).
  void OnClick() override;

  void SetImageWithURLDone(ImageCacheData& data);
  void SetImageWithURLDonePixelPerfect(ImageCacheData& data);
  void RemovePendingRequests() { WithdrawRequest(); }
  // The avatar and stock-car folders, once per run.
  static void CreateFolders();

  void Awake() override {}
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  void RequestAvatar(const std::string& userId, const std::string& graphicId, int32_t version,
                     UserImageType type);
  void ShowDownloaded(ImageCacheData& data, bool pixelPerfect);

  std::vector<std::function<void(const std::string&)>> clickListeners_;
  bool localTexture_ = false;
  DisplaySettings displaySettings_;
};

class CarImageView : public Component, public ImageRequestOwner {
 public:
  COMPONENT_CLONE(CarImageView)
  using UserImageIndex = TorvikConstants::UserImageIndex;
  using ImageCacheData = ImageCacheManager::ImageCacheData;

  Handle<UITexture> texture;
  Handle<GameObject> loadingIndicator;
  float maxWidth = 0;
  float maxHeight = 0;

  void SetStockCarID(int32_t carId, int32_t colorId, UserImageIndex index, bool pixelPerfect,
                     int32_t variant);
  void SetImageWithURLDone(ImageCacheData& data);
  void SetImageWithURLDonePixelPerfect(ImageCacheData& data);
  void RemovePendingRequests();
  void LateUpdate() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  bool PixelPerfectPending() const { return pixelPerfectPending_; }

 private:
  bool ShowTexture(ImageCacheData& data);
  bool pixelPerfectPending_ = false;
};

class DownloadableImageView : public Component, public ImageRequestOwner {
 public:
  COMPONENT_CLONE(DownloadableImageView)
  using ImageCacheData = ImageCacheManager::ImageCacheData;

  Handle<UITexture> texture;
  float maxWidth = 0;
  float maxHeight = 0;

  virtual void MakeImagePixelPerfect();
  virtual void OnImageDownloadComplete(ImageCacheData& data);
  virtual void DownloadImage(const std::string& name, const std::string& url, int32_t version);
  void LateUpdate() override;
  virtual void RemovePendingRequests();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;
  bool PixelPerfectPending() const { return pixelPerfectPending_; }

 protected:
  // The picture at the asset base address + folder (the low-memory one on such devices) + file
  // name, cached under that relative path. A path the cache refuses empties the widget and asks
  // for nothing (false).
  bool DownloadAssetImage(std::string_view folder, std::string_view lowMemoryFolder,
                          const std::string& fileName, int32_t version);

 private:
  bool pixelPerfectPending_ = false;
};

class DownloadableImageViewWithCallback : public DownloadableImageView {
 public:
  COMPONENT_CLONE(DownloadableImageViewWithCallback)
  using DownloadableImageView::DownloadImage;
  // onLoaded gets the texture, or none when the picture could not be had.
  void DownloadImage(const std::string& name, const std::string& url, int32_t version,
                     std::function<void(std::shared_ptr<Texture2D>)> onLoaded);
  void OnImageDownloadComplete(ImageCacheData& data) override;

 private:
  std::function<void(std::shared_ptr<Texture2D>)> onLoaded_;
};

class DownloadableImageViewWithLoadingIcon : public DownloadableImageView {
 public:
  COMPONENT_CLONE(DownloadableImageViewWithLoadingIcon)
  Handle<GameObject> loadingIcon;
  void DownloadImage(const std::string& name, const std::string& url, int32_t version) override;
  void OnImageDownloadComplete(ImageCacheData& data) override;
  void RemapReferences(const ObjectMap& map) override;
};

class ManufacturerImageView : public DownloadableImageView {
 public:
  COMPONENT_CLONE(ManufacturerImageView)
  void SetSmallManufacturerImageWithID(const std::string& makeId, int32_t version);
  void SetLargeManufacturerImageWithID(const std::string& makeId, int32_t version);
  // A file name the cache refuses leaves the widget empty and asks for nothing.
  void SetManufacturerImage(const std::string& fileName, int32_t version);
};

// A wheel brand's logo; the placeholder (set in the prefab) goes once a picture has arrived.
class WheelBrandImageView : public DownloadableImageView {
 public:
  COMPONENT_CLONE(WheelBrandImageView)
  Handle<UIWidget> placeholder;
  void SetWheelBrand(const std::string& brand, int32_t version);
  void OnImageDownloadComplete(ImageCacheData& data) override;
  void RemapReferences(const ObjectMap& map) override;
};

class MysteryBoxImageView : public DownloadableImageViewWithCallback {
 public:
  COMPONENT_CLONE(MysteryBoxImageView)
  // The relative path is also the cache name; a path the cache refuses asks for nothing and
  // calls onLoaded with none.
  void LoadImage(const std::string& path, int32_t version,
                 std::function<void(std::shared_ptr<Texture2D>)> onLoaded);
};
