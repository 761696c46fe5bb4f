#pragma once
// The story flow controller of a story scene screen, on "Aplikacija": it
// shows the line under the story cursor through the actor stage, runs the
// line's actions, moves on when the player taps Next, opens the three kinds
// of answer panel and goes on inside the chosen answer's response, and at
// the end of the scene, chapter or story hands the screen on. Every decision
// about the cursor comes from the story runner. Keys 1 to 9 press the
// answer buttons shown, in order; Space and Enter the OK button of the
// hair and clothes panel once an answer is selected.
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "story/global_enum.h"
#include "story/line.h"
#include "story/story_runner.h"

namespace platform {
class Animator;
class Button;
}
class MenuManager;

namespace TemplateStory {

class ActionManager;
class ActorManager;
class TextBox;

class StoryManager : public platform::Behaviour {
 public:
  // Partners and screen nodes, found when the screen is created.
  platform::Ref<MenuManager> _menuManager;        // on "Canvas"
  platform::Ref<ActorManager> _actorManager;      // on "Aplikacija"
  platform::Ref<ActionManager> _actionManager;    // on "Aplikacija"
  platform::Ref<TextBox> _textBox;                // set by the text box itself
  platform::Ref<platform::Node> actorText;        // "Talk/Actor_Text": the speaker's name and text
  platform::Ref<platform::Node> _blackCoverChoiceser;  // shown at (0, 0), parked at (0, 3000)
  platform::Ref<platform::Node> choiceser;
  platform::Ref<platform::Node> choiceserQuest;
  platform::Ref<platform::Node> choiceserHairClothes;
  // The answer buttons (screen fields); left empty, the buttons
  // "AnswerHolder/Answer0", "Answer1" ... of each panel. The controller
  // binds them itself when the screen is created.
  std::vector<platform::Ref<platform::Button>> listBtnAnswers;
  std::vector<platform::Ref<platform::Button>> listBtnAnswersQuest;
  std::vector<platform::Ref<platform::Button>> listBtnAnswersHairClothes;
  int selectedAnswer = -1;  // on the hair/clothes panel; -1: none

  void Awake() override;
  // Reads the scene if it is not in memory, opens the screen (transition
  // cover, and from a chapter's second scene on an interstitial advert) and
  // starts the story 0.1 s later.
  void Start() override;
  void Update() override;
  // The one line that says stored progress was moved (GlobalVariables::
  // progressNotice set), in the interface language, shown on
  // "Canvas/Panel/Notice" for a few seconds, once.
  void ShowProgressNotice();
  void HideProgressNotice();
  // A one-line notice in the Text on "Canvas/Panel/Notice" or below it:
  // hidden after a few seconds, or kept until the next notice when it stays.
  void ShowNotice(const std::string& text, bool stays);
  // After the scene's items were read again: what is under the cursor shown
  // afresh (the line's new text and actor, without running its actions
  // again; an answer panel with its new texts). Nothing at the scene's end.
  void ShowAgain();
  // Whether the line shown now had been read before it was shown (skip passes only those).
  bool LineWasRead() const { return shownWasRead_; }

  // Shows what is under the cursor.
  void StartStory();
  // The Next button: one line on, then what is under the cursor.
  void Next();
  // A line: the stage shows its actor and the bubble types it, then its
  // actions run. nullptr: what the cursor holds instead (an answer panel,
  // the next item, the end of the scene).
  void Show(const Line* line);

  void ShowChoiceser();
  void ShowChoiceserQuests();
  void ShowChoiceserHairClothes();
  // Answer buttons. A button that is not in its list sets no answer and runs
  // no actions, but the panel still closes and the story goes on.
  void ChoseAnswer(platform::Node* button);
  void ChoseAnswerQuest(platform::Node* button);
  // Applies the selected hair or outfit while the panel stays open.
  void SelectAnswerHairClothes(platform::Node* button);
  void ConfirmChoseAnswer();
  void AnswerAnimation(int i);
  // The story from its start, saved.
  void ResetStory();

  // The end of the scene: the next scene's screen, or at a chapter's end
  // the end menu, or at the story's end EndOfStory.
  void EndOfScene();
  // The cursor to the next chapter's start (not saved), then the end menu
  // or, past the last chapter, EndOfStory.
  void EndOfChapter();
  // Off the main menu the end menu; on it, the story from its start.
  void EndOfStory();

  // Effect helpers: "On" shows, anything else hides. Paths under
  // "Canvas/Panel/Talk" unless said.
  void ShowChapterName();
  void BallAnimation(const std::string& trigger);
  void BallSetActive(const std::string& active);
  void PaperAnimation();
  void PhotoAnimation();
  void FoundItem();
  void FoundItem2();
  void UnconsciousAnimation();
  void MomentAnimation();
  void MomentAnimationShare();
  void MomentAnimationStay(const std::string& active);
  void MomentAnimationStay1(const std::string& active);
  void ShowItem(const std::string& active);
  void StripNext(const std::string& active);
  void MomentGrandpa(const std::string& active);
  void ParticleOn(const std::string& onOff);
  void MiniGame(const std::string& animalName);
  // "CanvasBack/Panel/Background/Image1/Sentinel1" and "Sentinel2".
  void Sentinel(const std::string& active);

  // Leaving the screen. Until the shell's screen controller exists these
  // go through the transition cover themselves: the next scene's screen is
  // loaded, the end menu is handed over (logged as a "handover" event).
  void GoToNextScene();
  void GoToEndMenu();

 private:
  StoryRunner Runner() const;
  // Each answer button hands itself to its panel's method; OK confirms.
  void BindButtons();
  void Show(const StoryStop& stop);
  void ShowLine(const Line& line);
  // What ShowChoiceser and ShowChoiceserQuests share.
  void PresentQuestion(platform::Animator* panelAnimator, bool moveActor);
  void OpenAnswerPanel(platform::Node* panel, const std::vector<platform::Ref<platform::Button>>& buttons,
                       bool moveActor);
  void ChooseAndClose(int index, platform::Node* panel, bool resetPosition);
  void RunActions(const std::vector<ActionStory>& actions);
  void SetCoverShown(bool shown);
  void SetActorTextAlpha(float alpha);
  void SetNextShown(bool shown);
  void SetTalkNodeActive(const std::string& path, bool active);
  // An effect node under "Talk", shown or hidden as the player sees it.
  void SetEffect(const std::string& path, bool on);
  void EmitChoice(GlobalEnum::StoryItemType kind);
  void EmitAnswer(int index);
  // The answer taken, in the backlog as the player's own line.
  void RememberAnswer(int index);
  platform::Node* Talk(const std::string& path) const;
  // Open: its animator's "IsOpen" (shown, without an animator).
  static bool PanelIsOpen(platform::Node* panel);
  std::vector<platform::Ref<platform::Button>> FindButtons(platform::Node* panel) const;
  // The line shown now: its scene and number there, for the read marks.
  std::string shownScene_;
  int32_t shownPosition_ = -1;
  bool shownWasRead_ = false;
};

}  // namespace TemplateStory
