/*
 * Models convex solids as lists of flat faces, each with an outward normal and a slot number, and
 * cuts them by planes. A solid starts as a box or a triangle list; Split divides it into two
 * capped pieces that can be split again, and ToMesh turns the faces into triangles grouped by
 * slot. Corners must run counter-clockwise seen from outside, since normals, the sign of the
 * volume and the convexity test all follow from that order.
 */
#include "platform/fracture/ConvexPolyhedron.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtils.h"

namespace platform {

namespace {
// Adds up the cross products of a triangle fan, so the length is twice the polygon's area: a unit
// square gives 1 + 1 = 2. Fewer than three points give zero.
Vector3 PolygonNormal(const std::vector<Vector3>& points) {
  Vector3 n(0.0f);
  for (size_t i = 1; i + 1 < points.size(); ++i) n += glm::cross(points[i] - points[0], points[i + 1] - points[0]);
  return n;
}

// Compares exactly, with no tolerance, so that sorting puts identical corners next to each other.
bool LexLess(const Vector3& a, const Vector3& b) {
  if (a.x != b.x) return a.x < b.x;
  if (a.y != b.y) return a.y < b.y;
  return a.z < b.z;
}

// Where an edge crosses the plane, worked out from the same end whichever face asks, so that
// neighbouring faces get the very same point and the pieces stay closed.
Vector3 Crossing(Vector3 a, float da, Vector3 b, float db) {
  if (LexLess(b, a)) {
    std::swap(a, b);
    std::swap(da, db);
  }
  // The distances have opposite signs, so the divisor cannot be zero. With da = -1 and db = 3 the
  // factor is -1 / -4 = 0.25, a quarter of the way from a to b.
  return a + (b - a) * (da / (da - db));
}

// Corners in the plane, in counter-clockwise order seen from the side `normal` points to.
std::vector<Vector3> OrderAround(std::vector<Vector3> points, const Vector3& normal) {
  Vector3 centre(0.0f);
  for (const auto& p : points) centre += p;
  centre /= static_cast<float>(points.size());
  // A helper nearly parallel to the normal would make the cross product vanish, so y takes over
  // when the normal leans close to x.
  const Vector3 helper = std::abs(normal.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
  const Vector3 u = glm::normalize(glm::cross(helper, normal));
  // u, v and the normal form a right-handed frame, which makes growing angles run
  // counter-clockwise as seen from the normal's tip.
  const Vector3 v = glm::cross(normal, u);
  std::sort(points.begin(), points.end(), [&](const Vector3& a, const Vector3& b) {
    return std::atan2(glm::dot(a - centre, v), glm::dot(a - centre, u)) <
           std::atan2(glm::dot(b - centre, v), glm::dot(b - centre, u));
  });
  return points;
}
}  // namespace

void ConvexPolyhedron::AddFace(std::vector<Vector3> points, int slot) {
  if (points.size() < 3) return;
  const Vector3 n = PolygonNormal(points);
  const float area2 = glm::length(n);
  // Written as a negated comparison so that a NaN area is rejected too.
  if (!(area2 > 1e-12f)) return;  // a sliver with no area
  _faces.push_back(Face{std::move(points), n / area2, slot});
}

ConvexPolyhedron ConvexPolyhedron::Box(const Vector3& size) {
  const Vector3 h = size * 0.5f;
  ConvexPolyhedron p;
  // Each flag picks the minus (0) or plus (1) half: for size (2, 4, 6), corner(1, 0, 0) is (1, -2,
  // -3).
  auto corner = [&h](int x, int y, int z) { return Vector3(x ? h.x : -h.x, y ? h.y : -h.y, z ? h.z : -h.z); };
  p.AddFace({corner(1, 0, 0), corner(1, 1, 0), corner(1, 1, 1), corner(1, 0, 1)}, 0);  // +x
  p.AddFace({corner(0, 0, 0), corner(0, 0, 1), corner(0, 1, 1), corner(0, 1, 0)}, 0);  // -x
  p.AddFace({corner(0, 1, 0), corner(0, 1, 1), corner(1, 1, 1), corner(1, 1, 0)}, 0);  // +y
  p.AddFace({corner(0, 0, 0), corner(1, 0, 0), corner(1, 0, 1), corner(0, 0, 1)}, 0);  // -y
  p.AddFace({corner(0, 0, 1), corner(1, 0, 1), corner(1, 1, 1), corner(0, 1, 1)}, 0);  // +z
  p.AddFace({corner(0, 0, 0), corner(0, 1, 0), corner(1, 1, 0), corner(1, 0, 0)}, 0);  // -z
  return p;
}

// Returns an empty solid when the triangles do not describe a convex one. Each triangle stays a
// face of its own, and those without an entry in `slots` get slot 0.
ConvexPolyhedron ConvexPolyhedron::FromTriangles(const std::vector<Vector3>& corners, const std::vector<int>& slots) {
  for (const auto& c : corners)
    if (!IsFinite(c)) return {};
  Vector3 low(kInfinity), high(-kInfinity);
  for (const auto& c : corners) {
    low = glm::min(low, c);
    high = glm::max(high, c);
  }
  const float size = glm::length(high - low);
  // Slivers (the rounding left at a sphere's poles) have no direction worth trusting.
  const float sliver = 1e-6f * size * size;
  ConvexPolyhedron p;
  // One or two corners left over after the last full triangle form no face: 7 corners give 2
  // triangles.
  for (size_t t = 0; t * 3 + 2 < corners.size(); ++t) {
    const Vector3 a = corners[t * 3], b = corners[t * 3 + 1], c = corners[t * 3 + 2];
    if (glm::length(glm::cross(b - a, c - a)) < sliver) continue;
    p.AddFace({a, b, c}, t < slots.size() ? slots[t] : 0);
  }
  // Fewer than four faces cannot enclose a volume.
  if (p._faces.size() < 4) return {};
  // Convex: no corner in front of any face.
  const float tolerance = 1e-4f * (size + 1e-6f);
  for (const auto& f : p._faces)
    for (const auto& c : corners)
      if (glm::dot(f.normal, c - f.points[0]) > tolerance) return {};
  // A flat two-sided sheet passes the convexity test but encloses nothing, so it is turned away
  // here.
  if (!(p.Volume() > 0)) return {};
  return p;
}

float ConvexPolyhedron::Volume() const {
  if (_faces.empty()) return 0;
  // Measuring from one of the solid's own corners keeps the products small when it lies far from
  // the origin. Each fan triangle forms a tetrahedron with this corner and adds six times its
  // signed volume; a unit cube sums to 6, hence the division at the end.
  const Vector3 r = _faces[0].points[0];
  double v = 0;
  for (const auto& f : _faces)
    for (size_t i = 1; i + 1 < f.points.size(); ++i)
      v += glm::dot(f.points[0] - r, glm::cross(f.points[i] - r, f.points[i + 1] - r));
  return static_cast<float>(v / 6.0);
}

Vector3 ConvexPolyhedron::Centroid() const {
  if (_faces.empty()) return Vector3(0.0f);
  const Vector3 r = _faces[0].points[0];
  double volume = 0;
  glm::dvec3 sum(0.0);
  for (const auto& f : _faces)
    for (size_t i = 1; i + 1 < f.points.size(); ++i) {
      const Vector3 a = f.points[0], b = f.points[i], c = f.points[i + 1];
      const double v = glm::dot(a - r, glm::cross(b - r, c - r));
      volume += v;
      // A tetrahedron's centroid is the mean of its four corners, weighted here by v. The factor
      // of six in v is also in `volume`, so it cancels in the final division.
      sum += glm::dvec3(r + a + b + c) * (v / 4.0);
    }
  if (!(std::abs(volume) > 0)) return BoundsCenter();
  return Vector3(sum / volume);
}

std::vector<Vector3> ConvexPolyhedron::Vertices() const {
  std::vector<Vector3> out;
  for (const auto& f : _faces)
    for (const auto& p : f.points) out.push_back(p);
  std::sort(out.begin(), out.end(), LexLess);
  // Exact equality is enough for corners made by Split, because Crossing gives neighbouring faces
  // identical points.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

Vector3 ConvexPolyhedron::Extents() const {
  if (_faces.empty()) return Vector3(0.0f);
  Vector3 low(kInfinity), high(-kInfinity);
  for (const auto& f : _faces)
    for (const auto& p : f.points) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  return (high - low) * 0.5f;
}

Vector3 ConvexPolyhedron::BoundsCenter() const {
  if (_faces.empty()) return Vector3(0.0f);
  Vector3 low(kInfinity), high(-kInfinity);
  for (const auto& f : _faces)
    for (const auto& p : f.points) {
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  return (high + low) * 0.5f;
}

// `above` receives the part on the side the normal points to. Both outputs are written only on
// success, so a false result leaves them as they were.
bool ConvexPolyhedron::Split(const Vector3& point, const Vector3& normal, int cutSlot, ConvexPolyhedron& below,
                             ConvexPolyhedron& above) const {
  if (_faces.empty() || !IsFinite(point) || !IsFinite(normal) || !(glm::length(normal) > 1e-6f)) return false;
  const Vector3 n = glm::normalize(normal);
  // Corners this near the plane count as on it.
  const float onPlane = 1e-5f * (glm::length(Extents()) + 1e-6f);
  // Snapping to exactly zero lets the sign tests below agree on which corners lie on the plane,
  // and avoids cutting off tiny slivers beside them.
  auto distance = [&](const Vector3& p) {
    const float d = glm::dot(n, p - point);
    return std::abs(d) < onPlane ? 0.0f : d;
  };
  bool anyBelow = false, anyAbove = false;
  for (const auto& f : _faces) {
    bool faceOnPlane = true;
    for (const auto& p : f.points) {
      const float d = distance(p);
      anyBelow |= d < 0;
      anyAbove |= d > 0;
      faceOnPlane &= d == 0;
    }
    if (faceOnPlane) return false;  // the plane runs along a face: nothing to cut
  }
  if (!anyBelow || !anyAbove) return false;

  ConvexPolyhedron low, high;
  std::vector<Vector3> cut;
  for (const auto& f : _faces) {
    std::vector<Vector3> lowPoints, highPoints;
    const size_t count = f.points.size();
    for (size_t i = 0; i < count; ++i) {
      const Vector3& a = f.points[i];
      const Vector3& b = f.points[(i + 1) % count];
      const float da = distance(a), db = distance(b);
      // A corner on the plane goes to both pieces and to the cut, while an edge adds a crossing
      // only if its ends lie strictly on opposite sides. Distances -1 and 3 therefore add one new
      // point to both pieces.
      if (da <= 0) lowPoints.push_back(a);
      if (da >= 0) highPoints.push_back(a);
      if (da == 0) cut.push_back(a);
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
        const Vector3 x = Crossing(a, da, b, db);
        lowPoints.push_back(x);
        highPoints.push_back(x);
        cut.push_back(x);
      }
    }
    low.AddFace(std::move(lowPoints), f.slot);
    high.AddFace(std::move(highPoints), f.slot);
  }
  // The cut face: each corner once.
  std::sort(cut.begin(), cut.end(), LexLess);
  std::vector<Vector3> corners;
  for (const auto& c : cut)
    if (corners.empty() || glm::length(c - corners.back()) > onPlane) corners.push_back(c);
  // Sorting by x first can leave two nearly equal corners apart in the list, so all pairs are
  // compared again. Running j backwards means an erase shifts only corners already compared with
  // i.
  for (size_t i = 0; i < corners.size() && corners.size() > 1; ++i)
    for (size_t j = corners.size() - 1; j > i; --j)
      if (glm::length(corners[j] - corners[i]) <= onPlane) corners.erase(corners.begin() + static_cast<long>(j));
  if (corners.size() < 3) return false;
  // The lower piece lies behind the plane, so its cap faces along n; the upper piece needs the
  // same corners reversed to face the other way.
  std::vector<Vector3> lowCap = OrderAround(corners, n);
  std::vector<Vector3> highCap(lowCap.rbegin(), lowCap.rend());
  low.AddFace(std::move(lowCap), cutSlot);
  high.AddFace(std::move(highCap), cutSlot);
  if (low._faces.size() < 4 || high._faces.size() < 4) return false;
  below = std::move(low);
  above = std::move(high);
  return true;
}

MeshData ConvexPolyhedron::ToMesh(const Vector3& origin, int slotCount) const {
  MeshData m;
  for (int slot = 0; slot < std::max(slotCount, 1); ++slot) {
    // Records where the slot's indices begin, even if no face uses it: a box entirely in slot 0
    // with two slots gives starts 0 and 36.
    m.slotStarts.push_back(static_cast<uint32_t>(m.indices.size()));
    for (const auto& f : _faces) {
      // The last slot also takes faces numbered past the end: with two slots, a face in slot 5
      // lands in slot 1.
      if (f.slot != slot && !(slot == slotCount - 1 && f.slot >= slotCount)) continue;
      for (size_t i = 1; i + 1 < f.points.size(); ++i)
        for (const Vector3& p : {f.points[0], f.points[i], f.points[i + 1]}) {
          // Vertices are not shared between triangles, so each face keeps its own flat normal.
          m.indices.push_back(static_cast<uint32_t>(m.positions.size()));
          m.positions.push_back(p - origin);
          m.normals.push_back(f.normal);
        }
    }
  }
  return m;
}

}  // namespace platform
