// SPDX-License-Identifier: MIT
#include "platform/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "GlPrograms.h"
#include "GlResources.h"
#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/InterfaceDrawList.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MaterialPropertyBlock.h"
#include "platform/Mesh.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Shader.h"
#include "platform/Texture.h"
#include "platform/Texture2D.h"
#include "platform/TrailRenderer.h"
#include "platform/Transform.h"

namespace platform {
using namespace gl;

namespace {

// Turns camera draw lists into OpenGL calls. BeginFrame prepares an off-screen frame, RenderCamera
// draws a list into it or into a render texture, and EndFrame adds the interface, copies the frame
// to the window and at intervals sweeps the caches; without a successful BeginFrame the other two
// return at once. Impl holds the shared state: the current camera's values, scratch vertices and a
// shadow of GL switches that skips repeated calls. Each new view matrix comes with a higher
// cameraSerial, which tells Use that a program's uniforms are stale.
static_assert(sizeof(Color32) == 4, "pixels are read straight into Color32");

// Frames an unused mesh, texture or render texture keeps its GPU copy; the caches are swept
// every kSweepInterval frames.
constexpr std::int64_t kEvictAfterFrames = 300;
// The sweep runs on frames 60, 120, 180 and so on, so an idle copy can outlast its 300 frames
// until the next multiple of 60. At frame 360 the caches are given 60 as the limit.
constexpr std::int64_t kSweepInterval = 60;

// Uploaded byte for byte, so a change here must be matched by the attribute pointers in the
// constructor. Positions are already in world space, which is why the model matrix stays identity
// for these draws.
struct StreamVertex {
  glm::vec3 position;
  glm::vec4 color;
  glm::vec2 uv;
};

// Looked up once, so the draws search property blocks by integer and not by string.
struct PropertyIds {
  int color = Shader::PropertyToID("_Color");
  int mainTex = Shader::PropertyToID("_MainTex");
  int grayscale = Shader::PropertyToID("_GrayscaleProgress");
  int cutoff = Shader::PropertyToID("_CutoffValue");
  int colorBack = Shader::PropertyToID("_ColorBack");
  int unlitColor = Shader::PropertyToID("_UnlitColor");
};

const PropertyIds& Ids() {
  static const PropertyIds ids;
  return ids;
}

// A material's values as a draw sees them: the renderer's block over the material over the
// globals.
class Values {
 public:
  // Borrows the three pointers, each of which may be null, so an instance must not outlive the
  // draw it is made for. Array order is priority order.
  Values(const MaterialPropertyBlock* block, const Material* material, const MaterialPropertyBlock* globals)
      : layers_{block, material ? &material->Properties() : nullptr, globals} {}

  // The first layer that has the id wins, whatever type it holds. If the block stores a float
  // under the colour id, GetColor returns its fallback and does not go on to the material's
  // colour.
  const ShaderValue* Find(int id) const {
    for (const MaterialPropertyBlock* layer : layers_)
      if (layer)
        if (const ShaderValue* v = layer->Find(id)) return v;
    return nullptr;
  }
  glm::vec4 GetColor(int id, const glm::vec4& fallback) const { return AsColor(Find(id), fallback); }
  // An int is accepted and converted; other types count as not set.
  float GetFloat(int id, float fallback) const {
    const ShaderValue* v = Find(id);
    if (!v) return fallback;
    if (const auto* f = std::get_if<float>(v)) return *f;
    if (const auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return fallback;
  }
  // A property set to a null texture reads the same as one not set, and in the block it also hides
  // the material's texture. The pointer is borrowed from the shared_ptr in the layer.
  const Texture* GetTexture(int id) const {
    const ShaderValue* v = Find(id);
    if (!v) return nullptr;
    if (const auto* t = std::get_if<std::shared_ptr<Texture>>(v)) return t->get();
    return nullptr;
  }
  // Static so that a caller which already holds the found value can convert it without a second
  // search.
  static glm::vec4 AsColor(const ShaderValue* v, const glm::vec4& fallback) {
    if (!v) return fallback;
    if (const auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
    if (const auto* g = std::get_if<glm::vec4>(v)) return *g;
    return fallback;
  }

 private:
  const MaterialPropertyBlock* layers_[3];
};

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// With a buffer bound, GL reads its pointer arguments as byte offsets into that buffer.
const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }

}  // namespace

struct GlRenderBackend::Impl {
  Programs programs;
  MeshCache meshes;
  TextureCache textures;
  // Cameras without a target of their own draw here, and ReadPixels reads it back.
  RenderTarget frame;

  GLuint streamVao = 0, streamVbo = 0;
  // The offset is the next free byte. Draws of one frame are laid one after another, so data a
  // queued draw still needs is not overwritten.
  GLsizeiptr streamCapacity = 0, streamOffset = 0;
  // Scratch space for one item at a time, kept between draws to reuse its memory.
  std::vector<StreamVertex> stream;
  std::vector<glm::vec3> path;

  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  GLsizeiptr uiVboCapacity = 0, uiIboCapacity = 0;
  InterfaceDrawList ui;

  // Shared by the sky and the final copy to the window.
  GLuint fullVao = 0, fullVbo = 0;

  FrameInfo info;
  // Frame number, advanced by every BeginFrame even if nothing can be drawn. The caches are given
  // it with each lookup, and eviction compares against it.
  std::int64_t counter = 0;
  bool inFrame = false;
  // True once a frame has been finished at the current size; the read-back methods return nothing
  // before that.
  bool hasFrame = false;
  RenderStats stats;

  Rect present;
  int drawableWidth = 0, drawableHeight = 0;
  bool presentSet = false;

  std::set<std::string, std::less<>> warnedShaders;

  // The camera being drawn.
  unsigned cameraSerial = 0;
  // Overwritten by DrawInterface and Present as well, so a camera's matrix is gone once EndFrame
  // has run them.
  glm::mat4 viewProj{1.f};
  glm::vec3 cameraPos{0.f}, cameraRight{1.f, 0.f, 0.f}, cameraUp{0.f, 1.f, 0.f};
  glm::vec3 lightDir{0.f, -1.f, 0.f}, lightColor{0.f};
  // Passed to each texture lookup, so the cache knows which target is being drawn into.
  const RenderTarget* drawing = nullptr;

  // GL state as last set in this frame (-1: unknown).
  GLuint currentProgram = 0;
  // -1 equals neither 0 nor 1, so the first call of each setter after a reset reaches GL.
  int blend = -1, depthWrite = -1, depthTest = -1, cull = -1;

  void SetBlend(bool on) {
    if (blend == static_cast<int>(on)) return;
    blend = on;
    if (on) {
      glEnable(GL_BLEND);
      // Alpha has its own factors so that coverage adds up. Drawing alpha 0.5 over an opaque pixel
      // gives 0.5 + 1 * 0.5 = 1; with the colour factors it would be 0.25 + 0.5 = 0.75 and leave
      // the target partly transparent.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
  }
  // glClear obeys this mask too, so it must be on before a depth clear.
  void SetDepthWrite(bool on) {
    if (depthWrite == static_cast<int>(on)) return;
    depthWrite = on;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
  }
  void SetDepthTest(bool on) {
    if (depthTest == static_cast<int>(on)) return;
    depthTest = on;
    if (on)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
  }
  void SetCull(bool on) {
    if (cull == static_cast<int>(on)) return;
    cull = on;
    if (on)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
  }
  // Forgets the shadowed values, since code outside the backend may have changed GL between
  // frames. Must come before the frame's first setter call.
  void ResetState() {
    currentProgram = 0;
    blend = depthWrite = depthTest = cull = -1;
    glFrontFace(GL_CW);  // the render model's front faces wind clockwise on screen
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);  // a second material on the same submesh draws over the first
  }
  // Holds for plain triangle lists, the one primitive drawn here: 6 vertices or indices count as 2
  // triangles.
  void CountDraw(std::int64_t vertices) {
    ++stats.drawCalls;
    stats.triangles += vertices / 3;
  }

  // Uses `kind`'s program and gives it the current camera's values once per camera.
  Program& Use(ProgramKind kind) {
    // Switches program only when the id differs. Callers must set cameraSerial, viewProj and the
    // light values first, and their own uniforms after, because glUniform writes to the program in
    // use.
    Program& p = programs.Get(kind);
    if (currentProgram != p.id) {
      glUseProgram(p.id);
      currentProgram = p.id;
    }
    // The placeholder stands in for several programs with different camera values.
    if (p.placeholder || p.cameraSerial != cameraSerial) {
      p.cameraSerial = cameraSerial;
      glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
      glUniform3fv(p.cameraPos, 1, glm::value_ptr(cameraPos));
      glUniform3fv(p.lightDir, 1, glm::value_ptr(lightDir));
      glUniform3fv(p.lightColor, 1, glm::value_ptr(lightColor));
      glUniform3f(p.ambient, info.ambientColor.r, info.ambientColor.g, info.ambientColor.b);
      glUniform1i(p.fog, info.fog ? 1 : 0);
      glUniform3f(p.fogColor, info.fogColor.r, info.fogColor.g, info.fogColor.b);
      glUniform2f(p.fogRange, info.fogStart, info.fogEnd);
      const glm::mat4 identity(1.f);
      // The base value for programs whose vertices are already placed. DrawMesh overwrites it
      // after Use, in programs the stream draws do not share; the shared placeholder gets it again
      // on every Use.
      glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
    }
    return p;
  }

  // Unknown names fall back to lit, and each is warned about once, not on every draw.
  ProgramKind KindFor(const std::string& shader) {
    if (shader == "Unlit") return ProgramKind::Unlit;
    if (shader == "Lit" || shader == "Standard") return ProgramKind::Lit;
    if (!warnedShaders.contains(shader)) {
      warnedShaders.emplace(shader);
      Log::Warning("Shader '{}' is not known to the renderer; its materials are drawn lit", shader);
    }
    return ProgramKind::Lit;
  }

  // Unit 0 is the one the samplers were tied to when the programs were built.
  void BindTexture(GLuint id) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, id);
  }

  // Blending and depth writes by render queue: queues past the alpha-test range blend.
  void SetQueueState(int queue) {
    const bool transparent = queue > Material::kAlphaTestQueueEnd;
    SetBlend(transparent);
    // Transparent surfaces are still tested against depth but leave none behind, so one drawn
    // later behind them is not cut away.
    SetDepthWrite(!transparent);
    SetDepthTest(true);
  }

  void DrawSky(const CameraDrawList& list) {
    const Camera* camera = list.camera;
    Program& p = Use(ProgramKind::Sky);
    // Dropping the translation keeps the sky at the same distance wherever the camera stands. The
    // inverse then leads from screen positions back to world directions.
    const glm::mat4 rotationOnly = glm::mat4(glm::mat3(list.view));
    const glm::mat4 inv = glm::inverse(list.projection * rotationOnly);
    glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform1i(p.ortho, camera && camera->Orthographic() ? 1 : 0);
    const glm::vec4 bg = camera ? ToVec4(camera->BackgroundColor()) : glm::vec4(0.19f, 0.3f, 0.47f, 1.f);
    glUniform4fv(p.color, 1, glm::value_ptr(bg));
    // The placeholder multiplies by uViewProj, which would throw the full-screen triangle off
    // screen; identity leaves it in clip space. The next Use sends the camera's matrix again.
    if (p.placeholder) {
      const glm::mat4 identity(1.f);
      glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(identity));
    }
    SetBlend(false);
    SetDepthTest(false);
    // The depth buffer keeps its cleared value, so everything drawn afterwards lands in front of
    // the sky.
    SetDepthWrite(false);
    // The full-screen triangle winds counter-clockwise, a back face under GL_CW, and would be
    // culled.
    SetCull(false);
    glBindVertexArray(fullVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
  }

  // Needs `p` to be in use already. The values shared by meshes, particles and strips are set
  // here; white and no grayscale apply when no layer has them.
  void SetCommonSurface(Program& p, const Values& values) {
    const PropertyIds& ids = Ids();
    const glm::vec4 color = values.GetColor(ids.color, glm::vec4(1.f));
    glUniform4fv(p.color, 1, glm::value_ptr(color));
    glUniform1f(p.grayscale, values.GetFloat(ids.grayscale, 0.f));
    const Texture* texture = values.GetTexture(ids.mainTex);
    BindTexture(textures.Resolve(texture, counter, drawing));
    // Goes by whether the material has a texture, not by the id that was bound in its place.
    glUniform1i(p.round, texture ? 0 : 1);
  }

  void DrawMesh(const DrawItem& item) {
    if (!item.mesh || !item.material) return;
    const GpuMesh& gpu = meshes.Get(*item.mesh, counter);
    // An item may name a submesh its mesh does not have; it is skipped.
    if (item.submesh < 0 || static_cast<std::size_t>(item.submesh) >= gpu.submeshes.size()) return;
    const auto [first, count] = gpu.submeshes[static_cast<std::size_t>(item.submesh)];
    if (count == 0) return;
    const Values values(item.propertyBlock, item.material, info.globals);
    const PropertyIds& ids = Ids();
    Program& p = Use(KindFor(item.material->ShaderName()));
    SetCommonSurface(p, values);
    // Clamped because the value can come from any layer and need not lie between 0 and 1.
    glUniform1f(p.cutoff, std::clamp(values.GetFloat(ids.cutoff, 0.f), 0.f, 1.f));
    // The mere presence of a back colour in some layer makes the surface two-sided, and further
    // down it also turns culling off.
    const ShaderValue* back = values.Find(ids.colorBack);
    glUniform1i(p.twoSided, back ? 1 : 0);
    if (back) glUniform4fv(p.colorBack, 1, glm::value_ptr(Values::AsColor(back, glm::vec4(1.f))));
    // The default has alpha 0, unlike the opaque white used for the main colour.
    const glm::vec4 unlit = values.GetColor(ids.unlitColor, glm::vec4(1.f, 1.f, 1.f, 0.f));
    glUniform4fv(p.unlitColor, 1, glm::value_ptr(unlit));
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(item.localToWorld));
    if (p.normalMatrix >= 0) {
      // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1)
      // the normal (1, 1, 0) becomes (0.5, 1, 0). The inverse is skipped for programs that do not
      // read it.
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.localToWorld)));
      glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    }
    SetQueueState(item.renderQueue);
    SetCull(!back);
    glBindVertexArray(gpu.vao);
    // `first` counts indices while GL wants bytes: a submesh starting at index 36 begins at byte
    // 144.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   ByteOffset(first * sizeof(std::uint32_t)));
    CountDraw(count);
  }

  // Appends `stream` to the frame's dynamic buffer and draws it as triangles.
  void DrawStream() {
    if (stream.empty()) return;
    const auto bytes = static_cast<GLsizeiptr>(stream.size() * sizeof(StreamVertex));
    glBindVertexArray(streamVao);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo);
    // BeginFrame sets the offset to the capacity, so a frame's first draw always lands here.
    // Starting from capacity 0, a 216-byte draw allocates 65536 bytes.
    if (streamOffset + bytes > streamCapacity) {
      // New storage (the draws already issued keep the old one); it grows only for a draw
      // larger than all of it.
      if (bytes > streamCapacity)
        streamCapacity = std::max<GLsizeiptr>(streamCapacity * 2, std::max<GLsizeiptr>(bytes, 1 << 16));
      glBufferData(GL_ARRAY_BUFFER, streamCapacity, nullptr, GL_STREAM_DRAW);
      streamOffset = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, streamOffset, bytes, stream.data());
    // Divides evenly, as the offset restarts at 0 and grows by whole vertices. After one 6-vertex
    // quad the next draw starts at vertex 6.
    const auto firstVertex = static_cast<GLint>(streamOffset / static_cast<GLsizeiptr>(sizeof(StreamVertex)));
    glDrawArrays(GL_TRIANGLES, firstVertex, static_cast<GLsizei>(stream.size()));
    CountDraw(static_cast<std::int64_t>(stream.size()));
    streamOffset += bytes;
  }

  void DrawParticles(const DrawItem& item) {
    if (!item.renderer || !item.material) return;
    const auto* ps = item.renderer->GetComponent<ParticleSystem>();
    if (!ps || ps->ParticleCount() == 0) return;
    stream.clear();
    for (const ParticleSystem::Particle& particle : ps->Particles()) {
      // The transform moves the centre only. The size is taken in world units, so the object's
      // scale does not enlarge the quad.
      const glm::vec3 c = glm::vec3(item.localToWorld * glm::vec4(particle.position, 1.f));
      const float half = particle.startSize * 0.5f;
      const glm::vec3 r = cameraRight * half;
      const glm::vec3 u = cameraUp * half;
      const glm::vec4 color = ToVec4(particle.startColor);
      const StreamVertex a{c - r - u, color, {0.f, 0.f}}, b{c + r - u, color, {1.f, 0.f}};
      const StreamVertex d{c + r + u, color, {1.f, 1.f}}, e{c - r + u, color, {0.f, 1.f}};
      // Two triangles share the diagonal from a to d: lower-left, upper-left, upper-right, then
      // lower-left, upper-right, lower-right.
      stream.insert(stream.end(), {a, e, d, a, d, b});
    }
    const Values values(item.propertyBlock, item.material, info.globals);
    Program& p = Use(ProgramKind::Particle);
    SetCommonSurface(p, values);
    SetQueueState(item.renderQueue);
    SetCull(false);
    DrawStream();
  }

  // A camera-facing strip along `path` (head first), widths and colours blended head to tail.
  void BuildStrip(float startWidth, float endWidth, const Color& startColor, const Color& endColor) {
    stream.clear();
    const std::size_t n = path.size();
    // Leaves `stream` empty, which the caller takes as nothing to draw; it also keeps n - 1 below
    // from being zero.
    if (n < 2) return;
    glm::vec3 lastSide = cameraRight;
    glm::vec3 prevLeft{0.f}, prevRight{0.f};
    glm::vec4 prevColor{1.f};
    float prevT = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
      // Runs by point index and not by distance, so 5 points get 0, 0.25, 0.5, 0.75 and 1 however
      // unevenly they are spaced.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      // Inner points use the line between both neighbours, which smooths the corners; the two ends
      // use their single segment.
      const glm::vec3 tangent = path[std::min(i + 1, n - 1)] - path[i > 0 ? i - 1 : 0];
      glm::vec3 side = glm::cross(tangent, cameraPos - path[i]);
      const float len = glm::length(side);
      // The cross product vanishes when neighbouring points coincide or the path runs straight at
      // the camera. Reusing the last side avoids dividing by zero and keeps the strip's width.
      side = len > 1e-6f ? side / len : lastSide;
      lastSide = side;
      const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
      const glm::vec4 color = glm::mix(ToVec4(startColor), ToVec4(endColor), t);
      const glm::vec3 left = path[i] - side * half;
      const glm::vec3 right = path[i] + side * half;
      // Each point after the first closes a quad with the one before, so 4 points give 3 quads, or
      // 18 vertices.
      if (i > 0) {
        const StreamVertex l0{prevLeft, prevColor, {prevT, 0.f}}, r0{prevRight, prevColor, {prevT, 1.f}};
        const StreamVertex l1{left, color, {t, 0.f}}, r1{right, color, {t, 1.f}};
        stream.insert(stream.end(), {l0, r0, l1, r0, r1, l1});
      }
      prevLeft = left;
      prevRight = right;
      prevColor = color;
      prevT = t;
    }
  }

  // An item whose renderer is not of the type its kind promises is skipped. Trail points are used
  // as they are, while line positions go through localToWorld.
  void DrawStripItem(const DrawItem& item) {
    if (!item.renderer || !item.material) return;
    path.clear();
    if (item.kind == DrawKind::Trail) {
      const auto* trail = dynamic_cast<const TrailRenderer*>(item.renderer);
      if (!trail) return;
      const auto& points = trail->Points();
      for (auto it = points.rbegin(); it != points.rend(); ++it) path.push_back(it->position);  // newest first
      BuildStrip(trail->StartWidth() * trail->WidthMultiplier(), trail->EndWidth() * trail->WidthMultiplier(),
                 trail->StartColor(), trail->EndColor());
    } else {
      const auto* line = dynamic_cast<const LineRenderer*>(item.renderer);
      if (!line) return;
      for (const glm::vec3& p : line->Positions()) path.push_back(glm::vec3(item.localToWorld * glm::vec4(p, 1.f)));
      // Repeating the first point closes the loop: 4 positions become 5 points and 4 segments. Two
      // points are left open, as the way back would cover the same line.
      if (line->Loop() && path.size() > 2) path.push_back(path.front());
      BuildStrip(line->StartWidth() * line->WidthMultiplier(), line->EndWidth() * line->WidthMultiplier(),
                 line->StartColor(), line->EndColor());
    }
    if (stream.empty()) return;
    const Values values(item.propertyBlock, item.material, info.globals);
    Program& p = Use(ProgramKind::Line);
    SetCommonSurface(p, values);
    SetQueueState(item.renderQueue);
    // A strip can turn either face to the camera, so neither may be culled.
    SetCull(false);
    DrawStream();
  }

  void DrawInterface() {
    BuildInterfaceDrawList(ui);
    if (ui.batches.empty() || ui.vertices.empty()) return;
    // The last camera may have left a render texture bound.
    glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
    drawing = &frame;
    glViewport(0, 0, frame.width, frame.height);
    ++cameraSerial;
    // One unit is one pixel, with the origin at the lower left. The raised serial above makes Use
    // send this matrix.
    viewProj = glm::ortho(0.f, static_cast<float>(frame.width), 0.f, static_cast<float>(frame.height), -1.f, 1.f);
    Use(ProgramKind::Interface);
    SetBlend(true);
    SetDepthTest(false);
    SetDepthWrite(false);
    SetCull(false);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    // The element buffer binding belongs to the vertex array, so uiVao has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo);
    const auto vbytes = static_cast<GLsizeiptr>(ui.vertices.size() * sizeof(InterfaceVertex));
    const auto ibytes = static_cast<GLsizeiptr>(ui.indices.size() * sizeof(std::uint32_t));
    // Grows to at least double, so a slowly growing interface does not resize each frame: from
    // 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
    if (vbytes > uiVboCapacity) uiVboCapacity = std::max(vbytes, uiVboCapacity * 2);
    if (ibytes > uiIboCapacity) uiIboCapacity = std::max(ibytes, uiIboCapacity * 2);
    // Asking for new storage each frame lets the driver keep the old one for draws still queued,
    // without a wait.
    glBufferData(GL_ARRAY_BUFFER, uiVboCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, ui.vertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, uiIboCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, ui.indices.data());
    const auto indexCount = static_cast<std::uint32_t>(ui.indices.size());
    for (const InterfaceBatch& batch : ui.batches) {
      // Batches are cut to the indices that exist: with 100 indices, a batch of 30 starting at 90
      // draws 10. The start check comes first so the subtraction cannot wrap.
      if (batch.indexCount == 0 || batch.firstIndex >= indexCount) continue;
      const std::uint32_t count = std::min(batch.indexCount, indexCount - batch.firstIndex);
      BindTexture(textures.Resolve(batch.texture, counter, drawing));
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     ByteOffset(batch.firstIndex * sizeof(std::uint32_t)));
      CountDraw(count);
    }
  }

  void Present() {
    // Without a present rectangle the drawable is taken to be the size of the frame.
    const int dw = presentSet ? drawableWidth : frame.width;
    const int dh = presentSet ? drawableHeight : frame.height;
    const Rect rect =
        presentSet ? present : Rect(0.f, 0.f, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    const auto x = static_cast<GLint>(std::lround(rect.x));
    const auto y = static_cast<GLint>(std::lround(rect.y));
    const auto w = static_cast<GLsizei>(std::lround(rect.width));
    const auto h = static_cast<GLsizei>(std::lround(rect.height));
    // Black bars only where the frame does not cover the drawable.
    if (x > 0 || y > 0 || x + w < dw || y + h < dh) {
      glViewport(0, 0, dw, dh);
      glClearColor(0.f, 0.f, 0.f, 1.f);
      glClear(GL_COLOR_BUFFER_BIT);
    }
    // Checked after the clear, so an empty rectangle still leaves a black window.
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    ++cameraSerial;
    viewProj = glm::mat4(1.f);
    Use(ProgramKind::Blit);
    SetBlend(false);
    SetDepthTest(false);
    // Needed for the same full-screen triangle as the sky, which counts as a back face.
    SetCull(false);
    BindTexture(frame.color);
    glBindVertexArray(fullVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDraw(3);
    BindTexture(0);  // the frame is drawn into again next time, so it must not stay bound
  }
};

// The context must be current here. Each vertex array records its attribute layout and source
// buffer once; later uploads replace the buffer's storage but not its name, so the layouts stay
// valid.
GlRenderBackend::GlRenderBackend(std::filesystem::path shaderFolder) : impl_(std::make_unique<Impl>()) {
  if (shaderFolder.empty()) shaderFolder = Assets::Root() / "Shaders";
  Impl& m = *impl_;
  m.programs.Load(shaderFolder);
  m.textures.Init();

  glGenVertexArrays(1, &m.streamVao);
  glGenBuffers(1, &m.streamVbo);
  glBindVertexArray(m.streamVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.streamVbo);
  constexpr GLsizei stride = sizeof(StreamVertex);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(StreamVertex, position)));
  glEnableVertexAttribArray(kAttribColor);
  glVertexAttribPointer(kAttribColor, 4, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(StreamVertex, color)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(StreamVertex, uv)));
  // A constant normal for arrays that supply none. It is context state, not part of the vertex
  // array bound here.
  glVertexAttrib3f(kAttribNormal, 0.f, 1.f, 0.f);

  glGenVertexArrays(1, &m.uiVao);
  glGenBuffers(1, &m.uiVbo);
  glGenBuffers(1, &m.uiIbo);
  glBindVertexArray(m.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.uiIbo);
  constexpr GLsizei uiStride = sizeof(InterfaceVertex);
  glEnableVertexAttribArray(kAttribPosition);
  // Two components are enough: GL fills in z = 0 and w = 1.
  glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, uiStride,
                        ByteOffset(offsetof(InterfaceVertex, position)));
  glEnableVertexAttribArray(kAttribUv);
  glVertexAttribPointer(kAttribUv, 2, GL_FLOAT, GL_FALSE, uiStride, ByteOffset(offsetof(InterfaceVertex, uv)));
  glEnableVertexAttribArray(kAttribColor);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                        ByteOffset(offsetof(InterfaceVertex, color)));

  // One triangle that covers the viewport.
  const float full[] = {-1.f, -1.f, 3.f, -1.f, -1.f, 3.f};
  glGenVertexArrays(1, &m.fullVao);
  glGenBuffers(1, &m.fullVbo);
  glBindVertexArray(m.fullVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.fullVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof(full), full, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kAttribPosition);
  glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
}

// Needs the context still current, both here and afterwards, when Impl's members go and Programs
// deletes its programs.
GlRenderBackend::~GlRenderBackend() {
  Impl& m = *impl_;
  m.frame.Free();
  const GLuint arrays[] = {m.streamVao, m.uiVao, m.fullVao};
  glDeleteVertexArrays(3, arrays);
  const GLuint buffers[] = {m.streamVbo, m.uiVbo, m.uiIbo, m.fullVbo};
  glDeleteBuffers(4, buffers);
}

void GlRenderBackend::BeginFrame(const FrameInfo& frame) {
  Impl& m = *impl_;
  // `globals` is copied as a pointer, so that block must stay alive while the cameras draw.
  m.info = frame;
  m.stats = {};
  ++m.counter;
  // A screen without area, such as a minimised window, opens no frame.
  m.inFrame = frame.screenWidth > 0 && frame.screenHeight > 0;
  if (!m.inFrame) return;
  if (!m.frame.fbo || m.frame.width != frame.screenWidth || m.frame.height != frame.screenHeight) {
    if (!m.frame.Make(frame.screenWidth, frame.screenHeight, 24)) {
      Log::Error("The frame of {} x {} pixels cannot be made; nothing is drawn", frame.screenWidth, frame.screenHeight);
      m.inFrame = false;
      return;
    }
    // The new target holds no finished picture yet, so read-backs stay empty until EndFrame.
    m.hasFrame = false;
  }
  m.ResetState();
  m.streamOffset = m.streamCapacity;  // the first stream draw orphans the buffer
  glBindFramebuffer(GL_FRAMEBUFFER, m.frame.fbo);
  // A scissor left on would limit the clear to its rectangle.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, m.frame.width, m.frame.height);
  m.SetDepthWrite(true);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::RenderCamera(const CameraDrawList& list) {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  RenderTarget* target = list.target ? m.textures.Target(*list.target, m.counter) : &m.frame;
  // The render texture has no usable target, so this camera is skipped and the others go on.
  if (!target) return;
  const auto x = static_cast<GLint>(std::lround(list.pixelRect.x));
  const auto y = static_cast<GLint>(std::lround(list.pixelRect.y));
  const auto w = static_cast<GLsizei>(std::lround(list.pixelRect.width));
  const auto h = static_cast<GLsizei>(std::lround(list.pixelRect.height));
  if (w <= 0 || h <= 0) return;
  ++m.stats.cameras;
  ++m.cameraSerial;
  m.drawing = target;
  // A texture left bound from an earlier draw may be this target's own colour: drawing into a
  // bound texture is a feedback loop the driver need not resolve, so start with none.
  m.BindTexture(0);
  glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  // The viewport does not limit glClear but the scissor does, so cameras sharing a target clear
  // only their own rectangle.
  glScissor(x, y, w, h);

  m.viewProj = list.projection * list.view;
  // The columns of the inverse view are the camera's right, up and backward axes and its position,
  // all in world space.
  const glm::mat4 toWorld = glm::inverse(list.view);
  m.cameraRight = glm::normalize(glm::vec3(toWorld[0]));
  m.cameraUp = glm::normalize(glm::vec3(toWorld[1]));
  m.cameraPos = glm::vec3(toWorld[3]);
  m.lightDir = glm::vec3(0.f, -1.f, 0.f);
  m.lightColor = glm::vec3(0.f);
  // The first directional light is used and the rest are ignored. With none, the light colour
  // stays zero; a light without a usable forward keeps the downward default.
  for (const Light* light : list.lights) {
    if (!light || light->Type() != LightType::Directional) continue;
    const glm::vec3 forward = light->GetTransform().Forward();
    if (glm::length(forward) > 1e-6f) m.lightDir = glm::normalize(forward);
    const Color& c = light->GetColor();
    m.lightColor = glm::vec3(c.r, c.g, c.b) * light->Intensity();
    break;
  }

  const CameraClearFlags flags = list.camera ? list.camera->ClearFlags() : CameraClearFlags::SolidColor;
  // The previous camera may have ended on a transparent item with depth writes off, and the depth
  // clear would then do nothing.
  m.SetDepthWrite(true);
  switch (flags) {
    case CameraClearFlags::Skybox:
      // Colour is not cleared because the sky covers the whole rectangle.
      glClear(GL_DEPTH_BUFFER_BIT);
      m.DrawSky(list);
      break;
    case CameraClearFlags::SolidColor: {
      const Color bg = list.camera ? list.camera->BackgroundColor() : Color::Black();
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    // Keeps the colours already there, so this camera draws over earlier ones without being hidden
    // by their depth.
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }

  // Items are drawn in list order; nothing here sorts them, so blended items depend on the order
  // they arrive in.
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawKind::Mesh:
        m.DrawMesh(item);
        break;
      case DrawKind::Particles:
        m.DrawParticles(item);
        break;
      case DrawKind::Trail:
      case DrawKind::Line:
        m.DrawStripItem(item);
        break;
    }
  }
  glDisable(GL_SCISSOR_TEST);
}

void GlRenderBackend::EndFrame() {
  Impl& m = *impl_;
  if (!m.inFrame) return;
  // A second EndFrame without a new BeginFrame does nothing.
  m.inFrame = false;
  glDisable(GL_SCISSOR_TEST);
  if (drawInterface_) m.DrawInterface();
  m.Present();
  glBindVertexArray(0);
  m.hasFrame = true;
  if (m.counter % kSweepInterval == 0) {
    m.meshes.Evict(m.counter - kEvictAfterFrames);
    m.textures.Evict(m.counter - kEvictAfterFrames);
  }
  // Copied last, so the counts include the interface and the copy to the window.
  lastStats_ = m.stats;
}

// Stays in force for later frames until set again. Negative sizes become 0.
void GlRenderBackend::SetPresentRect(const Rect& rect, int drawableWidth, int drawableHeight) {
  Impl& m = *impl_;
  m.present = rect;
  m.drawableWidth = std::max(drawableWidth, 0);
  m.drawableHeight = std::max(drawableHeight, 0);
  m.presentSet = true;
}

// Waits for the GPU, so it stalls the frame. When there is no picture the result is empty and both
// sizes are 0.
std::vector<Color32> GlRenderBackend::ReadPixels(int& width, int& height) const {
  const Impl& m = *impl_;
  width = height = 0;
  if (!m.hasFrame || !m.frame.fbo) return {};
  std::vector<Color32> pixels(static_cast<std::size_t>(m.frame.width) * static_cast<std::size_t>(m.frame.height));
  // Mesa's software rasteriser can hand back a framebuffer's older contents unless the queued
  // draws are finished first (reading back is rare: pictures and tests).
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.frame.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, m.frame.width, m.frame.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  width = m.frame.width;
  height = m.frame.height;
  return pixels;
}

std::vector<Color32> GlRenderBackend::ReadPresentedPixels(int& width, int& height) const {
  const Impl& m = *impl_;
  width = height = 0;
  if (!m.hasFrame) return {};
  // Must choose the size as Present does, or the read would not match what was drawn.
  const int w = m.presentSet ? m.drawableWidth : m.frame.width;
  const int h = m.presentSet ? m.drawableHeight : m.frame.height;
  if (w <= 0 || h <= 0) return {};
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // Finishes queued draws first, for the same reason as in ReadPixels.
  glFinish();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  width = w;
  height = h;
  return pixels;
}

// The off-screen frame belongs to neither cache and is not counted.
std::size_t GlRenderBackend::CachedObjectCount() const { return impl_->meshes.Size() + impl_->textures.Size(); }

}  // namespace platform
