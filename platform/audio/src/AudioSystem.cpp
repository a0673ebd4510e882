// SPDX-License-Identifier: MIT
#include "platform/AudioSystem.h"

#include <string>

#include "SdlAudioOutput.h"
#include "VoiceTable.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace platform {
namespace {
// Keeps one audio system for the current engine and drives it from a frame hook. The hook's lambda
// holds the shared_ptr that keeps the system alive, while this plain pointer only finds it and is
// cleared by the destructor. Each frame the hook moves voices on if the output is silent, then
// drops the finished ones; with a device open, the callback does the moving.
AudioSystem* g_audio = nullptr;
}  // namespace

AudioSystem& AudioSystem::Current() {
  Engine& engine = Engine::Current();
  if (g_audio) return *g_audio;
  // The engine's hooks own the system, so it goes (closing its device) when the engine clears them.
  std::shared_ptr<AudioSystem> audio(new AudioSystem());
  engine.AddFrameHook(
      FramePhase::Input, [audio] { audio->FrameUpdate(); }, kFrameHookOrder);
  g_audio = audio.get();
  return *g_audio;
}

AudioSystem* AudioSystem::Find() { return Engine::Exists() ? g_audio : nullptr; }

AudioSystem::AudioSystem() : voices_(std::make_unique<VoiceTable>()), mixer_(AudioMixer::CreateDefault()) {}

AudioSystem::~AudioSystem() {
  device_.reset();
  if (g_audio == this) g_audio = nullptr;
}

bool AudioSystem::UseBackend(AudioBackend backend) {
  if (backend == backend_) return true;
  if (backend == AudioBackend::Silent) {
    device_.reset();
    backend_ = AudioBackend::Silent;
    Log::Info("Audio: silent output");
    return true;
  }
  std::string error;
  device_ = SdlAudioOutput::Open(*voices_, error);
  if (!device_) {
    Log::Error("Audio: cannot open a sound device ({}); playing silently", error);
    return false;
  }
  backend_ = AudioBackend::SdlDevice;
  Log::Info("Audio: sound device at {} Hz, {} channels", device_->Rate(), device_->Channels());
  return true;
}

void AudioSystem::FrameUpdate() {
  // With a device the callback already moves the voices, so advancing here too would count the
  // time twice.
  if (backend_ == AudioBackend::Silent) voices_->Advance(Time::DeltaTime(AudioSystem::kClock));
  // Runs after Advance, so a voice that ends in this frame is also dropped in it.
  voices_->RemoveFinished();
}

std::size_t AudioSystem::VoiceCount() const { return voices_->Count(); }

void AudioSystem::Render(std::span<float> out, int channels, int rate) {
  // Both values are divisors in the mixing that follows.
  if (channels < 1 || rate < 1) return;
  voices_->Render(out.data(), static_cast<int>(out.size() / static_cast<std::size_t>(channels)), channels, rate);
}

}  // namespace platform
