/*
 * Checks how calls from the game reach the installed host. HostActivity holds one process-wide
 * host, either a DesktopHost that appends JSON lines to a file or a RecordingHost that keeps calls
 * in memory, and Call hands over to it, then tells the listeners if delivery worked. OpenUrl adds
 * a check of the link before the host sees it. A host must be installed before a call can succeed,
 * and the fixture removes it after each test.
 */
#include "platform/io/host_activity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "temp_folder.h"

using namespace platform;
using platform::testing::TempFolder;

namespace {

// Reads in binary so that the bytes, line ends included, can be compared exactly. A file that
// cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The host outlives a test unless it is removed, and a DesktopHost left behind would go on writing
// to a folder that TempFolder has already deleted.
class HostActivityTest : public ::testing::Test {
 protected:
  ~HostActivityTest() override { HostActivity::Use(nullptr); }
};

}  // namespace

TEST_F(HostActivityTest, DesktopHostAppendsOneJsonLinePerCallOnTheGameClock) {
  TempFolder folder;
  const auto data = folder / "data";  // made on the first call
  HostActivity::UseDesktop(data.string());
  EXPECT_TRUE(HostActivity::Call("hideBanner"));  // before any runtime: t is 0
  {
    // The runtime supplies the game clock. Three frames bring it to 0.05, a sixtieth of a second
    // each, and when this block ends the clock is gone and times read 0 again.
    Runtime runtime;
    runtime.Run(3);
    EXPECT_TRUE(HostActivity::Call("startAction", "Click"));
    EXPECT_TRUE(HostActivity::Call("flurryAnalytics", std::string("say \"hi\"\n\xC3\xA9t\xC3\xA9")));
    EXPECT_TRUE(HostActivity::Call("setLevel", -7));
    // Bytes that are not UTF-8 are replaced, never refused.
    EXPECT_TRUE(HostActivity::Call("flurryAnalytics", std::string("bad \xFF byte")));
  }
  // The quotes and the newline in the text are escaped, which keeps every call on one line, while
  // valid UTF-8 is written as it is. The single bad byte becomes the three bytes of U+FFFD.
  EXPECT_EQ(ReadAll(data / "host-calls.jsonl"),
            "{\"t\":0.0,\"method\":\"hideBanner\",\"arg\":null}\n"
            "{\"t\":0.05,\"method\":\"startAction\",\"arg\":\"Click\"}\n"
            "{\"t\":0.05,\"method\":\"flurryAnalytics\",\"arg\":\"say \\\"hi\\\"\\n\xC3\xA9t\xC3\xA9\"}\n"
            "{\"t\":0.05,\"method\":\"setLevel\",\"arg\":-7}\n"
            "{\"t\":0.05,\"method\":\"flurryAnalytics\",\"arg\":\"bad \xEF\xBF\xBD byte\"}\n");

  // A second host on the same folder appends after what is there.
  HostActivity::UseDesktop(data.string());
  EXPECT_TRUE(HostActivity::Call("getNativeId"));
  const std::string all = ReadAll(data / "host-calls.jsonl");
  // Five lines from the first host and one from the second. If the second host had emptied the
  // file there would be one.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 6);
  EXPECT_TRUE(all.ends_with("\"arg\":-7}\n{\"t\":0.05,\"method\":\"flurryAnalytics\",\"arg\":\"bad \xEF\xBF\xBD byte\"}\n"
                            "{\"t\":0.0,\"method\":\"getNativeId\",\"arg\":null}\n"));
}

TEST_F(HostActivityTest, AFailedWriteIsLoggedOnceReportedFalseAndNotHeard) {
  TempFolder folder;
  // The data folder's place is taken by a file: nothing can be written.
  std::ofstream(folder / "data") << "not a folder";
  HostActivity::UseDesktop((folder / "data").string());
  int heard = 0;
  // The listener holds a reference to the local counter, so it has to be removed before this test
  // returns.
  const int id = HostActivity::AddListener([&](const HostCall&) { ++heard; });
  LogCapture log;
  EXPECT_FALSE(HostActivity::Call("startAction", "Click"));
  EXPECT_FALSE(HostActivity::Call("isActionLoaded", "Reward"));
  // Two calls failed but the log holds one error: a host that cannot write does not repeat itself
  // at every call. Each caller still gets false.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "host-calls.jsonl"));
  EXPECT_EQ(heard, 0);
  HostActivity::RemoveListener(id);
}

TEST_F(HostActivityTest, ListenersHearDeliveredCallsAndNothingWithoutAHost) {
  std::vector<std::string> heard;
  const int id = HostActivity::AddListener([&](const HostCall& c) {
    heard.push_back(c.method + "(" + (std::holds_alternative<std::string>(c.arg) ? std::get<std::string>(c.arg) : "") +
                    ")");
  });
  EXPECT_FALSE(HostActivity::Call("startAction", "Click"));  // no host installed
  // HostActivity owns the recorder; the reference is good until another host is installed, so it
  // must not be used after the fixture has cleaned up.
  RecordingHost& host = HostActivity::UseRecorder();
  EXPECT_TRUE(HostActivity::Call("startAction", "Reward"));
  host.failing = true;
  EXPECT_FALSE(HostActivity::Call("startAction", "Exit"));
  HostActivity::RemoveListener(id);
  host.failing = false;
  EXPECT_TRUE(HostActivity::Call("hideBanner"));
  EXPECT_EQ(heard, std::vector<std::string>{"startAction(Reward)"});
  // The failed call is not recorded, so the list holds Reward and hideBanner. The listener heard
  // only Reward: it was told nothing of the failure and was removed before hideBanner.
  ASSERT_EQ(host.calls.size(), 2u);
  EXPECT_EQ(host.calls[1].method, "hideBanner");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(host.calls[1].arg));
}

TEST_F(HostActivityTest, OnlyHttpAndHttpsLinksAreOpened) {
  RecordingHost& host = HostActivity::UseRecorder();
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.org/story?id=1", true},
      {"http://example.org", true},
      {"HTTPS://Example.org", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"market://details?id=x", false},
      {"mailto:someone@example.org", false},
      {"httpx://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\n--help", false},
      {"-https://example.org", false},
      {"", false},
  };
  for (const Case& c : cases) {
    // A new capture for each link, so a warning about an earlier one cannot satisfy the check for
    // this one.
    LogCapture log;
    EXPECT_EQ(HostActivity::OpenUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(log.HasFragment(LogLevel::Warning, "only http:// and https:// links"), !c.opens) << c.url;
  }
  // The recorder got the accepted links in order and unchanged, the capital letters of the scheme
  // included.
  EXPECT_EQ(host.openedLinks,
            (std::vector<std::string>{"https://example.org/story?id=1", "http://example.org", "HTTPS://Example.org"}));
}

TEST_F(HostActivityTest, DesktopHostStartsTheOpenerWithTheLinkAsItsOnlyArgument) {
  TempFolder folder;
  // `true` stands in for the browser opener: it starts, takes the argument, ends.
  HostActivity::Use(std::make_unique<DesktopHost>(folder.path().string(), "true"));
  // The link contains characters that a shell would act on. It must arrive whole, and the written
  // line shows it unaltered.
  EXPECT_TRUE(HostActivity::OpenUrl("https://example.org/?q=$(reboot);x"));
  EXPECT_EQ(ReadAll(folder / "host-calls.jsonl"),
            "{\"t\":0.0,\"method\":\"openUrl\",\"arg\":\"https://example.org/?q=$(reboot);x\"}\n");

  HostActivity::Use(std::make_unique<DesktopHost>(folder.path().string(), "storyhunt-no-such-opener"));
  LogCapture log;
  // Starting a program that does not exist has to be reported as a failure to the caller, not just
  // in the log.
  EXPECT_FALSE(HostActivity::OpenUrl("https://example.org"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Cannot start storyhunt-no-such-opener"));

  // No opener (a headless run): the link is only written down, and nothing is logged.
  TempFolder headless;
  HostActivity::Use(std::make_unique<DesktopHost>(headless.path().string(), ""));
  // The capture still holds the error from the opener that could not start, which would spoil the
  // count of zero below.
  log.Clear();
  EXPECT_TRUE(HostActivity::OpenUrl("https://example.org/rate"));
  EXPECT_EQ(ReadAll(headless / "host-calls.jsonl"),
            "{\"t\":0.0,\"method\":\"openUrl\",\"arg\":\"https://example.org/rate\"}\n");
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}
