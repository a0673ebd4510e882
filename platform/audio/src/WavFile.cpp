// SPDX-License-Identifier: MIT
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

// Converts between WAV bytes and interleaved float samples. Decoding first walks the chunks and
// only remembers the format fields and where the data lies, so those two chunks may come in either
// order; checks and sample conversion follow. Reading a file adds its path to decoding errors, and
// writing encodes the whole file in memory first. Numbers are built and split by shifts, so the
// host's byte order does not matter.
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// The caller must make sure that four bytes from `at` exist, since indexing is unchecked. Going
// through unsigned char stops bytes of 0x80 and above from being sign-extended into the higher
// bits.
std::uint32_t U32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

void Put32(std::string& out, std::uint32_t v) {
  // Lowest byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

// One sample of `bits` at `p`, as a float in [-1, 1].
float Sample(const unsigned char* p, int bits, bool isFloat) {
  if (isFloat) {
    float f;
    std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    // Copying the bits avoids reading a float through a pointer that may be misaligned. Infinities
    // and NaN become silence.
    std::memcpy(&f, &u, sizeof f);
    return std::isfinite(f) ? std::clamp(f, -1.f, 1.f) : 0.f;
  }
  switch (bits) {
    case 8:
      return (static_cast<float>(p[0]) - 128.f) / 128.f;  // 8-bit WAV is unsigned
    case 16:
      // The cast restores the sign: bytes 00 80 form 0x8000, which is -32768 and gives -1.
      return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.f;
    case 24: {
      std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
      // Extends the sign from bit 23: 0xFFFFFF becomes -1.
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.f;
    }
    // Only 32-bit integers get here, as Decode refuses other sizes.
    default: {
      const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                              static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(u)) / 2147483648.0);
    }
  }
}

}  // namespace

WavData WavFile::Decode(std::string_view b) {
  // The size test must come first, because substr throws std::out_of_range when it starts past the
  // end.
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") throw WavError("not a RIFF/WAVE file");
  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::uint32_t rate = 0;
  std::string_view data;
  bool haveData = false;
  std::size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header and are ignored.
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps `body` within the file, so the subtraction cannot wrap, whereas
    // adding a huge size to `body` could on a 32-bit build.
    if (size > b.size() - body) {
      if (id != "data") throw WavError("chunk '" + std::string(id) + "' runs past the end of the file");
      data = b.substr(body);  // a truncated data chunk: keep the whole frames that are there
      haveData = true;
      break;
    }
    if (id == "fmt ") {
      // The fields read below end at byte 16 of the chunk, so this keeps those reads inside it.
      if (size < 16) throw WavError("format chunk too short");
      format = U16(b, body);
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      blockAlign = U16(b, body + 12);
      bits = U16(b, body + 14);
      // The sub-format sits at bytes 24 and 25, hence the 26. In a shorter chunk the extensible
      // tag stays and is refused below.
      if (format == kFormatExtensible && size >= 26) format = U16(b, body + 24);  // the sub-format's first field
      haveFormat = true;
    } else if (id == "data") {
      data = b.substr(body, size);
      haveData = true;
    }
    // A chunk of 5 bytes takes up 6.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) throw WavError("no format chunk");
  if (!haveData) throw WavError("no data chunk");
  const bool isFloat = format == kFormatFloat;
  if (format != kFormatPcm && !isFloat) throw WavError("unsupported sample format " + std::to_string(format));
  if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
    throw WavError("unsupported sample size of " + std::to_string(bits) + " bits");
  if (channels < 1 || channels > 8) throw WavError("unsupported channel count " + std::to_string(channels));
  // Same limits as AudioClip::Create, so a decoded file passes the checks there.
  if (rate < 1 || rate > 384000) throw WavError("unsupported sample rate " + std::to_string(rate));
  const std::size_t bytesPerSample = bits / 8u;
  // Also proves blockAlign is not 0 before the division below. For 16-bit stereo it must be 4.
  if (blockAlign != bytesPerSample * channels) throw WavError("block size does not match the sample format");

  WavData out;
  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  // Rounds down: 10 bytes of 16-bit stereo give 2 frames and the last 2 bytes are dropped.
  const std::size_t frames = data.size() / blockAlign;
  out.samples.resize(frames * channels);
  const auto* p = reinterpret_cast<const unsigned char*>(data.data());
  for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Sample(p + i * bytesPerSample, bits, isFloat);
  return out;
}

WavData WavFile::Read(const std::filesystem::path& path) {
  std::error_code ec;
  // Some systems let a folder be opened as a stream, which would then fail with a misleading
  // message. The error_code overload does not throw, so a path that cannot be examined goes on to
  // the open test.
  if (std::filesystem::is_directory(path, ec)) throw WavError("'" + path.string() + "' is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw WavError("cannot open '" + path.string() + "'");
  std::ostringstream bytes;
  bytes << in.rdbuf();
  try {
    return Decode(bytes.str());
  } catch (const WavError& e) {
    throw WavError("'" + path.string() + "': " + e.what());
  }
}

std::string WavFile::Encode16(const WavData& d) {
  const auto dataBytes = static_cast<std::uint32_t>(d.samples.size() * 2);
  std::string out;
  // The header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for the data
  // chunk's header.
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts what follows this field, thus 44 - 8 = 36 plus the data.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, static_cast<std::uint16_t>(d.channels));
  Put32(out, static_cast<std::uint32_t>(d.frequency));
  // Bytes per second: 44100 Hz stereo gives 44100 x 2 x 2 = 176400.
  Put32(out, static_cast<std::uint32_t>(d.frequency * d.channels * 2));
  Put16(out, static_cast<std::uint16_t>(d.channels * 2));
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : d.samples) {
    const float c = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    // Scaling by 32767 keeps +1 within 16 bits. Decode divides by 32768, so a full-scale 1 reads
    // back as about 0.99997.
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.f))));
  }
  return out;
}

void WavFile::Write16(const std::filesystem::path& path, const WavData& data) {
  const std::string bytes = Encode16(data);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test below also catches late write errors, as well as a
  // failed open.
  out.close();
  if (!out) throw WavError("cannot write '" + path.string() + "'");
}

}  // namespace platform
