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
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

template <class T>
bool Visible(const T* c) {
  return c->enabled() && !c->IsDestroyRequested() && c->gameObject().activeInHierarchy();
}

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

}  // namespace

void RenderFrame::Gather(int pixelWidth, int pixelHeight, const UiDrawList* uiList) {
  width = std::max(1, pixelWidth);
  height = std::max(1, pixelHeight);
  ui = uiList;
  cameras.clear();
  opaque.clear();
  transparent.clear();
  billboards.clear();

  for (Camera* c : Camera::allCameras()) {
    CameraDraw d;
    d.view = c->glViewMatrix();
    d.projection = c->projectionMatrix();
    d.position = c->transform().position();
    d.right = c->transform().right();
    d.up = c->transform().up();
    d.tanHalfFov = std::tan(glm::radians(std::clamp(c->fieldOfView(), 0.01f, 179.0f)) * 0.5f);
    d.clear = c->clearFlags();
    d.background = c->backgroundColor();
    cameras.push_back(d);
  }

  for (MeshRenderer* r : RenderRegistry<MeshRenderer>::All()) {
    if (!Visible(r)) continue;
    const auto& mats = r->materials();
    const auto parts = PrimitiveMesh::Get(r->mesh()).subMeshes();
    const Matrix4 model = r->transform().localToWorldMatrix();
    for (size_t i = 0; i < parts.size(); ++i) {
      const Material* m = mats.empty() ? nullptr : mats[std::min(i, mats.size() - 1)];
      MeshDraw d{r->mesh(), static_cast<int>(i), model, m ? m->color() : Color(), m && m->unlit()};
      (d.color.a < 0.999f ? transparent : opaque).push_back(d);
    }
  }

  for (ParticleSystem* s : RenderRegistry<ParticleSystem>::All()) {
    if (!Visible(s)) continue;
    for (const Particle& p : s->particles()) billboards.push_back({p.position, s->SizeAt(p), false, s->ColorAt(p)});
  }
  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* s : RenderRegistry<SpriteRenderer>::All())
    if (Visible(s)) sprites.push_back(s);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](auto* a, auto* b) { return a->sortingOrder() < b->sortingOrder(); });
  for (SpriteRenderer* s : sprites)
    billboards.push_back({s->transform().position(), s->size(), s->sizeInPixels(), s->color()});

  FrameLighting& l = lighting;
  if (Light* sun = Light::Main()) {
    l.lightDirection = glm::normalize(sun->transform().forward());
    l.lightColor = Scaled(sun->color(), sun->intensity());
  } else {
    l.lightColor = {0, 0, 0, 1};
  }
  l.ambient = RenderSettings::ambientLight();
  const Material* sky = RenderSettings::skybox();
  l.skyTop = sky->topColor();
  l.skyHorizon = sky->color();
  l.skyBottom = sky->bottomColor();
  l.fogMode = RenderSettings::fog() ? static_cast<int>(RenderSettings::fogMode()) + 1 : 0;
  l.fogStart = RenderSettings::fogStartDistance();
  l.fogEnd = RenderSettings::fogEndDistance();
  l.fogDensity = RenderSettings::fogDensity();
  l.fogColor = RenderSettings::fogColor();
}

}  // namespace platform
