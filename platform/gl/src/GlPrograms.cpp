// SPDX-License-Identifier: MIT
#include "GlPrograms.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/Log.h"

namespace platform::gl {
namespace {

// Takes every vertex input the real programs take, so any draw can use it.
constexpr const char* kPlaceholderVert = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";
// Opaque magenta whatever the material holds, so a failed shader shows up on screen at once.
constexpr const char* kPlaceholderFrag = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// An unreadable file gives nullopt, while an empty one gives an empty string and leaves the
// verdict to the compiler. Binary mode keeps the bytes as they are on disk.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The driver's length counts the closing NUL and is 0 when there is no message. The buffer
// therefore holds at least one character, and trailing NULs and newlines are trimmed so the text
// fits inside one log line.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Same steps as ShaderLog, on a program object: link messages live there and not on the shaders.
std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Zero (with the driver's message in `error`) when it does not compile.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  // A null length array makes GL read up to the NUL that c_str() guarantees, so no length is
  // passed.
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns 0 with the driver's message in `error` when linking fails. The caller keeps ownership of
// both shaders either way.
GLuint Link(GLuint vert, GLuint frag, std::string& error) {
  const GLuint program = glCreateProgram();
  glAttachShader(program, vert);
  glAttachShader(program, frag);
  glLinkProgram(program);
  // A linked program no longer needs its shaders. Detaching lets the caller's glDeleteShader free
  // them at once, where attached ones would linger until the program is deleted.
  glDetachShader(program, vert);
  glDetachShader(program, frag);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = ProgramLog(program);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Runs on the placeholder too, which has just uModel and uViewProj; the other locations come back
// as -1 and setting them does nothing.
void FindUniforms(Program& p) {
  const GLuint id = p.id;
  p.model = glGetUniformLocation(id, "uModel");
  p.viewProj = glGetUniformLocation(id, "uViewProj");
  p.normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
  p.invViewProj = glGetUniformLocation(id, "uInvViewProj");
  p.ortho = glGetUniformLocation(id, "uOrtho");
  p.cameraPos = glGetUniformLocation(id, "uCameraPos");
  p.mainTex = glGetUniformLocation(id, "uMainTex");
  p.color = glGetUniformLocation(id, "uColor");
  p.colorBack = glGetUniformLocation(id, "uColorBack");
  p.twoSided = glGetUniformLocation(id, "uTwoSided");
  p.unlitColor = glGetUniformLocation(id, "uUnlitColor");
  p.grayscale = glGetUniformLocation(id, "uGrayscale");
  p.cutoff = glGetUniformLocation(id, "uCutoff");
  p.round = glGetUniformLocation(id, "uRound");
  p.lightDir = glGetUniformLocation(id, "uLightDir");
  p.lightColor = glGetUniformLocation(id, "uLightColor");
  p.ambient = glGetUniformLocation(id, "uAmbient");
  p.fog = glGetUniformLocation(id, "uFog");
  p.fogColor = glGetUniformLocation(id, "uFogColor");
  p.fogRange = glGetUniformLocation(id, "uFogRange");
  // The sampler is tied to texture unit 0, the unit the backend binds to, once per program.
  // glUniform acts on the program in use, hence the bind and unbind around it.
  if (p.mainTex >= 0) {
    glUseProgram(id);
    glUniform1i(p.mainTex, 0);
    glUseProgram(0);
  }
}

}  // namespace

// The result is also the stem of the shader files and the name in log lines, so changing a string
// here means renaming the files.
const char* Programs::Name(ProgramKind kind) {
  switch (kind) {
    case ProgramKind::Lit:
      return "Lit";
    case ProgramKind::Unlit:
      return "Unlit";
    case ProgramKind::Particle:
      return "Particle";
    case ProgramKind::Line:
      return "Line";
    case ProgramKind::Interface:
      return "Interface";
    case ProgramKind::Sky:
      return "Sky";
    case ProgramKind::Blit:
      return "Blit";
  }
  return "?";
}

// Several kinds may share the one placeholder id, so entries flagged as placeholder are skipped
// and the id is deleted once at the end. The context must still be current.
Programs::~Programs() {
  for (Program& p : programs_)
    if (p.id && !p.placeholder) glDeleteProgram(p.id);
  if (placeholder_) glDeleteProgram(placeholder_);
}

// Can be called again to reload: a kind's own program is deleted before its slot is replaced, and
// the shared placeholder is kept. The new entry starts with cameraSerial 0, so it is given camera
// values at its next use.
void Programs::Load(const std::filesystem::path& folder) {
  for (int i = 0; i < kProgramKindCount; ++i) {
    Program& old = programs_[i];
    if (old.id && !old.placeholder) glDeleteProgram(old.id);
    programs_[i] = Build(folder, static_cast<ProgramKind>(i));
  }
}

// Built on first need and then shared by every kind that failed. The fragment stage is compiled
// only if the vertex stage was, so `error` still holds the first failure when it is logged.
GLuint Programs::Placeholder() {
  if (placeholder_) return placeholder_;
  std::string error;
  const GLuint vert = Compile(GL_VERTEX_SHADER, kPlaceholderVert, error);
  const GLuint frag = vert ? Compile(GL_FRAGMENT_SHADER, kPlaceholderFrag, error) : 0;
  if (vert && frag) placeholder_ = Link(vert, frag, error);
  if (vert) glDeleteShader(vert);
  if (frag) glDeleteShader(frag);
  if (!placeholder_) Log::Error("The placeholder shader does not build: {}", error);
  return placeholder_;
}

// Always returns an entry with its uniform locations looked up; the first failing step logs its
// reason and the later ones are skipped.
Program Programs::Build(const std::filesystem::path& folder, ProgramKind kind) {
  const std::string name = Name(kind);
  const std::filesystem::path files[2] = {folder / (name + ".vert"), folder / (name + ".frag")};
  const GLenum types[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
  GLuint shaders[2] = {0, 0};
  bool ok = true;
  for (int s = 0; s < 2 && ok; ++s) {
    const std::optional<std::string> source = ReadFile(files[s]);
    if (!source) {
      Log::Error("Shader file '{}' cannot be read; the {} draws use a placeholder", files[s].string(), name);
      ok = false;
      break;
    }
    std::string error;
    shaders[s] = Compile(types[s], *source, error);
    if (!shaders[s]) {
      Log::Error("Shader file '{}' does not compile: {}; the {} draws use a placeholder", files[s].string(), error,
                 name);
      ok = false;
    }
  }
  Program p;
  if (ok) {
    std::string error;
    p.id = Link(shaders[0], shaders[1], error);
    if (!p.id)
      Log::Error("Shader files '{}' and '{}' do not link: {}; the {} draws use a placeholder", files[0].string(),
                 files[1].string(), error, name);
  }
  // Runs on success and failure alike: if the fragment file fails, the vertex shader compiled
  // before it is still released here.
  for (GLuint s : shaders)
    if (s) glDeleteShader(s);
  if (!p.id) {
    p.id = Placeholder();
    // Marks the id as shared, which keeps Load and the destructor from deleting it with this
    // entry.
    p.placeholder = true;
  }
  FindUniforms(p);
  return p;
}

}  // namespace platform::gl
