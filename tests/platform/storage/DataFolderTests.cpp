/*
 * Checks the order in which the data folder is chosen: the folder given by the caller, then
 * XDG_DATA_HOME, then HOME. The environment is changed through ScopedEnvironment, so each test
 * leaves it as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/storage/DataFolder.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/TempFolder.h"

using platform::ResolveDataFolder;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : _name(name) {
    // The old value is copied before setenv, which may invalidate the pointer from getenv. No old
    // value is remembered as empty, so the destructor unsets the variable instead of setting it to
    // "".
    if (const char* old = std::getenv(name)) _old = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (_old) setenv(_name, _old->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST(DataFolder, ExplicitFolderWinsAndIsCreated) {
  TempFolder temp;
  ScopedEnvironment xdg("XDG_DATA_HOME", (temp / "xdg").string());
  const auto folder = ResolveDataFolder((temp / "given" / "nested").string());
  EXPECT_EQ(folder, temp / "given" / "nested");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The place that was not chosen must not be created either.
  EXPECT_FALSE(std::filesystem::exists(temp / "xdg"));
}

TEST(DataFolder, FallsBackToXdgThenHome) {
  TempFolder temp;
  ScopedEnvironment home("HOME", (temp / "home").string());
  {
    // The inner block puts the variable back before the next case sets it.
    ScopedEnvironment xdg("XDG_DATA_HOME", (temp / "xdg").string());
    EXPECT_EQ(ResolveDataFolder(""), temp / "xdg" / "fortfire");
  }
  {
    // A relative XDG_DATA_HOME is not a valid base folder and is ignored.
    ScopedEnvironment xdg("XDG_DATA_HOME", "relative/place");
    EXPECT_EQ(ResolveDataFolder(""), temp / "home" / ".local" / "share" / "fortfire");
  }
  ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
  const auto folder = ResolveDataFolder("");
  EXPECT_EQ(folder, temp / "home" / ".local" / "share" / "fortfire");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolder, AFileInTheWayIsAnErrorNamingIt) {
  TempFolder temp;
  temp.WriteText("blocked", "not a folder");
  try {
    // The path exists but is a file, so no folder can be made there.
    ResolveDataFolder((temp / "blocked").string());
    FAIL() << "expected a storage error";
  } catch (const platform::StorageError& e) {
    EXPECT_EQ(e.path(), temp / "blocked");
    EXPECT_NE(std::string(e.what()).find((temp / "blocked").string()), std::string::npos);
  }
}
