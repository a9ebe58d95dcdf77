#pragma once

namespace fortfire {

// A body that breaks into fragments when demolished.
class IDemolishable {
 public:
  virtual ~IDemolishable() = default;
  virtual void Demolish() = 0;
};

// An emitter that pushes fragments apart when it goes off.
class IFractureBomb {
 public:
  virtual ~IFractureBomb() = default;
  virtual void Explode(float delay) = 0;
};

}  // namespace fortfire
