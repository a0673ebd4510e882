// SPDX-License-Identifier: MIT
#include "PictureRenderer.h"

#include <exception>

#include <fmt/format.h>

#include "platform/Engine.h"
#include "platform/GlContext.h"
#include "platform/GlRenderBackend.h"
#include "platform/RenderSystem.h"

namespace app {

std::unique_ptr<PictureRenderer> PictureRenderer::Start(int width, int height, std::string& error) {
  std::unique_ptr<PictureRenderer> pictures(new PictureRenderer());
  pictures->gl_ = platform::GlContext::CreateHidden(width, height, error);
  if (!pictures->gl_) return nullptr;
  try {
    auto backend = std::make_unique<platform::GlRenderBackend>();
    // Taken before the move below empties `backend`; from then on the render system owns the
    // object and this pointer only observes it.
    pictures->backend_ = backend.get();
    platform::RenderSystem::Current().SetBackend(std::move(backend));
  } catch (const std::exception& e) {
    error = e.what();
    // Dropping `pictures` runs the destructor, which ends the context. If the backend's
    // constructor threw, `backend_` is still null and the render system is left alone.
    return nullptr;
  }
  return pictures;
}

PictureRenderer::~PictureRenderer() {
  // An engine that is already gone took its render system along, so `backend_` may dangle here: it
  // is tested for null, not dereferenced.
  if (backend_ && platform::Engine::Exists())
    if (platform::RenderSystem* render = platform::RenderSystem::Find()) render->SetBackend(nullptr);
  gl_.reset();
}

bool PictureRenderer::WriteLastFrame(const std::filesystem::path& file, std::string& error) const {
  int width = 0, height = 0;
  const auto pixels = backend_->ReadPixels(width, height);
  // Checked before writing, so an empty picture leaves no file behind.
  if (pixels.empty() || width < 1 || height < 1) {
    error = "no frame was drawn";
    return false;
  }
  std::string why;
  if (!platform::WritePng(file, width, height, pixels, why)) {
    error = fmt::format("cannot write '{}': {}", file.string(), why);
    return false;
  }
  return true;
}

}  // namespace app
