/*
 * Works out which pixels differ between two successive frames, so that the rest of the last
 * picture can stand. Compare first asks SameView whether cameras, lighting and sizes hold, then
 * lets SceneChanges and InterfaceChanges gather screen boxes in one DirtyRects, and finally has
 * Remember copy the frame into _last for the next call. A scene change that cannot be bounded on
 * the screen makes the answer a whole redraw. Texture sizes and revisions are looked up in the
 * shared TextureStore, since they can change while the ids in a frame stay the same.
 */
#include "platform/render/StillFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextureStore.h"

namespace platform {

namespace {

// Pixels added around every changed box: edges blend into their neighbours.
constexpr int MARGIN = 2;

// (0, 0) stands for the screen and (-1, -1) for an id the store does not hold, so a target that
// goes missing or comes back counts as a change of view.
std::pair<int, int> TargetSize(const CameraDraw& c) {
  if (c.targetTexture == 0) return {0, 0};
  const TextureData* data = TextureStore::Shared().Find(c.targetTexture);
  return data ? std::pair(data->width, data->height) : std::pair(-1, -1);
}

// Textures in the store start at revision 1, so 0 for no texture and -1 for a missing one cannot
// be mistaken for a real revision.
int Revision(int texture) {
  if (texture == 0) return 0;
  const TextureData* data = TextureStore::Shared().Find(texture);
  return data ? data->revision : -1;
}

// The same mesh object, not only one at the same address: a freed mesh's place may hold a new one.
bool SameMesh(const std::weak_ptr<const MeshData>& a, const std::shared_ptr<const MeshData>& b) {
  // When neither owner is ordered before the other, both share one control block, which the weak
  // pointer keeps from being reused. The expired test also turns down two null pointers, which
  // would otherwise count as equal.
  return !a.owner_before(b) && !b.owner_before(a) && !a.expired();
}

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The far edges are exclusive, so boxes that only touch, such as x 0 to 10 and 10 to 20, stay
// apart.
bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

// Each pass makes at most one join and then starts again, since a join shifts the indices and the
// bigger box may overlap others. Every join removes one rectangle, so the loop ends, with at most
// MOST rectangles left and none overlapping another.
void DirtyRects::Add(const PixelRect& added) {
  if (added.Empty()) return;
  rects.push_back(added);
  // Overlapping rectangles become one; past the most, the two whose union wastes least do too.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i)
      for (size_t j = i + 1; j < rects.size() && !merged; ++j)
        if (Overlap(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          // j is greater than i, so erasing it leaves the joined box at i in place.
          rects.erase(rects.begin() + static_cast<long>(j));
          merged = true;
        }
    if (!merged && rects.size() > MOST) {
      size_t bi = 0, bj = 1;
      long best = -1;
      for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j) {
          // The pixels a union would add beyond its two boxes: two of 10 by 10 side by side with a
          // gap of 10 give 300 - 100 - 100 = 100. No boxes overlap at this point, so it cannot be
          // negative, and -1 is free to mean that no pair was tried yet.
          const long waste = static_cast<long>(Union(rects[i], rects[j]).Area()) - rects[i].Area() - rects[j].Area();
          if (best < 0 || waste < best) {
            best = waste;
            bi = i;
            bj = j;
          }
        }
      rects[bi] = Union(rects[bi], rects[bj]);
      rects.erase(rects.begin() + static_cast<long>(bj));
      merged = true;
    }
  }
}

// The plain sum counts no pixel twice, because Add leaves no overlaps.
int DirtyRects::Area() const {
  int area = 0;
  for (const PixelRect& r : rects) area += r.Area();
  return area;
}

namespace {

// Rounds outwards, adds the margin and clips to the picture: 10.3 to 12.6 becomes 8 to 15. A box
// well outside ends up with its edges crossed, and Add drops it.
void Grow(DirtyRects& dirty, float x0, float y0, float x1, float y1, int width, int height) {
  dirty.Add({std::max(0, static_cast<int>(std::floor(x0)) - MARGIN), std::max(0, static_cast<int>(std::floor(y0)) - MARGIN),
             std::min(width, static_cast<int>(std::ceil(x1)) + MARGIN),
             std::min(height, static_cast<int>(std::ceil(y1)) + MARGIN)});
}

// Where a box lies on a camera's screen; false when part of it is behind the camera.
bool ProjectBox(const CameraDraw& c, const Matrix4& viewProjection, const Vector3& lo, const Vector3& hi,
                DirtyRects& rect) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the corner number choose the high or low x, y and z: corner 5 is high x,
    // low y, high z.
    const Vector4 p = viewProjection * Vector4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y,
                                               corner & 4 ? hi.z : lo.z, 1.0f);
    // Dividing by a negative w would mirror the corner to a wrong place, and a w near zero would
    // throw it far off. Written as a negated test, this refuses NaN too.
    if (!(p.w > 1e-4f)) return false;
    const float x = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(c.width);
    const float y = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(c.height);
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
  Grow(rect, x0, y0, x1, y1, c.width, c.height);
  return true;
}

}  // namespace

bool StillFrame::SameView(const RenderFrame& f) const {
  // The sizes are compared before the loops, which index _last by the new frame's positions.
  // targetSizes has one entry for each remembered camera, so equal camera lists cover it as well.
  if (!_valid || _last.width != f.width || _last.height != f.height || _last.cameras != f.cameras ||
      !(_last.lighting == f.lighting) || _last.runtimeMeshes.size() != f.runtimeMeshes.size())
    return false;
  for (size_t i = 0; i < f.runtimeMeshes.size(); ++i)
    if (!SameMesh(_last.runtimeMeshes[i], f.runtimeMeshes[i])) return false;
  for (size_t i = 0; i < f.cameras.size(); ++i)
    if (_last.targetSizes[i] != TargetSize(f.cameras[i])) return false;
  return true;
}

// Draws are matched by index, so a list that grew or shrank is refused. On false, the rectangles
// and casters may already hold some entries.
bool StillFrame::SceneChanges(const RenderFrame& f, DirtyRects& rect, std::vector<Bounds>& casters) const {
  if (_last.opaque.size() != f.opaque.size() || _last.transparent.size() != f.transparent.size() ||
      _last.billboards.size() != f.billboards.size())
    return false;
  // The lowest point of the scene: a shadow falls along the sunlight from its caster, and no
  // further down than anything there is to fall on.
  float floor = INFINITY;
  // Meshes of both frames count, because draws from both are boxed below.
  for (const auto* list : {&f.opaque, &_last.opaque})
    for (const MeshDraw& d : *list) floor = std::min(floor, d.bounds.center.y - d.bounds.extents.y);
  const FrameLighting& l = f.lighting;
  const bool shadows = l.shadows && l.lightColor != Color(0, 0, 0, 1);
  const Vector3 sun = glm::normalize(l.lightDirection);
  // The negated test also refuses NaN, which normalising a zero direction gives.
  if (shadows && !(sun.y < -0.05f)) return false;  // a low sun's shadows reach too far to bound

  // One product for each camera, worked out once here rather than for every draw.
  std::vector<Matrix4> viewProjections;
  for (const CameraDraw& c : f.cameras) viewProjections.push_back(c.projection * c.view);

  auto mesh = [&](const MeshDraw& d, bool castsShadow) {
    Vector3 lo = d.bounds.min(), hi = d.bounds.max();
    if (castsShadow && !d.unlit) {
      // The box swept along the sunlight down to the floor holds every point of its shadow.
      const Vector3 reach = sun * ((lo.y - floor) / -sun.y);
      lo = glm::min(lo, lo + reach);
      hi = glm::max(hi, hi + reach);
    }
    for (size_t i = 0; i < f.cameras.size(); ++i) {
      const CameraDraw& c = f.cameras[i];
      if (!c.cullingMask.Contains(d.layer) || !c.InView(Bounds::FromMinMax(lo, hi))) continue;
      // What a camera draws into a texture has no place of its own on the screen to mark, so a
      // change it sees is refused.
      if (c.targetTexture != 0 || !ProjectBox(c, viewProjections[i], lo, hi, rect)) return false;
    }
    return true;
  };
  for (size_t i = 0; i < f.opaque.size(); ++i) {
    if (f.opaque[i] == _last.opaque[i]) continue;
    // The old box must be redrawn to wipe the mesh away, the new one to show it.
    if (!mesh(f.opaque[i], shadows) || !mesh(_last.opaque[i], shadows)) return false;
    for (const MeshDraw* d : {&f.opaque[i], &_last.opaque[i]})
      if (!d->unlit) casters.push_back(d->bounds);
  }
  for (size_t i = 0; i < f.transparent.size(); ++i)
    if (!(f.transparent[i] == _last.transparent[i]) &&
        (!mesh(f.transparent[i], false) || !mesh(_last.transparent[i], false)))
      return false;

  // A disc faces the camera: its centre's place on the screen and its radius there bound it.
  // Particles come by the thousand, so this is one projection each.
  auto disc = [&](const BillboardDraw& b) {
    for (size_t i = 0; i < f.cameras.size(); ++i) {
      const CameraDraw& c = f.cameras[i];
      if (!c.Sees(b)) continue;
      if (c.targetTexture != 0) return false;
      const Vector4 p = viewProjections[i] * Vector4(b.position, 1.0f);
      // Half the size is added so that a disc reaching past the eye is not skipped: a centre at w
      // -0.1 with size 1 gives 0.4, goes on, and is refused below as too near to bound.
      if (p.w + (b.sizeInPixels ? 0.0f : b.size * 0.5f) <= 0) continue;  // wholly behind the eye
      // With a height of 1000, a tanHalfFov of 0.5 and w 10 this is 100 pixels, so a dot of size
      // 0.2 gets a radius of 10.
      const float pixelsPerMetre = static_cast<float>(c.height) / (2.0f * c.tanHalfFov * p.w);
      const float radius = b.sizeInPixels ? b.size * 0.5f : b.size * 0.5f * pixelsPerMetre;
      if (!(p.w > 0.3f) || !std::isfinite(radius)) return false;  // at or behind the eye
      const float x = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(c.width);
      const float y = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(c.height);
      if (x + radius < 0 || y + radius < 0 || x - radius > static_cast<float>(c.width) ||
          y - radius > static_cast<float>(c.height))
        continue;  // off the screen
      Grow(rect, x - radius, y - radius, x + radius, y + radius, c.width, c.height);
    }
    return true;
  };
  for (size_t i = 0; i < f.billboards.size(); ++i)
    if (!(f.billboards[i] == _last.billboards[i]) && (!disc(f.billboards[i]) || !disc(_last.billboards[i])))
      return false;
  return true;
}

void StillFrame::InterfaceChanges(const RenderFrame& f, DirtyRects& rect) const {
  // One lasting empty list to refer to when the frame has no interface, so that neither case
  // copies batches.
  static const std::vector<UiBatch> none;
  const std::vector<UiBatch>& ui = f.ui ? f.ui->Batches() : none;
  auto cover = [&](const UiVertex* v, size_t count) {
    if (count == 0) return;
    Vector2 lo = v[0].position, hi = v[0].position;
    for (size_t i = 1; i < count; ++i) {
      lo = glm::min(lo, v[i].position);
      hi = glm::max(hi, v[i].position);
    }
    Grow(rect, lo.x, lo.y, hi.x, hi.y, f.width, f.height);
  };
  auto coverAll = [&](const std::vector<UiBatch>& batches) {
    for (const UiBatch& b : batches) cover(b.triangles.data(), b.triangles.size());
  };
  // Triangles can be paired off by index only while the batches agree in number, texture and
  // vertex count.
  bool sameShape = _last.ui.size() == ui.size();
  for (size_t i = 0; sameShape && i < ui.size(); ++i)
    sameShape = ui[i].texture == _last.ui[i].texture && ui[i].triangles.size() == _last.ui[i].triangles.size();
  if (!sameShape) {  // panels came or went: everything the interface covers, before and now
    coverAll(_last.ui);
    coverAll(ui);
    return;
  }
  for (size_t i = 0; i < ui.size(); ++i) {
    const auto& now = ui[i].triangles;
    const auto& before = _last.ui[i].triangles;
    if (_last.uiRevisions[i] != Revision(ui[i].texture)) {
      cover(now.data(), now.size());
      continue;
    }
    // Vertices are compared whole, so a change of colour or UV alone marks the triangle too. Its
    // old place is marked as well, to wipe it.
    for (size_t t = 0; t + 3 <= now.size(); t += 3)
      if (!std::equal(now.begin() + static_cast<long>(t), now.begin() + static_cast<long>(t + 3),
                      before.begin() + static_cast<long>(t))) {
        cover(&now[t], 3);
        cover(&before[t], 3);
      }
  }
}

// Keeps copies, so the next comparison does not depend on what becomes of this frame and its
// interface list.
void StillFrame::Remember(const RenderFrame& f) {
  Remembered& into = _last;
  into.width = f.width;
  into.height = f.height;
  into.cameras = f.cameras;
  into.targetSizes.clear();
  for (const CameraDraw& c : f.cameras) into.targetSizes.push_back(TargetSize(c));
  into.opaque = f.opaque;
  into.transparent = f.transparent;
  into.billboards = f.billboards;
  // Kept as weak pointers, so that remembering a frame does not hold its meshes in memory.
  into.runtimeMeshes.assign(f.runtimeMeshes.begin(), f.runtimeMeshes.end());
  into.lighting = f.lighting;
  if (f.ui) {
    into.ui = f.ui->Batches();
  } else {
    into.ui.clear();
  }
  // Read from the store now, because EditPixels raises a revision without changing the id in the
  // batch.
  into.uiRevisions.clear();
  for (const UiBatch& b : into.ui) into.uiRevisions.push_back(Revision(b.texture));
  _valid = true;
}

// The kind starts as All and stands whenever a check fails. stillView can then still be true, when
// only the scene could not be bounded.
StillFrame::Redraw StillFrame::Compare(const RenderFrame& f) {
  Redraw r;
  r.stillView = SameView(f);
  if (r.stillView) {
    DirtyRects dirty;
    if (SceneChanges(f, dirty, r.changedCasters)) {
      InterfaceChanges(f, dirty);
      // On a screen of 1000 by 500, 250000 dirty pixels are still a Part and 250001 become All.
      r.kind = dirty.rects.empty() ? Redraw::Kind::Nothing : Redraw::Kind::Part;
      // Past half the screen, one whole drawing costs less than its parts.
      if (dirty.Area() * 2 > f.width * f.height) r.kind = Redraw::Kind::All;
      r.dirty = std::move(dirty);
    }
  }
  // Comes after the comparisons, which read _last, and runs whatever their outcome, so each frame
  // is compared with the one passed just before it.
  Remember(f);
  return r;
}

}  // namespace platform
