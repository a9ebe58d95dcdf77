#pragma once
#include <memory>
#include <string>

namespace platform {

// Base of everything a scene owns (objects and their components). Its life token lets weak
// handles (Ref) notice destruction without owning anything.
class Object {
 public:
  Object() : _life(std::make_shared<char>(0)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  const std::weak_ptr<char> LifeToken() const { return _life; }
  // True once Destroy has been asked for, even before it takes effect at the end of the frame.
  bool IsDestroyRequested() const { return _destroyRequested; }

 private:
  friend class Engine;
  friend class TemplateLibrary;
  void MarkDestroyRequested() { _destroyRequested = true; }
  // Makes every Ref to this object read as null at once.
  void ExpireLife() { _life.reset(); }

  std::shared_ptr<char> _life;
  bool _destroyRequested = false;
};

}  // namespace platform
