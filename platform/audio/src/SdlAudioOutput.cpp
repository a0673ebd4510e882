// SPDX-License-Identifier: MIT
#include "SdlAudioOutput.h"

#include <SDL.h>

#include "VoiceTable.h"

namespace platform {

// Opens the default SDL output device and lets its callback fill each buffer straight from the
// shared voice table. The object is made before the device because SDL is given its address as
// callback data. SDL devices open paused, and this one is started only after the rate and channel
// count are stored, since the callback divides by the channel count.
std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(VoiceTable& voices, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(voices));
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  // A lambda without captures converts to the plain function pointer that SDL takes, and here it
  // can still call the private Callback.
  want.callback = [](void* self, Uint8* stream, int bytes) { Callback(self, stream, bytes); };
  want.userdata = out.get();
  SDL_AudioSpec have{};
  // Rate and channel count are taken as the device likes them; SDL converts the sample format.
  out->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (out->device_ == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  out->rate_ = have.freq;
  out->channels_ = have.channels;
  SDL_PauseAudioDevice(out->device_, 0);
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Callback(void* self, unsigned char* stream, int bytes) {
  auto& out = *static_cast<SdlAudioOutput*>(self);
  // SDL counts bytes: in stereo a frame is 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * static_cast<unsigned>(out.channels_));
  out.voices_.Render(reinterpret_cast<float*>(stream), frames, out.channels_, out.rate_);
}

}  // namespace platform
