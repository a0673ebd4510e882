// SPDX-License-Identifier: MIT
// The audio service on the silent backend, whose sources play on real time: the mixer switches,
// clips per kind, effects, and the level-music playlist through pauses and specific music.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/Game/Audio/AudioConfig.h"
#include "gameplay/Game/Audio/AudioController.h"
#include "gameplay/Game/Audio/AudioLinker.h"
#include "gameplay/Game/Haptics/HapticController.h"
#include "platform/AudioSource.h"
#include "platform/AudioSystem.h"
#include "platform/DiContainer.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "test_support/EngineFixture.h"

using Game::Audio::AudioConfig;
using Game::Audio::AudioController;
using Game::Audio::AudioInfo;
using platform::AudioClip;
using platform::AudioSource;

namespace {

// 15 frames of 1/60 s.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.25f) {
  // At 600 samples a second one frame of 1/60 s is exactly 10 samples, so 0.25 s gives 150
  // samples, or 15 frames. The tests count frames on this basis. The samples are all zero, since
  // only the timing matters.
  constexpr int rate = 600;
  return AudioClip::Create(name, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.f), 1, rate);
}

AudioInfo Info(EAudioType type, std::vector<std::shared_ptr<AudioClip>> clips) {
  AudioInfo info;
  info.AudioType = type;
  info.SetClips(std::move(clips));
  return info;
}

// SetUp creates the controller from a small config, then a linker component with three audio
// sources, and connects the two by calling the linker's Constructor. Tests call the controller,
// advance time with Frames, and check the sources and the mixer. Clip lengths are chosen in whole
// frames so that the moment a clip ends can be worked out.
class AudioControllerTest : public test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Order matters here: one test erases index 1 as the level music, and the empty ShieldHit
    // entry must come before the filled one. The boss clip lasts 2 s so that it outlives a wait of
    // 60 frames.
    config_.AudioInfoList = {
        Info(EAudioType::ButtonClick, {Clip("click")}),
        Info(EAudioType::LevelMusic, {Clip("A"), Clip("B"), Clip("C")}),
        Info(EAudioType::BossFightLevelMusic, {Clip("boss", 2.f)}),
        Info(EAudioType::ShieldHit, {}),
        Info(EAudioType::ShieldHit, {Clip("never")}),
    };
    // The controller reads config_ in place: a later test edits the list after this point and
    // expects the change to count. config_ is declared before controller_, so it is also destroyed
    // after it.
    controller_ = std::make_unique<AudioController>(config_);
    auto& object = engine().ActiveScene().CreateGameObject("Audio");
    auto& linker = object.AddComponent<Game::Audio::AudioLinker>();
    linker.musicAS = &object.AddComponent<AudioSource>();
    linker.specificMusicAS = &object.AddComponent<AudioSource>();
    linker.sfxAS = &object.AddComponent<AudioSource>();
    // Called by hand where a container would inject it, once the three sources are set.
    linker.Constructor(*controller_);
    linker_ = &linker;
  }
  void TearDown() override {
    // The controller goes first, while the engine with its sources still exists.
    controller_.reset();
    EngineTest::TearDown();
  }

  float Db(const char* parameter) const {
    // 1 is none of the values the tests expect, so a parameter that was never written shows up as
    // a failure.
    float value = 1.f;
    platform::AudioSystem::Current().Mixer()->GetFloat(parameter, value);
    return value;
  }
  AudioSource& Music() { return *linker_->musicAS; }
  AudioSource& Specific() { return *linker_->specificMusicAS; }
  std::string MusicClip() { return controller_->CurrentMusicClip() ? controller_->CurrentMusicClip()->Name() : ""; }

  AudioConfig config_;
  std::unique_ptr<AudioController> controller_;
  Game::Audio::AudioLinker* linker_ = nullptr;
};

TEST_F(AudioControllerTest, MutedUntilSwitchedOnAndEachInterfaceSwitchesItsOwnParameter) {
  EXPECT_EQ(Db("SFX.Volume"), -80.f);
  EXPECT_EQ(Db("Music.Volume"), -80.f);
  // Both interfaces belong to the same object and both have SetState; the type of the reference
  // picks the mixer parameter. -80 dB is the muted level and 0 dB the level when on.
  ISoundService& sound = *controller_;
  IMusicService& music = *controller_;
  sound.SetState(true);
  EXPECT_EQ(Db("SFX.Volume"), 0.f);
  EXPECT_EQ(Db("Music.Volume"), -80.f);
  music.SetState(true);
  EXPECT_EQ(Db("Music.Volume"), 0.f);
  sound.SetState(false);
  EXPECT_EQ(Db("SFX.Volume"), -80.f);
  EXPECT_EQ(Db("Music.Volume"), 0.f);
}

TEST_F(AudioControllerTest, EffectsPlayOnTheSharedSourceAndMusicPlayDoesNothing) {
  IMusicService& music = *controller_;
  music.Play(EAudioType::ButtonClick);
  Frames(1);
  EXPECT_FALSE(linker_->sfxAS->IsPlaying());
  ISoundService& sound = *controller_;
  sound.Play(EAudioType::ButtonClick);
  Frames(1);
  EXPECT_TRUE(linker_->sfxAS->IsPlaying());
  // The click lasts 15 frames, so after 21 in all it has ended by itself.
  Frames(20);
  EXPECT_FALSE(linker_->sfxAS->IsPlaying());
}

TEST_F(AudioControllerTest, OnlyTheFirstEntryOfAKindCounts) {
  std::shared_ptr<AudioClip> clip;
  std::vector<std::shared_ptr<AudioClip>> clips;
  // The first ShieldHit entry has no clips, and the lookup fails there without going on to the
  // second. A kind with no entry at all, such as Wind here, fails in the same way.
  EXPECT_FALSE(controller_->TryGetClipByType(EAudioType::ShieldHit, clip));
  EXPECT_EQ(clip, nullptr);
  EXPECT_FALSE(controller_->TryGetClipsByType(EAudioType::ShieldHit, clips));
  EXPECT_FALSE(controller_->TryGetClipByType(EAudioType::Wind, clip));
  ASSERT_TRUE(controller_->TryGetClipsByType(EAudioType::LevelMusic, clips));
  EXPECT_EQ(clips.size(), 3u);
  ASSERT_TRUE(controller_->TryGetClipByType(EAudioType::LevelMusic, clip));
  // Which of the three clips a single lookup returns is left open.
  EXPECT_TRUE(clip == clips[0] || clip == clips[1] || clip == clips[2]);
}

// The playlist plays in list order on the real clock: with the game paused or slowed down it
// goes on from clip to clip without a silent gap.
TEST_F(AudioControllerTest, PlaylistRunsInOrderOnRealTimeThroughPausesAndSlowMotion) {
  for (float scale : {1.f, 0.f, 0.2f}) {
    SCOPED_TRACE(scale);
    // Each time scale gets a new engine, controller and sources, so the playlist begins at A
    // again. The test framework still runs its own SetUp before the loop and TearDown after it.
    TearDown();
    SetUp();
    platform::Time::SetTimeScale(scale);
    controller_->PlayLevelMusicLoop();
    EXPECT_TRUE(controller_->IsLevelMusicPlaying());
    std::string order = MusicClip();
    int silentFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Frames(1);
      if (!Music().IsPlaying()) ++silentFrames;
      // A letter is added only when the clip differs from the last one noted. 60 frames at 15 per
      // clip give four changes, so the order is A, then B, C, A, B.
      if (MusicClip() != std::string(1, order.back())) order += MusicClip();
    }
    EXPECT_EQ(order, "ABCAB");
    EXPECT_EQ(silentFrames, 0);
  }
}

TEST_F(AudioControllerTest, SpecificMusicPausesThePlaylistWhichThenGoesOnWithTheSameClip) {
  controller_->PlayLevelMusicLoop();
  Frames(5);
  controller_->PlaySpecificMusic(EAudioType::BossFightLevelMusic);
  EXPECT_FALSE(controller_->IsLevelMusicPlaying());
  // 60 frames are 1 s, half of the boss clip. In the same time an unpaused playlist would have
  // changed clips four times, so a clip still at A and at 5 frames proves the pause.
  Frames(60);
  EXPECT_TRUE(Specific().IsPlaying());
  EXPECT_TRUE(Music().IsPaused());
  EXPECT_EQ(MusicClip(), "A");
  const float at = Music().Time();
  EXPECT_NEAR(at, 5.f / 60.f, 1e-3f);

  controller_->UnPauseMusicLoopAndPauseSpecific();
  EXPECT_TRUE(controller_->IsLevelMusicPlaying());
  EXPECT_TRUE(Specific().IsPaused());
  // A had played 5 of its 15 frames. Nine more make 14, still A; two more pass the end and B
  // starts.
  Frames(9);
  EXPECT_EQ(MusicClip(), "A");
  Frames(2);
  EXPECT_EQ(MusicClip(), "B");
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(AudioControllerTest, PlaylistWithoutClipsOnlyPausesTheSpecificMusic) {
  // Removes the level music entry, leaving the playlist without clips.
  config_.AudioInfoList.erase(config_.AudioInfoList.begin() + 1);
  controller_->PlaySpecificMusic(EAudioType::BossFightLevelMusic);
  Frames(1);
  // With nothing to play, the call still pauses the boss music but starts no clip and does not
  // report the playlist as playing.
  controller_->PlayLevelMusicLoop();
  Frames(1);
  EXPECT_TRUE(Specific().IsPaused());
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_FALSE(controller_->IsLevelMusicPlaying());
  EXPECT_EQ(controller_->CurrentMusicClip(), nullptr);
}

TEST_F(AudioControllerTest, MusicVolumeSkipsAMissingSource) {
  engine().Destroy(*linker_->specificMusicAS);
  // The frame lets the destruction take effect, so the volume change meets a source that is really
  // gone and must still reach the other one.
  Frames(1);
  controller_->ChangeMusicVolume(0.7f);
  EXPECT_FLOAT_EQ(Music().Volume(), 0.7f);
}

// The game's asset names a clip for the kinds the game plays, from assets/Audio.
TEST_F(AudioControllerTest, GameAssetLoadsItsClips) {
  auto asset = AudioConfig::Load();
  ASSERT_NE(asset, nullptr);
  // No linker is attached: looking up clips needs only the config.
  AudioController game(*asset);
  for (EAudioType type : {EAudioType::ButtonClick, EAudioType::LevelMusic, EAudioType::BossFightLevelMusic,
                          EAudioType::RocketExplosion, EAudioType::Wind}) {
    SCOPED_TRACE(static_cast<int>(type));
    std::shared_ptr<AudioClip> clip;
    ASSERT_TRUE(game.TryGetClipByType(type, clip));
    EXPECT_GT(clip->Length(), 0.f);
  }
}

// Bound as the project installer binds the services, each interface reaches its own switch.
TEST_F(AudioControllerTest, ProjectBindingsServeTheSettingsInterfaces) {
  platform::DiContainer c;
  c.Bind<AudioConfig>().FromInstance(config_);
  // AlsoAs adds the two service interfaces to the same single instance. Separate instances would
  // leave the settings switches acting on a controller that plays nothing.
  c.BindInterfacesAndSelfTo<AudioController>().AlsoAs<ISoundService, IMusicService>().AsSingle();
  c.Bind<IHapticService>().To<Game::Haptics::HapticController>().AsSingle();
  c.Resolve<ISoundService>().SetState(true);
  EXPECT_EQ(Db("SFX.Volume"), 0.f);
  EXPECT_EQ(Db("Music.Volume"), -80.f);
  c.Resolve<IMusicService>().SetState(true);
  EXPECT_EQ(Db("Music.Volume"), 0.f);
  // Comparing addresses proves that the interface and the class resolve to one object, not just to
  // the same type.
  EXPECT_EQ(&c.Resolve<AudioController>(), dynamic_cast<AudioController*>(&c.Resolve<ISoundService>()));
  EXPECT_NE(dynamic_cast<Game::Haptics::HapticController*>(&c.Resolve<IHapticService>()), nullptr);
}

}  // namespace
