#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/math/Math.h"

namespace platform {
class Container;
class SpriteRenderer;
template <class T> class Reflect;
}  // namespace platform

namespace fortfire {

class Trajectory;

// Draws a trajectory as a row of dots. Dots are kept between draws: while the aim moves and
// the number of points stays, redrawing only moves them.
class TrajectoryRenderer : public platform::Behaviour {
 public:
  static void Describe(platform::Reflect<TrajectoryRenderer>& r);

  void Awake() override;

  // Lays a dot on each of the trajectory's first points, at most _maxDots of them.
  void DrawTrajectory(const Trajectory& trajectory);
  void TryDestroyDots();

  const platform::Color& Color() const { return _color; }
  void SetColor(const platform::Color& color);
  void ResetColor() { SetColor(_dotsColor); }
  const platform::Color& DotsColor() const { return _dotsColor; }

  const std::vector<platform::SpriteRenderer*>& Dots() const { return _dots; }
  const std::vector<platform::Vector3>& Positions() const { return _positions; }
  int DotsCount() const { return static_cast<int>(_dots.size()); }
  int MaxDots() const { return _maxDots; }

  // Set-up from code (tests, objects built in code).
  void Setup(const platform::Color& dotsColor, float dotsSize, int maxDots);

 private:
  void CreateDots(size_t count);
  platform::SpriteRenderer* CreateDot();

  platform::Prefab _dotTemplate;
  platform::Color _dotsColor{1, 1, 1, 1};
  float _dotsSize = 1;
  int _orderInLayer = 0;
  int _maxDots = 0;
  std::vector<platform::Vector3> _positions;
  platform::Color _color{0, 0, 0, 0};
  // Children of this object; they go with it.
  std::vector<platform::SpriteRenderer*> _dots;
  platform::Container* _container = nullptr;
};

}  // namespace fortfire
