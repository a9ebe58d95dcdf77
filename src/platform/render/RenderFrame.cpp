/*
 * Turns the live scene into plain draw lists that a backend can draw. RenderFrame::Gather sets the
 * frame size first, because cameras without a render texture take it as their own, then fills
 * cameras, meshes, billboards and lighting from the component registries and static settings. The
 * list-filling helpers clear their lists before refilling them, so one frame object can be
 * gathered again and again. Culling is not done here: each CameraDraw carries its planes and layer
 * mask, and Sees and InView test the shared lists against them later.
 */
#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

// A component draws only when it is enabled, not already marked for destruction, and its object
// and the object's parents are active.
template <class T>
bool Visible(const T* c) {
  return c->enabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy();
}

// Alpha is fixed at 1 and nothing is clamped, so {1, 0.5, 0} at intensity 2 becomes {2, 1, 0, 1}.
Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

// The six clip planes of a view-projection (left, right, bottom, top, near, far).
std::array<Vector4, 6> FrustumPlanes(const Matrix4& m) {
  // GLM indexes a matrix as [column][row], so a row has to be collected across the four columns.
  const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // A point is inside the clip volume when -w <= x <= w, and likewise for y and z. The left side,
  // x + w >= 0, is therefore the dot product of the point with row3 + row0; the other five follow
  // the same pattern.
  std::array<Vector4, 6> planes{row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
  for (Vector4& p : planes) {
    const float length = glm::length(Vector3(p));
    // Dividing by the normal's length turns the offset into a world distance: (0, 0, 2, 6) becomes
    // (0, 0, 1, 3). A zero normal is left alone to avoid dividing by zero.
    if (length > 0) p /= length;
  }
  return planes;
}

// What a camera draws with: its matrices, planes, target and pose.
CameraDraw CameraDrawOf(const Camera& c, int screenWidth, int screenHeight) {
  CameraDraw d;
  d.view = c.glViewMatrix();
  d.projection = c.projectionMatrix();
  // Combining projection and view gives planes in world space, the space MeshDraw::bounds are in,
  // so InView needs no further transform.
  d.frustum = FrustumPlanes(d.projection * d.view);
  d.cullingMask = c.cullingMask();
  if (RenderTexture* t = c.targetTexture()) {
    d.targetTexture = t->texture();
    d.width = c.pixelWidth();
    d.height = c.pixelHeight();
  } else {
    d.width = screenWidth;
    d.height = screenHeight;
  }
  d.position = c.transform().position();
  d.right = c.transform().right();
  d.up = c.transform().up();
  // The clamp keeps the tangent finite and above zero for extreme angles. A field of view of 60
  // degrees gives tan(30°), about 0.577.
  d.tanHalfFov = std::tan(glm::radians(std::clamp(c.fieldOfView(), 0.01f, 179.0f)) * 0.5f);
  d.clear = c.clearFlags();
  d.background = c.backgroundColor();
  return d;
}

// Render textures are drawn before the screen so the interface can show them this frame.
void GatherCameras(RenderFrame& f) {
  f.cameras.clear();
  std::vector<Camera*> ordered = Camera::allCameras();
  // The partition must be stable: it moves the render-texture cameras to the front while each
  // group keeps the order allCameras gave it.
  std::stable_partition(ordered.begin(), ordered.end(), [](Camera* c) { return c->targetTexture() != nullptr; });
  for (Camera* c : ordered) f.cameras.push_back(CameraDrawOf(*c, f.width, f.height));
}

// Every material slot of every visible mesh renderer, opaque or see-through by its colour's
// alpha; the run-time meshes of all renderers, drawn or not.
void GatherMeshes(RenderFrame& f) {
  f.opaque.clear();
  f.transparent.clear();
  f.runtimeMeshes.clear();
  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::All()) {
    const auto& runtime = r->runtimeMesh();
    // Collected before the visibility test, so hiding a renderer for a while doesn't make the
    // backend free its GPU copy.
    if (runtime) f.runtimeMeshes.push_back(runtime);
    if (!Visible(r)) continue;
    const Matrix4 model = r->transform().localToWorldMatrix();
    // The box covers the whole mesh, so every slot shares it and the slots of one renderer are
    // culled together.
    const Bounds bounds = r->localBounds().Transformed(model);
    const int layer = r->gameObject().layer();
    const size_t slots = r->SlotCount();
    for (size_t i = 0; i < slots; ++i) {
      // A run-time slot with an empty range has nothing to draw, so it adds no entry.
      if (runtime && runtime->SlotRange(i).second == 0) continue;
      const Material* m = r->SlotMaterial(i);
      // A slot without a material gets the default Color and is lit. The alpha test below leaves a
      // little room for rounding: 0.9995 still counts as opaque, 0.99 as transparent.
      MeshDraw d{r->mesh(), static_cast<int>(i), model, m ? m->color() : Color(), m && m->unlit(), runtime.get(),
                 layer, bounds};
      (d.color.a < 0.999f ? f.transparent : f.opaque).push_back(d);
    }
  }
}

// Particles, then sprite dots by their sorting order.
void GatherBillboards(RenderFrame& f) {
  f.billboards.clear();
  for (ParticleSystem* s : RenderRegistry<ParticleSystem>::All()) {
    if (!Visible(s)) continue;
    const int layer = s->gameObject().layer();
    for (const Particle& p : s->particles())
      f.billboards.push_back({p.position, s->SizeAt(p), false, s->ColorAt(p), layer});
  }
  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* s : RenderRegistry<SpriteRenderer>::All())
    if (Visible(s)) sprites.push_back(s);
  // Stable, so sprites with equal sorting order stay in the registry's creation order and don't
  // swap places between frames.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (SpriteRenderer* s : sprites)
    f.billboards.push_back(
        {s->transform().position(), s->size(), s->sizeInPixels(), s->color(), s->gameObject().layer()});
}

// The lamps that light the frame; beyond the cap, those farthest from what the player looks at
// are left out.
std::vector<PointLightDraw> NearestPointLights() {
  std::vector<Light*> lamps = Light::PointLights();
  // Sorting and cutting happen only above the cap; otherwise the lamps keep the order
  // Light::PointLights gave them.
  if (static_cast<int>(lamps.size()) > Light::MAX_POINT_LIGHTS) {
    const Camera* eye = Camera::main();
    // Without a main camera, distances are measured from the world origin.
    const Vector3 from = eye ? eye->transform().position() : Vector3(0);
    auto distance = [&](const Light* lamp) { return glm::length(lamp->transform().position() - from); };
    std::stable_sort(lamps.begin(), lamps.end(), [&](auto* a, auto* b) { return distance(a) < distance(b); });
    lamps.resize(Light::MAX_POINT_LIGHTS);
  }
  std::vector<PointLightDraw> out;
  for (Light* lamp : lamps)
    out.push_back({lamp->transform().position(), Scaled(lamp->color(), lamp->intensity()), lamp->range()});
  return out;
}

// The sun, the lamps, and the scene's sky, ambient light, fog and shadow settings.
void GatherLighting(FrameLighting& l) {
  if (Light* sun = Light::Main()) {
    l.lightDirection = glm::normalize(sun->transform().forward());
    l.lightColor = Scaled(sun->color(), sun->intensity());
  } else {
    // Black light stands for no sun; the direction is left as it was, since it no longer adds
    // anything.
    l.lightColor = {0, 0, 0, 1};
  }
  l.pointLights = NearestPointLights();
  l.ambient = RenderSettings::ambientLight();
  const Material* sky = RenderSettings::skybox();
  l.skyTop = sky->topColor();
  l.skyHorizon = sky->color();
  l.skyBottom = sky->bottomColor();
  // Shifted by one because 0 means off: Linear (0) becomes 1 and ExponentialSquared (2) becomes 3.
  // Reordering FogMode would change what the backend receives.
  l.fogMode = RenderSettings::fog() ? static_cast<int>(RenderSettings::fogMode()) + 1 : 0;
  l.fogStart = RenderSettings::fogStartDistance();
  l.fogEnd = RenderSettings::fogEndDistance();
  l.fogDensity = RenderSettings::fogDensity();
  l.fogColor = RenderSettings::fogColor();
  // Shadows need a sun to cast them, so the player's setting alone doesn't turn them on.
  l.shadows = RenderSettings::shadows() && Light::Main() != nullptr;
  l.shadowDistance = RenderSettings::shadowDistance();
  l.shadowStrength = RenderSettings::shadowStrength();
}

}  // namespace

// Rejects a box only when it lies wholly behind one plane. A box near a frustum corner can pass
// while being out of view, which costs a draw but never drops a visible mesh.
bool CameraDraw::InView(const Bounds& b) const {
  for (const Vector4& p : frustum) {
    const Vector3 n(p);
    // How far the box extends along the plane's normal. With normal (1, 0, 0), offset 3 and centre
    // x = -5, an extent of 1 gives -5 + 3 + 1 = -1, so it is out; an extent of 2.5 gives 0.5, so
    // it stays.
    const float reach = glm::dot(glm::abs(n), b.extents);
    if (glm::dot(n, b.center) + p.w + reach < 0) return false;
  }
  return true;
}

// Counts parts rather than objects: a visible mesh with three drawn slots adds three.
size_t RenderFrame::VisibleCount(const CameraDraw& camera) const {
  size_t n = 0;
  for (const MeshDraw& d : opaque) n += camera.Sees(d) ? 1 : 0;
  for (const MeshDraw& d : transparent) n += camera.Sees(d) ? 1 : 0;
  return n;
}

void RenderFrame::Gather(int pixelWidth, int pixelHeight, const UiDrawList* uiList) {
  // At least one pixel a side, so later divisions by the size can't meet zero.
  width = std::max(1, pixelWidth);
  height = std::max(1, pixelHeight);
  // Only the pointer is kept, so the list must outlive the drawing of this frame.
  ui = uiList;
  GatherCameras(*this);
  GatherMeshes(*this);
  GatherBillboards(*this);
  GatherLighting(lighting);
}

}  // namespace platform
