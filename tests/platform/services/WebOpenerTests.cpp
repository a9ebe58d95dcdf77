/*
 * Replaces the launcher of a WebOpener with one that records its arguments, so no browser starts,
 * and checks which addresses reach it.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/services/WebOpener.h"

using platform::WebOpener;

TEST(WebOpener, OpensWebAddressesAsOneArgumentWithoutAShell) {
  WebOpener opener;
  std::vector<std::vector<std::string>> started;
  opener.SetLauncher([&](const std::vector<std::string>& arguments) {
    started.push_back(arguments);
    return true;
  });
  // The characters a shell would act on must arrive unchanged inside one argument.
  const std::string tricky = "https://play.example.com/store?id=fortfire&x=$(reboot);ls";
  EXPECT_TRUE(opener.TryOpen(tricky));
  // The scheme is accepted in any letter case.
  EXPECT_TRUE(opener.TryOpen("HTTP://example.com"));
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", tricky}));
}

TEST(WebOpener, RefusesEverythingButHttpAndHttpsWithAWarning) {
  WebOpener opener;
  int launches = 0;
  // Reports success, so a wrongly accepted address would fail both the TryOpen check and the
  // launch count.
  opener.SetLauncher([&](const std::vector<std::string>&) { return ++launches, true; });
  platform::LogCapture log;
  for (const std::string address :
       {"", "file:///etc/passwd", "javascript:alert(1)", "--help", "https://", "http:///path", "https://a b.com",
        "ftp://example.com", "market://details?id=x", "https://example.com\n--version"}) {
    EXPECT_FALSE(opener.TryOpen(address)) << address;
  }
  EXPECT_EQ(launches, 0);
  // One warning for each of the ten addresses.
  EXPECT_EQ(log.Lines(platform::LogLevel::Warning).size(), 10u);
  EXPECT_TRUE(log.Contains("Refused to open 'file:///etc/passwd'"));
}
