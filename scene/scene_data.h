// The per-scene-kind settings a scene controller applies when its scene has loaded: the cars'
// paint response (fresnel power at black, middle grey and white), the ambient light, the
// directional light's intensity and two device rules. Four fixed kinds; the factory picks one by
// scene value or by scene file name. Plain values; thread-safe as constants.
#pragma once

#include <memory>
#include <string_view>

#include "engine/color.h"
#include "ui/screens/screen_types.h"

class ISceneData {
 public:
  virtual ~ISceneData() = default;
  virtual float fresnelPowerAtBlack() const = 0;
  virtual float fresnelPowerAtMiddleGrey() const = 0;
  virtual float fresnelPowerAtWhite() const = 0;
  virtual Color ambientLight() const = 0;
  virtual float directionalLightIntensity() const = 0;
  virtual bool lowMemoryDevicesShouldUseSmallerTextures() const = 0;
  virtual bool weakDevicesShouldNotAntiAlias() const = 0;
};

// One kind's fixed values (ambient: equal red, green and blue, alpha 1).
class FixedSceneData : public ISceneData {
 public:
  FixedSceneData(float black, float middleGrey, float white, float ambientGrey,
                 float directionalLight, bool smallerTextures, bool noAntiAliasOnWeak)
      : black_(black),
        middleGrey_(middleGrey),
        white_(white),
        ambientGrey_(ambientGrey),
        directionalLight_(directionalLight),
        smallerTextures_(smallerTextures),
        noAntiAliasOnWeak_(noAntiAliasOnWeak) {}
  float fresnelPowerAtBlack() const override { return black_; }
  float fresnelPowerAtMiddleGrey() const override { return middleGrey_; }
  float fresnelPowerAtWhite() const override { return white_; }
  Color ambientLight() const override { return {ambientGrey_, ambientGrey_, ambientGrey_, 1.0f}; }
  float directionalLightIntensity() const override { return directionalLight_; }
  bool lowMemoryDevicesShouldUseSmallerTextures() const override { return smallerTextures_; }
  bool weakDevicesShouldNotAntiAlias() const override { return noAntiAliasOnWeak_; }

 private:
  float black_, middleGrey_, white_, ambientGrey_, directionalLight_;
  bool smallerTextures_, noAntiAliasOnWeak_;
};

class GarageSceneData : public FixedSceneData {
 public:
  GarageSceneData() : FixedSceneData(1.3f, 1.3f, 2.2f, 0.1882f, 0.3f, false, true) {}
};

class ShowroomSceneData : public FixedSceneData {
 public:
  ShowroomSceneData() : FixedSceneData(1.0f, 1.0f, 1.8f, 0.4314f, 0.23f, false, true) {}
};

class StreetSceneData : public FixedSceneData {
 public:
  StreetSceneData() : FixedSceneData(1.3f, 1.3f, 2.2f, 0.1961f, 0.0f, true, true) {}
};

class ThumbnailSideViewSceneData : public FixedSceneData {
 public:
  ThumbnailSideViewSceneData() : FixedSceneData(1.8f, 1.8f, 1.8f, 0.4314f, 0.5f, false, true) {}
};

class SceneDataFactory {
 public:
  // Garage for scene value 2, showroom for 7, street for every other value.
  static std::unique_ptr<ISceneData> CreateFromUnityScene(UnityScene scene);
  // Garage or showroom for their scene file names (SceneTexts), street for any other or none.
  static std::unique_ptr<ISceneData> CreateFromFilename(std::string_view fileName);
};
