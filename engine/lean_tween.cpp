/*
 * Each starting call goes through Start to the current engine's kit, which stores a tween and
 * returns it by reference so that setters can be chained. A driver object's component calls the
 * kit's Update, which waits out the delay, reads the start value, writes eased values and marks
 * the tween done. Cancelling only marks as well; the erasing happens at the end of an update, so a
 * completion callback may cancel tweens while the kit is walking them.
 */
#include "engine/lean_tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

// NaN needs its own test, since a comparison with it is false and would let it through.
float CheckedTime(float seconds) {
  return std::isnan(seconds) || seconds < 0.0f ? 0.0f : seconds;
}

float Read(const LTDescr& d, GameObject& object) {
  Transform* t = object.transform();
  switch (d.kind) {
    case LTDescr::Kind::MoveY:
      return t->position().y;
    case LTDescr::Kind::ScaleY:
      return t->localScale.y;
    case LTDescr::Kind::RotateZ:
      return t->localEulerAngles().z;
  }
  return 0.0f;
}

void Write(const LTDescr& d, GameObject& object, float value) {
  Transform* t = object.transform();
  switch (d.kind) {
    case LTDescr::Kind::MoveY: {
      Vector3 p = t->position();
      p.y = value;
      t->SetPosition(p);
      break;
    }
    case LTDescr::Kind::ScaleY:
      t->localScale.y = value;
      break;
    case LTDescr::Kind::RotateZ: {
      Vector3 e = t->localEulerAngles();
      e.z = value;
      t->SetLocalEulerAngles(e);
      break;
    }
  }
}

struct LeanTweenKit;

// Advances the kit in the update phase.
class LeanTweenDriver : public Component {
 public:
  LeanTweenKit* kit = nullptr;
  void Update() override;
};

struct LeanTweenKit {
  explicit LeanTweenKit(Engine&) {}
  std::vector<std::shared_ptr<LTDescr>> tweens;
  Handle<GameObject> driver;

  LTDescr& Add(LTDescr::Kind kind, GameObject* object, float to, float time) {
    // Looked up again on each Add, so a driver that was destroyed is replaced by a new one.
    if (!driver.Get()) {
      GameObject* holder = GameObject::Create("LeanTweenDriver");
      GameObject::DontDestroyOnLoad(holder);
      holder->AddComponent<LeanTweenDriver>()->kit = this;
      driver = holder->handle();
    }
    auto d = std::make_shared<LTDescr>();
    d->kind = kind;
    d->target = object ? object->handle() : Handle<GameObject>();
    d->to = to;
    d->time = CheckedTime(time);
    if (!object) {
      Debug::LogWarning("LeanTween: a tween without an object does nothing");
      d->done = true;
    }
    tweens.push_back(d);
    // The list shares ownership, so the reference stays good after d goes out of scope, until the
    // update that erases the tween; callers must not use it beyond that.
    return *d;
  }

  void Update(float dt) {
    // Tweens added by a completion start in the next update.
    const std::vector<std::shared_ptr<LTDescr>> running = tweens;
    for (const auto& d : running) {
      // Checked at its turn, because a callback earlier in this pass may have cancelled the tween.
      if (d->done) continue;
      GameObject* object = d->target.Get();
      if (!object) {
        d->done = true;
        continue;
      }
      d->elapsed += dt;
      if (d->elapsed < d->delay) continue;
      if (!d->started) {
        d->started = true;
        d->from = Read(*d, *object);
      }
      // With delay 0.5, time 2 and elapsed 1.5, t is 0.5; from 10 to 20 with EaseOutQuad that
      // writes 17.5. A time of 0 gives t = 1, which avoids the division and ends the tween in its
      // first update past the delay.
      const float t = d->time > 0.0f ? std::min((d->elapsed - d->delay) / d->time, 1.0f) : 1.0f;
      Write(*d, *object, d->from + (d->to - d->from) * LeanTween::Ease(d->ease, t));
      if (t >= 1.0f) {
        // Marked before the callback runs, so isTweening and cancel called from it no longer count
        // this tween.
        d->done = true;
        if (d->onComplete) d->onComplete();
      }
    }
    std::erase_if(tweens, [](const std::shared_ptr<LTDescr>& d) { return d->done; });
  }
};

void LeanTweenDriver::Update() {
  if (kit) kit->Update(static_cast<float>(Time::deltaTime()));
}

LeanTweenKit* Kit() {
  Engine* engine = Engine::Current();
  if (!engine) {
    Debug::LogError("LeanTween without an engine");
    return nullptr;
  }
  return &engine->Extension<LeanTweenKit>();
}

LTDescr& Start(LTDescr::Kind kind, GameObject* object, float to, float time) {
  // Returned when there is no engine, so chained setters still have an object to write to; it is
  // reset each time, so values set on it earlier do not linger.
  static LTDescr none;
  LeanTweenKit* kit = Kit();
  if (!kit) {
    none = LTDescr();
    none.done = true;
    return none;
  }
  return kit->Add(kind, object, to, time);
}

}  // namespace

LTDescr& LTDescr::setDelay(float seconds) {
  delay = CheckedTime(seconds);
  return *this;
}

LTDescr& LTDescr::setEase(LeanTweenType value) {
  ease = value;
  return *this;
}

LTDescr& LTDescr::setOnComplete(std::function<void()> callback) {
  onComplete = std::move(callback);
  return *this;
}

LTDescr& LeanTween::moveY(GameObject* object, float to, float time) {
  return Start(LTDescr::Kind::MoveY, object, to, time);
}

LTDescr& LeanTween::scaleY(GameObject* object, float to, float time) {
  return Start(LTDescr::Kind::ScaleY, object, to, time);
}

LTDescr& LeanTween::rotateZ(GameObject* object, float to, float time) {
  return Start(LTDescr::Kind::RotateZ, object, to, time);
}

int LeanTween::cancel(GameObject* object) {
  LeanTweenKit* kit = Kit();
  if (!kit || !object) return 0;
  int count = 0;
  for (const auto& d : kit->tweens) {
    if (!d->done && d->target.Get() == object) {
      d->done = true;
      ++count;
    }
  }
  return count;
}

bool LeanTween::isTweening(GameObject* object) {
  LeanTweenKit* kit = Kit();
  if (!kit || !object) return false;
  return std::any_of(kit->tweens.begin(), kit->tweens.end(),
                     [object](const auto& d) { return !d->done && d->target.Get() == object; });
}

size_t LeanTween::tweensRunning() {
  LeanTweenKit* kit = Kit();
  if (!kit) return 0;
  return static_cast<size_t>(std::count_if(kit->tweens.begin(), kit->tweens.end(),
                                           [](const auto& d) { return !d->done; }));
}

// Both curved eases start fast and slow down: at t = 0.5 EaseOutSine gives about 0.71 and
// EaseOutQuad 0.75.
float LeanTween::Ease(LeanTweenType ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case LeanTweenType::Linear:
      return t;
    case LeanTweenType::EaseOutSine:
      return std::sin(t * 1.5707964f);
    case LeanTweenType::EaseOutQuad:
      return -t * (t - 2.0f);
  }
  return t;
}
