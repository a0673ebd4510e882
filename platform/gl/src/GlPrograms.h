// SPDX-License-Identifier: MIT
// The backend's shader programs, read once from the shader folder ("<Name>.vert" and
// "<Name>.frag"). A program whose file is missing or fails to compile or link is logged once,
// naming the file and the driver's message, and replaced by a flat magenta placeholder that
// takes the same vertex inputs, so its draws stay visible and the game goes on.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <filesystem>

namespace platform::gl {

enum class ProgramKind { Lit, Unlit, Particle, Line, Interface, Sky, Blit };
inline constexpr int kProgramKindCount = 7;

/// Vertex inputs every program reads at fixed locations.
inline constexpr GLuint kAttribPosition = 0;
inline constexpr GLuint kAttribNormal = 1;
inline constexpr GLuint kAttribColor = 2;
inline constexpr GLuint kAttribUv = 3;

struct Program {
  GLuint id = 0;
  bool placeholder = false;
  // Uniform locations (-1 when the program does not read it: setting it is then a no-op).
  GLint model = -1;
  GLint viewProj = -1;
  GLint normalMatrix = -1;
  GLint invViewProj = -1;
  GLint ortho = -1;
  GLint cameraPos = -1;
  GLint mainTex = -1;
  GLint color = -1;
  GLint colorBack = -1;
  GLint twoSided = -1;
  GLint unlitColor = -1;
  GLint grayscale = -1;
  GLint cutoff = -1;
  GLint round = -1;
  GLint lightDir = -1;
  GLint lightColor = -1;
  GLint ambient = -1;
  GLint fog = -1;
  GLint fogColor = -1;
  GLint fogRange = -1;
  /// The camera whose values it was last given (see the backend's camera setup).
  unsigned cameraSerial = 0;
};

class Programs {
 public:
  Programs() = default;
  ~Programs();
  Programs(const Programs&) = delete;
  Programs& operator=(const Programs&) = delete;

  /// Builds every program from `folder` (needs a current context).
  void Load(const std::filesystem::path& folder);
  Program& Get(ProgramKind kind) { return programs_[static_cast<int>(kind)]; }

  static const char* Name(ProgramKind kind);

 private:
  Program Build(const std::filesystem::path& folder, ProgramKind kind);
  GLuint Placeholder();

  std::array<Program, kProgramKindCount> programs_{};
  GLuint placeholder_ = 0;
};

}  // namespace platform::gl
