// SPDX-License-Identifier: MIT
// The mixer's decibel parameters and group gains.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/AudioMixer.h"

using platform::AudioMixer;

TEST(AudioMixerTest, ExposedVolumesInDecibels) {
  const auto mixer = AudioMixer::CreateDefault();
  // An unlikely start value, so a GetFloat that returned true without writing would be noticed.
  float value = 123.f;
  for (const char* name : {"SFX.Volume", "Music.Volume", "Master.Volume"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(mixer->GetFloat(name, value));
    EXPECT_EQ(value, 0.f);
  }
  EXPECT_TRUE(mixer->SetFloat("SFX.Volume", -80.f));
  EXPECT_TRUE(mixer->GetFloat("SFX.Volume", value));
  EXPECT_EQ(value, -80.f);
  // -80 dB is treated as full silence. The plain formula 10^(dB / 20) would leave 0.0001, but the
  // gain must be exactly 0.
  EXPECT_EQ(mixer->FindGroup("SFX")->EffectiveGain(), 0.f);
  EXPECT_EQ(mixer->FindGroup("Music")->EffectiveGain(), 1.f);  // the other group is untouched

  // Values are held within -80 to 20 dB. The in-range -6 comes last on purpose: it is the value
  // that must survive the refused NaN below.
  const struct {
    float set;
    float stored;
  } clamps[] = {{-200.f, -80.f}, {35.f, 20.f}, {-6.f, -6.f}};
  for (const auto& c : clamps) {
    EXPECT_TRUE(mixer->SetFloat("Music.Volume", c.set));
    mixer->GetFloat("Music.Volume", value);
    EXPECT_EQ(value, c.stored);
  }
  EXPECT_FALSE(mixer->SetFloat("Music.Volume", std::nanf("")));
  mixer->GetFloat("Music.Volume", value);
  EXPECT_EQ(value, -6.f);

  // For an unknown name GetFloat returns false and leaves the caller's variable alone, so the 5
  // must remain.
  value = 5.f;
  EXPECT_FALSE(mixer->SetFloat("Voice.Volume", 0.f));
  EXPECT_FALSE(mixer->GetFloat("Voice.Volume", value));
  EXPECT_EQ(value, 5.f);
  EXPECT_TRUE(mixer->ClearFloat("SFX.Volume"));
  mixer->GetFloat("SFX.Volume", value);
  EXPECT_EQ(value, 0.f);
}

TEST(AudioMixerTest, GroupGainsMultiplyDownTheTree) {
  EXPECT_NEAR(AudioMixer::DecibelsToLinear(-6.0206f), 0.5f, 1e-4f);
  EXPECT_NEAR(AudioMixer::DecibelsToLinear(20.f), 10.f, 1e-4f);
  EXPECT_EQ(AudioMixer::DecibelsToLinear(-80.f), 0.f);
  EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(AudioMixer::LinearToDecibels(0.f), -80.f);

  AudioMixer mixer("Test");
  const auto sfx = mixer.AddGroup("SFX");
  const auto hits = mixer.AddGroup("Hits", sfx);
  mixer.Master()->SetVolumeDb(-6.0206f);
  sfx->SetVolumeDb(-6.0206f);
  // Master and SFX each contribute about 0.5 and Hits, left at its starting volume, 1: 0.5 * 0.5 *
  // 1 = 0.25. SFX was added without a parent, so it hangs below the master group.
  EXPECT_NEAR(hits->EffectiveGain(), 0.25f, 1e-4f);

  AudioMixer other("Other");
  EXPECT_THROW(mixer.AddGroup("SFX"), std::invalid_argument);
  // A group can be neither a parent nor an exposed volume in a mixer it does not belong to.
  EXPECT_THROW(mixer.AddGroup("Mine", other.Master()), std::invalid_argument);
  EXPECT_THROW(mixer.ExposeVolume("Other.Volume", other.Master()), std::invalid_argument);
  mixer.ExposeVolume("Hits.Volume", hits);
  // An exposed name can be taken once only, even when the second request is for a different group.
  EXPECT_THROW(mixer.ExposeVolume("Hits.Volume", sfx), std::invalid_argument);
}
