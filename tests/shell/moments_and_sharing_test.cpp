// Moments and sharing: which chapters' pictures can be saved, what is
// written where, and the share picture's orientation and format.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/host_activity.h"
#include "platform/io/screen_loader.h"
#include "platform/render/picture_file.h"
#include "platform/ui/image.h"
#include "shell/moments.h"
#include "shell/share_manager.h"
#include "story/general_global_variables.h"

namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::Node;
using platform::PixelBuffer;
using platform::SceneManager;
namespace fs = std::filesystem;

// A 3 x 2 picture inside a 5 x 4 texture, every pixel its own colour.
platform::SpritePtr TestSprite(const std::string& name) {
  // Red is 40 times the column and green 60 times the row, so a colour tells where its pixel came
  // from: (3, 2) is red 120, green 120. The largest values, 160 and 180, still fit a byte.
  PixelBuffer pixels;
  pixels.Resize(5, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) {
      uint8_t* p = pixels.At(x, y);
      p[0] = static_cast<uint8_t>(x * 40);
      p[1] = static_cast<uint8_t>(y * 60);
      p[2] = 7;
      // A half-transparent alpha tells the two outputs apart: a saved moment keeps 128, a share
      // picture must come out as 255.
      p[3] = 128;
    }
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = name;
  sprite->texture = std::make_shared<platform::Texture>(std::move(pixels), "sheet");
  // The rectangle leaves a margin of one pixel on every side, so a copy that ignored its offset
  // would start at red 0 instead of 40.
  sprite->rect = {1, 1, 3, 2};
  return sprite;
}

// Children 1 to 3 stand for chapters, and Title is a child whose name is no number. Pic and Photo
// give the share test one picture that keeps its orientation and one that is turned. The link on
// Aplikacija is what a share must pass on.
const char* kScreen = R"xml(<screen>
  <node name="Aplikacija"><component type="Aplikacija"><field name="rateUrlGooglePlay" value="https://example.org/rate"/></component></node>
  <node name="Canvas">
    <node name="Moments">
      <component type="ShareManager"/>
      <node name="List">
        <node name="1"><node name="Pic"><component type="Image"/></node><node name="DownloadBtn"/><node name="ShareBtn"/><node name="Locked"/></node>
        <node name="2"><node name="DownloadBtn"/><node name="ShareBtn"/><node name="Locked"/></node>
        <node name="3"><node name="DownloadBtn"/><node name="ShareBtn"/><node name="Locked"/></node>
        <node name="Title"><node name="DownloadBtn"/></node>
      </node>
      <node name="Photo"><component type="Image"/></node>
    </node>
  </node>
</screen>)xml";

// Gives each test a data folder of its own, a recording host and a list of the files named by
// "moment" events. The loader's source finds no screen at all, so the nodes come from kScreen
// alone. Everything process-wide that is set here is undone in the destructor.
class MomentsTest : public ::testing::Test {
 protected:
  MomentsTest() : loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; }) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, and the counter separates the
    // tests within one process, so no two fixtures share a folder.
    data = fs::temp_directory_path() / ("storyhunt_moments_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(data);
    fs::create_directories(data);
    // The reset comes before the data path, the host and the listener are set, so it cannot undo
    // them.
    platform::ResetProcessState();
    GeneralGlobalVariables::dataPath = data.string();
    host = &platform::HostActivity::UseRecorder();
    platform::PlayEvents::SetListener([this](const platform::PlayEvent& e) {
      if (e.kind == "moment") moments.push_back(e.Field("file"));
    });
    std::string error;
    EXPECT_TRUE(loader.LoadFromString(kScreen, error)) << error;
    runtime.Step();
  }
  ~MomentsTest() override {
    // The listener captures this fixture, so it has to go before the object does; an event
    // reported later would otherwise reach a dead object.
    platform::PlayEvents::SetListener({});
    platform::HostActivity::Use(nullptr);
    platform::ResetProcessState();
    fs::remove_all(data);
  }
  static platform::Image* ImageAt(const char* path) { return SceneManager::Find(path)->GetComponent<platform::Image>(); }
  static bool Shown(const std::string& path) { return SceneManager::Find(path)->activeSelf(); }
  // Gives the arguments of the first call of that method that carries a list of strings. Later
  // calls are not seen, and no matching call gives an empty list.
  std::vector<std::string> CallArgs(const std::string& method) const {
    for (const auto& call : host->calls)
      if (call.method == method)
        if (const auto* args = std::get_if<std::vector<std::string>>(&call.arg)) return *args;
    return {};
  }

  fs::path data;
  platform::Runtime runtime;
  platform::ScreenLoader loader;
  platform::RecordingHost* host = nullptr;
  std::vector<std::string> moments;
};

TEST_F(MomentsTest, OnlyTheChaptersBehindThePlayerCanBeSaved) {
  Node& list = *SceneManager::Find("Canvas/Moments/List");
  struct Case {
    int chapter;
    bool saveable[3];
  };
  // Moment n can be saved when n is below the chapter: at chapter 3, moments 1 and 2 show their
  // buttons and 3 shows its lock. The cases reuse the same nodes, so Refresh must hide a lock it
  // showed earlier as well as show buttons.
  for (const Case& c : {Case{1, {false, false, false}}, Case{3, {true, true, false}}, Case{4, {true, true, true}}}) {
    Moments::Refresh(list, c.chapter);
    for (int n = 1; n <= 3; ++n) {
      const std::string moment = "Canvas/Moments/List/" + std::to_string(n);
      EXPECT_EQ(Shown(moment + "/DownloadBtn"), c.saveable[n - 1]) << "chapter " << c.chapter << ", moment " << n;
      EXPECT_EQ(Shown(moment + "/ShareBtn"), c.saveable[n - 1]);
      EXPECT_EQ(Shown(moment + "/Locked"), !c.saveable[n - 1]);
    }
  }
  // A child that is no chapter number is left alone.
  EXPECT_TRUE(Shown("Canvas/Moments/List/Title/DownloadBtn"));
}

TEST_F(MomentsTest, AMomentIsItsPicturesPixelsInTheDataFolderHandedToTheGallery) {
  platform::Image& pic = *ImageAt("Canvas/Moments/List/1/Pic");
  pic.sprite = TestSprite("moment_1");
  const std::string file = Moments::Download(pic, data.string());
  // The file is named after the sprite, not after the node that shows it.
  EXPECT_EQ(file, (data / "moment_1.png").string());
  PixelBuffer written;
  std::string error;
  ASSERT_TRUE(platform::ReadPicture(file, written, error)) << error;
  ASSERT_EQ(written.width, 3);
  ASSERT_EQ(written.height, 2);
  // The sprite's rectangle of the texture, from (1, 1), alpha kept.
  EXPECT_EQ(written.At(0, 0)[0], 40);
  // Pixel (2, 1) of the file is (3, 2) of the texture, one further each way: red 3 * 40 = 120 and
  // green 2 * 60 = 120.
  EXPECT_EQ(written.At(2, 1)[0], 120);
  EXPECT_EQ(written.At(2, 1)[1], 120);
  EXPECT_EQ(written.At(2, 1)[3], 128);
  EXPECT_EQ(CallArgs("SaveToSD"), (std::vector<std::string>{file, "StarfallMoments"}));
  EXPECT_EQ(moments, std::vector<std::string>{file});
}

TEST_F(MomentsTest, APictureNameThatLeavesTheDataFolderIsRefused) {
  platform::Image& pic = *ImageAt("Canvas/Moments/List/1/Pic");
  LogCapture log;
  // The names climb out of the folder, go into a subfolder, are empty, or are the parent folder
  // itself. Each must log one error, which gives the four counted below.
  for (const char* name : {"../escape", "sub/moment", "", ".."}) {
    pic.sprite = TestSprite(name);
    // The data folder passed is "inner", so "../escape" would land in the test's own folder, where
    // the check for escape.png can find it.
    EXPECT_EQ(Moments::Download(pic, (data / "inner").string()), "") << name;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_FALSE(fs::exists(data / "escape.png"));
  // A refused name must stop before the host is called and before a "moment" event is sent.
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(moments.empty());
}

TEST_F(MomentsTest, AHostThatCannotBeReachedIsLoggedAndTheFileStays) {
  host->failing = true;
  platform::Image& pic = *ImageAt("Canvas/Moments/List/1/Pic");
  pic.sprite = TestSprite("moment_2");
  LogCapture log;
  // The picture is written before the host is asked, so a failing host still leaves a file and
  // Download still returns its path.
  EXPECT_NE(Moments::Download(pic, data.string()), "");
  EXPECT_TRUE(log.Has(LogLevel::Error, "Error Contacting Android!"));
  EXPECT_TRUE(fs::exists(data / "moment_2.png"));
}

TEST(SharePicture, APicKeepsItsOrientationAndAnyOtherPictureTurnsAQuarter) {
  const platform::SpritePtr sprite = TestSprite("photo");
  // Serves as the reference for both results: the sprite's 3 x 2 pixels with nothing turned.
  const PixelBuffer source = Moments::SpritePixels(*sprite);
  const int W = source.width, H = source.height;
  const PixelBuffer kept = ShareManager::SharePixels(*sprite, true);
  ASSERT_EQ(kept.width, W);
  ASSERT_EQ(kept.height, H);
  EXPECT_EQ(kept.At(2, 1)[0], source.At(2, 1)[0]);
  const PixelBuffer turned = ShareManager::SharePixels(*sprite, false);
  ASSERT_EQ(turned.width, H);
  ASSERT_EQ(turned.height, W);
  // Rows counted from the bottom: source (x, y) lands in column H - 1 - y, row x.
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y) {
      // At counts rows from the top, so both row numbers are flipped. With W = 3 and H = 2, the
      // bottom left pixel is source At(0, 1) and lands in At(1, 2), the bottom right: a quarter
      // turn counterclockwise.
      const uint8_t* from = source.At(x, H - 1 - y);
      const uint8_t* to = turned.At(H - 1 - y, W - 1 - x);
      // Only the three colour bytes are compared, because the source's alpha is 128 and the turned
      // picture's is 255.
      EXPECT_EQ(std::vector<uint8_t>(from, from + 3), std::vector<uint8_t>(to, to + 3)) << x << "," << y;
    }
  // Both are opaque.
  for (const PixelBuffer* p : {&kept, &turned})
    for (size_t i = 3; i < p->rgba.size(); i += 4) EXPECT_EQ(p->rgba[i], 255);
}

// The colour type byte of a PNG's header chunk: 2 is RGB, 6 is RGBA.
int PngColourType(const fs::path& file) {
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type.
  // Width and height take 8 bytes more and the bit depth one, which puts the colour type at byte
  // 25; 26 bytes are enough to read it.
  std::ifstream in(file, std::ios::binary);
  char header[26] = {};
  in.read(header, sizeof header);
  // A file that is absent or shorter than 26 bytes leaves the stream failed and gives -1, which is
  // no PNG colour type.
  return in ? header[25] : -1;
}

TEST_F(MomentsTest, AShareWritesAnRgbPictureAndHandsItOnWithTheStoreLink) {
  ImageAt("Canvas/Moments/List/1/Pic")->sprite = TestSprite("moment_1");
  ImageAt("Canvas/Moments/Photo")->sprite = TestSprite("photo");
  auto* share = SceneManager::Find("Canvas/Moments")->GetComponent<ShareManager>();
  const fs::path file = data / "ShareScreenShoot.png";

  // The share is spread over frames, so the file and the host call are looked for only after the
  // run that follows.
  share->SetShareDesign(SceneManager::Find("Canvas/Moments/List/1/Pic"));
  runtime.Run(4);
  PixelBuffer written;
  std::string error;
  ASSERT_TRUE(platform::ReadPicture(file, written, error)) << error;
  EXPECT_EQ(written.width, 3);  // kept
  EXPECT_EQ(PngColourType(file), 2);
  EXPECT_EQ(CallArgs("ShareToAll"), (std::vector<std::string>{file.string(), "https://example.org/rate"}));
  // Holding the first texture keeps it alive, so the second cannot be given the same address and
  // the comparison below means something.
  const std::shared_ptr<platform::Texture> first = share->textureShare;

  // The second share replaces the first: the same file, a new texture.
  share->SetShareDesign(SceneManager::Find("Canvas/Moments/Photo"));
  runtime.Run(4);
  ASSERT_TRUE(platform::ReadPicture(file, written, error)) << error;
  // The 3 x 2 sprite has become 2 x 3, so the width alone shows the turn.
  EXPECT_EQ(written.width, 2);  // turned
  EXPECT_NE(share->textureShare, first);
  // CallArgs would find only the first share, so the calls are counted instead.
  EXPECT_EQ(std::count_if(host->calls.begin(), host->calls.end(), [](const auto& c) { return c.method == "ShareToAll"; }), 2);

  LogCapture log;
  share->SetShareDesign(nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "SetShareDesign get null for Image UI"));
}

}  // namespace
