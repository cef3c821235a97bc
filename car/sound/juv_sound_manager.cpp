// The sound manager's interface, car, music and streamed sounds (the engine half is in
// juv_sound_manager_engine.cpp).
#include "car/sound/juv_sound_manager.h"

#include <filesystem>

#include "car/car_parts.h"
#include "car/sound/sound_names.h"
#include "car/sound/sound_services.h"
#include "engine/data_folder.h"
#include "engine/engine.h"
#include "engine/web_request.h"
#include "foundation/device_targeting_util.h"
#include "foundation/juv_log.h"

namespace {

// Built on first use. The handle gives null once the manager is gone, and a manager waking later
// can then become the instance.
Handle<JUVSoundManager>& Instance() {
  static Handle<JUVSoundManager> instance;
  return instance;
}

using CarParts::Text;

// Handed over as functions, not values, so a sound reads the master volume current at the moment
// its volume is applied.
JUVSoundVolume::GetMasterVolumeDelegate Effects() { return &JUVSoundVolume::GetMasterFXVolume; }
JUVSoundVolume::GetMasterVolumeDelegate Music() { return &JUVSoundVolume::GetMasterMusicVolume; }

// The frame time the fades step by.
using CarParts::FrameTime;

}  // namespace

JUVSoundManager* JUVSoundManager::SharedInstance() { return Instance().Get(); }

// PreloadStreamSounds tests this path and LocalSoundLoad reads it, so both must keep getting it
// from here.
std::string JUVSoundManager::StreamSoundFilePath(const std::string& name) {
  return DataFolder::PersistentDataPath() + Text(SoundNames::kStreamFolder) + name +
         Text(SoundNames::kStreamExtension);
}

void JUVSoundManager::Awake() {
  // A second manager returns with active_ still false, which makes its Start, Update and OnDestroy
  // do nothing, so it leaves the first one's slots alone.
  if (SharedInstance()) return;
  Instance() = ObjectMap::HandleOf(this);
  active_ = true;
  GameObject::DontDestroyOnLoad(gameObject());
  interfaceSlot_.emplace(InterfaceSounds::InstallScoped(*this));
  raceSoundsSlot_.emplace(ServiceSlot<RaceSounds>::InstallScoped(raceSounds_));
  // Has to precede the Add calls below: a category without an object cannot create sources.
  for (JUVSoundCategory* category : {&interface_, &music_, &car_, &stream_}) {
    category->SetSourceGameObject(gameObject());
  }
  for (const SoundNames::Entry& sound : SoundNames::kInterfaceSounds) {
    interface_.Add(Text(sound.name), Text(sound.path), Effects());
  }
  // Sources are created at volume 0, so this must follow the loop that adds them. The car sounds
  // get no such call here and stay silent until EnableCarSounds.
  interface_.SetVolume(1.0f);
  for (const SoundNames::Entry& sound : SoundNames::kCarSounds) {
    car_.Add(Text(sound.name), Text(sound.path), Effects());
  }
  SetInductionRange(2000, 5712);
}

void JUVSoundManager::Start() {
  if (!active_) return;
  SoundServices& services = ServiceSlot<SoundServices>::Get();
  JUVSoundVolume::SetMasterFXVolume(static_cast<float>(services.PlayerSoundVolume()));
  JUVSoundVolume::SetMasterMusicVolume(static_cast<float>(services.PlayerMusicVolume()));
  AdjustMasterVolume();
}

void JUVSoundManager::Update() {
  if (!active_) return;
  AdjustMasterVolume();
  // The music is added without the loop flag, so this line is what repeats it: when the clip ends,
  // IsPlaying turns false and it starts over. musicOn_ can be true before the file has loaded,
  // hence the null test.
  if (musicOn_ && musicSource_ && !musicSource_->IsPlaying()) musicSource_->Play();
}

void JUVSoundManager::OnDestroy() {
  if (!active_) return;
  // The slots refer to this object and its raceSounds_ member, so both installations must end
  // before the manager goes away.
  interfaceSlot_.reset();
  raceSoundsSlot_.reset();
  delayedSounds_.clear();
}

// Volume changes are picked up from flags in JUVSoundVolume. Clearing a flag after use means the
// sources are rewritten only when a change was flagged, not on every Update.
void JUVSoundManager::AdjustMasterVolume() {
  if (JUVSoundVolume::FXVolumeChanged()) {
    interface_.OnMasterVolumeChanged();
    car_.OnMasterVolumeChanged();
    stream_.OnMasterVolumeChanged();
    // The engine player does not go through JUVAudioSource, so it gets the master volume directly.
    // The value is stored even when there is no player.
    engineVolume_ = JUVSoundVolume::MasterFXVolume();
    if (REVEnginePlayer* player = enginePlayer()) player->Volume = engineVolume_;
    JUVSoundVolume::SetFXVolumeChanged(false);
  }
  if (JUVSoundVolume::MusicVolumeChanged()) {
    music_.OnMasterVolumeChanged();
    JUVSoundVolume::SetMusicVolumeChanged(false);
  }
}

// Without a loop value the sound's flag stays as the last call left it.
void JUVSoundManager::Play(JUVSoundCategory& category, std::string_view name,
                           std::optional<bool> loop) {
  JUVAudioSource* sound = category.Get(Text(name));
  if (!sound) return;
  if (loop) sound->SetLoop(*loop);
  sound->Play();
}

void JUVSoundManager::Stop(JUVSoundCategory& category, std::string_view name,
                           std::optional<bool> loop) {
  JUVAudioSource* sound = category.Get(Text(name));
  if (!sound) return;
  if (loop) sound->SetLoop(*loop);
  sound->Stop();
}

// --- Interface sounds ------------------------------------------------------------------------

void JUVSoundManager::PlayInterfaceSound() { Play(interface_, SoundNames::kClick.name); }
void JUVSoundManager::PlayInterfaceSoundForwards() { Play(interface_, SoundNames::kForward.name); }
void JUVSoundManager::PlayInterfaceSoundBackwards() { Play(interface_, SoundNames::kBackward.name); }
void JUVSoundManager::PlayNotificationSound() { Play(interface_, SoundNames::kNotification.name); }
void JUVSoundManager::PlayBetReceievedSound() { Play(interface_, SoundNames::kBetReceived.name); }
void JUVSoundManager::PlayPinksBetReceivedSound() {
  Play(interface_, SoundNames::kPinksBetReceived.name);
}
void JUVSoundManager::PlayFoulSound() { Play(interface_, SoundNames::kFoul.name, false); }
void JUVSoundManager::PlayGoSound() { Play(interface_, SoundNames::kGo.name); }
void JUVSoundManager::PlayCountdownSound() { Play(interface_, SoundNames::kCountdown.name); }
// Loops until StopCountUpSound, which also clears the flag.
void JUVSoundManager::PlayCountUpSound() { Play(interface_, SoundNames::kCountUp.name, true); }
void JUVSoundManager::StopCountUpSound() { Stop(interface_, SoundNames::kCountUp.name, false); }

// --- Car effect sounds -----------------------------------------------------------------------

void JUVSoundManager::StartPeeloutLong() { Play(car_, SoundNames::kPeeloutLong.name, false); }
void JUVSoundManager::StartPeeloutShort() { Play(car_, SoundNames::kPeeloutShort.name, true); }
// The caller does not say which peelout is running, so both are stopped.
void JUVSoundManager::StopPeelout() {
  Stop(car_, SoundNames::kPeeloutLong.name);
  Stop(car_, SoundNames::kPeeloutShort.name);
}
void JUVSoundManager::StartNitrous() { Play(car_, SoundNames::kNitrous.name, false); }
void JUVSoundManager::PlayNitrousHiss() { Play(car_, SoundNames::kNitrousHiss.name, true); }
// Ends the single nitrous sound and the looping hiss, then plays the closing sound. That one plays
// on each call, whether or not nitrous was running.
void JUVSoundManager::StopNitrous() {
  Stop(car_, SoundNames::kNitrous.name, false);
  Stop(car_, SoundNames::kNitrousHiss.name);
  Play(car_, SoundNames::kNitrousEnd.name, false);
}
void JUVSoundManager::PlayPerfectLaunchSkidLong() {
  Play(car_, SoundNames::kLaunchSkidLong.name, false);
}
void JUVSoundManager::PlayPerfectLaunchSkidShort() {
  Play(car_, SoundNames::kLaunchSkidShort.name, false);
}
void JUVSoundManager::PlayTireChirp() { Play(car_, SoundNames::kTireChirp.name, false); }
void JUVSoundManager::PlayRevlimiter() { Play(car_, SoundNames::kRevLimiter.name, false); }
void JUVSoundManager::EndRevlimiter() { Stop(car_, SoundNames::kRevLimiter.name, false); }
void JUVSoundManager::PlayRevLimiterWarningSound() { Play(car_, SoundNames::kRevLimiter.name); }
void JUVSoundManager::PlayShiftPart() { Play(car_, SoundNames::kShiftPart1.name, false); }
void JUVSoundManager::PlayShiftPart2() { Play(car_, SoundNames::kShiftPart2.name, false); }
void JUVSoundManager::StopAllCarSoundsExceptEngine() { car_.Stop(); }
// Stopping first keeps a loop that was running at volume 0 from suddenly becoming audible when the
// volume rises.
void JUVSoundManager::EnableCarSounds() {
  car_.Stop();
  car_.SetVolume(1.0f);
}

// --- Music -----------------------------------------------------------------------------------

void JUVSoundManager::MusicOn() {
  if (DeviceTargetingUtil::DeviceHasLowMemory() || !musicSource_) return;
  // A fade still running from MusicOff would take the music straight down again.
  StopCoroutine(kMusicFade);
  musicOn_ = true;
  musicSource_->SetVolume(1.0f);
  if (!musicSource_->IsPlaying()) musicSource_->Play();
}

void JUVSoundManager::MusicOff() {
  // Must be cleared, or Update would start the music again as soon as the fade has stopped it.
  musicOn_ = false;
  musicVolumeTarget_ = 0.0f;
  StopCoroutine(kMusicFade);
  StartCoroutine(MusicFade(2.0f), kMusicFade);
}

// Moves the music's own volume in a straight line towards musicVolumeTarget_, which is read again
// on each pass. At rate 2 and 0.02 s per frame a step is 0.04, so going from 1 to 0 takes about 25
// frames, or half a second.
Coroutine JUVSoundManager::MusicFade(float rate) {
  if (DeviceTargetingUtil::DeviceHasLowMemory()) co_return;
  while (true) {
    JUVAudioSource* music = musicSource_;
    if (!music) co_return;
    float dt = FrameTime();
    // A frame time of zero would stall the fade; the substitute gives a step of 0.2 at rate 2.
    if (dt <= 0.001f) dt = 0.1f;
    float volume = music->GetSourceVolume();
    if (volume < musicVolumeTarget_) {
      if (!music->IsPlaying()) music->Play();
      volume += rate * dt;
      if (volume >= musicVolumeTarget_) {
        music->SetVolume(musicVolumeTarget_);
        co_return;
      }
      music->SetVolume(volume);
    } else if (volume > musicVolumeTarget_) {
      volume -= rate * dt;
      // From 0.1, a step of 0.2 gives -0.1, so the target is written instead of the overshoot. A
      // downward fade ends by stopping the source, whatever the target was.
      if (volume <= musicVolumeTarget_) {
        music->SetVolume(musicVolumeTarget_);
        music->Stop();
        co_return;
      }
      music->SetVolume(volume);
    } else {
      co_return;
    }
    co_await NextFrame();
  }
}

// --- Streamed sounds -------------------------------------------------------------------------

int JUVSoundManager::PreloadStreamSounds(bool addLoadSteps, std::function<void()> completion) {
  std::vector<std::string> names;
  for (const SoundNames::StreamSound& sound : SoundNames::kStreamSounds) names.emplace_back(sound.name);
  names.emplace_back(SoundNames::kMusic);
  int missing = 0;
  for (const std::string& name : names) {
    std::error_code ec;
    // With ec passed, exists does not throw; an error gives false, and the file counts as missing.
    if (std::filesystem::exists(StreamSoundFilePath(name), ec)) continue;
    ++missing;
    if (addLoadSteps) ServiceSlot<SoundServices>::Get().AddSoundDownloadStep(name, completion);
  }
  return missing;
}

void JUVSoundManager::LoadStreamSounds() {
  for (const SoundNames::StreamSound& sound : SoundNames::kStreamSounds) {
    StartCoroutine(LocalSoundLoad(Text(sound.name), false, &stream_,
                                  sound.volume == SoundNames::StreamVolume::Music ? Music()
                                                                                  : Effects()));
  }
  // On a low-memory device musicSource_ is not set here and musicOn_ is left alone, so Update has
  // no music to start.
  if (!DeviceTargetingUtil::DeviceHasLowMemory()) {
    StartCoroutine(LocalSoundLoad(Text(SoundNames::kMusic), true, &music_, Music()));
    musicOn_ = true;
  }
  // Covers sounds already in the category; those still loading get their volume in LocalSoundLoad.
  stream_.SetVolume(1.0f);
}

// The name is taken by value because the coroutine goes on after LoadStreamSounds has returned and
// its temporary strings are gone.
Coroutine JUVSoundManager::LocalSoundLoad(std::string name, bool playAtOnce,
                                          JUVSoundCategory* category,
                                          JUVSoundVolume::GetMasterVolumeDelegate masterVolume) {
  auto request = WebRequest::Get(Text(SoundNames::kFileAddressPrefix) + StreamSoundFilePath(name));
  co_await WaitForRequest(request);
  if (!request->error().empty()) {
    JUVLog::Warning("Streamed sound " + name + " not loaded: " + request->error());
  } else if (auto clip = AudioClip::FromTransfer(*request, false, true)) {
    if (JUVAudioSource* sound = category->Add(name, std::move(clip), false, masterVolume)) {
      sound->SetVolume(1.0f);
      // This plain pointer stays valid because music_ owns the entry and does not remove it, even
      // if the same name is loaded again.
      if (category == &music_) musicSource_ = sound;
      if (playAtOnce) sound->Play();
    }
  } else {
    JUVLog::Warning("Streamed sound " + name + " not loaded: the file is empty or no sound file");
  }
  request->Dispose();
}

void JUVSoundManager::PlayStreamSound(const std::string& name) {
  if (JUVAudioSource* sound = stream_.Get(name)) sound->Play();
}

void JUVSoundManager::PlayStreamSound(const std::string& name, int delayMs) {
  // Drops tokens that are no longer valid, so the list does not grow with every delayed sound.
  std::erase_if(delayedSounds_, [](const UnityTimerToken& token) { return !token->IsValid(); });
  // The lambda keeps its own copy of the name and looks the sound up when the timer fires, so a
  // file may still finish loading during the delay.
  UnityTimerToken token = UnityTimer::StartTimer([this, name] { PlayStreamSound(name); }, delayMs);
  if (token) delayedSounds_.push_back(std::move(token));
}

void JUVSoundManager::PlayChallengeSound() { PlayStreamSound(Text(SoundNames::kChallenge.name)); }
void JUVSoundManager::PlayLoseSound() { PlayStreamSound(Text(SoundNames::kLose.name)); }
void JUVSoundManager::PlayWinSound() { PlayStreamSound(Text(SoundNames::kWin.name)); }
