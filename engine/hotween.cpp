/*
 * Moves values over time. HOTween::To and Sequence::Create register tweens with the engine's
 * TweenKit, whose Update, called once per frame by a component on a kept object, adds scaled time
 * to each playing top-level tween and renders it. A Tweener reads its start values at its first
 * render and then writes eased values through its appliers, while a Sequence renders its children
 * from its own timeline. The kit also indexes tweeners by target address for the key queries. User
 * callbacks may kill tweens or extend sequences, so dead() is tested again after they run.
 */
#include "engine/hotween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// The component on the kit's kept object that advances it in the update phase.
class HOTweenDriver : public Component {
 public:
  void Update() override {
    Engine* engine = gameObject()->engine();
    if (auto* kit = engine->FindExtension<TweenKit>()) kit->Update(engine->deltaTime());
  }
  std::string ClassName() const override { return "HOTween"; }
};

// Negative, NaN and infinite times become 0, so durations and insert times stay finite and a
// timeline never runs backwards.
float Sanitize(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// A negative count means endless and is stored as -1; 0 is raised to 1, so a tween plays at least
// once.
int SanitizeLoops(int count) { return count < 0 ? -1 : std::max(count, 1); }

// Slerp along the shorter arc, not clamped, so overshooting eases overshoot the turn.
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  float d = Quaternion::Dot(a, b);
  // A quaternion and its negation are the same rotation, so flipping b when the dot product is
  // negative picks the shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  float wa = 1.0f - t;
  float wb = t;
  // Near-equal rotations keep the linear weights: sin(theta) approaches 0 there and the division
  // would lose its precision. At the threshold theta is about 0.032 radians, where the two
  // formulas hardly differ.
  if (d < 0.9995f) {
    const float theta = std::acos(std::min(d, 1.0f));
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

// The error names the operation in `what`; Init then does nothing, while To and Sequence::Create
// return null.
TweenKit* CurrentKit(const char* what) {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError(std::string("HOTween: ") + what + " without a running engine");
    return nullptr;
  }
  return &engine->Extension<TweenKit>();
}

// The cases follow the order of the alternatives in TweenArgument::Value, so a change of that
// order must be made here too.
const char* KindName(const TweenArgument::Value& v) {
  switch (v.index()) {
    case 0: return "null";
    case 1: return "a bool";
    case 2: return "an int";
    case 3: return "a float";
    default: return "text";
  }
}

}  // namespace

// ---- TweenEvent ------------------------------------------------------------------------------

const TweenArgument* TweenEvent::At(size_t index, const char* wanted) const {
  // Logs a missing argument and gives null, on which the getters return their fallback; `wanted`
  // serves the message only.
  if (index >= parms_->size()) {
    Debug::LogError("Tween callback argument " + std::to_string(index) + " is missing (" +
                    std::to_string(parms_->size()) + " given); " + wanted + " was expected");
    return nullptr;
  }
  return &(*parms_)[index];
}

namespace {
void WrongKind(size_t index, const TweenArgument& a, const char* wanted) {
  Debug::LogError("Tween callback argument " + std::to_string(index) + " holds " +
                  KindName(a.value()) + "; " + wanted + " was expected");
}
}  // namespace

// An int is widened to a float, so a caller may pass 1 for 1.0f. GetInt does not accept a float in
// return, as that could drop a fraction.
float TweenEvent::GetFloat(size_t index, float fallback) const {
  const TweenArgument* a = At(index, "a float");
  if (!a) return fallback;
  if (const float* f = std::get_if<float>(&a->value())) return *f;
  if (const int* i = std::get_if<int>(&a->value())) return static_cast<float>(*i);
  WrongKind(index, *a, "a float");
  return fallback;
}

int TweenEvent::GetInt(size_t index, int fallback) const {
  const TweenArgument* a = At(index, "an int");
  if (!a) return fallback;
  if (const int* i = std::get_if<int>(&a->value())) return *i;
  WrongKind(index, *a, "an int");
  return fallback;
}

bool TweenEvent::GetBool(size_t index, bool fallback) const {
  const TweenArgument* a = At(index, "a bool");
  if (!a) return fallback;
  if (const bool* b = std::get_if<bool>(&a->value())) return *b;
  WrongKind(index, *a, "a bool");
  return fallback;
}

// A null argument is a valid "no text" and gives nullopt without a log; a missing one or one of
// another kind gives nullopt with an error.
std::optional<std::string> TweenEvent::GetString(size_t index) const {
  const TweenArgument* a = At(index, "text");
  if (!a || a->isNull()) return std::nullopt;
  if (const std::string* s = std::get_if<std::string>(&a->value())) return *s;
  WrongKind(index, *a, "text");
  return std::nullopt;
}

// An ease type travels as an int. The number is checked before the cast, so 34 is logged and
// replaced by the default rather than becoming an unknown enum value.
EaseType TweenEvent::GetEase(size_t index) const {
  const TweenArgument* a = At(index, "an ease type");
  if (!a) return kDefaultEaseType;
  if (const int* i = std::get_if<int>(&a->value())) {
    if (IsEaseType(*i)) return static_cast<EaseType>(*i);
    Debug::LogError("Tween callback argument " + std::to_string(index) + " is ease type " +
                    std::to_string(*i) + ", outside 0..33");
    return kDefaultEaseType;
  }
  WrongKind(index, *a, "an ease type");
  return kDefaultEaseType;
}

// ---- PlugVector3Path -------------------------------------------------------------------------

PlugVector3Path::PlugVector3Path(std::vector<Vector3> points, bool closed)
    : points_(std::move(points)), closed_(closed) {}

// An ease given here belongs to the path alone; without one, Tweener::Start uses the ease of the
// tween.
PlugVector3Path::PlugVector3Path(std::vector<Vector3> points, EaseType pathEase, bool closed)
    : points_(std::move(points)), closed_(closed), ease_(pathEase) {}

PlugVector3Path& PlugVector3Path::ClosePath(bool closed) {
  closed_ = closed;
  // Closing adds a segment and changes the control points at both ends, so the sampled lengths no
  // longer fit; the next Build samples again.
  table_.clear();
  return *this;
}

PlugVector3Path& PlugVector3Path::Ease(EaseType pathEase) {
  ease_ = pathEase;
  return *this;
}

PlugVector3Path& PlugVector3Path::OrientToPath(float lookAhead, int lockAxes) {
  orient_ = true;
  // The look-ahead is a fraction of the path's length. It is kept above 0 because two equal sample
  // points would give no direction to face.
  lookAhead_ = std::isfinite(lookAhead) ? std::clamp(lookAhead, 0.0001f, 1.0f) : 0.0001f;
  lockAxes_ = lockAxes;
  return *this;
}

// Control point for an index that may lie just outside the list. A closed path wraps: with 4
// points, -1 gives point 3 and 5 gives point 1. An open path mirrors the neighbour across the end
// point: ends at 2 and 5 give 2 * 2 - 5 = -1. This needs two points, so callers test usable()
// first.
Vector3 PlugVector3Path::Control(int index) const {
  const int n = static_cast<int>(points_.size());
  if (closed_) return points_[((index % n) + n) % n];
  if (index < 0) return points_[0] * 2.0f - points_[1];
  if (index >= n) return points_[n - 1] * 2.0f - points_[n - 2];
  return points_[index];
}

// Uniform Catmull-Rom spline between control points `segment` (u = 0) and `segment + 1` (u = 1).
// The curve passes through both, and the outer two points only shape the tangents, so neighbouring
// segments join smoothly.
Vector3 PlugVector3Path::Evaluate(int segment, float u) const {
  const Vector3 p0 = Control(segment - 1), p1 = Control(segment), p2 = Control(segment + 1),
                p3 = Control(segment + 2);
  const float u2 = u * u, u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

// Fills table_ with the running length along the curve, measured as straight chords between
// samples. Entry 0 is 0 and entry s * kSamplesPerSegment is the length at point s, which GetPoint
// and FractionOfPoint rely on. It runs on first need and keeps the result until ClosePath clears
// it.
void PlugVector3Path::Build() const {
  if (!table_.empty() || !usable()) return;
  // Four points make 3 segments when open and 4 when closed, the last one leading back to the
  // first point.
  const int segments = static_cast<int>(points_.size()) - (closed_ ? 0 : 1);
  table_.reserve(segments * kSamplesPerSegment + 1);
  table_.push_back(0.0f);
  Vector3 previous = points_[0];
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const Vector3 p = Evaluate(s, static_cast<float>(k) / kSamplesPerSegment);
      table_.push_back(table_.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

float PlugVector3Path::length() const {
  Build();
  return table_.empty() ? 0.0f : table_.back();
}

// Maps a fraction of the path's length, not of its point count, to a position, so equal steps in
// fraction cover about equal distances however unevenly the points are spaced.
Vector3 PlugVector3Path::GetPoint(float fraction) const {
  if (points_.empty()) return {};
  if (!usable()) return points_[0];
  Build();
  if (!std::isfinite(fraction)) fraction = 0.0f;
  if (closed_) {
    // Keeps only the fractional part, so 1.25 reads as 0.25 and -0.1 as 0.9; a full 1 lands on the
    // first point again.
    fraction -= std::floor(fraction);
  } else {
    // An open path stops at its ends, so an ease that overshoots past 1 rests on the last point
    // and one that dips below 0 rests on the first.
    if (fraction >= 1.0f) return points_.back();
    fraction = std::max(fraction, 0.0f);
  }
  const float total = table_.back();
  // With all points in one place there is no length to divide by; the negated test catches NaN as
  // well.
  if (!(total > 0.0f)) return points_[0];
  const float target = fraction * total;
  // Finds the sample interval holding the target length. With a table of 0, 2, 6 and a target of
  // 3, upper_bound stops at entry 2, idx becomes 1 and `within` is (3 - 2) / 4 = 0.25.
  const auto it = std::upper_bound(table_.begin(), table_.end(), target);
  size_t idx = it == table_.begin() ? 0 : static_cast<size_t>(it - table_.begin()) - 1;
  // Rounding can bring the target up to the last entry, which has no interval after it; the cap
  // selects the last real interval.
  idx = std::min(idx, table_.size() - 2);
  const float span = table_[idx + 1] - table_[idx];
  const float within = span > 0.0f ? (target - table_[idx]) / span : 0.0f;
  // The quotient is the segment and the remainder the sample inside it, so idx equal to
  // kSamplesPerSegment is the start of segment 1.
  const int segment = static_cast<int>(idx) / kSamplesPerSegment;
  const float u = (static_cast<float>(idx % kSamplesPerSegment) + within) / kSamplesPerSegment;
  return Evaluate(segment, u);
}

// Inverse of GetPoint for a control point. On an open path the last point gives 1; on a closed one
// it gives less, since the way back to the first point still follows.
float PlugVector3Path::FractionOfPoint(size_t index) const {
  if (!usable() || index >= points_.size()) return 0.0f;
  Build();
  const float total = table_.back();
  return total > 0.0f ? table_[index * kSamplesPerSegment] / total : 0.0f;
}

// ---- TweenParms ------------------------------------------------------------------------------

struct TweenParms::Property {
  // The kind decides which fields count: Pose reads pose and to3, Path reads pose and path, the
  // field kinds read their pointer and end value, and Accessor reads get, set and to. The field
  // pointers are not owned, so the fields must stay valid for as long as the tween can render.
  enum class Kind { Pose, Path, Float, Vector2Field, Vector3Field, Accessor };
  Kind kind = Kind::Float;
  TransformProperty pose = TransformProperty::Position;
  std::string name;
  Vector3 to3;
  Vector2 to2;
  float to = 0.0f;
  float* floatField = nullptr;
  Vector2* vector2Field = nullptr;
  Vector3* vector3Field = nullptr;
  std::function<float()> get;
  std::function<void(float)> set;
  std::optional<PlugVector3Path> path;
};

TweenParms::TweenParms() = default;
TweenParms::~TweenParms() = default;
// A copy shares the Property objects with its source. That works because a property is not changed
// after Prop has added it, and adding to one copy leaves the other's list alone.
TweenParms::TweenParms(const TweenParms&) = default;
TweenParms& TweenParms::operator=(const TweenParms&) = default;

// Each Prop call appends. The appliers later run in the same order, so when two properties drive
// the same value the later one wins.
TweenParms& TweenParms::Prop(TransformProperty property, Vector3 to) {
  auto p = std::make_shared<Property>();
  p->kind = Property::Kind::Pose;
  p->pose = property;
  p->to3 = to;
  properties_.push_back(std::move(p));
  return *this;
}

TweenParms& TweenParms::Prop(TransformProperty property, PlugVector3Path path) {
  if (property != TransformProperty::Position && property != TransformProperty::LocalPosition) {
    Debug::LogWarning("HOTween: a path drives a position; the rotation path is ignored");
    return *this;
  }
  if (!path.usable()) {
    Debug::LogWarning("HOTween: a path needs at least two points; the target stays still");
  }
  // A path with too few points is still stored; Start passes over it, and the tween keeps its
  // duration and callbacks.
  auto p = std::make_shared<Property>();
  p->kind = Property::Kind::Path;
  p->pose = property;
  p->path = std::move(path);
  properties_.push_back(std::move(p));
  return *this;
}

TweenParms& TweenParms::Prop(std::string name, float* field, float to) {
  auto p = std::make_shared<Property>();
  p->kind = Property::Kind::Float;
  p->name = std::move(name);
  // Only the address is taken here. The start value is read in Tweener::Start, where a null field
  // is skipped.
  p->floatField = field;
  p->to = to;
  properties_.push_back(std::move(p));
  return *this;
}

TweenParms& TweenParms::Prop(std::string name, Vector2* field, Vector2 to) {
  auto p = std::make_shared<Property>();
  p->kind = Property::Kind::Vector2Field;
  p->name = std::move(name);
  p->vector2Field = field;
  p->to2 = to;
  properties_.push_back(std::move(p));
  return *this;
}

TweenParms& TweenParms::Prop(std::string name, Vector3* field, Vector3 to) {
  auto p = std::make_shared<Property>();
  p->kind = Property::Kind::Vector3Field;
  p->name = std::move(name);
  p->vector3Field = field;
  p->to3 = to;
  properties_.push_back(std::move(p));
  return *this;
}

// The getter is called once, at the tween's start; after that only the setter runs, once per
// render.
TweenParms& TweenParms::Prop(std::string name, std::function<float()> get,
                             std::function<void(float)> set, float to) {
  auto p = std::make_shared<Property>();
  p->kind = Property::Kind::Accessor;
  p->name = std::move(name);
  p->get = std::move(get);
  p->set = std::move(set);
  p->to = to;
  properties_.push_back(std::move(p));
  return *this;
}

TweenParms& TweenParms::Ease(EaseType ease) { return Ease(static_cast<int>(ease)); }

TweenParms& TweenParms::Ease(int easeNumber) {
  if (IsEaseType(easeNumber)) {
    ease_ = static_cast<EaseType>(easeNumber);
  } else {
    Debug::LogWarning("HOTween: ease type " + std::to_string(easeNumber) +
                      " is not 0..33; the tween runs linear");
    ease_ = EaseType::Linear;
  }
  return *this;
}

TweenParms& TweenParms::Loops(int count) {
  loops_ = SanitizeLoops(count);
  return *this;
}

TweenParms& TweenParms::TimeScale(float scale) {
  // Zero and negative scales are accepted, but TweenKit::Update adds only positive steps, so they
  // hold the tween where it is.
  timeScale_ = std::isfinite(scale) ? scale : 1.0f;
  return *this;
}

TweenParms& TweenParms::OnComplete(TweenCallback callback) {
  callbacks_.onComplete = std::move(callback);
  return *this;
}
// The plain callback and the one with arguments have separate slots. Setting one keeps the other,
// both run with the plain one first, and a second call of the same form replaces the first.
TweenParms& TweenParms::OnComplete(TweenCallbackWithParms callback, TweenArguments parms) {
  callbacks_.onCompleteWithParms = std::move(callback);
  callbacks_.onCompleteParms = std::move(parms);
  return *this;
}
TweenParms& TweenParms::OnUpdate(TweenCallback callback) {
  callbacks_.onUpdate = std::move(callback);
  return *this;
}
TweenParms& TweenParms::OnUpdate(TweenCallbackWithParms callback, TweenArguments parms) {
  callbacks_.onUpdateWithParms = std::move(callback);
  callbacks_.onUpdateParms = std::move(parms);
  return *this;
}

// ---- TweenTarget -----------------------------------------------------------------------------

TweenTarget::TweenTarget(Transform* transform) : key_(transform), transform_(transform) {
  engineObject_ = true;
  if (transform) object_ = transform->gameObject()->handle();
}

// The key is the object's own address, so queries by the GameObject and by its Transform find
// different tweens even though both move the same pose.
TweenTarget::TweenTarget(GameObject* object) : key_(object) {
  engineObject_ = true;
  if (object) {
    transform_ = object->transform();
    object_ = object->handle();
  }
}

TweenTarget::TweenTarget(Component* component) : key_(KeyOf(component)) {
  engineObject_ = true;
  if (component) component_ = component->handle();
}

// The key is an address used only for comparison. Whether the target still exists is read from the
// engine handles, or from plain_ for a target that is no engine object.
bool TweenTarget::alive() const {
  if (!key_) return false;
  if (engineObject_) return object_ ? true : static_cast<bool>(component_);
  return !plain_.expired();
}

// ---- Tween -----------------------------------------------------------------------------------

Tween::Tween(TweenKit& kit) : kit_(&kit) {}
Tween::~Tween() = default;

double Tween::fullDuration() const {
  // An endless tween has no end unless its duration is 0; then the result is 0, so it finishes at
  // its first render. Otherwise 2 seconds with 3 loops gives 6.
  if (loops_ < 0) return duration_ > 0.0 ? std::numeric_limits<double>::infinity() : duration_;
  return duration_ * std::max(loops_, 1);
}

// A tween counts as dead as soon as a sequence above it is killed, even before the kill has
// reached it.
bool Tween::dead() const { return killed_ || (parent_ && parent_->dead()); }

// Resumes from the elapsed time where Pause left it; a killed or finished tween cannot be started
// again this way.
void Tween::Play() {
  if (!killed_ && !complete_) playing_ = true;
}

void Tween::Pause() { playing_ = false; }

void Tween::Kill() {
  if (killed_) return;
  // Set before OnKilled, so a nested call to Kill returns at once. The object itself stays in the
  // kit's list until the next Prune.
  killed_ = true;
  playing_ = false;
  OnKilled();
}

void Tween::SetCallbacks(const TweenParms& parms) {
  callbacks_ = parms.callbacks_;
}

void Tween::RunUpdate() {
  if (callbacks_.onUpdate) {
    // The copy keeps the function alive while it runs, even if callbacks_ is replaced meanwhile.
    // The arguments below are copied too, because TweenEvent refers to them without owning them.
    const TweenCallback callback = callbacks_.onUpdate;
    callback();
  }
  if (callbacks_.onUpdateWithParms && !dead()) {
    const TweenCallbackWithParms callback = callbacks_.onUpdateWithParms;
    const TweenArguments parms = callbacks_.onUpdateParms;
    callback(TweenEvent(this, TweenEventType::OnUpdate, parms));
  }
}

// Both tests include dead(), since onUpdate or the first completion callback may have killed the
// tween.
void Tween::RunComplete() {
  if (callbacks_.onComplete && !dead()) {
    const TweenCallback callback = callbacks_.onComplete;
    callback();
  }
  if (callbacks_.onCompleteWithParms && !dead()) {
    const TweenCallbackWithParms callback = callbacks_.onCompleteWithParms;
    const TweenArguments parms = callbacks_.onCompleteParms;
    callback(TweenEvent(this, TweenEventType::OnComplete, parms));
  }
}

// ---- Tweener ---------------------------------------------------------------------------------

struct Tweener::Applier {
  // raw: the loop's time fraction; end: the tween's last moment (exact end values).
  std::function<void(float raw, bool end)> apply;
};

// Start values are not read here. A tweener placed later in a sequence therefore starts from the
// values in force when its turn comes, not from those at its creation.
Tweener::Tweener(Token, TweenKit& kit, TweenTarget target, float duration, const TweenParms& parms)
    : Tween(kit), target_(std::move(target)), ease_(parms.ease_), properties_(parms.properties_) {
  duration_ = Sanitize(duration);
  loops_ = parms.loops_;
  timeScale_ = parms.timeScale_;
  SetCallbacks(parms);
  playing_ = true;
}

Tweener::~Tweener() {
  // The index holds raw pointers, so a tweener must leave it before its memory goes. kit_ is null
  // when the kit was destroyed first.
  if (indexed_ && kit_) kit_->Unindex(this);
}

void Tweener::OnKilled() {
  if (indexed_ && kit_) kit_->Unindex(this);
}

bool Tweener::isRunningNow() const { return started_ && !complete_ && !dead(); }

// Builds one applier per property, capturing the current value as the start and the target as the
// end. It runs once, at the first render; Rewind does not repeat it, so later loops start from the
// same values.
void Tweener::Start() {
  started_ = true;
  Transform* t = target_.transform();
  const EaseType ease = ease_;
  for (const auto& property : properties_) {
    const TweenParms::Property& p = *property;
    auto applier = std::make_unique<Applier>();
    using Kind = TweenParms::Property::Kind;
    // Pose and path closures use the Transform directly, so without one the property is dropped
    // while the others still run.
    if ((p.kind == Kind::Pose || p.kind == Kind::Path) && !t) {
      Debug::LogWarning("HOTween: the target is not a transform; its pose property is ignored");
      continue;
    }
    switch (p.kind) {
      case Kind::Pose: {
        const Vector3 to = p.to3;
        switch (p.pose) {
          case TransformProperty::Position: {
            const Vector3 from = t->position();
            applier->apply = [t, from, to, ease](float raw, bool end) {
              // The last render writes the exact end value instead of an eased one, so rounding or
              // a curve that does not finish at exactly 1 leaves no residue. The other appliers do
              // the same.
              t->SetPosition(end ? to : Vector3::LerpUnclamped(from, to, EaseCurve(ease, raw)));
            };
            break;
          }
          case TransformProperty::LocalPosition: {
            const Vector3 from = t->localPosition;
            applier->apply = [t, from, to, ease](float raw, bool end) {
              t->localPosition = end ? to : Vector3::LerpUnclamped(from, to, EaseCurve(ease, raw));
            };
            break;
          }
          case TransformProperty::Rotation: {
            const Quaternion from = t->rotation();
            // Angles become a quaternion and the turn takes the shorter arc: from 350 to 10
            // degrees it moves 20 degrees, and a target of 360 from 0 does not turn at all.
            const Quaternion target = Quaternion::Euler(to);
            applier->apply = [t, from, target, ease](float raw, bool end) {
              t->SetRotation(end ? target : SlerpUnclamped(from, target, EaseCurve(ease, raw)));
            };
            break;
          }
          case TransformProperty::LocalRotation: {
            const Quaternion from = t->localRotation;
            const Quaternion target = Quaternion::Euler(to);
            applier->apply = [t, from, target, ease](float raw, bool end) {
              t->localRotation = end ? target : SlerpUnclamped(from, target, EaseCurve(ease, raw));
            };
            break;
          }
        }
        break;
      }
      case Kind::Path: {
        // Points into the Property, which stays alive because properties_ shares its ownership for
        // the life of the tweener.
        const PlugVector3Path* path = &*p.path;
        if (!path->usable()) continue;
        const bool world = p.pose == TransformProperty::Position;
        const EaseType pathEase = path->pathEase().value_or(ease);
        // Locked axes keep these angles from the start of the tween, whatever direction the path
        // takes.
        const Vector3 startEuler = world ? t->eulerAngles() : t->localEulerAngles();
        applier->apply = [t, path, world, pathEase, startEuler](float raw, bool end) {
          const float f = end ? 1.0f : EaseCurve(pathEase, raw);
          const Vector3 point = path->GetPoint(f);
          if (world) {
            t->SetPosition(point);
          } else {
            t->localPosition = point;
          }
          if (!path->orientToPath()) return;
          const float ahead = path->lookAhead();
          float a = f;
          // Near the end of an open path the sample point stops early, so that a + ahead does not
          // pass the end. With a look-ahead of 0.1 and f = 0.95, the direction runs from 0.9 to
          // 1.0. A closed path needs no limit, since GetPoint wraps.
          if (!path->closed()) a = std::clamp(f, 0.0f, std::max(0.0f, 1.0f - ahead));
          const Vector3 direction = path->GetPoint(a + ahead) - path->GetPoint(a);
          // Two points this close give no usable direction, so the previous rotation stays.
          if (direction.sqrMagnitude() < 1e-12f) return;
          Vector3 euler = Quaternion::LookRotation(direction).eulerAngles();
          const int lock = path->lockAxes();
          // The locks are separate bits, so several axes can be held at once.
          if (lock & PlugVector3Path::kLockX) euler.x = startEuler.x;
          if (lock & PlugVector3Path::kLockY) euler.y = startEuler.y;
          if (lock & PlugVector3Path::kLockZ) euler.z = startEuler.z;
          if (world) {
            t->SetRotation(Quaternion::Euler(euler));
          } else {
            t->localRotation = Quaternion::Euler(euler);
          }
        };
        break;
      }
      case Kind::Float: {
        float* field = p.floatField;
        if (!field) continue;
        const float from = *field, to = p.to;
        applier->apply = [field, from, to, ease](float raw, bool end) {
          *field = end ? to : from + (to - from) * EaseCurve(ease, raw);
        };
        break;
      }
      case Kind::Vector2Field: {
        Vector2* field = p.vector2Field;
        if (!field) continue;
        const Vector2 from = *field, to = p.to2;
        applier->apply = [field, from, to, ease](float raw, bool end) {
          *field = end ? to : from + (to - from) * EaseCurve(ease, raw);
        };
        break;
      }
      case Kind::Vector3Field: {
        Vector3* field = p.vector3Field;
        if (!field) continue;
        const Vector3 from = *field, to = p.to3;
        applier->apply = [field, from, to, ease](float raw, bool end) {
          *field = end ? to : Vector3::LerpUnclamped(from, to, EaseCurve(ease, raw));
        };
        break;
      }
      case Kind::Accessor: {
        // Both functions are needed: one supplies the start value, the other receives the results.
        if (!p.get || !p.set) continue;
        const float from = p.get(), to = p.to;
        auto set = p.set;
        applier->apply = [set, from, to, ease](float raw, bool end) {
          set(end ? to : from + (to - from) * EaseCurve(ease, raw));
        };
        break;
      }
    }
    appliers_.push_back(std::move(applier));
  }
}

// Shows the tween at an absolute time counted from its start over all loops; the caller sets
// elapsed_. The order is target check, lazy Start, appliers, onUpdate and then completion.
void Tweener::RenderAt(double time) {
  if (dead() || complete_) return;
  // Must come before the appliers, which write through raw pointers into the target. A tween whose
  // target is gone kills itself here without running callbacks.
  if (!target_.alive()) {
    Kill();
    return;
  }
  if (!started_) Start();
  const double full = fullDuration();
  // The tolerance absorbs rounding from summed frame times, which could otherwise leave the end
  // just out of reach. An endless tween has an infinite duration and does not get here with `end`
  // set.
  const bool end = std::isfinite(full) && time >= full - kTweenTimeTolerance;
  float raw = 1.0f;
  if (!end && duration_ > 0.0) {
    // With a duration of 2 and a time of 5, loop is 2 and raw is 0.5. Each loop runs from the
    // start value again, so a time exactly on a boundary shows raw 0 of the next loop.
    const double loop = std::floor(time / duration_);
    completedLoops_ = static_cast<int>(loop);
    raw = static_cast<float>((time - loop * duration_) / duration_);
  }
  for (const auto& applier : appliers_) applier->apply(raw, end);
  RunUpdate();
  if (!end || dead()) return;
  completedLoops_ = std::max(loops_, 1);
  complete_ = true;
  // A finished top-level tweener leaves the index before its completion callback runs, so key
  // queries made there no longer find it. One inside a sequence stays indexed, since the sequence
  // may rewind it for another loop.
  if (!parent_ && kit_) kit_->Unindex(this);
  RunComplete();
}

// started_ and the appliers stay as they are, so the replay uses the first start values. Nothing
// is written to the target until the next render.
void Tweener::Rewind() {
  complete_ = false;
  completedLoops_ = 0;
  elapsed_ = 0.0;
}

// ---- Sequence --------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::Create(int loops) {
  TweenKit* kit = CurrentKit("a sequence");
  if (!kit) return nullptr;
  auto sequence = std::make_shared<Sequence>(Token{}, *kit, loops);
  // The kit's list shares ownership, so a sequence the caller does not keep still plays to its
  // end.
  kit->Add(sequence);
  return sequence;
}

Sequence::Sequence(Token, TweenKit& kit, int loops) : Tween(kit) { loops_ = SanitizeLoops(loops); }

Sequence::~Sequence() = default;

// Places a tween on the timeline and returns the sequence's length in seconds. From here on the
// sequence drives it: TweenKit::Update skips a tween with a parent and Prune drops it from the
// kit's list, while the item keeps it alive.
float Sequence::Add(double time, std::shared_ptr<Tween> tween) {
  if (!tween || tween.get() == this || tween->parent_ || tween->killed_) {
    Debug::LogWarning("HOTween: a sequence takes a live tween that belongs to no other sequence");
    return static_cast<float>(duration_);
  }
  tween->parent_ = this;
  tween->playing_ = true;
  tween->elapsed_ = 0.0;
  Item item;
  item.time = time;
  item.order = nextOrder_++;
  item.tween = tween;
  const double full = tween->fullDuration();
  // A 2-second tween with 3 loops placed at 1 extends the sequence to 7. An endless child does not
  // extend it, as an infinite length would leave no end for the sequence to reach.
  if (std::isfinite(full)) duration_ = std::max(duration_, time + full);
  items_.push_back(std::move(item));
  return static_cast<float>(duration_);
}

float Sequence::AddCallback(double time, TweenCallback callback, TweenCallbackWithParms withParms,
                            TweenArguments parms) {
  Item item;
  item.time = time;
  // The order number settles which item goes first when several fall on the same time.
  item.order = nextOrder_++;
  item.callback = std::move(callback);
  item.callbackWithParms = std::move(withParms);
  item.parms = std::move(parms);
  // A callback has no length but still reserves its moment, so one inserted at 5 makes a 3-second
  // sequence last 5 seconds.
  duration_ = std::max(duration_, time);
  items_.push_back(std::move(item));
  return static_cast<float>(duration_);
}

// The end means the latest end on the timeline, not that of the item added last.
float Sequence::Append(const std::shared_ptr<Tween>& tween) { return Add(duration_, tween); }

float Sequence::Insert(float time, const std::shared_ptr<Tween>& tween) {
  return Add(Sanitize(time), tween);
}

float Sequence::AppendCallback(TweenCallback callback) {
  return AddCallback(duration_, std::move(callback), nullptr, {});
}

float Sequence::AppendCallback(TweenCallbackWithParms callback, TweenArguments parms) {
  return AddCallback(duration_, nullptr, std::move(callback), std::move(parms));
}

float Sequence::InsertCallback(float time, TweenCallback callback) {
  return AddCallback(Sanitize(time), std::move(callback), nullptr, {});
}

float Sequence::InsertCallback(float time, TweenCallbackWithParms callback, TweenArguments parms) {
  return AddCallback(Sanitize(time), nullptr, std::move(callback), std::move(parms));
}

// Adds no item; the gap exists only because the next Append starts at the longer duration_.
float Sequence::AppendInterval(float seconds) {
  duration_ += Sanitize(seconds);
  return static_cast<float>(duration_);
}

// Direct children come in the order they were added; with `nested`, those of an inner sequence
// take that sequence's place in the list. Killed tweens are left out, finished ones are not.
std::vector<std::shared_ptr<Tweener>> Sequence::Tweeners(bool nested) const {
  std::vector<std::shared_ptr<Tweener>> result;
  for (const Item& item : items_) {
    if (!item.tween || item.tween->killed_) continue;
    if (auto tweener = std::dynamic_pointer_cast<Tweener>(item.tween)) {
      result.push_back(std::move(tweener));
    } else if (auto inner = std::dynamic_pointer_cast<Sequence>(item.tween); inner && nested) {
      auto more = inner->Tweeners(true);
      result.insert(result.end(), more.begin(), more.end());
    }
  }
  return result;
}

// Passing the kill down takes the child tweeners out of the kit's target index; inner sequences
// hand it on in turn.
void Sequence::OnKilled() {
  for (Item& item : items_) {
    if (item.tween) item.tween->Kill();
  }
}

// Called by an outer sequence before its next loop. It recurses, so the whole subtree is ready to
// play again from time 0.
void Sequence::Rewind() {
  loopIndex_ = 0;
  completedLoops_ = 0;
  complete_ = false;
  elapsed_ = 0.0;
  for (Item& item : items_) {
    item.started = false;
    item.finished = false;
    if (item.tween && !item.tween->killed_) item.tween->Rewind();
  }
}

// Renders the children that have started and not finished at sequence time t. It walks by index
// and looks items_ up again after each render, because a callback may add an item and move the
// vector's storage.
void Sequence::BringRunningTo(double t) {
  for (size_t i = 0; i < items_.size(); ++i) {
    if (dead()) return;
    if (!items_[i].tween || !items_[i].started || items_[i].finished) continue;
    const std::shared_ptr<Tween> child = items_[i].tween;
    if (child->killed_) continue;
    const double full = child->fullDuration();
    // Sequence time becomes the child's own time: at t = 5, a child placed at 3 is at 2. The clamp
    // keeps it within the child's length.
    const double local = std::clamp(t - items_[i].time, 0.0, full);
    // A child already shown at this moment is not rendered twice, which would also run its
    // onUpdate twice.
    if (local == child->elapsed_ && local > 0.0) continue;
    child->elapsed_ = local;
    child->RenderAt(local);
    if (child->complete_) items_[i].finished = true;
  }
}

// Plays the current loop up to time b, in timeline order even when one long frame spans many
// items. It gathers the starts, ends and callbacks that are due, sorts them and handles them one
// by one.
void Sequence::ProcessTo(double b) {
  struct Event {
    double time;
    int phase;  // 0: the end of a tween that started earlier; 1: callbacks, starts, instant ends
    size_t order;
    int sub;  // a tween's start before its own end
    size_t item;
  };
  // The list is fixed before the first event runs, so an item added by a callback is picked up by
  // the next call.
  std::vector<Event> events;
  const double reach = b + kTweenTimeTolerance;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[i];
    if (!item.tween) {
      if (!item.finished && item.time <= reach) events.push_back({item.time, 1, item.order, 0, i});
      continue;
    }
    if (item.tween->killed_ || item.finished) continue;
    if (!item.started && item.time <= reach) events.push_back({item.time, 1, item.order, 0, i});
    const double full = item.tween->fullDuration();
    if (std::isfinite(full) && item.time + full <= reach) {
      // A tween with practically no length ends in the same phase as its start, where `sub` puts
      // the end second; in phase 0 the end would come before the start.
      events.push_back({item.time + full, full > kTweenTimeTolerance ? 0 : 1, item.order, 1, i});
    }
  }
  // With a tween from 0 to 1, then an appended callback, then a second appended tween, the events
  // at time 1 run in this order: the first tween's end, the callback, the second tween's start.
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (x.time != y.time) return x.time < y.time;
    if (x.phase != y.phase) return x.phase < y.phase;
    if (x.order != y.order) return x.order < y.order;
    return x.sub < y.sub;
  });
  for (const Event& event : events) {
    if (dead()) return;
    // The running tweens move to the event's time first, so a callback at 1 sees the values of
    // time 1 even when the frame reaches 1.5.
    BringRunningTo(event.time);
    if (dead()) return;
    Item& item = items_[event.item];
    // The step above may already have brought this item to its end.
    if (item.finished) continue;
    if (!item.tween) {
      // Marked before the call, so the callback cannot fire twice, and because `item` may no
      // longer be valid once the callback has added to items_.
      item.started = item.finished = true;
      // Copies: the callback may add to this sequence.
      const TweenCallback callback = item.callback;
      const TweenCallbackWithParms withParms = item.callbackWithParms;
      const TweenArguments parms = item.parms;
      if (callback) callback();
      if (withParms && !dead()) withParms(TweenEvent(this, TweenEventType::Callback, parms));
      continue;
    }
    const std::shared_ptr<Tween> child = item.tween;
    if (child->killed_) continue;
    if (!item.started) {
      item.started = true;
      child->elapsed_ = 0.0;
      // Rendering at 0 makes the child read its start values now, after everything earlier on the
      // timeline has been applied. A child of zero length completes in this same call.
      child->RenderAt(0.0);
    } else if (event.sub == 1) {
      // Uses the exact full length instead of the frame's time, so the child completes with its
      // exact end values.
      child->elapsed_ = child->fullDuration();
      child->RenderAt(child->elapsed_);
    }
    // Looked up again through items_, since the render may have run a callback that grew the
    // vector.
    if (child->complete_) items_[event.item].finished = true;
  }
  if (dead()) return;
  BringRunningTo(b);
}

void Sequence::RenderAt(double time) {
  if (dead() || complete_) return;
  // Read once, so items added by a callback do not shift the loop arithmetic of this call. The
  // completion test below uses the new length, and a sequence extended this way plays on.
  const double dur = duration_;
  const bool forever = loops_ < 0 && dur > 0.0;
  // Index of the final loop: 2 for three loops. An endless sequence of zero length counts as a
  // single pass, since its loops would never use up any time.
  const int lastLoop = forever ? std::numeric_limits<int>::max() : std::max(loops_, 1) - 1;
  for (;;) {
    // One call may cover several loops. With a length of 2, three loops and a time of 5, local is
    // 5, then 3, then 1: two loops are played to their end and the third up to 1.
    const double local = time - loopIndex_ * dur;
    if (loopIndex_ < lastLoop && dur > 0.0 && local >= dur - kTweenTimeTolerance) {
      ProcessTo(dur);
      if (dead()) return;
      ++loopIndex_;
      completedLoops_ = loopIndex_;
      // Same reset as Rewind, but loopIndex_ and elapsed_ stay, because the sequence itself goes
      // on.
      for (Item& item : items_) {
        item.started = false;
        item.finished = false;
        if (item.tween && !item.tween->killed_) item.tween->Rewind();
      }
      continue;
    }
    ProcessTo(std::clamp(local, 0.0, dur));
    break;
  }
  if (dead()) return;
  RunUpdate();
  if (dead() || forever) return;
  if (time < fullDuration() - kTweenTimeTolerance) return;
  completedLoops_ = std::max(loops_, 1);
  complete_ = true;
  RunComplete();
  // A finished top-level sequence lets go of its tweens.
  if (!parent_) {
    // Only a top-level sequence does this; a nested one may be rewound by its parent and still
    // needs its children.
    for (Item& item : items_) {
      if (item.tween) item.tween->Kill();
    }
  }
}

// ---- TweenKit --------------------------------------------------------------------------------

TweenKit::~TweenKit() {
  // Game code may hold tweens longer than the kit lives, so their link back is cut. This must
  // happen before the members are destroyed: a tweener released with tweens_ would otherwise reach
  // into the index. The map is walked first because it also holds tweeners inside sequences, which
  // tweens_ does not list.
  for (auto& [key, list] : byTarget_) {
    for (Tweener* t : list) {
      t->indexed_ = false;
      t->kit_ = nullptr;
    }
  }
  for (auto& tween : tweens_) tween->kit_ = nullptr;
}

void TweenKit::EnsureDriver() {
  // The handle reads as null once the driver object is destroyed, so the next tween added creates
  // a new one.
  if (driver_) return;
  GameObject* object = engine_.CreateGameObject(kHOTweenObjectName);
  GameObject::DontDestroyOnLoad(object);
  object->AddComponent<HOTweenDriver>();
  driver_ = object->handle();
}

void TweenKit::Add(std::shared_ptr<Tween> tween) {
  EnsureDriver();
  tweens_.push_back(std::move(tween));
}

// The index holds a plain pointer and no ownership; the tweener takes itself out when it is
// killed, completes on its own or is destroyed.
void TweenKit::Index(Tweener* tweener) {
  byTarget_[tweener->targetKey()].push_back(tweener);
  tweener->indexed_ = true;
}

void TweenKit::Unindex(Tweener* tweener) {
  if (!tweener->indexed_) return;
  tweener->indexed_ = false;
  const auto it = byTarget_.find(tweener->targetKey());
  if (it == byTarget_.end()) return;
  auto& list = it->second;
  // The last entry fills the gap, so removal moves no other entries but does not keep their order.
  const auto pos = std::find(list.begin(), list.end(), tweener);
  if (pos != list.end()) {
    *pos = list.back();
    list.pop_back();
  }
  // An emptied list is removed so that addresses of past targets do not pile up in the map.
  if (list.empty()) byTarget_.erase(it);
}

// Drops only the kit's share of ownership. A tween with a parent lives on in its sequence, and one
// the caller holds lives on there.
void TweenKit::Prune() {
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) {
    return t->killed_ || t->complete_ || t->parent_;
  });
}

void TweenKit::Update(double dt) {
  // Stops a callback that leads back here from advancing the tweens twice in one frame.
  if (updating_) return;
  updating_ = true;
  // Tweens added by callbacks lie beyond this count and get their first step in the next frame.
  // Nothing is removed from the list while updating_ is set, so the indices stay valid.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t->killed_ || t->complete_ || t->parent_ || !t->playing_) continue;
    const double step = dt * static_cast<double>(t->timeScale_);
    // A frame without a positive step adds no time but still renders, so a new tween reads its
    // start values and onUpdate runs even when the engine's time stands still.
    if (std::isfinite(step) && step > 0.0) t->elapsed_ += step;
    // The cap keeps the last step from passing the end; for an endless tween the full duration is
    // infinite and has no effect.
    t->RenderAt(std::min(t->elapsed_, t->fullDuration()));
  }
  updating_ = false;
  Prune();
}

size_t TweenKit::liveCount() const {
  size_t n = 0;
  for (const auto& t : tweens_) {
    // Finished or adopted tweens may remain in the list until the next Prune, so its size alone
    // would count too many.
    if (!t->killed_ && !t->complete_ && !t->parent_) ++n;
  }
  return n;
}

// ---- HOTween ---------------------------------------------------------------------------------

namespace HOTween {

// Optional, since adding a tween also creates the driver; calling it early only decides when that
// object appears.
void Init() {
  if (TweenKit* kit = CurrentKit("Init")) kit->EnsureDriver();
}

std::shared_ptr<Tweener> To(TweenTarget target, float duration, const TweenParms& parms) {
  TweenKit* kit = CurrentKit("To");
  if (!kit) return nullptr;
  if (!target.key()) Debug::LogWarning("HOTween: a tween of no target does nothing");
  auto tweener = std::make_shared<Tweener>(Tweener::Token{}, *kit, std::move(target), duration, parms);
  // A tween without a key cannot be found by target. It is still added, and its first render kills
  // it because alive() is false.
  if (tweener->targetKey()) kit->Index(tweener.get());
  kit->Add(tweener);
  return tweener;
}

namespace {
// Calls f for the unfinished tweeners of a target until f returns false; paused ones and those
// inside sequences are included.
template <class F>
void ForEachLive(const void* key, F&& f) {
  Engine* engine = Engine::Current();
  TweenKit* kit = engine ? engine->FindExtension<TweenKit>() : nullptr;
  if (!kit || !key) return;
  const std::vector<Tweener*>* found = kit->TweenersOf(key);
  if (!found) return;
  // The common single entry needs no copy, because the list is not touched again after f.
  if (found->size() == 1) {
    Tweener* t = found->front();
    if (!t->isDead() && !t->isComplete() && t->targetAlive()) f(t);
    return;
  }
  // Copy: f may kill, which edits the list.
  const std::vector<Tweener*> list = *found;
  for (Tweener* t : list) {
    // Tested as each entry is reached, since an earlier call of f may have killed a later one.
    if (t->isDead() || t->isComplete() || !t->targetAlive()) continue;
    if (!f(t)) return;
  }
}
}  // namespace

bool IsTweeningKey(const void* key) {
  bool found = false;
  ForEachLive(key, [&](Tweener* t) {
    // A top-level tweener counts while it plays, delayed only by a pause. One inside a sequence
    // must have started and not finished, so a child still waiting for its turn does not count.
    bool playing = t->parent() ? t->isRunningNow() : t->isPlaying();
    for (const Tween* up = t->parent(); playing && up; up = up->parent()) {
      // Only the outermost sequence is advanced by the kit, so only its pause stops the chain; the
      // playing flags of the sequences in between are not consulted.
      if (!up->parent() && !up->isPlaying()) playing = false;
    }
    found = playing;
    return !found;
  });
  return found;
}

// Wider than IsTweeningKey: a paused tweener, or one whose turn in a sequence has not come, counts
// too.
bool IsLinkedToKey(const void* key) {
  bool found = false;
  ForEachLive(key, [&](Tweener*) {
    found = true;
    return false;
  });
  return found;
}

std::vector<std::shared_ptr<Tweener>> GetTweenersByKey(const void* key, bool includeNested) {
  std::vector<std::shared_ptr<Tweener>> result;
  ForEachLive(key, [&](Tweener* t) {
    if (includeNested || !t->parent()) {
      result.push_back(std::static_pointer_cast<Tweener>(t->shared_from_this()));
    }
    return true;
  });
  return result;
}

// Kills single tweeners, including those inside sequences; such a sequence plays on with its
// remaining items and keeps its length.
int KillKey(const void* key) {
  int killed = 0;
  ForEachLive(key, [&](Tweener* t) {
    t->Kill();
    ++killed;
    return true;
  });
  return killed;
}

int Kill() {
  Engine* engine = Engine::Current();
  TweenKit* kit = engine ? engine->FindExtension<TweenKit>() : nullptr;
  if (!kit) return 0;
  int killed = 0;
  // A copy, so that the walk does not depend on the kit's list. Children are skipped because their
  // sequence kills them, and a sequence therefore adds 1 to the result however many tweens it
  // holds.
  const auto tweens = kit->tweens_;
  for (const auto& t : tweens) {
    if (t->isKilled() || t->isComplete() || t->parent()) continue;
    t->Kill();
    ++killed;
  }
  // When called from a callback during Update, removing entries would shift the list under its
  // loop; Update prunes on its own once it is done.
  if (!kit->updating_) kit->Prune();
  return killed;
}

}  // namespace HOTween
