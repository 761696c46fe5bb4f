// Files the game writes or hands on stay in the data folder: names from
// content are plain file names, and the desktop gallery takes only the data
// folder's own pictures.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/io/confined_path.h"
#include "platform/io/host_activity.h"
#include "temp_folder.h"

using namespace platform;
using platform::testing::TempFolder;

// A kept name must come back joined to the folder unchanged; a refused one gives no path at all,
// not a cleaned-up name.
TEST(ConfinedPath, OnlyPlainFileNamesStayInTheFolder) {
  struct Case {
    std::string name;
    bool kept;
  };
  // The last two cases pin the length limit: 200 characters are kept and 201 refused. Spaces and
  // the non-ASCII dash are fine, while separators of either kind and control characters such as a
  // newline are not.
  const Case cases[] = {{"moment_1.png", true},      {"chapter 2 – Lantern Night.png", true},
                        {"", false},                 {".", false},
                        {"..", false},               {"../moment.png", false},
                        {"a/b.png", false},          {"/etc/passwd", false},
                        {"..\\moment.png", false},   {std::string("bad\nname.png"), false},
                        {std::string(201, 'x'), false}, {std::string(200, 'x'), true}};
  for (const Case& c : cases) {
    const auto path = ConfinedPath("/data", c.name);
    EXPECT_EQ(path.has_value(), c.kept) << c.name;
    if (path) EXPECT_EQ(*path, "/data/" + c.name);
  }
}

TEST(DesktopGallery, SaveToSDCopiesAPictureOfTheDataFolderIntoMoments) {
  TempFolder folder;
  const auto data = folder / "data";
  HostActivity::UseDesktop(data.string());
  std::filesystem::create_directories(data);
  std::ofstream(data / "moment_1.png") << "picture";
  std::ofstream(folder / "elsewhere.png") << "not ours";

  // The picture lands in the data folder's Moments, whatever the second text says.
  EXPECT_TRUE(HostActivity::Call("SaveToSD", std::vector<std::string>{(data / "moment_1.png").string(), "StarfallMoments"}));
  std::ifstream copy(data / "Moments" / "moment_1.png");
  std::string content;
  copy >> content;
  EXPECT_EQ(content, "picture");

  // Started after the successful copy, so the count of three below covers just the three refusals,
  // one error for each.
  LogCapture log;
  // Files outside the data folder, or reached by climbing out of it, are refused.
  for (const std::filesystem::path& file :
       {folder / "elsewhere.png", data / ".." / "elsewhere.png", data / "missing.png"})
    EXPECT_FALSE(HostActivity::Call("SaveToSD", std::vector<std::string>{file.string(), "StarfallMoments"})) << file;
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_FALSE(std::filesystem::exists(data / "Moments" / "elsewhere.png"));
  // This test has no fixture to clean up after it, and the installed host would otherwise stay for
  // later tests and keep pointing into the deleted folder.
  HostActivity::Use(nullptr);
}

// Needs no host: the line is built from the call alone, and a time that was not set is written as
// 0.0.
TEST(DesktopGallery, ACallWithSeveralTextsIsLoggedAsAList) {
  HostCall call;
  call.method = "ShareToAll";
  call.arg = std::vector<std::string>{"/data/ShareScreenShoot.png", "https://example.org/rate"};
  EXPECT_EQ(call.ToJsonLine(),
            "{\"t\":0.0,\"method\":\"ShareToAll\",\"arg\":[\"/data/ShareScreenShoot.png\",\"https://example.org/rate\"]}");
}
