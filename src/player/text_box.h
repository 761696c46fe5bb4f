#pragma once
// The speech bubble of a story screen ("Canvas/Panel/Talk/TextBox"): it sits
// in the text holder of the speaking actor, formats the line (the player's
// and avatar's names, word wrap by characters, right-to-left shaping), types
// it out letter by letter and offers the skip and Next buttons, its sibling
// nodes "ButtonEOL" and "ButtonNext". Space and Enter press whichever of the
// two is showing. Holding Ctrl or Tab skips lines read before; with
// auto-advance on, a finished line moves on by itself (see ReadingSettings).
#include <optional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "story/global_enum.h"
#include "story/line.h"

namespace platform {
class Button;
class Text;
}  // namespace platform
class MenuManager;

namespace TemplateStory {

class ActorManager;
class StoryManager;

class TextBox : public platform::Behaviour {
 public:
  // Found when the screen is created: the flow controller and the stage on
  // "Aplikacija", the menu manager on "Canvas", the text in the child "Text",
  // the buttons among the siblings.
  platform::Ref<StoryManager> _storyManager;
  platform::Ref<ActorManager> _actorManager;
  platform::Ref<MenuManager> _menuManager;
  platform::Ref<platform::Text> textLine;
  platform::Ref<platform::Button> btnEndOfLine;
  platform::Ref<platform::Button> btnNext;
  platform::Ref<platform::Node> imgArrow;  // the arrow of the actor the bubble sits on; may be empty
  std::optional<Line> _line;               // the line being shown
  platform::Color colTextStart{1, 1, 1, 1};

  void Awake() override;
  void Update() override;

  // Moves the bubble into the actor's "HolderTexBox/PositionTexBox", filling
  // it, and pops it open; typing starts when the pop ends (or at once when
  // there is nothing to pop).
  void SetPosition(platform::Node* actor);
  // Starts typing the current line (a thought in italics, and the actor
  // does not talk for it). Nothing without a current line.
  void AnimScaleFinish();
  // Shows the text at once: typing stops, thought marks go, the text is
  // formatted, and the current actor stops talking.
  void SetText(const std::string& text);
  // The skip button: the whole line at once, then the Next button.
  void EndOfLine();
  // The Next button: empties the text, stops the looping sound effects and
  // moves the story on.
  void Next();
  platform::Text* GetText() const;
  // Sets the current line without showing it; nullptr clears it.
  void ShowLine(const Line* line);
  void CheckCloud(const std::string&) {}
  // White for the narrator's lines, the text's own colour for the others.
  void SetColor();
  bool IsTyping() const { return IsRoutineRunning("ShowText"); }

  // Formatting, as the bubble does it for the current screen state.
  std::string FormatLine(const std::string& text) const;

  // The pieces of formatting, for any state.
  // Characters per line: 70, 75 for "_ar"/"_ir", 19 in a bubble of an actor
  // whose node name holds SMS, NOTE or EMAIL (any case), 35 while a Choices
  // item is current, whatever the others say.
  static int LineWidth(const std::string& language, const std::string& actorNodeName,
                       GlobalEnum::StoryItemType currentType);
  // "****" becomes the player's name and "++++" the avatar's.
  static std::string ReplaceNames(std::string text);
  // Breaks a text longer than `width` characters between words so that no
  // line reaches `width`; a word longer than a line gets a line of its own.
  static std::string Wrap(const std::string& text, int width);
  // Names, wrap and, for right-to-left languages, the shaping.
  static std::string FormatText(const std::string& text, int width, bool rightToLeft);
  // A line written "#...#" is a thought, shown without the marks.
  static bool IsThought(const std::string& text) { return !text.empty() && text.front() == '#'; }
  static std::string WithoutThoughtMarks(const std::string& text);
  // The text a player reads for a line: names in, thought marks out.
  static std::string ShownText(const std::string& text);
  static bool IsRightToLeft(const std::string& language) { return language == "_ar" || language == "_ir"; }
  // Characters (code points) of a UTF-8 text.
  static int Length(const std::string& text);

 private:
  platform::Routine ShowText(std::string formatted);
  void StartTyping(std::string formatted);
  void StopTyping();
  void ShowButtons(bool typing);
  void StopActorTalking();
  bool rightToLeft_ = false;
  double autoAdvanceWaited_ = 0;  // seconds the finished line has stood, for auto-advance
};

}  // namespace TemplateStory
