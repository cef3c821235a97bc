// The race track record: empty until filled, each field as set, and a scene object that is
// destroyed reads as none instead of dangling.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "model/unity_asset.h"
#include "scene/tracks/race_track.h"

namespace {

// Starts from an empty record, fills it through a table of setter and getter pointers, then
// destroys one of the objects. The engine has to exist first, because the objects are created in
// it and the destroy needs one of its frames.
TEST(RaceTrackTest, FieldsReadAsSetAndDestroyedObjectsReadAsNone) {
  Engine engine{EngineOptions{ClockMode::Virtual, 0.05}};
  RaceTrack track;
  EXPECT_EQ(track.track(), nullptr);
  EXPECT_EQ(track.trackMesh(), nullptr);
  EXPECT_FALSE(track.hasExtras());
  EXPECT_EQ(track.trackMeshExtra(), nullptr);
  EXPECT_EQ(track.introOutroMeshExtra(), nullptr);

  // One asset goes into both track and open, so extra staying null shows that neither setter
  // writes into it.
  const auto asset = std::make_shared<UnityAsset>();
  track.SetTrack(asset);
  track.SetOpen(asset);
  EXPECT_EQ(track.track(), asset);
  EXPECT_EQ(track.open(), asset);
  EXPECT_EQ(track.extra(), nullptr);

  using Setter = void (RaceTrack::*)(Transform*);
  using Getter = Transform* (RaceTrack::*)() const;
  struct Field {
    const char* name;
    Setter set;
    Getter get;
  };
  const Field fields[] = {
      {"trackMesh", &RaceTrack::SetTrackMesh, &RaceTrack::trackMesh},
      {"introOutroMesh", &RaceTrack::SetIntroOutroMesh, &RaceTrack::introOutroMesh},
      {"trackMeshExtra", &RaceTrack::SetTrackMeshExtra, &RaceTrack::trackMeshExtra},
      {"introOutroMeshExtra", &RaceTrack::SetIntroOutroMeshExtra, &RaceTrack::introOutroMeshExtra},
      {"mainCamera", &RaceTrack::SetMainCamera, &RaceTrack::mainCamera},
      {"introCamera", &RaceTrack::SetIntroCamera, &RaceTrack::introCamera},
      {"outroCamera", &RaceTrack::SetOutroCamera, &RaceTrack::outroCamera},
      {"introCar", &RaceTrack::SetIntroCar, &RaceTrack::introCar},
      {"outroCar", &RaceTrack::SetOutroCar, &RaceTrack::outroCar},
      {"carTrailer", &RaceTrack::SetCarTrailer, &RaceTrack::carTrailer},
  };
  // Same order as fields, so index i names the same entry in both. The second loop reads back
  // after the last set: a setter that overwrote a neighbour's slot would pass the first loop and
  // fail there.
  std::vector<GameObject*> objects;
  for (const Field& field : fields) {
    SCOPED_TRACE(field.name);
    GameObject* object = GameObject::Create(field.name);
    objects.push_back(object);
    (track.*field.set)(object->transform());
    EXPECT_EQ((track.*field.get)(), object->transform());
  }
  // Each field is its own.
  for (size_t i = 0; i < std::size(fields); ++i) {
    EXPECT_EQ((track.*fields[i].get)(), objects[i]->transform()) << fields[i].name;
  }
  track.SetHasExtras(true);
  EXPECT_TRUE(track.hasExtras());

  // objects[0] is the track mesh. The destroy takes effect within the frame that follows, hence
  // the frame before the check.
  GameObject::Destroy(objects[0]);
  engine.RunFrames(1);
  EXPECT_EQ(track.trackMesh(), nullptr);
  EXPECT_EQ(track.introOutroMesh(), objects[1]->transform());
  // This object is still alive, so the null comes from the setter.
  track.SetIntroCar(nullptr);
  EXPECT_EQ(track.introCar(), nullptr);
}

}  // namespace
