// The story flow on a story screen: lines typed in turn, the answer panels,
// responses, actions, the hidden-object game's hand-over and the end of a
// scene, all through the screen's own buttons.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/actor_control.h"
#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "player/story_manager.h"
#include "player/text_box.h"
#include "story/global_variables.h"
#include "story_stage.h"

namespace TemplateStory {
namespace {

using platform::PlayerPrefs;
const std::string kTalk = "Canvas/Panel/Talk/";

class StoryManagerTest : public testing::StoryStageTest {};

TEST_F(StoryManagerTest, LinesTypeOneAfterTheOtherAndAThoughtIsNotSpoken) {
  Open();
  RunSeconds(0.2);
  EXPECT_EQ(Events("line"), std::vector<std::string>{"Anna|Joy|Hello, Player!"});
  EXPECT_TRUE(Shown(kTalk + "ButtonEOL"));
  EXPECT_FALSE(Shown(kTalk + "ButtonNext"));
  TypeOut();
  EXPECT_EQ(BubbleText(), "Hello, Player!");
  EXPECT_TRUE(Shown(kTalk + "ButtonNext"));

  Press(kTalk + "ButtonNext");
  TypeOut();
  EXPECT_EQ(Events("line").back(), "Me|Neutral|I wonder why.");
  EXPECT_EQ(BubbleText(), "I wonder why.");
  EXPECT_EQ(Bubble()->GetText()->fontStyle, platform::FontStyle::Italic);
  EXPECT_FALSE(Get<ActorControl>("Actors/Me/Me")->isTalk);
}

}  // namespace
}  // namespace TemplateStory
