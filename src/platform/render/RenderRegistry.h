#pragma once
#include <algorithm>
#include <vector>

namespace platform {

// Every live component of one render kind (mesh renderers, cameras, ...), in creation order,
// so the render system finds them without walking the scene.
template <class T>
class RenderRegistry {
 public:
  static const std::vector<T*>& All() { return Items(); }
  static void Add(T* item) { Items().push_back(item); }
  static void Remove(T* item) { std::erase(Items(), item); }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
};

}  // namespace platform
