#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/LampLists.h"
#include "platform/render/LitProgramChoice.h"
#include "platform/render/SkyRows.h"
#include "platform/render/StillFrame.h"
#include "platform/render/TextureStore.h"
#include "platform/render/UiDrawList.h"

namespace platform {

namespace {

GLuint Compile(GLenum kind, const std::string& source) {
  GLuint s = glCreateShader(kind);
#ifdef __EMSCRIPTEN__
  // WebGL 2 takes the same shaders as GLSL ES 3.00, with the precision it leaves to the shader.
  std::string es = source;
  if (es.rfind("#version 330 core\n", 0) == 0)
    es.replace(0, 18, "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                      "precision highp sampler2D;\nprecision highp sampler2DShadow;\n");
  // ES has no screen-space interpolation qualifier: those varyings interpolate as the others do.
  for (size_t at; (at = es.find("noperspective ")) != std::string::npos;) es.erase(at, 14);
  const char* text = es.c_str();
#else
  const char* text = source.c_str();
#endif
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("shader does not compile: ") + log);
  }
  return s;
}

GLuint Link(const std::string& vs, const std::string& fs) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Detached, the shaders' compiled text is freed now; attached, it would live as long as the program.
  glDetachShader(p, v);
  glDetachShader(p, f);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    glDeleteProgram(p);
    throw std::runtime_error(std::string("shader does not link: ") + log);
  }
  return p;
}

GLint U(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

void SetFog(GLuint program, const FrameLighting& l, const CameraDraw& c) {
  glUniform3f(U(program, "uFogParams"), l.fogStart, l.fogEnd, l.fogDensity);
  glUniform3f(U(program, "uFogColor"), l.fogColor.r, l.fogColor.g, l.fogColor.b);
  glUniform3fv(U(program, "uCameraPosition"), 1, glm::value_ptr(c.position));
}

struct DiscVertex {
  Vector3 position;
  Vector2 corner;
  Color color;
};

struct RuntimeVertex {
  Vector3 position;
  Vector3 normal;
  Color color;
};

// ---- Resources: what the GPU keeps from frame to frame, each kind in its own cache ----------

// A lit mesh program and where its per-draw inputs are.
struct MeshProgram {
  GLuint id = 0;
  GLint model = -1, normal = -1, color = -1, unlit = -1, lampIndex = -1;
};

// The shader programs: sky, interface and shadow depth made at the start, the variants of the
// lit mesh and disc programs the first time a frame needs them.
struct Programs {
  GLuint sky = 0, ui = 0, uiPlain = 0, depth = 0;
  std::array<GLuint, 4> discs{};                // by fog mode
  std::unordered_map<int, MeshProgram> meshes;  // by MeshShaderKey::Id

  void Build() {
    sky = Link(glsl::SKY_VS, glsl::SKY_FS);
    ui = Link(glsl::UI_VS, glsl::UI_FS);
    uiPlain = Link(glsl::UI_VS, glsl::UI_PLAIN_FS);
    depth = Link(glsl::DEPTH_VS, glsl::DEPTH_FS);
    // A driver that cannot build the fullest mesh program fails here rather than mid-frame; the
    // programs a frame needs are built when it first needs them.
    glDeleteProgram(Link(glsl::MeshVertex(MeshShaderKey::Fullest()), glsl::MeshFragment(MeshShaderKey::Fullest())));
  }

  GLuint Disc(int fogMode) {
    GLuint& program = discs.at(static_cast<size_t>(std::clamp(fogMode, 0, 3)));
    if (!program) program = Link(glsl::DISC_VS, glsl::DiscFragment(std::clamp(fogMode, 0, 3)));
    return program;
  }

  const MeshProgram& Mesh(const MeshShaderKey& key) {
    auto [it, added] = meshes.try_emplace(key.Id());
    if (!added) return it->second;
    try {
      auto& p = it->second;
      p.id = Link(glsl::MeshVertex(key), glsl::MeshFragment(key));
      p.model = U(p.id, "uModel");
      p.normal = U(p.id, "uNormalMatrix");
      p.color = U(p.id, "uColor");
      p.unlit = U(p.id, "uUnlit");
      p.lampIndex = U(p.id, "uLampIndex");
      return p;
    } catch (...) {
      meshes.erase(it);
      throw;
    }
  }

  void Free() {
    glDeleteProgram(depth);
    for (auto& [key, program] : meshes) glDeleteProgram(program.id);
    glDeleteProgram(sky);
    for (GLuint disc : discs) glDeleteProgram(disc);
    glDeleteProgram(ui);
    glDeleteProgram(uiPlain);
  }
};

struct GlTexture {
  GLuint id = 0;
  int revision = -1;
};

// A camera's render texture on the GPU.
struct GlTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0;
};

// The texture store's pictures and render targets on the GPU, by store id, uploaded when first
// drawn and again when their revision changes; plain white stands in for none.
struct Textures {
  GLuint white = 0;
  std::unordered_map<int, GlTexture> uploaded;
  std::unordered_set<int> misfits;  // warned about once each
  std::unordered_map<int, GlTarget> targets;

  void MakeWhite() {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }

  GLuint Texture(int id) {
    if (id == 0) return white;
    const TextureData* data = TextureStore::Shared().Find(id);
    if (!data || data->width <= 0 || data->height <= 0) return white;
    if (data->renderTarget) return Target(id, *data).color;
    // A picture already up to date on the GPU may have let go of its pixels.
    if (auto it = uploaded.find(id); it != uploaded.end() && it->second.revision == data->revision)
      return it->second.id;
    if (data->released && !TextureStore::Shared().RestorePixels(id)) return white;
    if (!data->PixelsMatchSize()) {
      if (misfits.insert(id).second)
        Log::Warning("Texture {0} holds {1} bytes for {2}x{3} pixels; it is drawn plain white", id,
                     data->pixels.size(), data->width, data->height);
      return white;
    }
    GlTexture& t = uploaded[id];
    if (t.id == 0) glGenTextures(1, &t.id);
    if (t.revision != data->revision) {
      glBindTexture(GL_TEXTURE_2D, t.id);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      if (data->format == TextureFormat::Coverage8) {
#ifdef __EMSCRIPTEN__
        // WebGL has no swizzles: coverage goes up as white with the coverage as its alpha.
        std::vector<unsigned char> rgba(data->pixels.size() * 4, 255);
        for (size_t i = 0; i < data->pixels.size(); ++i) rgba[i * 4 + 3] = data->pixels[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data->width, data->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     data->pixels.data());
        const GLint whiteWithCoverage[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, whiteWithCoverage);
#endif
      } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data->pixels.data());
#ifndef __EMSCRIPTEN__
        const GLint asStored[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, asStored);
#endif
      }
      const GLint filter = data->filterLinear ? GL_LINEAR : GL_NEAREST;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      t.revision = data->revision;
      TextureStore::Shared().ReleasePixels(id);
    }
    return t.id;
  }

  const GlTarget& Target(int id, const TextureData& data) {
    GlTarget& t = targets[id];
    if (t.fbo && t.width == data.width && t.height == data.height) return t;
    FreeTarget(t);
    t.width = data.width;
    t.height = data.height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // Starts see-through black, so an interface image shows nothing until a camera draws.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
  }

  // Frees the copies of pictures and targets the store no longer holds.
  void DropRemoved() {
    for (auto it = uploaded.begin(); it != uploaded.end();) {
      if (!TextureStore::Shared().Find(it->first)) {
        glDeleteTextures(1, &it->second.id);
        it = uploaded.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = targets.begin(); it != targets.end();) {
      const TextureData* data = TextureStore::Shared().Find(it->first);
      if (!data || !data->renderTarget) {
        FreeTarget(it->second);
        it = targets.erase(it);
      } else {
        ++it;
      }
    }
  }

  static void FreeTarget(GlTarget& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.color) glDeleteTextures(1, &t.color);
    t = GlTarget{};
  }

  void Free() {
    for (auto& [id, t] : uploaded) glDeleteTextures(1, &t.id);
    for (auto& [id, t] : targets) FreeTarget(t);
    glDeleteTextures(1, &white);
  }
};

// The GPU copy of one run-time mesh, made when it is first drawn.
struct GpuMesh {
  std::weak_ptr<const MeshData> source;  // tells a freed mesh from a new one at the same address
  GLuint vao = 0, vbo = 0, ebo = 0;
  std::vector<std::pair<uint32_t, uint32_t>> slots;  // first index and count
  bool drawable = false;
};

// Mesh vertices on the GPU: every built-in mesh at every detail in one buffer, and a copy of
// each run-time mesh that renderers hold.
struct Meshes {
  GLuint builtInVao = 0, builtInVbo = 0;
  // First vertex and count of every (detail, mesh, part) in the built-in buffer.
  std::array<std::array<std::vector<std::pair<GLint, GLsizei>>, 7>, MESH_DETAIL_LEVELS> parts;
  std::unordered_map<const MeshData*, GpuMesh> runtime;

  void BuildBuiltIns() {
    std::vector<MeshVertex> all;
    for (int level = 0; level < MESH_DETAIL_LEVELS; ++level)
      for (int type = 0; type < 7; ++type)
        for (const SubMesh& part :
             PrimitiveMesh::Get(static_cast<PrimitiveType>(type), static_cast<MeshDetail>(level)).subMeshes()) {
          parts[static_cast<size_t>(level)][static_cast<size_t>(type)].push_back(
              {static_cast<GLint>(all.size()), static_cast<GLsizei>(part.vertices.size())});
          all.insert(all.end(), part.vertices.begin(), part.vertices.end());
        }
    glGenVertexArrays(1, &builtInVao);
    glBindVertexArray(builtInVao);
    glGenBuffers(1, &builtInVbo);
    glBindBuffer(GL_ARRAY_BUFFER, builtInVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)), all.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  }

  // The GPU copy of a mesh, uploaded the first time it is met.
  const GpuMesh& Upload(const std::shared_ptr<const MeshData>& mesh) {
    GpuMesh& g = runtime[mesh.get()];
    if (g.vao && g.source.lock() == mesh) return g;
    FreeMesh(g);
    g.source = mesh;
    const MeshData& m = *mesh;
    const size_t count = m.positions.size();
    g.drawable =
        count > 0 && std::all_of(m.indices.begin(), m.indices.end(), [count](uint32_t i) { return i < count; });
    if (!g.drawable) {
      Log::Warning("A run-time mesh with {0} vertices has indices past its end; it is not drawn", count);
      return g;
    }
    std::vector<RuntimeVertex> vertices(count);
    for (size_t i = 0; i < count; ++i)
      vertices[i] = {m.positions[i], i < m.normals.size() ? m.normals[i] : Vector3(0, 1, 0),
                     i < m.colors.size() ? m.colors[i] : Color(1, 1, 1, 1)};
    for (size_t slot = 0; slot < m.SlotCount(); ++slot) g.slots.push_back(m.SlotRange(slot));
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RuntimeVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ebo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RuntimeVertex),
                          reinterpret_cast<void*>(offsetof(RuntimeVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(RuntimeVertex),
                          reinterpret_cast<void*>(offsetof(RuntimeVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(RuntimeVertex),
                          reinterpret_cast<void*>(offsetof(RuntimeVertex, color)));
    glBindVertexArray(0);
    return g;
  }

  // Uploads the frame's new meshes and frees the copies of meshes no renderer holds any more.
  void Sync(const RenderFrame& f) {
    std::unordered_set<const MeshData*> held;
    for (const auto& mesh : f.runtimeMeshes)
      if (held.insert(mesh.get()).second) Upload(mesh);
    for (auto it = runtime.begin(); it != runtime.end();) {
      if (!held.count(it->first)) {
        FreeMesh(it->second);
        it = runtime.erase(it);
      } else {
        ++it;
      }
    }
  }

  static void FreeMesh(GpuMesh& g) {
    if (g.ebo) glDeleteBuffers(1, &g.ebo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = GpuMesh{};
  }

  void Free() {
    for (auto& [mesh, g] : runtime) FreeMesh(g);
    glDeleteBuffers(1, &builtInVbo);
    glDeleteVertexArrays(1, &builtInVao);
  }
};

// The vertex arrays of what is streamed anew every frame (discs, the interface) and the sky's
// empty one (its triangle is made in the shader).
struct StreamArrays {
  GLuint skyVao = 0;
  GLuint discVao = 0, discVbo = 0;
  GLuint uiVao = 0, uiVbo = 0;

  void Build() {
    glGenVertexArrays(1, &skyVao);

    glGenVertexArrays(1, &discVao);
    glBindVertexArray(discVao);
    glGenBuffers(1, &discVbo);
    glBindBuffer(GL_ARRAY_BUFFER, discVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DiscVertex),
                          reinterpret_cast<void*>(offsetof(DiscVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DiscVertex),
                          reinterpret_cast<void*>(offsetof(DiscVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DiscVertex),
                          reinterpret_cast<void*>(offsetof(DiscVertex, color)));

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glGenBuffers(1, &uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
  }

  void Free() {
    GLuint buffers[] = {discVbo, uiVbo};
    glDeleteBuffers(2, buffers);
    GLuint arrays[] = {skyVao, discVao, uiVao};
    glDeleteVertexArrays(3, arrays);
  }
};

// The screen's picture is drawn multisampled here and resolved onto the window's buffer; none on
// software rasterisers, which pay for every sample in full.
struct MultisampleScreen {
  GLuint fbo = 0, color = 0, depth = 0;
  int width = 0, height = 0, samples = 0;

  // Samples a pixel: none on software rasterisers, else up to `most`.
  void ChooseSamples(int most) {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    bool software = false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
      software = software || renderer.find(cpu) != std::string::npos;
    GLint driverMost = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &driverMost);
    samples = software ? 0 : std::min(most, static_cast<int>(driverMost));
  }

  void Sync(int w, int h) {
    if (samples <= 0 || (fbo && width == w && height == h)) return;
    Free();
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("The driver cannot draw with {0} samples a pixel; edges are not smoothed", samples);
      Free();
      samples = 0;
    } else {
      width = w;
      height = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    fbo = color = depth = 0;
    width = height = 0;
  }
};

// The sun's depth map and where it covers the world for the camera being drawn.
struct ShadowMap {
  static constexpr int SIZE = 1024;
  GLuint fbo = 0, depth = 0;
  Matrix4 viewProjection{1.0f};
  Vector3 center{0.0f};
  float radius = 0;
  bool whole = false;  // the map holds every caster as seen through viewProjection

  // The texels of the map that the boxes cover, with room for the filter; empty for none.
  PixelRect Covering(const std::vector<Bounds>& boxes) const {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Bounds& b : boxes)
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 lo = b.min(), hi = b.max();
        const Vector4 p = viewProjection * Vector4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                                   corner & 4 ? hi.z : lo.z, 1.0f);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
      }
    auto texel = [](float clip) { return (clip * 0.5f + 0.5f) * static_cast<float>(SIZE); };
    constexpr int PAD = 2;
    const PixelRect r{std::max(0, static_cast<int>(std::floor(texel(x0))) - PAD),
                      std::max(0, static_cast<int>(std::floor(texel(y0))) - PAD),
                      std::min(SIZE, static_cast<int>(std::ceil(texel(x1))) + PAD),
                      std::min(SIZE, static_cast<int>(std::ceil(texel(y1))) + PAD)};
    return r.Empty() ? PixelRect{} : r;
  }

  void Make() {
    glGenTextures(1, &depth);
    glBindTexture(GL_TEXTURE_2D, depth);
    // 16 bits step 2 mm over the map's depth: finer than the bias, at half the memory of 24.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, SIZE, SIZE, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Past its edges the map reads as the farthest depth: what lies outside it stands in the sun.
#ifdef __EMSCRIPTEN__
    // WebGL has no border colour: past the edges the map repeats its edge texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
#else
    const float farthest[4] = {1, 1, 1, 1};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farthest);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
#ifdef __EMSCRIPTEN__
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
#else
    glDrawBuffer(GL_NONE);
#endif
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("The driver cannot draw a shadow map; the sun casts no shadows");
      glDeleteFramebuffers(1, &fbo);
      fbo = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (depth) glDeleteTextures(1, &depth);
  }
};

// The last picture on the screen, kept to be shown again where nothing in it changed.
struct HeldPicture {
  GLuint fbo = 0, color = 0;
  int width = 0, height = 0;
  bool valid = false;

  // Copies the window's picture inside the rectangle as it is now.
  void Capture(const PixelRect& r) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  // Puts the whole copy back on the window.
  void Show() const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }

  void Sync(int w, int h) {
    if (fbo && width == w && height == h) return;
    Free();
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width = w;
    height = h;
  }

  void Free() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteTextures(1, &color);
    fbo = color = 0;
    width = height = 0;
    valid = false;
  }
};

// ---- Passes: what drawing one camera works with ---------------------------------------------

// What the passes of one camera share about it.
struct CameraView {
  Matrix4 viewProjection;
  Vector3 forward;
  float pixelsPerMetre;  // at one metre in front of the camera
};

// Space the passes reuse from frame to frame: the camera's opaque draws in drawing order (by
// program, then nearest first) with the room for sorting them, and the discs' vertices.
struct PassScratch {
  std::vector<MeshDraw> nearFirst, sorted;
  std::vector<std::pair<std::pair<int, float>, size_t>> order;  // (program, squared distance), index
  std::vector<DiscVertex> discVertices;
  std::vector<UiVertex> uiVertices;
};

}  // namespace

struct GlRenderer::State {
  Programs programs;
  Textures textures;
  Meshes meshes;
  StreamArrays arrays;
  MultisampleScreen screen;
  ShadowMap shadow;
  PassScratch scratch;
  StillFrame still;
  HeldPicture held;
  int width = 0, height = 0;
  std::optional<PixelRect> part;  // the part of the screen being drawn (scissored), if not all

  GLuint ScreenFbo() const { return screen.fbo; }

  // A frame: the screen cleared, every camera, the multisampled picture resolved, the interface.
  void ClearScreen(const RenderFrame& f);
  static bool FirstScreenCameraCoversAll(const RenderFrame& f);
  void ResolveScreen(const RenderFrame& f);
  void DrawInterface(const RenderFrame& f);
  void DrawEverything(const RenderFrame& f, const std::vector<PixelRect>& parts,
                      const std::vector<Bounds>* changedCasters);

  // A camera, pass by pass once its shadow map is drawn: the camera's target, opaque meshes, the
  // sky, see-through meshes, then discs.
  void DrawCamera(const RenderFrame& f, const CameraDraw& c, bool shadows);
  // `changed` (when not null) lists where the only casters that moved were and are: the map, if it
  // was drawn for the same view of the sun, is drawn again only there.
  bool DrawShadowMap(const RenderFrame& f, const CameraDraw& c, const std::vector<Bounds>* changed);
  bool BindCameraTarget(const RenderFrame& f, const CameraDraw& c);
  static void ClearCamera(const CameraDraw& c);
  void SortOpaque(const RenderFrame& f, const CameraDraw& c, bool shadows);
  void DrawSky(const RenderFrame& f, const CameraDraw& c, const CameraView& view);
  void DrawDiscs(const RenderFrame& f, const CameraDraw& c, const CameraView& view);

  // Built-in meshes are drawn at the detail their size on screen calls for: `pixelsPerMetre` at one
  // metre in front of `eye` (looking along `forward`), or everywhere alike when `forward` is zero.
  void DrawMeshList(const std::vector<MeshDraw>& list, const std::function<bool(const MeshDraw&)>& include,
                    const std::function<const MeshProgram&(const MeshDraw&)>& inputsFor, float pixelsPerMetre,
                    const Vector3& eye, const Vector3& forward);

  // What the lit programs share for one camera's pass: each program is given the frame's light, fog,
  // camera and lamps the first time a draw needs it, and which lamps reach a draw when they differ
  // from the draw before.
  struct LitPass {
    const RenderFrame& frame;
    const CameraDraw& camera;
    bool shadows;
    Matrix4 viewProjection;
    std::vector<std::pair<GLuint, std::optional<LampSet>>> prepared;  // program, lamps it was last given
    GLuint current = 0;
  };
  const MeshProgram& UseLit(LitPass& pass, const MeshDraw& d);
  void PrepareLit(const LitPass& pass, GLuint program);
  static MeshDetail Detail(const MeshDraw& d, float pixelsPerMetre, const Vector3& eye, const Vector3& forward) {
    const Vector3& e = d.bounds.extents;
    float pixels = 2.0f * std::max({e.x, e.y, e.z}) * pixelsPerMetre;
    if (forward != Vector3(0.0f)) {
      const float depth = glm::dot(d.bounds.center - eye, forward);
      if (depth <= glm::length(e)) return MeshDetail::Full;  // reaching the camera
      pixels /= depth - glm::length(e);  // its nearest point
    }
    return PrimitiveMesh::DetailForPixels(pixels);
  }
};

GlRenderer::GlRenderer() : _s(std::make_unique<State>()) {
  State& s = *_s;
  s.programs.Build();
  s.shadow.Make();
  s.screen.ChooseSamples(MULTISAMPLES);
  s.meshes.BuildBuiltIns();
  s.arrays.Build();
  s.textures.MakeWhite();
  // Built-in meshes carry no vertex colours: they read this constant white instead.
  glVertexAttrib4f(2, 1, 1, 1, 1);
}

GlRenderer::~GlRenderer() {
  State& s = *_s;
  s.textures.Free();
  s.meshes.Free();
  s.screen.Free();
  s.shadow.Free();
  s.arrays.Free();
  s.held.Free();
  s.programs.Free();
}

void GlRenderer::Draw(const RenderFrame& f) {
  State& s = *_s;
  s.width = f.width;
  s.height = f.height;
  s.meshes.Sync(f);
  // While the view holds still the last picture is kept: shown again as it is, or with only the
  // part where something changed drawn anew over it.
  using Kind = StillFrame::Redraw::Kind;
  const StillFrame::Redraw redraw = s.still.Compare(f);
  const PixelRect screen{0, 0, f.width, f.height};
  if (redraw.kind == Kind::Nothing && s.held.valid) {
    s.held.Show();
  } else if (redraw.kind == Kind::Part && s.held.valid) {
    s.held.Show();
    glEnable(GL_SCISSOR_TEST);
    s.DrawEverything(f, redraw.dirty.rects, &redraw.changedCasters);
    glDisable(GL_SCISSOR_TEST);
    for (const PixelRect& r : redraw.dirty.rects) s.held.Capture(r);
  } else {
    s.DrawEverything(f, {}, nullptr);
    // Kept only once the view stands still: a moving camera would pay the copy every frame.
    s.held.valid = redraw.stillView;
    if (s.held.valid) {
      s.held.Sync(f.width, f.height);
      s.held.Capture(screen);
    }
  }
  s.textures.DropRemoved();
  glBindVertexArray(0);
}

// Every pass, over the whole screen or (scissored) only in the parts given.
void GlRenderer::State::DrawEverything(const RenderFrame& f, const std::vector<PixelRect>& parts,
                                       const std::vector<Bounds>* changedCasters) {
  auto inEachPart = [&](const auto& draw) {
    if (parts.empty()) {
      part = std::nullopt;
      draw();
    }
    for (const PixelRect& r : parts) {
      part = r;
      glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
      draw();
    }
    part = std::nullopt;
  };
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  screen.Sync(f.width, f.height);
  if (!FirstScreenCameraCoversAll(f)) inEachPart([&] { ClearScreen(f); });
  for (const CameraDraw& c : f.cameras) {
    // The sun's map is drawn once for the camera, whole, whatever parts of the screen are drawn.
    glDisable(GL_SCISSOR_TEST);
    const bool shadows = DrawShadowMap(f, c, changedCasters);
    if (!parts.empty()) glEnable(GL_SCISSOR_TEST);
    inEachPart([&] { DrawCamera(f, c, shadows); });
  }
  inEachPart([&] { ResolveScreen(f); });
  inEachPart([&] { DrawInterface(f); });
}

// A camera that clears to a colour, or to the sky that is then drawn wherever no mesh is, writes
// every pixel of the screen: clearing it first as well is a whole screen's work for nothing.
bool GlRenderer::State::FirstScreenCameraCoversAll(const RenderFrame& f) {
  for (const CameraDraw& c : f.cameras)
    if (c.targetTexture == 0) return c.clear == CameraClearFlags::Skybox || c.clear == CameraClearFlags::SolidColor;
  return false;
}

void GlRenderer::State::ClearScreen(const RenderFrame& f) {
  for (GLuint fbo : {GLuint(0), ScreenFbo()}) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, f.width, f.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ScreenFbo()) break;
  }
}

void GlRenderer::State::ResolveScreen(const RenderFrame& f) {
  if (ScreenFbo()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, ScreenFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, f.width, f.height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, f.width, f.height);
}

// The interface, in screen pixels, over everything.
void GlRenderer::State::DrawInterface(const RenderFrame& f) {
  if (!f.ui || f.ui->Batches().empty()) return;
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Every batch's triangles go up in one buffer, drawn a range at a time; batches without a picture
  // are drawn by the program that reads none (a software rasteriser pays a lookup at every pixel).
  std::vector<UiVertex>& all = scratch.uiVertices;
  all.clear();
  for (const UiBatch& b : f.ui->Batches()) all.insert(all.end(), b.triangles.begin(), b.triangles.end());
  if (all.empty()) return;
  glBindVertexArray(arrays.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, arrays.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(UiVertex)), all.data(), GL_STREAM_DRAW);
  const Vector2 size(static_cast<float>(f.width), static_cast<float>(f.height));
  for (GLuint program : {programs.uiPlain, programs.ui}) {
    glUseProgram(program);
    glUniform2f(U(program, "uScreen"), size.x, size.y);
  }
  glUniform1i(U(programs.ui, "uTexture"), 0);  // the textured program is the current one
  glActiveTexture(GL_TEXTURE0);
  GLuint current = programs.ui, bound = 0;
  GLint first = 0;
  for (const UiBatch& b : f.ui->Batches()) {
    if (b.triangles.empty()) continue;
    const GLuint texture = textures.Texture(b.texture);
    const GLuint program = texture == textures.white ? programs.uiPlain : programs.ui;
    if (program != current) {
      glUseProgram(program);
      current = program;
    }
    if (program == programs.ui && texture != bound) {
      glBindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
    }
    glDrawArrays(GL_TRIANGLES, first, static_cast<GLsizei>(b.triangles.size()));
    first += static_cast<GLint>(b.triangles.size());
  }
}

void GlRenderer::State::DrawMeshList(const std::vector<MeshDraw>& list,
                                     const std::function<bool(const MeshDraw&)>& include,
                                     const std::function<const MeshProgram&(const MeshDraw&)>& inputsFor,
                                     float pixelsPerMetre, const Vector3& eye, const Vector3& forward) {
  GLuint bound = 0;
  for (const MeshDraw& d : list) {
    if (!include(d)) continue;
    const GpuMesh* gpu = nullptr;
    std::pair<GLint, GLsizei> part{0, 0};
    if (d.runtime) {
      auto it = meshes.runtime.find(d.runtime);
      if (it == meshes.runtime.end() || !it->second.drawable) continue;
      gpu = &it->second;
      if (d.subMesh < 0 || static_cast<size_t>(d.subMesh) >= gpu->slots.size()) continue;
    } else {
      const auto& parts =
          meshes.parts[static_cast<size_t>(Detail(d, pixelsPerMetre, eye, forward))][static_cast<size_t>(d.mesh)];
      if (d.subMesh < 0 || static_cast<size_t>(d.subMesh) >= parts.size()) continue;
      part = parts[static_cast<size_t>(d.subMesh)];
    }
    const GLuint vao = gpu ? gpu->vao : meshes.builtInVao;
    if (vao != bound) {
      glBindVertexArray(vao);
      bound = vao;
    }
    const MeshProgram& in = inputsFor(d);
    glUniformMatrix4fv(in.model, 1, GL_FALSE, glm::value_ptr(d.model));
    if (in.normal >= 0) {
      const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(d.model)));
      glUniformMatrix3fv(in.normal, 1, GL_FALSE, glm::value_ptr(normal));
    }
    if (in.color >= 0) glUniform4f(in.color, d.color.r, d.color.g, d.color.b, d.color.a);
    if (in.unlit >= 0) glUniform1i(in.unlit, d.unlit ? 1 : 0);
    if (gpu) {
      const auto [first, count] = gpu->slots[static_cast<size_t>(d.subMesh)];
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    } else {
      glDrawArrays(GL_TRIANGLES, part.first, part.second);
    }
  }
}

// The sun's view of what lies in front of the camera, out to the shadow distance: an
// orthographic box around a sphere holding that stretch, stepped in whole texels so that shadow
// edges stand still while the camera glides.
bool GlRenderer::State::DrawShadowMap(const RenderFrame& f, const CameraDraw& c,
                                      const std::vector<Bounds>* changed) {
  const FrameLighting& l = f.lighting;
  if (!l.shadows || !shadow.fbo) {
    shadow.whole = false;  // drawn no more: stale by the time shadows return
    return false;
  }
  const Vector3 forward = glm::normalize(glm::cross(c.right, c.up));
  const float reach = l.shadowDistance;
  const float radius = reach * 0.5f * std::sqrt(1.0f + 4.0f * c.tanHalfFov * c.tanHalfFov);
  Vector3 light = glm::normalize(l.lightDirection);
  Vector3 up = std::abs(light.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Vector3 center = c.position + forward * (reach * 0.5f);
  const Matrix4 rotation = glm::lookAt(Vector3(0.0f), light, up);
  Vector3 inLight(rotation * Vector4(center, 1.0f));
  const float texel = 2.0f * radius / static_cast<float>(ShadowMap::SIZE);
  inLight.x = std::floor(inLight.x / texel) * texel;
  inLight.y = std::floor(inLight.y / texel) * texel;
  center = Vector3(glm::inverse(rotation) * Vector4(inLight, 1.0f));
  const float depthReach = radius + 60.0f;  // casters standing behind the box still cast into it
  const Matrix4 view = glm::lookAt(center - light * depthReach, center, up);
  const Matrix4 projection = glm::ortho(-radius, radius, -radius, radius, 0.1f, depthReach + radius);
  const Matrix4 viewProjection = projection * view;
  const bool onlyChanges = changed && shadow.whole && shadow.viewProjection == viewProjection;
  shadow.viewProjection = viewProjection;
  PixelRect part;
  if (onlyChanges) {
    part = shadow.Covering(*changed);
    if (part.Empty()) return true;  // the map stands as it was
  }
  shadow.whole = true;
  shadow.center = center;
  shadow.radius = radius;

  const GLuint depth = programs.depth;
  glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
  glViewport(0, 0, ShadowMap::SIZE, ShadowMap::SIZE);
  if (onlyChanges) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
  }
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glUseProgram(depth);
  glUniformMatrix4fv(U(depth, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadow.viewProjection));
  auto casts = [&](const MeshDraw& d) {
    if (d.unlit || !c.cullingMask.Contains(d.layer)) return false;
    const Vector3 offset = d.bounds.center - center;
    const float side = glm::length(offset - light * glm::dot(offset, light));
    return side <= radius + glm::length(d.bounds.extents);
  };
  // Shapes are cut by the texels they cover in the map: the shadow's outline is all that shows.
  const float texelsPerMetre = static_cast<float>(ShadowMap::SIZE) / (2.0f * radius);
  const MeshProgram inputs{.id = depth, .model = U(depth, "uModel")};
  auto depthInputs = [&inputs](const MeshDraw&) -> const MeshProgram& { return inputs; };
  // The built-in solids are closed and wound outward: only their faces towards the sun can be
  // nearest to it, so the others are skipped. Flat shapes and loaded meshes cast from both sides.
  auto closed = [](const MeshDraw& d) {
    return !d.runtime && d.mesh != PrimitiveType::Plane && d.mesh != PrimitiveType::Quad;
  };
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  DrawMeshList(f.opaque, [&](const MeshDraw& d) { return closed(d) && casts(d); }, depthInputs, texelsPerMetre,
               c.position, Vector3(0.0f));
  glDisable(GL_CULL_FACE);
  DrawMeshList(f.opaque, [&](const MeshDraw& d) { return !closed(d) && casts(d); }, depthInputs, texelsPerMetre,
               c.position, Vector3(0.0f));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
  return true;
}

const MeshProgram& GlRenderer::State::UseLit(LitPass& pass, const MeshDraw& d) {
  const auto [key, lamps] = ChooseLitProgram(pass.frame.lighting, pass.shadows, pass.camera.position, d);
  const MeshProgram& program = programs.Mesh(key);
  if (program.id != pass.current) {
    glUseProgram(program.id);
    pass.current = program.id;
  }
  auto it = std::find_if(pass.prepared.begin(), pass.prepared.end(),
                         [&](const auto& p) { return p.first == program.id; });
  if (it == pass.prepared.end()) {
    PrepareLit(pass, program.id);
    it = pass.prepared.insert(pass.prepared.end(), {program.id, std::nullopt});
  }
  if (key.pointLights > 0 && it->second != lamps) {
    GLint slots[Light::MAX_POINT_LIGHTS];
    std::fill(std::begin(slots), std::end(slots), MeshShaderKey::DARK_LAMP);
    for (int i = 0; i < lamps.count; ++i) slots[i] = lamps.index[static_cast<size_t>(i)];
    glUniform1iv(program.lampIndex, key.pointLights, slots);
    it->second = lamps;
  }
  return program;
}

void GlRenderer::State::PrepareLit(const LitPass& pass, GLuint mesh) {
  const FrameLighting& l = pass.frame.lighting;
  glUniformMatrix4fv(U(mesh, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(U(mesh, "uLightDirection"), 1, glm::value_ptr(l.lightDirection));
  glUniform3f(U(mesh, "uLightColor"), l.lightColor.r, l.lightColor.g, l.lightColor.b);
  glUniform3f(U(mesh, "uAmbient"), l.ambient.r, l.ambient.g, l.ambient.b);
  if (pass.shadows) {
    glUniform1f(U(mesh, "uShadowStrength"), l.shadowStrength);
    glUniform1i(U(mesh, "uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow.depth);
    glActiveTexture(GL_TEXTURE0);
    // From clip space (-1..1) to the map's texture space (0..1).
    const Matrix4 toTexture =
        glm::translate(Matrix4(1.0f), Vector3(0.5f)) * glm::scale(Matrix4(1.0f), Vector3(0.5f));
    const Matrix4 shadowMatrix = toTexture * shadow.viewProjection;
    glUniformMatrix4fv(U(mesh, "uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
  }
  SetFog(mesh, l, pass.camera);
  if (U(mesh, "uPointPositions") >= 0) {
    // Every lamp of the frame, once; draws pick theirs by index. The last entry stays dark.
    constexpr int TABLE = MeshShaderKey::LAMP_TABLE;
    static_assert(TABLE > Light::MAX_POINT_LIGHTS);
    Vector3 positions[TABLE]{}, colors[TABLE]{};
    float ranges[TABLE];
    std::fill(std::begin(ranges), std::end(ranges), 0.001f);
    const int count = std::min<int>(static_cast<int>(l.pointLights.size()), Light::MAX_POINT_LIGHTS);
    for (int i = 0; i < count; ++i) {
      const PointLightDraw& p = l.pointLights[static_cast<size_t>(i)];
      positions[i] = p.position;
      colors[i] = Vector3(p.color.r, p.color.g, p.color.b);
      ranges[i] = std::max(p.range, 0.001f);
    }
    glUniform3fv(U(mesh, "uPointPositions"), TABLE, glm::value_ptr(positions[0]));
    glUniform3fv(U(mesh, "uPointColors"), TABLE, glm::value_ptr(colors[0]));
    glUniform1fv(U(mesh, "uPointRanges"), TABLE, ranges);
  }
}

void GlRenderer::State::DrawCamera(const RenderFrame& f, const CameraDraw& c, bool shadows) {
  if (!BindCameraTarget(f, c)) return;
  const CameraView view{.viewProjection = c.projection * c.view,
                        .forward = glm::normalize(glm::cross(c.right, c.up)),
                        .pixelsPerMetre = static_cast<float>(std::max(1, c.height)) / (2.0f * c.tanHalfFov)};
  ClearCamera(c);

  // Meshes: opaque first, then see-through ones blended over them without writing depth.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  LitPass lit{.frame = f, .camera = c, .shadows = shadows, .viewProjection = view.viewProjection, .prepared = {}};
  auto litInputs = [&](const MeshDraw& d) -> const MeshProgram& { return UseLit(lit, d); };
  glDisable(GL_BLEND);
  SortOpaque(f, c, shadows);
  DrawMeshList(scratch.nearFirst, [](const MeshDraw&) { return true; }, litInputs, view.pixelsPerMetre, c.position,
               view.forward);
  if (c.clear == CameraClearFlags::Skybox) DrawSky(f, c, view);
  lit.current = 0;  // the sky's program may be bound now
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  DrawMeshList(f.transparent, [&c](const MeshDraw& d) { return c.Sees(d); }, litInputs, view.pixelsPerMetre,
               c.position, view.forward);
  DrawDiscs(f, c, view);
  glDepthMask(GL_TRUE);
  // The shadow map is drawn into before the next camera: it must not stay bound for reading.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

// The camera's render texture or the screen; false when its texture cannot be drawn into.
bool GlRenderer::State::BindCameraTarget(const RenderFrame& f, const CameraDraw& c) {
  if (c.targetTexture != 0) {
    const TextureData* data = TextureStore::Shared().Find(c.targetTexture);
    if (!data || !data->renderTarget || data->width <= 0 || data->height <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, textures.Target(c.targetTexture, *data).fbo);
    glViewport(0, 0, data->width, data->height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, ScreenFbo());
    glViewport(0, 0, f.width, f.height);
  }
  return true;
}

void GlRenderer::State::ClearCamera(const CameraDraw& c) {
  glDepthMask(GL_TRUE);
  if (c.clear == CameraClearFlags::SolidColor) {
    glClearColor(c.background.r, c.background.g, c.background.b, c.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
}

// The opaque draws the camera sees (ground split into tiles where lamps reach it), by program,
// then nearest first: each program is switched to once (a software rasteriser records every
// switch for every screen tile the following triangles touch), and within a program what lies
// behind fails the depth test before its lighting is worked out.
void GlRenderer::State::SortOpaque(const RenderFrame& f, const CameraDraw& c, bool shadows) {
  const FrameLighting& l = f.lighting;
  PassScratch& s = scratch;
  s.nearFirst.clear();
  for (const MeshDraw& d : f.opaque) {
    if (!c.Sees(d)) continue;
    const std::vector<MeshDraw> tiles = GroundTilesForLamps(d, l.pointLights);
    if (tiles.empty()) s.nearFirst.push_back(d);
    for (const MeshDraw& tile : tiles)
      if (c.InView(tile.bounds)) s.nearFirst.push_back(tile);
  }
  auto order = [&](const MeshDraw& d) {
    const int program = ChooseLitProgram(l, shadows, c.position, d).key.Id();
    return std::pair(program, glm::dot(d.bounds.center - c.position, d.bounds.center - c.position));
  };
  s.order.clear();
  for (size_t i = 0; i < s.nearFirst.size(); ++i) s.order.push_back({order(s.nearFirst[i]), i});
  std::sort(s.order.begin(), s.order.end());
  s.sorted.clear();
  for (const auto& [key, i] : s.order) s.sorted.push_back(s.nearFirst[i]);
  std::swap(s.sorted, s.nearFirst);
}

// Where no opaque mesh wrote a depth, the cleared far value still stands: the sky fills it.
void GlRenderer::State::DrawSky(const RenderFrame& f, const CameraDraw& c, const CameraView& view) {
  const FrameLighting& l = f.lighting;
  const GLuint sky = programs.sky;
  std::vector<const MeshDraw*> grounds;
  for (const MeshDraw& d : f.opaque)
    if (d.mesh == PrimitiveType::Plane && !d.runtime && c.Sees(d) && GroundTilesForLamps(d, l.pointLights).empty())
      grounds.push_back(&d);
  PixelRect rows = SkyRows(c, grounds);
  if (part) rows = {std::max(rows.x0, part->x0), std::max(rows.y0, part->y0), std::min(rows.x1, part->x1),
                    std::min(rows.y1, part->y1)};
  if (rows.Empty()) return;  // the ground fills the picture
  glEnable(GL_SCISSOR_TEST);
  glScissor(rows.x0, rows.y0, rows.x1 - rows.x0, rows.y1 - rows.y0);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(sky);
  const Matrix4 inverse = glm::inverse(view.viewProjection);
  glUniformMatrix4fv(U(sky, "uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform3fv(U(sky, "uCameraPosition"), 1, glm::value_ptr(c.position));
  glUniform3f(U(sky, "uTop"), l.skyTop.r, l.skyTop.g, l.skyTop.b);
  glUniform3f(U(sky, "uHorizon"), l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
  glUniform3f(U(sky, "uBottom"), l.skyBottom.r, l.skyBottom.g, l.skyBottom.b);
  glBindVertexArray(arrays.skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  if (part) {
    glScissor(part->x0, part->y0, part->x1 - part->x0, part->y1 - part->y0);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

// Discs face the camera; a size in pixels grows with the distance to stay the same on screen.
void GlRenderer::State::DrawDiscs(const RenderFrame& f, const CameraDraw& c, const CameraView& view) {
  const FrameLighting& l = f.lighting;
  std::vector<DiscVertex>& vertices = scratch.discVertices;
  vertices.clear();
  const float pixelToWorld = 2.0f * c.tanHalfFov / static_cast<float>(std::max(1, c.height));
  for (const BillboardDraw& b : f.billboards) {
    if (!c.Sees(b)) continue;
    float half = b.size * 0.5f;
    if (b.sizeInPixels) half *= std::abs(glm::dot(b.position - c.position, view.forward)) * pixelToWorld;
    const Vector3 r = c.right * half, u = c.up * half;
    const DiscVertex q[4] = {{b.position - r - u, {-1, -1}, b.color},
                             {b.position + r - u, {1, -1}, b.color},
                             {b.position + r + u, {1, 1}, b.color},
                             {b.position - r + u, {-1, 1}, b.color}};
    for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(q[i]);
  }
  if (vertices.empty()) return;
  const GLuint disc = programs.Disc(l.fogMode);
  glUseProgram(disc);
  glUniformMatrix4fv(U(disc, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  SetFog(disc, l, c);
  glBindVertexArray(arrays.discVao);
  glBindBuffer(GL_ARRAY_BUFFER, arrays.discVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(DiscVertex)), vertices.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

int GlRenderer::Samples() const { return _s->screen.samples; }

void GlRenderer::Finish() { glFinish(); }

size_t GlRenderer::CachedMeshCount() const { return _s->meshes.runtime.size(); }

bool GlRenderer::ReadPixels(Image& out) {
  State& s = *_s;
  if (s.width <= 0 || s.height <= 0) return false;
  out.width = s.width;
  out.height = s.height;
  out.rgba.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4, 0);
  while (glGetError() != GL_NO_ERROR) {
  }
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  return glGetError() == GL_NO_ERROR;
}

}  // namespace platform
