#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/storage/AssetsFolder.h"

namespace fs = std::filesystem;

namespace {

// An installed tree (bin/ beside share/fortfire/assets) is found from the program's folder
// wherever the tree was put; anything short of it falls back to the source tree.
TEST(AssetsFolder, TheInstalledDataBesideTheProgramComesFirst) {
  const fs::path root = fs::temp_directory_path() / ("fortfire-assets-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "bin");
  fs::create_directories(root / "share/fortfire/assets/config");
  fs::create_directories(root / "empty/bin");
  fs::create_directories(root / "empty/share/fortfire/assets");  // no scene list in it
  std::ofstream(root / "share/fortfire/assets/config/scenes.json") << "[]";
  const fs::path source = "/src/assets";
  const std::string relative = "../share/fortfire/assets";

  struct Case { fs::path program; std::string relative; fs::path want; };
  const Case cases[] = {{root / "bin", relative, root / "share/fortfire/assets"},
                        {root / "empty/bin", relative, source},
                        {root / "nowhere/bin", relative, source},
                        {fs::path(), relative, source},         // the system did not say
                        {root / "bin", "", source}};            // a build without an install layout
  for (const Case& c : cases)
    EXPECT_EQ(platform::FindAssetsFolder(c.program, c.relative, "config/scenes.json", source), c.want)
        << c.program << " + " << c.relative;
  EXPECT_TRUE(fs::is_directory(platform::ProgramFolder())) << "this test program's own folder";
  fs::remove_all(root);
}

}  // namespace
