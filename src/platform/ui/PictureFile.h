#pragma once
#include <string>

namespace platform {

// Picture files loaded into the shared texture store, once per file.
class PictureFile {
 public:
  struct Loaded {
    int texture = 0;
    int width = 0;
    int height = 0;
  };
  // Throws std::runtime_error naming the file when it is missing or not a picture.
  static Loaded Load(const std::string& path);
};

}  // namespace platform
