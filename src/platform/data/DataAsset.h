#pragma once
#include <string>

#include "platform/core/Object.h"

namespace platform {

// Base of designer data assets (unit kinds, recipes, sounds, ...). One file is one asset; the
// asset database owns them for the whole run, so plain pointers to them stay valid.
class DataAsset : public Object {
 public:
  const std::string& name() const { return _name; }
  const std::string& assetPath() const { return _assetPath; }
  void SetIdentity(std::string name, std::string path) {
    _name = std::move(name);
    _assetPath = std::move(path);
  }
  // Runs after every field was read; may reject the data with ctx-free messages by throwing.
  virtual void OnLoaded() {}

 private:
  std::string _name;
  std::string _assetPath;
};

}  // namespace platform
