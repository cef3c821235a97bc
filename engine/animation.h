// Key-framed animation on the frame clock: a clip keys the local position, rotation and scale of
// its object (or of children by path) and carries named events; an Animation component holds
// clips by name, plays them (Play, Stop, IsPlaying, play automatically) and advances the playing
// ones in its Update by the scaled frame time. Keys are interpolated linearly (rotations by
// slerp); events call methods by name on the animated object through SendMessage. Main thread
// only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset.h"
#include "engine/game_object.h"
#include "engine/math.h"

// Values as the engine numbers them; Default takes the clip's, then the component's, then Once.
enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
// Every clip plays on one layer, so both stop the other clips.
enum class PlayMode : int32_t { StopSameLayer = 0, StopAll = 4 };

template <class Value>
struct Keyframe {
  float time = 0.0f;
  Value value{};
};

// The keys of one object: "" is the animated object itself, "a/b" a child by path.
struct AnimationTrack {
  std::string path;
  std::vector<Keyframe<Vector3>> localPosition;
  std::vector<Keyframe<Quaternion>> localRotation;
  std::vector<Keyframe<Vector3>> localScale;
};

// A method called by name on the animated object when the play time reaches `time`; an empty
// parameter calls it without an argument, else the parameter is the argument (a std::string,
// float or int32_t, as the receiving method takes it).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::any parameter;
};

class AnimationClip : public Asset {
 public:
  ASSET_CLONE(AnimationClip)
  AnimationClip() = default;
  explicit AnimationClip(std::string clipName) { name = std::move(clipName); }

  WrapMode wrapMode = WrapMode::Default;
  float frameRate = 60.0f;

  // The set length, else the time of the last key. Never negative.
  float length() const;
  // A negative or non-finite length is refused (with a warning).
  void SetLength(float seconds);

  // Keys are kept in time order (equal times in the order given); a key with a non-finite time
  // is dropped with a warning. Setting an empty list removes that property's keys.
  void SetLocalPositionKeys(const std::string& path, std::vector<Keyframe<Vector3>> keys);
  void SetLocalRotationKeys(const std::string& path, std::vector<Keyframe<Quaternion>> keys);
  void SetLocalScaleKeys(const std::string& path, std::vector<Keyframe<Vector3>> keys);
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // Events are kept in time order (equal times in the order added).
  void AddEvent(AnimationEvent event);
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Puts the keyed values at `time` on the object and its keyed children.
  void SampleAnimation(GameObject& object, float time) const;

 private:
  AnimationTrack& Track(const std::string& path);
  std::vector<AnimationTrack> tracks_;
  std::vector<AnimationEvent> events_;
  float length_ = -1.0f;
};

// One clip in an Animation: its name, play time, speed and wrap mode, and whether it plays.
struct AnimationState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float time = 0.0f;
  // Scales the frame time; 0 or less holds the clip where it is (no backward play).
  float speed = 1.0f;
  WrapMode wrapMode = WrapMode::Default;
  bool enabled = false;  // playing
  float length() const { return clip ? clip->length() : 0.0f; }

 private:
  friend class Animation;
  bool fresh = false;  // started, not yet advanced: an event at the start time still fires
  uint64_t plays = 0;  // counts starts, stops and clip changes, so events see a restart
};

class Animation : public Component {
 public:
  COMPONENT_CLONE(Animation)
  Animation() = default;
  // The copy has the same clips and settings; nothing of it plays until it wakes.
  Animation(const Animation& other);

  // The default clip, played by Play() and by playAutomatically.
  std::shared_ptr<AnimationClip> clip;
  // Plays the default clip when the component is enabled on an active object.
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  // Adds (or, for a name in use, replaces) the clip under the name; a null clip or an empty name
  // is refused with a warning.
  void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  void RemoveClip(const std::string& name);
  std::shared_ptr<AnimationClip> GetClip(const std::string& name) const;
  int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }
  AnimationState* GetState(const std::string& name) const;
  // Names in the order the clips were added.
  std::vector<std::string> clipNames() const;

  // Plays the clip of that name from its start, stopping the others; a clip already playing goes
  // on from where it is. False (with a warning) when there is no such clip.
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
  // Plays the default clip (added under its own name when it is not held yet).
  bool Play(PlayMode mode = PlayMode::StopSameLayer);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;
  // Stops and rewinds; the object keeps the pose it has.
  void Stop();
  void Stop(const std::string& name);

  void OnEnable() override;
  void Update() override;
  std::string DumpState() const override;

  // Most loop cycles one frame plays through (events of the rest are skipped with a warning).
  static constexpr int kMaxCyclesPerFrame = 1000;

 private:
  void Advance(const std::shared_ptr<AnimationState>& state, float delta);
  // Calls the events with times in lo..hi (each end included when asked), in play order; false
  // once the state was stopped, restarted or given another clip (by an event or before).
  bool FireEvents(const std::shared_ptr<AnimationState>& state, uint64_t plays, float lo, float hi,
                  bool includeLo, bool includeHi, bool descending);
  std::vector<std::shared_ptr<AnimationState>> states_;
};
