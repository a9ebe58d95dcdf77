#pragma once
#include <unordered_map>
#include <vector>

namespace platform {

// Every live component of one render kind (mesh renderers, cameras, ...), in creation order,
// so the render system finds them without walking the scene. Removing leaves a hole that the
// next look at the list closes, so that many objects going at once stay linear. Holes that
// outnumber the live items are also closed by the next Add (which may move the list anyway),
// since a game that never draws (headless) never looks at it.
template <class T>
class RenderRegistry {
 public:
  static const std::vector<T*>& All() {
    State& s = Get();
    if (s.holes) Compact(s);
    return s.items;
  }
  static void Add(T* item) {
    State& s = Get();
    if (s.holes > s.slots.size() + MIN_HOLES_KEPT) Compact(s);
    s.slots[item] = s.items.size();
    s.items.push_back(item);
  }
  static void Remove(T* item) {
    State& s = Get();
    auto it = s.slots.find(item);
    if (it == s.slots.end()) return;
    s.items[it->second] = nullptr;
    s.slots.erase(it);
    ++s.holes;
  }
  // Slots held now, live or not: what the list costs.
  static size_t Capacity() { return Get().items.size(); }

 private:
  static constexpr size_t MIN_HOLES_KEPT = 64;
  struct State {
    std::vector<T*> items;
    std::unordered_map<T*, size_t> slots;
    size_t holes = 0;
  };
  static State& Get() {
    static State state;
    return state;
  }
  static void Compact(State& s) {
    size_t kept = 0;
    for (T* item : s.items) {
      if (!item) continue;
      s.slots[item] = kept;
      s.items[kept++] = item;
    }
    s.items.resize(kept);
    s.holes = 0;
  }
};

}  // namespace platform
