/*
 * Plays keyframed clips on a game object and calls methods at set times. A clip keeps sorted keys
 * per child path and sorted events; the component keeps one state per clip name. Play enables a
 * state, and each Update moves the enabled ones on, writes the pose and then sends the events
 * passed. Those events may play, stop or replace clips or destroy the object, so every start, stop
 * or replacement raises the state's plays counter, and the code that sends events gives up once
 * the counter has moved.
 */
#include "engine/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/dump_format.h"
#include "engine/engine.h"
#include "engine/log.h"

// ---- AnimationClip -----------------------------------------------------------------------------

namespace {

// Keys without a finite time go first, because a NaN would break the ordering the sort and the
// later binary search need. The stable sort keeps keys of equal time in the order given.
template <class Value>
void SortKeys(std::vector<Keyframe<Value>>& keys, const std::string& clip) {
  const auto bad = std::erase_if(keys, [](const Keyframe<Value>& k) { return !std::isfinite(k.time); });
  if (bad) Debug::LogWarning("AnimationClip '" + clip + "': keys without a finite time dropped");
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe<Value>& a, const Keyframe<Value>& b) { return a.time < b.time; });
}

// Needs sorted keys and at least one. Times outside the keys take the first or last value, so past
// the two checks there is a key on either side, and b.time is greater than a.time. With keys at 0,
// 2 and 5, time 3 blends the last two by 1/3.
template <class Value, class Blend>
Value SampleKeys(const std::vector<Keyframe<Value>>& keys, float time, Blend blend) {
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe<Value>& k) { return t < k.time; });
  const auto& a = *(next - 1);
  const auto& b = *next;
  return blend(a.value, b.value, (time - a.time) / (b.time - a.time));
}

template <class Value>
float LastTime(const std::vector<Keyframe<Value>>& keys) {
  return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

// A negative length_ means none was set; the length is then the latest key of any track, and 0
// without keys. Events do not count, so one placed after the last key is not reached.
float AnimationClip::length() const {
  if (length_ >= 0.0f) return length_;
  float last = 0.0f;
  for (const auto& track : tracks_) {
    last = std::max({last, LastTime(track.localPosition), LastTime(track.localRotation),
                     LastTime(track.localScale)});
  }
  return last;
}

void AnimationClip::SetLength(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Debug::LogWarning("AnimationClip '" + name + "': length must be 0 or more; ignored");
    return;
  }
  length_ = seconds;
}

// Finds the path's track or adds an empty one. Use the reference at once, since adding another
// track may move it.
AnimationTrack& AnimationClip::Track(const std::string& path) {
  for (auto& track : tracks_) {
    if (track.path == path) return track;
  }
  tracks_.push_back(AnimationTrack{path, {}, {}, {}});
  return tracks_.back();
}

void AnimationClip::SetLocalPositionKeys(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
  SortKeys(keys, name);
  Track(path).localPosition = std::move(keys);
}

void AnimationClip::SetLocalRotationKeys(const std::string& path,
                                         std::vector<Keyframe<Quaternion>> keys) {
  SortKeys(keys, name);
  Track(path).localRotation = std::move(keys);
}

void AnimationClip::SetLocalScaleKeys(const std::string& path, std::vector<Keyframe<Vector3>> keys) {
  SortKeys(keys, name);
  Track(path).localScale = std::move(keys);
}

void AnimationClip::AddEvent(AnimationEvent event) {
  if (!std::isfinite(event.time) || event.functionName.empty()) {
    Debug::LogWarning("AnimationClip '" + name + "': an event needs a finite time and a method name");
    return;
  }
  // Inserting after events of equal time lets them fire in the order they were added.
  const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

// An empty path means the object itself. A path that finds no child is skipped, and a channel
// without keys leaves that part of the transform as it is.
void AnimationClip::SampleAnimation(GameObject& object, float time) const {
  for (const auto& track : tracks_) {
    Transform* t = track.path.empty() ? object.transform() : object.transform()->Find(track.path);
    if (!t) continue;
    if (!track.localPosition.empty()) {
      t->localPosition = SampleKeys(track.localPosition, time, Vector3::LerpUnclamped);
    }
    if (!track.localRotation.empty()) {
      t->localRotation = SampleKeys(track.localRotation, time, Quaternion::Slerp);
    }
    if (!track.localScale.empty()) {
      t->localScale = SampleKeys(track.localScale, time, Vector3::LerpUnclamped);
    }
  }
}

// ---- Animation ---------------------------------------------------------------------------------

Animation::Animation(const Animation& other)
    : Component(other), clip(other.clip), playAutomatically(other.playAutomatically), wrapMode(other.wrapMode) {
  // Each copy gets its own state objects but shares the clips. Time, enabled and plays are not
  // taken over, so playback is not carried along.
  for (const auto& state : other.states_) {
    auto copy = std::make_shared<AnimationState>();
    copy->name = state->name;
    copy->clip = state->clip;
    copy->speed = state->speed;
    copy->wrapMode = state->wrapMode;
    states_.push_back(std::move(copy));
  }
}

// An existing name keeps its state object and speed but gets the new clip and is stopped. Raising
// plays also ends any event run still under way for the old clip.
void Animation::AddClip(std::shared_ptr<AnimationClip> added, const std::string& name) {
  if (!added || name.empty()) {
    Debug::LogWarning("Animation::AddClip needs a clip and a name");
    return;
  }
  std::shared_ptr<AnimationState> state;
  for (const auto& s : states_) {
    if (s->name == name) state = s;
  }
  if (!state) {
    state = std::make_shared<AnimationState>();
    state->name = name;
    states_.push_back(state);
  }
  state->clip = std::move(added);
  state->wrapMode = state->clip->wrapMode;
  state->enabled = false;
  state->time = 0.0f;
  ++state->plays;
}

void Animation::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const std::shared_ptr<AnimationState>& s) { return s->name == name; });
}

AnimationState* Animation::GetState(const std::string& name) const {
  for (const auto& s : states_) {
    if (s->name == name) return s.get();
  }
  return nullptr;
}

std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& name) const {
  const AnimationState* state = GetState(name);
  return state ? state->clip : nullptr;
}

std::vector<std::string> Animation::clipNames() const {
  std::vector<std::string> names;
  for (const auto& s : states_) names.push_back(s->name);
  return names;
}

// Stops the other states. A state already playing goes on from its present time instead of
// restarting, and the answer is still true. The mode has no effect.
bool Animation::Play(const std::string& name, PlayMode /*mode*/) {
  AnimationState* state = GetState(name);
  if (!state) {
    Debug::LogWarning("Animation::Play: no clip named '" + name + "'" +
                      (gameObject() ? " on '" + gameObject()->name() + "'" : std::string()));
    return false;
  }
  for (const auto& other : states_) {
    if (other.get() != state && other->enabled) {
      other->enabled = false;
      other->time = 0.0f;
      ++other->plays;
    }
  }
  if (!state->enabled) {
    state->enabled = true;
    state->time = 0.0f;
    // Lets the first Advance also fire events placed exactly at time 0.
    state->fresh = true;
    ++state->plays;
  }
  return true;
}

bool Animation::Play(PlayMode mode) {
  if (!clip) {
    Debug::LogWarning("Animation::Play without a default clip" +
                      (gameObject() ? " on '" + gameObject()->name() + "'" : std::string()));
    return false;
  }
  // The default clip is registered under its own name on first use; a state already holding that
  // name is played instead.
  if (!GetState(clip->name)) AddClip(clip, clip->name);
  return Play(clip->name, mode);
}

bool Animation::IsPlaying(const std::string& name) const {
  const AnimationState* state = GetState(name);
  return state && state->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](const std::shared_ptr<AnimationState>& s) { return s->enabled; });
}

void Animation::Stop() {
  for (const auto& s : states_) Stop(s->name);
}

void Animation::Stop(const std::string& name) {
  if (AnimationState* state = GetState(name)) {
    state->enabled = false;
    state->time = 0.0f;
    ++state->plays;
  }
}

void Animation::OnEnable() {
  if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::Update() {
  const float delta = Time::deltaTime();
  // Events may add or remove clips, so the loop runs over its own list, whose shared pointers keep
  // a removed state alive. Each state is checked again, as an earlier one's event may have stopped
  // it or destroyed the object.
  std::vector<std::shared_ptr<AnimationState>> playing;
  for (const auto& s : states_) {
    if (s->enabled) playing.push_back(s);
  }
  for (const auto& state : playing) {
    if (destroying() || !gameObject()) return;
    if (state->enabled) Advance(state, delta);
  }
}

namespace {
// The state's mode wins over the component's; when both are Default the clip plays once.
WrapMode Effective(WrapMode state, WrapMode component) {
  if (state != WrapMode::Default) return state;
  return component != WrapMode::Default ? component : WrapMode::Once;
}
}  // namespace

void Animation::Advance(const std::shared_ptr<AnimationState>& state, float delta) {
  const std::shared_ptr<AnimationClip> played = state->clip;
  if (!played || played->destroyed()) {
    // A destroyed clip plays no more.
    state->enabled = false;
    state->time = 0.0f;
    ++state->plays;
    return;
  }
  const float length = played->length();
  const WrapMode wrap = Effective(state->wrapMode, wrapMode);
  const float from = state->time;
  // Time never runs backward: a negative speed gives a step of 0.
  const float to = from + std::max(0.0f, delta * state->speed);
  const bool includeFrom = state->fresh;
  // Cleared before any event is sent, so that an event calling Play can set it again.
  state->fresh = false;
  const uint64_t plays = state->plays;

  // A clip of length 0 is handled here in every mode, since the code below divides by the length.
  // ClampForever stays enabled at the end, and its last events do not repeat because the next span
  // starts there, exclusive.
  if (wrap == WrapMode::Once || wrap == WrapMode::ClampForever || length <= 0.0f) {
    const float end = std::min(to, length);
    const bool finished = wrap == WrapMode::Once && to >= length;
    if (finished) {
      // Stopped before its last events run, so that an event may play it again.
      state->enabled = false;
      // plays is left alone here: FireEvents compares it with the value taken above and would drop
      // the last events.
      state->time = 0.0f;
    } else {
      state->time = end;
    }
    played->SampleAnimation(*gameObject(), end);
    FireEvents(state, plays, std::min(from, length), end, includeFrom, true, false);
    return;
  }

  const bool pingPong = wrap == WrapMode::PingPong;
  // A ping-pong period is there and back. With length 2 and time 3 the phase is 3 and the pose is
  // taken at 4 - 3 = 1.
  const double period = pingPong ? 2.0 * length : length;
  double phase = std::fmod(static_cast<double>(to), period);
  if (phase < 0.0 || phase >= period) phase = 0.0;
  state->time = static_cast<float>(phase);
  const float position =
      pingPong && phase > length ? static_cast<float>(period - phase) : static_cast<float>(phase);
  played->SampleAnimation(*gameObject(), position);

  // Walk the played span one pass of the clip at a time (a ping-pong pass backward every other
  // time), firing each pass's events in the order they are played.
  int64_t pass = static_cast<int64_t>(std::floor(from / length));
  // For a loop of length 1 going from 0.8 to 2.3, the passes cover 0.8 to 1, then 0 to 1, then 0
  // to 0.3.
  double t = from;
  bool include = includeFrom;
  for (int cycles = 0;; ++cycles) {
    // Bounds the work for a very short clip or a high speed. The time and pose are already set, so
    // only events are lost.
    if (cycles > kMaxCyclesPerFrame) {
      Debug::LogWarning("Animation '" + state->name + "': more than " +
                        std::to_string(kMaxCyclesPerFrame) + " passes in one frame; events skipped");
      return;
    }
    const double passStart = static_cast<double>(pass) * length;
    const double passEnd = passStart + length;
    const double b = std::min(static_cast<double>(to), passEnd);
    const float pa = static_cast<float>(t - passStart), pb = static_cast<float>(b - passStart);
    const bool backward = pingPong && (pass % 2) != 0;
    // A backward pass mirrors the span: with length 2, 0.2 to 0.5 into the pass is clip time 1.8
    // down to 1.5.
    const bool ok = backward ? FireEvents(state, plays, length - pb, length - pa, true, include, true)
                             : FireEvents(state, plays, pa, pb, include, true, false);
    // A loop ending exactly on a pass end goes round once more to fire the events at 0; the next
    // frame starts there, exclusive. Ping-pong stops, as the turning point's events have just
    // fired.
    if (!ok || b < passEnd || (b >= to && pingPong)) return;
    // The end of a loop pass is the start of the next: its start events fire now.
    t = passEnd;
    ++pass;
    include = !pingPong;
  }
}

// Sends the events between lo and hi, each bound counted only if its flag is set, so that
// adjoining spans do not fire an event twice. False means the play was ended or restarted or the
// object is going away, and the caller must stop.
bool Animation::FireEvents(const std::shared_ptr<AnimationState>& state, uint64_t plays, float lo,
                           float hi, bool includeLo, bool includeHi, bool descending) {
  // Copied, so that a called method may change the clip's events.
  std::vector<AnimationEvent> due;
  for (const auto& e : state->clip->events()) {
    if ((e.time > lo || (includeLo && e.time == lo)) && (e.time < hi || (includeHi && e.time == hi))) {
      due.push_back(e);
    }
  }
  if (descending) std::reverse(due.begin(), due.end());
  for (const auto& event : due) {
    const AnimationEvent* e = &event;
    // Checked before each event, because the one before may have changed the state.
    if (destroying() || !gameObject() || state->plays != plays) return false;
    if (gameObject()->SendMessage(e->functionName, e->parameter) == 0) {
      Debug::LogWarning("AnimationEvent '" + e->functionName + "' of '" + state->name +
                        "' has no receiver on '" + gameObject()->name() + "'");
    }
  }
  return !destroying() && gameObject() && state->plays == plays;
}

// Lists the enabled states as name@time, joined by commas, in the order they were added.
std::string Animation::DumpState() const {
  std::string s;
  for (const auto& state : states_) {
    if (!state->enabled) continue;
    s += (s.empty() ? "playing=" : ",") + state->name + "@" + DumpFormat::Number(state->time);
  }
  return s.empty() ? "idle" : s;
}
