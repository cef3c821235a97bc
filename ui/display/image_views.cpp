/*
 * Turns a user, team, car, make, brand or path into a cache name and an address, asks the image
 * cache for the picture and puts the answer into the view's texture widget. Requests go through
 * ImageRequestOwner, which drops the previous completion before it stores and sends the new one.
 * User and team avatars show a bundled picture or a default before anything is downloaded, while
 * the car and downloadable views blank the widget and leave pixel-perfect sizing to LateUpdate.
 * The avatar defaults and the made-folders flag live in one state shared by the avatar views and
 * kept without locks.
 */
#include "ui/display/image_views.h"

#include "engine/resources.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "foundation/local_storage_util.h"
#include "player/session_data_manager.h"
#include "ui/display/user_image_helper.h"
#include "ui/interface_sounds.h"
#include "ui/widgets/ui_utilities.h"

namespace {

using Type = TorvikConstants::UserImageType;

constexpr int32_t kCacheMode = ImageCacheManager::MemoryAndDisk;

// The loaded flags stand apart from the texture pointers, so a load that gave nothing is
// remembered too and not repeated on each use.
struct AvatarClassState {
  std::string defaultUserAvatar;
  std::shared_ptr<Texture2D> defaultUserImage;
  std::shared_ptr<Texture2D> defaultTeamImage;
  bool userImageLoaded = false;
  bool teamImageLoaded = false;
  bool foldersCreated = false;
};

// A function-local static is built on the first call, so no other static initialiser can reach it
// too early.
AvatarClassState& ClassState() {
  static AvatarClassState state;
  return state;
}

void ClearWidget(UITexture* widget) { UIUtilities::ClearUITexture(widget); }

// The cache name of a user or team picture: path word, separator, graphic id, file suffix.
std::string AvatarCacheName(Type type, const std::string& graphicId) {
  // Graphic id 123 gives the type word, then "_123", then the file suffix. The type word keeps a
  // user and a team with the same id apart in the cache.
  return UserImageHelper::UserImageTypeToString(type) +
         std::string(ImageViewTexts::AvatarCacheNameSeparator) + graphicId +
         std::string(UserImageHelper::ImageFileSuffix);
}

}  // namespace

// ---- StockCarPicture -------------------------------------------------------------------------

StockCarPicture StockCarPicture::Make(int32_t carId, int32_t colorId, int32_t index,
                                      int32_t variant) {
  // The name carries the colour this helper returns, not colorId itself, so colour ids that map to
  // the same body colour share one cached picture.
  const int32_t colour = UserImageHelper::GetBodyColorForImageType(
      carId, colorId, static_cast<TorvikConstants::UserImageIndex>(index));
  StockCarPicture picture;
  picture.name = std::string(UserImageHelper::CarImageNamePrefix) + std::to_string(carId) +
                 std::string(UserImageHelper::CarImageIndexSeparator) + std::to_string(index) +
                 std::string(UserImageHelper::CarImageColorSeparator) + std::to_string(colour);
  // Variant 2 puts "_var2" between the colour and the file suffix; 0 or a negative variant adds
  // nothing, which leaves the plain name.
  if (variant > 0) {
    picture.name += std::string(ImageViewTexts::CarImageVariantSeparator) + std::to_string(variant);
  }
  picture.name += UserImageHelper::ImageFileSuffix;
  const std::string word = UserImageHelper::UserImageTypeToString(Type::StockCar);
  picture.cacheName = word + std::string(UserImageHelper::ImagePathSeparator) + picture.name;
  // The address is the cache name between the asset base with its folder and the query suffix. The
  // parts are joined as they stand, with no separator added, and the query stays out of the cache
  // name.
  picture.url = SessionDataManager::SharedInstance().assetBaseURLString +
                std::string(UserImageHelper::AssetImageFolder) + picture.cacheName +
                std::string(ImageViewTexts::StockCarImageUrlSuffix);
  return picture;
}

// ---- ImageRequestOwner -----------------------------------------------------------------------

// The cache holds completions weakly: dropping ours is enough here, and asks nothing of a cache
// that may already be gone.
ImageRequestOwner::~ImageRequestOwner() { pending_.reset(); }

// May be called at any time and repeatedly: with nothing pending it returns before touching the
// cache. The HasInstance test lets a view be torn down after the cache manager has gone.
void ImageRequestOwner::WithdrawRequest() {
  if (!pending_) return;
  if (ImageCacheManager::HasInstance()) ImageCacheManager::Instance().RemoveRequest(pending_);
  pending_.reset();
}

// Wraps the completion in a guard, keeps the only lasting strong reference to it in pending_, then
// asks the cache. Pass the component itself as `alive`: it must already be owned by a shared_ptr,
// and with null the weak pointer stays empty, so the completion would never run.
void ImageRequestOwner::RequestImage(const std::string& name, int32_t version,
                                     const std::string& url, Completion completion,
                                     const Component* alive) {
  WithdrawRequest();
  std::weak_ptr<const Component> owner =
      alive ? std::weak_ptr<const Component>(alive->shared_from_this()) : std::weak_ptr<const Component>();
  // The number ties an answer to its request. If request 5 was followed by 6, an answer to 5 finds
  // requestCount_ at 6 and leaves the pending_ of 6 alone.
  const uint64_t request = ++requestCount_;
  auto done = std::make_shared<ImageCacheManager::GetImageDone>(
      [owner, self = this, request, completion = std::move(completion)](ImageCacheData& data) {
        // The lock holds the component, and with it `self`, until the completion has returned. The
        // destroying test covers a component that something still holds while it is being torn
        // down.
        const auto strong = owner.lock();
        if (!strong || strong->destroying()) return;
        // Answered: no longer pending. The copy keeps this completion alive while it runs.
        ImageCacheManager::GetImageDoneDelegate running;
        if (self->requestCount_ == request) running = std::move(self->pending_);
        // As pending_ is already empty for the current request, the completion may itself withdraw
        // or start another request without destroying the closure it is running in.
        completion(data);
      });
  // Stored before the call, so that an answer given inside GetImage finds it and clears it; stored
  // afterwards, an answered request would stay marked as pending.
  pending_ = done;
  ImageCacheManager::Instance().GetImage(name, version, url, done, kCacheMode, false);
}

// A limit of 0 or less means no limit on that side, and a widget within its limits is never
// enlarged. With limits of 200 by 200, a widget of 300 by 100 is scaled, while one of exactly 200
// by 200 is left alone.
void ImageRequestOwner::ApplySizeLimits(UITexture* widget, float maxWidth, float maxHeight) {
  if (!widget) return;
  const bool wider = maxWidth > 0 && static_cast<float>(widget->width()) > maxWidth;
  const bool taller = maxHeight > 0 && static_cast<float>(widget->height()) > maxHeight;
  if (wider || taller) UIUtilities::ScaleWidgetToFit(widget, Vector2{maxWidth, maxHeight});
}

// ---- AvatarImageView -------------------------------------------------------------------------

const std::string& AvatarImageView::DefaultUserAvatar() {
  AvatarClassState& state = ClassState();
  // An empty string marks the path as not yet looked up. Callers get a reference into the class
  // state, so ResetClassState changes what they see; copy the string to keep it.
  if (state.defaultUserAvatar.empty()) {
    state.defaultUserAvatar = DeviceTargetingUtil::GetTexturePath(
        ImageViewTexts::DefaultAvatarFolder, ImageViewTexts::DefaultUserAvatarName);
  }
  return state.defaultUserAvatar;
}

std::shared_ptr<Texture2D> AvatarImageView::DefaultUserAvatarImage() {
  AvatarClassState& state = ClassState();
  if (!state.userImageLoaded) {
    // Set before the load and whatever its result: a missing texture gives null from then on,
    // until ResetClassState.
    state.userImageLoaded = true;
    state.defaultUserImage = Resources::Load<Texture2D>(DefaultUserAvatar());
  }
  return state.defaultUserImage;
}

std::shared_ptr<Texture2D> AvatarImageView::DefaultTeamAvatarImage() {
  AvatarClassState& state = ClassState();
  if (!state.teamImageLoaded) {
    state.teamImageLoaded = true;
    state.defaultTeamImage = Resources::Load<Texture2D>(DeviceTargetingUtil::GetTexturePath(
        ImageViewTexts::DefaultAvatarFolder, ImageViewTexts::DefaultTeamAvatarName));
  }
  return state.defaultTeamImage;
}

void AvatarImageView::ResetClassState() { ClassState() = AvatarClassState(); }

void AvatarImageView::SetUserID(const std::string& userId, const std::string& graphicId,
                                int32_t version, UITexture* /*texture*/, UserImageType type) {
  WithdrawRequest();
  // RequestAvatar reads ImageIndex for the address, so it has to be reset before that call or an
  // index left by a caller would choose another picture.
  ImageIndex = UserImageIndex::Image0;
  ImageType = type;
  UserID = userId;
  RequestAvatar(userId, graphicId, version, type);
}

void AvatarImageView::SetDisplaySettings(int32_t size, Color tint, int32_t style, bool enabled) {
  displaySettings_ = DisplaySettings{size, tint, style, enabled};
  // The tint colours the picture; its alpha stays the widget's own.
  if (UITexture* widget = AvatarTexture.Get()) {
    widget->color = Color{tint.r, tint.g, tint.b, widget->color.a};
  }
}

void AvatarImageView::SetImageName(const std::string& name, int32_t version,
                                   UITexture* /*texture*/, UserImageType type) {
  WithdrawRequest();
  ImageType = type;
  // The name serves as both ids of the request. A click still reports the UserID set earlier, as
  // that is not changed here.
  RequestAvatar(name, name, version, type);
}

void AvatarImageView::RequestAvatar(const std::string& userId, const std::string& graphicId,
                                    int32_t version, UserImageType type) {
  // Only these three kinds can have a bundled picture. The widget is emptied first, and a bundled
  // picture that is found ends the work here, with neither default nor download.
  if (type == Type::UserAvatar || type == Type::StockCar || type == Type::ServerImage) {
    ClearCurrentAvatarImage();
    localTexture_ = LoadLocalImage(graphicId, type);
    if (localTexture_) return;
  } else {
    localTexture_ = false;
  }
  // The default goes in before the checks below, so each early return leaves it on show, and it
  // also fills the time until the download answers.
  SetToDefaulAvatarImage(type);
  if (!IsValidImage(graphicId, version, type)) return;
  const std::optional<std::string> url =
      type == Type::TeamLogo
          ? std::optional<std::string>(UserImageHelper::URLForTeam(graphicId, version))
          : UserImageHelper::URLForUser(userId, type, graphicId, version, ImageIndex);
  // No address (or an empty one, already logged): keep the default and ask for nothing.
  if (!url || url->empty()) return;
  CreateFolders();
  RequestImage(AvatarCacheName(type, graphicId), version, *url,
               [this](ImageCacheData& data) { SetImageWithURLDone(data); }, this);
}

// Touches neither ImageType, UserID nor ImageIndex, and leaves the picture now on show in place
// until the answer comes. The version sent is 0, since the name and address of a car picture carry
// none.
void AvatarImageView::SetStockCarID(int32_t carId, int32_t colorId, int32_t index,
                                    int32_t variant) {
  WithdrawRequest();
  const StockCarPicture picture = StockCarPicture::Make(carId, colorId, index, variant);
  CreateFolders();
  RequestImage(picture.cacheName, 0, picture.url,
               [this](ImageCacheData& data) { SetImageWithURLDonePixelPerfect(data); }, this);
}

void AvatarImageView::SetToDefaulAvatarImage(UserImageType type) {
  if (!AvatarTexture) return;
  // Every kind but UserAvatar gets the team default, stock cars and server images included.
  SetAvatarImage(type == Type::UserAvatar ? DefaultUserAvatarImage() : DefaultTeamAvatarImage());
}

// Taking the pointer by value keeps the texture alive while the widget is cleared, even if it is
// the very one on show. A null texture leaves the widget empty.
void AvatarImageView::SetAvatarImage(std::shared_ptr<Texture2D> texture) {
  UITexture* widget = AvatarTexture.Get();
  if (!widget) return;
  ClearCurrentAvatarImage();
  widget->mainTexture = std::move(texture);
  widget->MarkAsChanged();
}

void AvatarImageView::ClearCurrentAvatarImage() {
  UITexture* widget = AvatarTexture.Get();
  if (widget && widget->mainTexture) ClearWidget(widget);
}

// Returns true only if the widget's texture was changed, which makes RequestAvatar skip the
// download. Name "42" is looked up as "Textures/LocalAvatars/42", and HasAsset is asked first so
// that an id without a bundled picture simply gives false.
bool AvatarImageView::LoadLocalImage(const std::string& name, UserImageType type) {
  if (type != Type::UserAvatar && type != Type::StockCar && type != Type::ServerImage) return false;
  UITexture* widget = AvatarTexture.Get();
  if (!widget || name.empty()) return false;
  const std::string path = std::string(ImageViewTexts::LocalAvatarTexturePrefix) + name;
  if (!Resources::HasAsset(path)) return false;
  return UIUtilities::ChangeTexture(widget, path);
}

bool AvatarImageView::IsValidImage(const std::string& name, int32_t version, UserImageType type) {
  if (name.empty()) return false;
  // A UserAvatar at version 0 stops here and keeps its default, while a StockCar or ServerImage at
  // version 0 goes on to the name check.
  if ((type == Type::UserAvatar || type == Type::TeamLogo) && version <= 0) return false;
  // The graphic id becomes part of a cache name: a name the cache refuses is never asked for.
  return UserImageHelper::IsCacheableName(AvatarCacheName(type, name));
}

void AvatarImageView::AddClickListenerCallbackBlock(
    std::function<void(const std::string&)> listener) {
  // An empty function is dropped here because calling one in OnClick would throw. Duplicates are
  // not filtered: a listener added twice is called twice.
  if (listener) clickListeners_.push_back(std::move(listener));
}

void AvatarImageView::OnClick() {
  if (UserID.empty() || clickListeners_.empty()) return;
  InterfaceSounds::Get().PlayInterfaceSound();
  // Id and listeners are copied because a listener may change UserID or add and clear listeners,
  // which would invalidate the loop. One added during a click is first called on the next.
  const std::string userId = UserID;
  const auto listeners = clickListeners_;
  for (const auto& listener : listeners) listener(userId);
}

void AvatarImageView::SetImageWithURLDone(ImageCacheData& data) { ShowDownloaded(data, false); }

void AvatarImageView::SetImageWithURLDonePixelPerfect(ImageCacheData& data) {
  ShowDownloaded(data, true);
}

void AvatarImageView::ShowDownloaded(ImageCacheData& data, bool pixelPerfect) {
  // Keep the data alive: withdrawing may drop the last other holder.
  auto texture = data.texture;
  WithdrawRequest();
  UITexture* widget = AvatarTexture.Get();
  if (!widget) return;
  // Enabled before the texture test, so that after a failed download the picture already in the
  // widget, such as the default, can be seen.
  widget->SetEnabled(true);
  if (!texture) return;
  SetAvatarImage(texture);
  localTexture_ = false;
  if (pixelPerfect) widget->MakePixelPerfect();
  // The limits come last, as pixel-perfect sizing sets the widget's size anew and would undo an
  // earlier scaling.
  ApplySizeLimits(widget, MaxImageSize.x, MaxImageSize.y);
}

void AvatarImageView::CreateFolders() {
  AvatarClassState& state = ClassState();
  if (state.foldersCreated) return;
  // Set whatever MakeDir does, so the folders are not tried again until ResetClassState replaces
  // the state.
  state.foldersCreated = true;
  LocalStorageUtil& storage = LocalStorageUtil::SharedInstance();
  storage.MakeDir(UserImageHelper::UserImageTypeToString(Type::UserAvatar));
  storage.MakeDir(std::string(ImageViewTexts::StockCarKindName));
}

// Withdraws first, so no answer is still awaited when the widget is cleared. With the handle
// empty, later calls stop at their null checks.
void AvatarImageView::OnDestroy() {
  WithdrawRequest();
  ClearCurrentAvatarImage();
  AvatarTexture = {};
}

void AvatarImageView::RemapReferences(const ObjectMap& map) { AvatarTexture = map.Map(AvatarTexture); }

// ---- CarImageView ----------------------------------------------------------------------------

void CarImageView::SetStockCarID(int32_t carId, int32_t colorId, UserImageIndex index,
                                 bool pixelPerfect, int32_t variant) {
  if (UITexture* widget = texture.Get()) widget->mainTexture = nullptr;
  // Switched on before the request is sent: if the cache answers at once, ShowTexture switches it
  // off again, and the reverse order would leave it on.
  if (GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(true);
  RemovePendingRequests();
  const StockCarPicture picture =
      StockCarPicture::Make(carId, colorId, static_cast<int32_t>(index), variant);
  // Both ways apply the size limits, but the plain one does so as soon as the answer arrives,
  // while the pixel-perfect one only sets a flag for LateUpdate.
  if (pixelPerfect) {
    RequestImage(picture.cacheName, 0, picture.url,
                 [this](ImageCacheData& data) { SetImageWithURLDonePixelPerfect(data); }, this);
  } else {
    RequestImage(picture.cacheName, 0, picture.url,
                 [this](ImageCacheData& data) { SetImageWithURLDone(data); }, this);
  }
}

// Returns true only if there is both a widget and a texture, so callers size nothing after a
// failure. The loading indicator goes off in every case, as the wait is over either way.
bool CarImageView::ShowTexture(ImageCacheData& data) {
  UITexture* widget = texture.Get();
  bool shown = false;
  if (widget) {
    widget->SetEnabled(true);
    if (data.texture) {
      // Clamping stops filtering at the border from blending in colours of the opposite edge. It
      // is set on the texture object, so whoever shares that object gets it too.
      data.texture->wrapMode = TextureWrapMode::Clamp;
      UIUtilities::ChangeTexture(widget, data.texture);
      shown = true;
    }
  }
  if (GameObject* indicator = loadingIndicator.Get()) indicator->SetActive(false);
  return shown;
}

void CarImageView::SetImageWithURLDone(ImageCacheData& data) {
  if (ShowTexture(data)) ApplySizeLimits(texture.Get(), maxWidth, maxHeight);
}

void CarImageView::SetImageWithURLDonePixelPerfect(ImageCacheData& data) {
  if (ShowTexture(data)) pixelPerfectPending_ = true;
}

void CarImageView::RemovePendingRequests() {
  // The flag belongs to the picture being given up; left set, LateUpdate would size the widget for
  // a picture no longer wanted.
  pixelPerfectPending_ = false;
  WithdrawRequest();
}

void CarImageView::LateUpdate() {
  if (!pixelPerfectPending_) return;
  // Cleared before the widget test, so the sizing runs once per picture and is not retried each
  // frame when the widget is gone.
  pixelPerfectPending_ = false;
  UITexture* widget = texture.Get();
  if (!widget) return;
  widget->MakePixelPerfect();
  ApplySizeLimits(widget, maxWidth, maxHeight);
}

void CarImageView::OnDestroy() {
  RemovePendingRequests();
  if (UITexture* widget = texture.Get()) ClearWidget(widget);
  texture = {};
}

void CarImageView::RemapReferences(const ObjectMap& map) {
  texture = map.Map(texture);
  loadingIndicator = map.Map(loadingIndicator);
}

// ---- DownloadableImageView -------------------------------------------------------------------

void DownloadableImageView::DownloadImage(const std::string& name, const std::string& url,
                                          int32_t version) {
  UITexture* widget = texture.Get();
  // Returns before the old request is withdrawn, so a call without a widget or during destruction
  // changes nothing in this base part.
  if (destroying() || !widget) return;
  RemovePendingRequests();
  widget->mainTexture = nullptr;
  // OnImageDownloadComplete is virtual, so the answer reaches the subclass override, which runs
  // this base version and then its own part.
  RequestImage(name, version, url, [this](ImageCacheData& data) { OnImageDownloadComplete(data); },
               this);
}

void DownloadableImageView::OnImageDownloadComplete(ImageCacheData& data) {
  UITexture* widget = texture.Get();
  if (!widget) return;
  widget->SetEnabled(true);
  if (!data.texture) return;
  data.texture->wrapMode = TextureWrapMode::Clamp;
  UIUtilities::ChangeTexture(widget, data.texture);
  // Reached only with a texture in place; a failed download leaves the widget's size as it was.
  pixelPerfectPending_ = true;
}

void DownloadableImageView::LateUpdate() {
  if (!pixelPerfectPending_) return;
  pixelPerfectPending_ = false;
  MakeImagePixelPerfect();
}

void DownloadableImageView::MakeImagePixelPerfect() {
  UITexture* widget = texture.Get();
  if (!widget || !widget->mainTexture) return;
  float width = static_cast<float>(widget->mainTexture->width());
  float height = static_cast<float>(widget->mainTexture->height());
  // On low-memory devices each texture shown here is drawn at twice its pixel size, whichever
  // folder it came from. A 128 by 64 texture gives a widget of 256 by 128, which limits of 200 by
  // 200 then scale down.
  if (DeviceTargetingUtil::DeviceHasLowMemory()) {
    width *= 2;
    height *= 2;
  }
  widget->SetDimensions(width, height);
  ApplySizeLimits(widget, maxWidth, maxHeight);
}

void DownloadableImageView::RemovePendingRequests() {
  pixelPerfectPending_ = false;
  WithdrawRequest();
}

void DownloadableImageView::OnDestroy() {
  RemovePendingRequests();
  if (UITexture* widget = texture.Get()) ClearWidget(widget);
  texture = {};
}

void DownloadableImageView::RemapReferences(const ObjectMap& map) { texture = map.Map(texture); }

void DownloadableImageViewWithCallback::DownloadImage(
    const std::string& name, const std::string& url, int32_t version,
    std::function<void(std::shared_ptr<Texture2D>)> onLoaded) {
  // Stored before the base call, since the answer may come inside it. It stays stored after the
  // answer, so a later download through the three-argument form reports to it as well.
  onLoaded_ = std::move(onLoaded);
  DownloadableImageView::DownloadImage(name, url, version);
}

void DownloadableImageViewWithCallback::OnImageDownloadComplete(ImageCacheData& data) {
  // The base runs first, so the callback finds the texture already in the widget, though its
  // pixel-perfect size is only set in the next LateUpdate.
  DownloadableImageView::OnImageDownloadComplete(data);
  if (onLoaded_) onLoaded_(data.texture);
}

void DownloadableImageViewWithLoadingIcon::DownloadImage(const std::string& name,
                                                         const std::string& url, int32_t version) {
  // Shown before the request goes out, so that an immediate answer can still hide it.
  if (GameObject* icon = loadingIcon.Get()) icon->SetActive(true);
  DownloadableImageView::DownloadImage(name, url, version);
}

void DownloadableImageViewWithLoadingIcon::OnImageDownloadComplete(ImageCacheData& data) {
  DownloadableImageView::OnImageDownloadComplete(data);
  // Hidden after a failed download too, as the base returning early does not skip this line.
  if (GameObject* icon = loadingIcon.Get()) icon->SetActive(false);
}

void DownloadableImageViewWithLoadingIcon::RemapReferences(const ObjectMap& map) {
  // The base maps the texture handle; an override without this call would leave that handle
  // unmapped.
  DownloadableImageView::RemapReferences(map);
  loadingIcon = map.Map(loadingIcon);
}

// ---- ManufacturerImageView and MysteryBoxImageView ---------------------------------------------

void ManufacturerImageView::SetSmallManufacturerImageWithID(const std::string& makeId,
                                                            int32_t version) {
  if (UITexture* widget = texture.Get()) widget->mainTexture = nullptr;
  SetManufacturerImage(makeId + std::string(UserImageHelper::ImageFileSuffix), version);
}

void ManufacturerImageView::SetLargeManufacturerImageWithID(const std::string& makeId,
                                                            int32_t version) {
  if (UITexture* widget = texture.Get()) widget->mainTexture = nullptr;
  // Make "12" gives "12_large.png", which is then fetched as "logos/12_large.png", or as
  // "logos/lowmem/12_large.png" on a low-memory device.
  SetManufacturerImage(makeId + std::string(ImageViewTexts::LargeLogoSuffix), version);
}

bool DownloadableImageView::DownloadAssetImage(std::string_view folder,
                                               std::string_view lowMemoryFolder,
                                               const std::string& fileName, int32_t version) {
  // The folder is part of the cache name, so the normal and the low-memory picture of one file
  // never share a cache entry.
  const std::string path =
      std::string(DeviceTargetingUtil::DeviceHasLowMemory() ? lowMemoryFolder : folder) + fileName;
  if (!UserImageHelper::IsCacheableName(path)) {
    // Without this, the answer to an earlier request could still fill the widget that is emptied
    // here.
    RemovePendingRequests();
    if (UITexture* widget = texture.Get()) widget->mainTexture = nullptr;
    return false;
  }
  DownloadImage(path, SessionDataManager::SharedInstance().assetBaseURLString + path, version);
  // True says that the path was accepted, not that a picture has arrived.
  return true;
}

void ManufacturerImageView::SetManufacturerImage(const std::string& fileName, int32_t version) {
  DownloadAssetImage(ImageViewTexts::LogoFolder, ImageViewTexts::LowMemoryLogoFolder, fileName,
                     version);
}

void WheelBrandImageView::SetWheelBrand(const std::string& brand, int32_t version) {
  DownloadAssetImage(ImageViewTexts::WheelBrandFolder, ImageViewTexts::LowMemoryWheelBrandFolder,
                     brand + std::string(ImageViewTexts::WheelBrandSuffix), version);
}

void WheelBrandImageView::OnImageDownloadComplete(ImageCacheData& data) {
  // Puts the picture in place before the placeholder is switched off.
  DownloadableImageView::OnImageDownloadComplete(data);
  if (UIWidget* widget = placeholder.Get()) widget->SetEnabled(false);
}

void WheelBrandImageView::RemapReferences(const ObjectMap& map) {
  DownloadableImageView::RemapReferences(map);
  placeholder = map.Map(placeholder);
}

void MysteryBoxImageView::LoadImage(const std::string& path, int32_t version,
                                    std::function<void(std::shared_ptr<Texture2D>)> onLoaded) {
  // For a refused path onLoaded runs before LoadImage returns, so the caller must be ready for it
  // during the call. An empty onLoaded is allowed.
  if (!UserImageHelper::IsCacheableName(path)) {
    RemovePendingRequests();
    if (UITexture* widget = texture.Get()) widget->mainTexture = nullptr;
    if (onLoaded) onLoaded(nullptr);
    return;
  }
  // This four-argument form keeps onLoaded for the answer. The path is used unchanged on
  // low-memory devices, with no folder of their own.
  DownloadImage(path, SessionDataManager::SharedInstance().assetBaseURLString + path, version,
                std::move(onLoaded));
}
