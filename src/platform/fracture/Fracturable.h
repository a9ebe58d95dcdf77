#pragma once
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/events/Event.h"
#include "platform/fracture/ConvexPolyhedron.h"
#include "platform/math/Math.h"

namespace platform {

class Material;
template <class T> class Reflect;

// One piece cut in advance, as designers keep it: the corners of a convex piece in the intact
// object's local units. In data: {"points": [[0, 0, 0], [0.5, 0, 0], ...]}.
struct FracturePiece {
  std::vector<Vector3> points;
  static void Describe(Reflect<FracturePiece>& r);
};

// Breaks its object into convex pieces that fly apart: the intact object is deactivated and each
// piece becomes an object beside it with a MeshRenderer of its shape (the object's materials; cut
// faces in `_interiorMaterial`, else the first one), a ConvexHullCollider and a Rigidbody with its
// share of the mass by volume, moving as the object moved.
//
// The shape comes from the object's MeshRenderer (a primitive or a run-time mesh, which must be
// convex), else its BoxCollider. Pieces listed in `_pieces` are used as they are; otherwise the
// shape is cut into `_pieceCount` pieces with the engine's random numbers when first needed, and
// the cut is kept so later breaks (and CachePieces) give the same pieces.
//
//   { "type": "Fracturable", "_pieceCount": 8, "_mass": 40, "_interiorMaterial": "materials/Stone" }
class Fracturable : public Behaviour {
 public:
  static constexpr int MIN_PIECES = 2;
  static constexpr int MAX_PIECES = 64;

  static void Describe(Reflect<Fracturable>& r);

  int pieceCount() const { return _pieceCount; }
  void SetPieceCount(int count);  // MIN_PIECES..MAX_PIECES; drops a cut made for another count
  // Total mass of the pieces when the object has no Rigidbody of its own.
  float mass() const { return _mass; }
  void SetMass(float mass);

  // Cuts now, unless pieces are known already, and keeps them in `_pieces` too, so that the
  // component's fields, written out, give designers the cut. False when the shape cannot be cut.
  bool TryCachePieces();
  const std::vector<FracturePiece>& cachedPieces() const { return _pieces; }

  // Replaces the object by its pieces, pushed away from `point` (world) with an impulse of
  // `force` (newton seconds) fading to nothing at twice the object's size. False, with a
  // warning, when it is already broken, inactive, or has no shape that can be cut.
  bool Fracture(const Vector3& point, float force);
  bool IsFractured() const { return _fractured; }
  // The pieces made by Fracture, while they live.
  const std::vector<Ref<GameObject>>& pieces() const { return _pieceObjects; }

  Event<> OnFracturedEvent;

 protected:
  void Awake() override;

 private:
  // The solids the pieces are made of, in local units, and the slots their faces use.
  bool Prepare();
  ConvexPolyhedron SourceShape(int& slotCount) const;
  std::vector<Material*> PieceMaterials(int slotCount) const;

  int _pieceCount = 8;
  float _mass = 1.0f;
  Material* _interiorMaterial = nullptr;
  std::vector<FracturePiece> _pieces;

  std::vector<ConvexPolyhedron> _cut;
  int _slotCount = 1;  // slots of the shape; the cut faces use the one after
  bool _fractured = false;
  std::vector<Ref<GameObject>> _pieceObjects;
};

}  // namespace platform
