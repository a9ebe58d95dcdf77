// The glTF reader's implementation: Debian builds it into a library for the desktop; the browser
// build compiles it here, with its own private copy of stb_image for pictures inside models
// (ui/PictureFile.cpp keeps another, also private); stb_image_write's is in render/Image.cpp.
#include <nlohmann/json.hpp>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define TINYGLTF_IMPLEMENTATION
#include <tiny_gltf.h>
