#include "platform/ui/save_notice.h"

#include <memory>

#include "platform/io/prefs.h"
#include "platform/render/renderer.h"
#include "ui_fixture.h"

namespace uitest {
namespace {

using namespace platform;

// Refuses every save while `full` is set.
class FullDisk : public MemoryPrefsBackend {
 public:
  bool full = true;
  std::optional<std::string> Commit(const std::map<std::string, PrefValue>& changed,
                                    const std::set<std::string>& deleted, bool deleteAllFirst) override {
    if (full) return std::string("test store: disk full");
    return MemoryPrefsBackend::Commit(changed, deleted, deleteAllFirst);
  }
  SaveProblem LastProblem() const override { return SaveProblem::DiskFull; }
};

// A screen that fills the frame, with a button under where the band shows.
const char* kScreen = R"xml(<screen>
  <node name="EventSystem"><component type="EventSystem"/></node>
  <node name="Log"><component type="UiTest.Recorder"><field name="label" value="log"/></component></node>
  <node name="Canvas"><component type="Canvas"/>
    <node name="Back" stretch="true"><component type="Image"><field name="color" value="#204060"/></component></node>
    <node name="Top" anchorMin="0.5,1" anchorMax="0.5,1" pivot="0.5,1" size="400,60">
      <component type="Image"/>
      <component type="Button"><field name="onClick" value="Log:UiTest.Recorder.Say(top)"/></component></node>
  </node></screen>)xml";

class SaveNoticeTest : public UiTest {
 protected:
  SaveNoticeTest() : renderer(std::make_unique<NullBackend>()), notice(renderer) {
    auto owned = std::make_unique<FullDisk>();
    store = owned.get();
    PlayerPrefs::Use(std::move(owned));
  }
  ~SaveNoticeTest() override { PlayerPrefs::UseMemory(); }
  // The band: the last quad drawn, and a solid one at the top of the frame.
  const DrawQuad* Band() {
    const auto& quads = renderer.lastList().quads();
    for (const DrawQuad& q : quads)
      if (!q.texture && q.corners[0].y == 0 && q.corners[2].x == 1920 && q.corners[2].y < 100) return &q;
    return nullptr;
  }
  void RunSeconds(double seconds) { runtime.Run(static_cast<int>(seconds * 60 + 0.5)); }
  Renderer renderer;
  SaveNotice notice;
  FullDisk* store = nullptr;
};

TEST_F(SaveNoticeTest, AFailedSaveShowsOneFadingLineOverTheScreenAndPlayGoesOn) {
  ASSERT_TRUE(Load(kScreen));
  runtime.Step();
  EXPECT_EQ(Band(), nullptr);

  PlayerPrefs::SetInt("coins", 3);
  EXPECT_FALSE(PlayerPrefs::Save());
  runtime.Step();
  EXPECT_NE(notice.showing().find("the disk is full"), std::string::npos);
  ASSERT_NE(Band(), nullptr);
  // Drawn over the screen: the band and its line come last.
  const auto& quads = renderer.lastList().quads();
  ASSERT_GE(quads.size(), 2u);
  EXPECT_EQ(&quads[quads.size() - 2], Band());
  EXPECT_NE(quads.back().texture, nullptr);
  const float shownAlpha = Band()->color.a;

  // It takes no input: the button under it still answers.
  Tap({960, 30});
  EXPECT_EQ(log(), std::vector<std::string>{"log:top"});

  // Saving fails again and again: no second line, and the first one fades.
  RunSeconds(SaveNotice::kShowSeconds - SaveNotice::kFadeSeconds / 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  runtime.Step();
  ASSERT_NE(Band(), nullptr);
  EXPECT_LT(Band()->color.a, shownAlpha);
  RunSeconds(SaveNotice::kFadeSeconds);
  EXPECT_EQ(Band(), nullptr);
  EXPECT_EQ(notice.showing(), "");
  EXPECT_FALSE(PlayerPrefs::Save());
  RunSeconds(1);
  EXPECT_EQ(Band(), nullptr);

  // Room again: the kept change is written.
  store->full = false;
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(store->saved().at("coins"), PrefValue(3));
}

}  // namespace
}  // namespace uitest
