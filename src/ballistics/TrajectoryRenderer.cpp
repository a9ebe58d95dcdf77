/*
 * Shows a trajectory as a row of sprite dots. DrawTrajectory copies the points, rebuilds the dots
 * when their number has changed and then places them. Dots take their colour from _color, the
 * current one, while _dotsColor keeps the base colour that ResetColor goes back to.
 */
#include "ballistics/TrajectoryRenderer.h"

#include <algorithm>

#include "ballistics/Trajectory.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace fortfire {

PLATFORM_COMPONENT(TrajectoryRenderer);

void TrajectoryRenderer::Describe(platform::Reflect<TrajectoryRenderer>& r) {
  r.Field("_dotTemplate", &TrajectoryRenderer::_dotTemplate);
  r.Field("_dotsColor", &TrajectoryRenderer::_dotsColor);
  r.Field("_dotsSize", &TrajectoryRenderer::_dotsSize);
  r.Field("_orderInLayer", &TrajectoryRenderer::_orderInLayer);
  r.Field("_maxDots", &TrajectoryRenderer::_maxDots);
  r.Inject(&TrajectoryRenderer::_container, "_container");
  r.Property("DotsCount", &TrajectoryRenderer::DotsCount);
}

void TrajectoryRenderer::Awake() {
  if (_maxDots < 0) {
    platform::Log::Warning("[TrajectoryRenderer] {0}: _maxDots {1} is below 0; no dots are drawn",
                           gameObject().Path(), _maxDots);
    _maxDots = 0;
  }
  _color = _dotsColor;
}

void TrajectoryRenderer::Setup(const platform::Color& dotsColor, float dotsSize, int maxDots) {
  _dotsColor = dotsColor;
  _color = dotsColor;
  _dotsSize = dotsSize;
  // Clamped because DrawTrajectory casts it to size_t, where -1 would become a huge limit.
  _maxDots = std::max(0, maxDots);
}

void TrajectoryRenderer::DrawTrajectory(const Trajectory& trajectory) {
  _positions = trajectory.Points();
  const size_t count = std::min(_positions.size(), static_cast<size_t>(_maxDots));
  // With _maxDots 20, a path of 150 points uses 20 dots, and the next long path just moves them. A
  // path cut to 12 points destroys those and creates 12.
  if (_dots.size() != count) {
    TryDestroyDots();
    CreateDots(count);
  }
  // Indexing up to count relies on CreateDot returning a dot each time, so that CreateDots makes
  // exactly as many as asked.
  for (size_t i = 0; i < count; ++i) _dots[i]->transform().SetPosition(_positions[i]);
}

void TrajectoryRenderer::CreateDots(size_t count) {
  _dots.reserve(count);
  for (size_t i = 0; i < count; ++i)
    if (auto* dot = CreateDot()) _dots.push_back(dot);
}

platform::SpriteRenderer* TrajectoryRenderer::CreateDot() {
  platform::SpriteRenderer* dot = nullptr;
  if (_container && _dotTemplate) {
    auto* object = _container->Instantiate(_dotTemplate, &transform());
    dot = object ? object->GetComponent<platform::SpriteRenderer>() : nullptr;
    if (object && !dot) {
      platform::Log::Warning(
          "[TrajectoryRenderer] {0}: the dot template {1} has no sprite renderer; a plain dot is used",
          gameObject().Path(), _dotTemplate.path());
      // The template's object would otherwise stay behind as a stray child that _dots does not
      // know.
      platform::Destroy(*object);
    }
  }
  // Covers every way the template can fail: no container, no template, no object made, or no
  // sprite renderer on it.
  if (!dot) dot = &platform::Engine::Get().CreateObject("Dot", &transform()).AddComponent<platform::SpriteRenderer>();
  dot->SetColor(_color);
  dot->SetSortingOrder(_orderInLayer);
  dot->SetSize(dot->size() * _dotsSize);
  dot->transform().SetLocalScale(platform::Vector3(_dotsSize));
  return dot;
}

void TrajectoryRenderer::TryDestroyDots() {
  if (_dots.empty()) return;
  for (auto* dot : _dots) platform::Destroy(dot->gameObject());
  // The destroyed dots must leave the list at once, or SetColor and the next draw would use dead
  // pointers.
  _dots.clear();
}

// Recolours the living dots and leaves _dotsColor alone; dots created later take the new colour
// too.
void TrajectoryRenderer::SetColor(const platform::Color& color) {
  if (color == _color) return;
  _color = color;
  for (auto* dot : _dots) dot->SetColor(color);
}

}  // namespace fortfire
