// Which buttons the autoplayer counts as tappable, and where it taps them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "autoplay/screen_view.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/screen_loader.h"

namespace autoplaytest {
namespace {

struct ViewCase {
  const char* name;
  const char* inside;  // nodes inside the canvas; BUTTON stands for the button "Go"
  bool tappable;
  // The cases are filled in by position, so one that gives its own point has to spell out inputOff
  // as well.
  bool inputOff = false;  // the event system is off
  // Anchored positions count from the canvas centre, (960, 540), with y up. The button at 100,50
  // is therefore tapped at 960 + 100 = 1060 and 540 - 50 = 490.
  platform::Vec2 point{1060, 490};  // where it is tapped: its centre, y down from the top left
};

// GoogleTest finds this by its name and argument type and prints the case's name in failure
// messages, where it would otherwise dump the struct's bytes.
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

// At 200 by 80 around (1060, 490) it covers x 960 to 1160 and y 450 to 530 on the screen.
constexpr const char* kButton =
    R"(<node name="Go" anchoredPos="100,50" size="200,80"><component type="Image"/><component type="Button"/></node>)";

class ScreenViewCases : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ScreenViewCases, CountsOnlyWhatAFingerCanUse) {
  platform::Runtime runtime;
  platform::ScreenLoader loader([](std::string_view) -> std::optional<std::string> { return std::nullopt; });
  std::string inside = GetParam().inside;
  // Replaces the first BUTTON only, and the search heeds case, so the component type "Button" is
  // left alone. A case without the word brings its own node named Go.
  if (const size_t at = inside.find("BUTTON"); at != std::string::npos) inside.replace(at, 6, kButton);
  const std::string xml = std::string(R"(<screen><node name="EventSystem")") +
                          (GetParam().inputOff ? R"( active="false")" : "") + R"(><component type="EventSystem"/></node>
    <node name="Canvas"><component type="Canvas"/>)" + inside + "</node></screen>";
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(xml, error)) << error;
  runtime.Step();
  const auto view = autoplay::ScreenView::Capture();
  const autoplay::TapTarget* go = view.Button("Go");
  // One check serves both kinds of case: a button found against expectation fails here just as a
  // missing one does.
  ASSERT_EQ(go != nullptr, GetParam().tappable);
  // Null gets this far only in a case that expects it, and there is no point to compare then.
  if (!go) return;
  EXPECT_EQ(go->point, GetParam().point);
  EXPECT_EQ(go->node->name(), "Go");
}

// In centre_covered_side_free the badge covers x 1030 to 1090, so the tap moves 50 left of the
// centre, a quarter of the button's width, to 1010. A group at alpha 0.2 does not count as
// tappable yet, while a label that takes no raycasts covers nothing. The last argument makes each
// case's name part of its test's name, so names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ScreenViewCases,
    ::testing::Values(
        ViewCase{"plain", "BUTTON", true},
        ViewCase{"under_a_label", R"(BUTTON<node name="Label" anchoredPos="100,50" size="200,80">
                   <component type="Text"><field name="raycastTarget" value="false"/></component></node>)",
                 true},
        ViewCase{"its_own_text_on_top", R"(<node name="Holder">BUTTON</node>)", true},
        ViewCase{"inactive_parent", R"(<node name="Holder" active="false">BUTTON</node>)", false},
        ViewCase{"not_interactable_group", R"(<node name="Holder" stretch="true">
                   <component type="CanvasGroup"><field name="interactable" value="false"/></component>BUTTON</node>)",
                 false},
        ViewCase{"faded_out", R"(<node name="Holder" stretch="true">
                   <component type="CanvasGroup"><field name="alpha" value="0"/></component>BUTTON</node>)",
                 false},
        ViewCase{"still_fading_in", R"(<node name="Holder" stretch="true">
                   <component type="CanvasGroup"><field name="alpha" value="0.2"/></component>BUTTON</node>)",
                 false},
        ViewCase{"centre_covered_side_free",
                 R"(BUTTON<node name="Badge" anchoredPos="100,50" size="60,40"><component type="Image"/></node>)", true,
                 false, {1010, 490}},
        ViewCase{"moved_off_the_screen", R"(<node name="Holder" stretch="true" anchoredPos="0,3000">BUTTON</node>)",
                 false},
        ViewCase{"scaled_to_nothing", R"(<node name="Holder" stretch="true" scale="0,0,1">BUTTON</node>)", false},
        ViewCase{"covered", R"(BUTTON<node name="Cover" stretch="true"><component type="Image"/></node>)", false},
        ViewCase{"covered_by_another_button",
                 R"(BUTTON<node name="Other" stretch="true"><component type="Image"/><component type="Button"/></node>)",
                 false},
        ViewCase{"without_a_picture_to_hit",
                 R"(<node name="Go" anchoredPos="100,50" size="200,80"><component type="Button"/></node>)",
                 false},
        ViewCase{"input_shut_out", "BUTTON", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace autoplaytest
