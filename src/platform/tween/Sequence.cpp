#include "platform/tween/Sequence.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double SEQUENCE_TIME_EPSILON = 1e-6;
}

void Sequence::Add(Item item) {
  if (item.tween) {
    item.tween->MarkNested();
    _duration = std::max(_duration, item.start + item.tween->NestedSpan());
  } else {
    _duration = std::max(_duration, item.start);
  }
  auto at = std::upper_bound(_items.begin(), _items.end(), item.start,
                             [](double start, const Item& i) { return start < i.start; });
  _items.insert(at, std::move(item));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (!tween) return *this;
  _lastAppendStart = _duration;
  Add(Item{tween, nullptr, _duration});
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  if (!tween) return *this;
  Add(Item{tween, nullptr, _lastAppendStart});
  return *this;
}

Sequence& Sequence::Insert(float at, const TweenPtr& tween) {
  if (!tween) return *this;
  Add(Item{tween, nullptr, std::max(0.0f, at)});
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  _duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
  Add(Item{nullptr, std::move(callback), _duration});
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback callback) {
  Add(Item{nullptr, std::move(callback), std::max(0.0f, at)});
  return *this;
}

void Sequence::Render(float easedTime, int increments, bool jump) {
  const double t = easedTime;
  // Tweens that start later but already ran go back to their start values first (latest
  // first), so that earlier tweens of the same property win where they are in charge.
  for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
    if (it->tween && it->start > t + SEQUENCE_TIME_EPSILON) it->tween->GotoNested(t - it->start, increments);
  }
  for (auto& item : _items) {
    if (item.start > t + SEQUENCE_TIME_EPSILON) break;
    if (item.tween) item.tween->GotoNested(t - item.start, increments);
  }
  if (!jump && !IsFinished()) {
    // Callbacks crossed on the way, in the direction of travel. Copy first: one may kill us.
    const double from = _previousTime;
    std::vector<Callback> due;
    if (t >= from) {
      for (auto& item : _items)
        if (item.callback && item.start > from && item.start <= t + SEQUENCE_TIME_EPSILON) due.push_back(item.callback);
    } else {
      for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->callback && it->start >= t - SEQUENCE_TIME_EPSILON && it->start < from) due.push_back(it->callback);
    }
    _previousTime = t;
    auto keep = shared_from_this();
    for (auto& callback : due) {
      if (!IsActive()) break;
      callback();
    }
    return;
  }
  // A jump (a restarted loop) replays callbacks at the start on the next step.
  _previousTime = t <= SEQUENCE_TIME_EPSILON ? -1 : t;
}

void Sequence::OnKilled() {
  for (auto& item : _items)
    if (item.tween) item.tween->Kill(false);
}

}  // namespace platform
