// SPDX-License-Identifier: MIT
// Sources through real engine frames on the silent backend (real time, also at time scale 0;
// loops; overlapping one-shots; pause and resume), the mix they render through the mixer, and
// the choice of backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

using namespace platform;

namespace {

constexpr int kRate = 22050;

// A mono clip of `seconds` holding `level` throughout (easy to follow through the mix).
std::shared_ptr<AudioClip> Flat(float seconds, float level = 0.5f) {
  return AudioClip::Create("flat", std::vector<float>(static_cast<std::size_t>(seconds * kRate), level), 1, kRate);
}

class AudioSourceTest : public test_support::EngineTest {
 protected:
  AudioSource& NewSource(const char* name = "Speaker") {
    auto& object = engine().ActiveScene().CreateGameObject(name);
    return object.AddComponent<AudioSource>();
  }
  std::size_t Voices() { return AudioSystem::Current().VoiceCount(); }
};

}  // namespace

TEST_F(AudioSourceTest, PlaysToTheEndInRealTimeAlsoWhileGameTimeStops) {
  Time::SetTimeScale(0.f);
  auto& source = NewSource();
  source.SetClip(Flat(0.5f));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Frames(29);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 29.f / 60.f, 1e-4f);
  Frames(1);  // 30 frames of 1/60 s: the clip's half second
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.Time(), 0.f);
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
  auto& source = NewSource();
  source.SetClip(Flat(0.25f));
  source.SetLoop(true);
  source.Play();
  Frames(20);  // a third of a second
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 1.f / 3.f - 0.25f, 1e-4f);
  source.SetLoop(false);  // the running loop finishes its round
  Frames(9);
  EXPECT_TRUE(source.IsPlaying());
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
  auto& source = NewSource();
  const auto shot = Flat(0.5f);
  source.PlayOneShot(shot);
  Frames(15);
  source.PlayOneShot(shot, 0.5f);
  source.SetClip(Flat(1.f));
  source.Play();
  EXPECT_EQ(Voices(), 3u);
  Frames(15);  // the first one-shot has ended
  EXPECT_EQ(Voices(), 2u);
  source.Stop();  // stops the one-shot too
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(Voices(), 0u);

  source.PlayOneShot(shot);
  Frames(29);
  EXPECT_TRUE(source.IsPlaying());  // a one-shot alone counts as playing
  Frames(1);
  EXPECT_FALSE(source.IsPlaying());

  ScopedLogCapture log(true);
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOneShot on 'Speaker' was given no clip"));
}

TEST_F(AudioSourceTest, PauseHoldsThePlacePlayAndUnPauseContinue) {
  auto& source = NewSource();
  source.SetClip(Flat(1.f));
  source.Play();
  Frames(12);
  source.Pause();
  Frames(30);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
  source.Play();  // continues from the pause
  Frames(6);
  EXPECT_NEAR(source.Time(), 0.3f, 1e-4f);
  source.Pause();
  source.UnPause();
  Frames(6);
  EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
  source.Play();  // a playing source starts over
  EXPECT_NEAR(source.Time(), 0.f, 1e-4f);

  source.Stop();
  source.SetTime(0.75f);
  source.Play();  // from the time set while stopped
  Frames(15);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsTheSound) {
  auto& source = NewSource();
  source.SetClip(Flat(1.f));
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  {
    ScopedLogCapture log(true);
    source.Play();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is disabled and cannot play"));
  }
  source.SetEnabled(true);
  source.Play();
  source.PlayOneShot(Flat(1.f));
  EXPECT_EQ(Voices(), 2u);
  Destroy(source.GetGameObject());
  Frames(1);
  EXPECT_EQ(Voices(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  auto& object = engine().ActiveScene().CreateGameObject("Ambience");
  object.SetActive(false);
  auto& ambient = object.AddComponent<AudioSource>();
  ambient.SetClip(Flat(0.25f));
  ambient.SetLoop(true);
  ambient.SetPlayOnAwake(true);
  auto& quiet = object.AddComponent<AudioSource>();  // the flag is off by default
  quiet.SetClip(Flat(0.25f));
  auto& empty = object.AddComponent<AudioSource>();  // nothing to play
  empty.SetPlayOnAwake(true);
  EXPECT_FALSE(quiet.PlayOnAwake());
  EXPECT_FALSE(ambient.IsPlaying());

  object.SetActive(true);
  EXPECT_TRUE(ambient.IsPlaying());
  EXPECT_FALSE(quiet.IsPlaying());
  EXPECT_FALSE(empty.IsPlaying());
  Frames(30);  // past the clip's end: it loops
  EXPECT_TRUE(ambient.IsPlaying());

  object.SetActive(false);
  EXPECT_FALSE(ambient.IsPlaying());
  ambient.SetEnabled(false);
  object.SetActive(true);
  EXPECT_FALSE(ambient.IsPlaying());
  ambient.SetEnabled(true);
  EXPECT_TRUE(ambient.IsPlaying());
  EXPECT_EQ(Voices(), 1u);
}

TEST_F(AudioSourceTest, TheMixFollowsVolumePitchAndMixerGroups) {
  auto& mixer = *AudioSystem::Current().Mixer();
  auto& sfx = NewSource("Effects");
  sfx.SetOutputAudioMixerGroup(mixer.FindGroup("SFX"));
  sfx.SetVolume(0.5f);
  sfx.SetClip(Flat(1.f, 0.5f));
  sfx.SetPitch(2.f);
  sfx.Play();

  std::vector<float> out(2 * 441);  // 20 ms of stereo at 22050 Hz
  mixer.SetFloat("SFX.Volume", -6.0206f);
  AudioSystem::Current().Render(out, 2, kRate);
  EXPECT_NEAR(out[0], 0.125f, 1e-4f);     // 0.5 level x 0.5 volume x 0.5 group
  EXPECT_NEAR(out[1], 0.125f, 1e-4f);     // a mono clip sounds on both channels
  EXPECT_NEAR(sfx.Time(), 0.04f, 1e-4f);  // twice as fast

  auto& music = NewSource("Music");
  music.SetOutputAudioMixerGroup(mixer.FindGroup("Music"));
  music.SetClip(Flat(1.f, 0.25f));
  music.Play();
  mixer.SetFloat("SFX.Volume", -80.f);
  AudioSystem::Current().Render(out, 2, kRate);
  EXPECT_NEAR(out[10], 0.25f, 1e-4f);  // the effects are muted, the music is not
  mixer.SetFloat("Master.Volume", -80.f);
  AudioSystem::Current().Render(out, 2, kRate);
  EXPECT_EQ(out[10], 0.f);
}

TEST_F(AudioSourceTest, TheDeviceBackendOpensOrStaysSilent) {
  auto& audio = AudioSystem::Current();
  EXPECT_EQ(audio.Backend(), AudioBackend::Silent);
  auto& source = NewSource();
  source.SetClip(Flat(0.5f));
  source.SetLoop(true);
  source.Play();

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    ScopedLogCapture log(true);
    EXPECT_FALSE(audio.UseBackend(AudioBackend::SdlDevice));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio: cannot open a sound device"));
  }
  EXPECT_EQ(audio.Backend(), AudioBackend::Silent);

  // SDL's dummy driver: a device with an audio thread but no sound.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ScopedLogCapture log(true);
  EXPECT_TRUE(audio.UseBackend(AudioBackend::SdlDevice));
  EXPECT_EQ(audio.Backend(), AudioBackend::SdlDevice);
  Frames(3);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_TRUE(audio.UseBackend(AudioBackend::Silent));  // the voice carries on
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(audio.VoiceCount(), 1u);
  unsetenv("SDL_AUDIODRIVER");
}
