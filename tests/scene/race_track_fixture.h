// A race track's objects as the track steps leave them (the track and intro-outro meshes, the
// extras, the intro, outro and main cameras, the outro car spot and the car trailer), held by a
// RaceTrack that the scene layer's track services answer with the city the test sets.
#pragma once

#include <memory>
#include <string>

#include "engine/audio_listener.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "foundation/slot_installation.h"
#include "scene/tracks/race_track.h"
#include "scene/tracks/race_track_services.h"

namespace tracktest {

struct FixedTrackServices : RaceTrackServices {
  std::shared_ptr<RaceTrack> track;
  int32_t city = 0;
  int prioritized = 0;
  std::shared_ptr<RaceTrack> CurrentRaceTrack() const override { return track; }
  int32_t CurrentTrackCity() const override { return city; }
  void PrioritizeTrackDownload() override { ++prioritized; }
};

// Builds the objects in the current engine and installs the services for its life.
struct TrackObjects {
  explicit TrackObjects(bool withExtras = true, bool withIntroOutroExtra = true) {
    auto make = [](const char* name) { return GameObject::Create(name)->transform(); };
    track->SetTrackMesh(make("TrackMesh"));
    track->SetIntroOutroMesh(make("IntroOutroMesh"));
    track->SetIntroCamera(make("IntroCamera"));
    track->SetOutroCamera(make("OutroCamera"));
    Transform* main = make("TrackMainCamera");
    main->gameObject()->AddComponent<Camera>()->SetEnabled(false);
    main->gameObject()->AddComponent<AudioListener>()->SetEnabled(false);
    track->SetMainCamera(main);
    Transform* outro = make("OutroCar");
    outro->localPosition = {2.0f, 0.25f, 675.0f};
    outro->localRotation = Quaternion::Euler({0.0f, 160.0f, 0.0f});
    track->SetOutroCar(outro);
    Transform* trailer = make("CarTrailer");
    trailer->SetPosition({-1.6f, 0.0f, 680.0f});
    trailer->gameObject()->SetActive(false);
    track->SetCarTrailer(trailer);
    track->SetHasExtras(withExtras);
    if (withExtras) {
      track->SetTrackMeshExtra(make("TrackMeshExtra"));
      if (withIntroOutroExtra) track->SetIntroOutroMeshExtra(make("IntroOutroMeshExtra"));
    }
    services.track = track;
  }
  static bool Active(Transform* t) { return t && t->gameObject()->activeSelf(); }

  std::shared_ptr<RaceTrack> track = std::make_shared<RaceTrack>();
  FixedTrackServices services;
  SlotInstallation<RaceTrackServices> installed =
      ServiceSlot<RaceTrackServices>::InstallScoped(services);
};

}  // namespace tracktest
