// SPDX-License-Identifier: MIT
// WAV files: the generated clips of the assets folder, round trips, other sample formats and
// files that cannot be used.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Log.h"
#include "platform/WavFile.h"
#include "test_support/TempDir.h"

using namespace platform;

namespace {

// GAME_ASSETS_DIR is a macro that must be defined when this file is compiled; the clips are read
// from the real assets folder, not from a temporary one.
const std::filesystem::path kAudioAssets = std::filesystem::path(GAME_ASSETS_DIR) / "Audio";

// WAV numbers are stored low byte first whatever the host's byte order, so 0x3F000000 is written
// as 00 00 00 3F.
void Put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void Put16(std::string& s, std::uint16_t v) {
  s.push_back(static_cast<char>(v));
  s.push_back(static_cast<char>(v >> 8));
}

// A WAV file by hand: a format chunk, an odd-sized chunk to skip, then the data.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, const std::string& data) {
  std::string fmt;
  Put16(fmt, format);
  Put16(fmt, channels);
  Put32(fmt, 8000);
  // Bytes per second, then bytes per frame. Stereo at 8 bits gives 8000 * 2 * 8 / 8 = 16000 and 2
  // * 8 / 8 = 2. The division drops fractions, so 4-bit mono gets a frame size of 0.
  Put32(fmt, 8000u * channels * bits / 8u);
  Put16(fmt, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(fmt, bits);
  std::string body = "WAVE";
  body += "fmt ";
  Put32(body, static_cast<std::uint32_t>(fmt.size()));
  body += fmt;
  body += "note";
  // The stored size is 3 and leaves out the pad byte. Chunks start at even offsets, so a reader
  // that moves on by 3 alone would land on the padding and miss the data chunk.
  Put32(body, 3);
  body += "abc";
  body.push_back('\0');  // the pad byte of an odd chunk
  body += "data";
  Put32(body, static_cast<std::uint32_t>(data.size()));
  body += data;
  std::string out = "RIFF";
  // The outer size counts everything after itself, "WAVE" included, but neither "RIFF" nor its own
  // four bytes.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

}  // namespace

TEST(AudioClipTest, EveryGeneratedClipLoads) {
  const char* kinds[] = {"ButtonClick",
                         "PlayerHit",
                         "ShieldHit",
                         "DieWithExplosion",
                         "PropCollide",
                         "RocketFly",
                         "RocketExplosion",
                         "BreakingGlass",
                         "CollideGlass",
                         "HitCar",
                         "SignalingOfCar",
                         "FillingSkinProgress",
                         "AvailableItem",
                         "BreakingWalls",
                         "OpenInGameShop",
                         "CloseInGameShop",
                         "BuyButtonClick",
                         "EndLevel",
                         "GetLevelItem",
                         "BossFightTitleShowing",
                         "HelicopterFlying",
                         "ExplosionHelicopter",
                         "SpawnUnitInPortal",
                         "PlayerHitRocket",
                         "Jump",
                         "JumpEnd",
                         "Wind",
                         "LevelMusic",
                         "BossFightLevelMusic"};
  std::uintmax_t total = 0;
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    const auto path = kAudioAssets / (std::string(kind) + ".wav");
    const auto clip = AudioClip::LoadWav(path);
    // ASSERT ends the test at the first clip that fails to load, since the lines below use the
    // pointer.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), kind);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_GT(clip->Length(), 0.05f);
    // Names ending in "Music" may last up to 4 seconds, the others about one. The sizes are also
    // added up, so that the whole set stays under 1 MiB (1048576 bytes).
    EXPECT_LT(clip->Length(), std::string(kind).ends_with("Music") ? 4.f : 1.01f);
    total += std::filesystem::file_size(path);
  }
  EXPECT_LT(total, 1024u * 1024u);
}

TEST(AudioClipTest, SixteenBitRoundTripAndOtherFormats) {
  test_support::TempDir dir;
  const auto made = AudioClip::Create("made", {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.25f}, 2, 44100);
  // Samples() counts frames, not values: six values over two channels make 3.
  EXPECT_EQ(made->Samples(), 3);
  WavFile::Write16(dir / "made.wav", made->ToWav());
  const auto loaded = AudioClip::LoadWav(dir / "made.wav");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Channels(), 2);
  EXPECT_EQ(loaded->Frequency(), 44100);
  ASSERT_EQ(loaded->Data().size(), 6u);
  // Storing 16 bits rounds each value, so a difference of one step, 1/32767, is allowed.
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(loaded->Data()[i], made->Data()[i], 1.f / 32767.f);

  // 8-bit WAV samples are unsigned with 128 as silence: 0x80 gives 0, 0xC0 gives (192 - 128) / 128
  // = 0.5 and 0x00 gives -1. The length 4 is passed because the text holds a zero byte, at which
  // the string would otherwise end.
  const WavData eight = WavFile::Decode(Wav(1, 2, 8, std::string("\x80\xC0\x00\xFF", 4)));
  EXPECT_EQ(eight.channels, 2);
  EXPECT_EQ(eight.frequency, 8000);
  ASSERT_EQ(eight.samples.size(), 4u);
  EXPECT_EQ(eight.samples[0], 0.f);
  EXPECT_EQ(eight.samples[1], 0.5f);
  EXPECT_EQ(eight.samples[2], -1.f);

  std::string floats;
  Put32(floats, 0x3F000000u);  // 0.5f
  // Format 3 is IEEE float, so the four bytes are the sample itself and must come back exactly.
  const WavData f32 = WavFile::Decode(Wav(3, 1, 32, floats));
  ASSERT_EQ(f32.samples.size(), 1u);
  EXPECT_EQ(f32.samples[0], 0.5f);

  EXPECT_THROW(AudioClip::Create("odd", {0.f, 0.f, 0.f}, 2, 22050), std::invalid_argument);
}

TEST(AudioClipTest, UnusableFilesGiveNoClipAndALogLine) {
  test_support::TempDir dir;
  std::string truncated = Wav(1, 1, 16, std::string(8, '\0'));
  // The header still promises 8 bytes but 5 remain. Two 16-bit frames take 4 of them and the odd
  // byte is dropped.
  truncated.resize(truncated.size() - 3);  // a data chunk cut short keeps its whole frames
  EXPECT_EQ(WavFile::Decode(truncated).samples.size(), 2u);

  // The bytes are a std::string because WAV headers contain zeros. The "nodata" file is cut at 36
  // + 12 = 48: 36 bytes up to the end of the format chunk and 12 for the padded note, which stops
  // just before "data".
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"text.wav", "hello, not a sound", "not a RIFF/WAVE file"},
      {"adpcm.wav", Wav(2, 1, 4, "\x12\x34"), "unsupported sample format 2"},
      {"nodata.wav", Wav(1, 1, 16, "").substr(0, 36 + 12), "no data chunk"},
      {"twelve.wav", Wav(1, 1, 12, "\x00\x00"), "unsupported sample size of 12 bits"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::WriteFile(dir / c.name, c.bytes);
    // A new capture for each case keeps a line logged for an earlier file from satisfying this
    // one's checks.
    ScopedLogCapture log(true);
    EXPECT_EQ(AudioClip::LoadWav(dir / c.name), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << (log.Texts().empty() ? "" : log.Texts().front());
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.name));
  }
  ScopedLogCapture log(true);
  EXPECT_EQ(AudioClip::LoadWav(dir / "absent.wav"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
  std::filesystem::create_directories(dir / "folder.wav");
  EXPECT_EQ(AudioClip::LoadWav(dir / "folder.wav"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "folder.wav' is a folder, not a file"));
}
