/*
 * Drives the story screen: asks a StoryRunner on the shared GlobalVariables::storyBook what the
 * cursor stands at and puts that line, choice or scene end on screen. Awake finds the partners and
 * binds the answer buttons, Start repairs the stored cursor, and StartStory then shows the first
 * item after a short delay. From there Next or an answer moves the cursor and Show picks the
 * presentation again. A shown line goes to the backlog, the text box, the play events and the
 * actor manager before its own actions run. Those actions can use the effect methods in the second
 * half, which switch nodes under the Talk node.
 */
#include "player/story_manager.h"

#include "actors/actor_manager.h"
#include "bridge/input.h"
#include "locale_sound/language_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/io/arabic_shaper.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text.h"
#include "platform/world/particle_system.h"
#include "player/action_manager.h"
#include "player/backlog.h"
#include "player/backlog_panel.h"
#include "player/log_once.h"
#include "player/mini_game_in_scene.h"
#include "player/read_marks.h"
#include "player/scene_effect.h"
#include "player/screen_nodes.h"
#include "player/strip_manager.h"
#include "player/text_box.h"
#include "shell/menu_manager.h"
#include "shell/scena_controler.h"
#include "story/choices.h"
#include "story/cursor_repair.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace TemplateStory {

using platform::Button;
using platform::Log;
using platform::Node;
using Type = GlobalEnum::StoryItemType;

namespace {

// Passed to MoveActor when a plain or hair/clothes panel opens; ResetLocalPosition takes the actor
// back when the panel closes.
constexpr float kChoiceActorOffset = -2.5f;
constexpr double kNoticeSeconds = 6;
const platform::Vec2 kCoverShown{0, 0};
// The cover is put away by moving it 3000 units up, not by deactivating it, so its node stays
// active between choices.
const platform::Vec2 kCoverParked{0, 3000};
constexpr const char* kTalk = "Canvas/Panel/Talk/";

// The comparison is exact and case-sensitive: "On" is true, while "on", "true" or "Off" all count
// as off.
bool IsOn(const std::string& value) { return value == "On"; }

platform::Animator* AnimatorOf(const platform::Ref<Node>& node) {
  return node ? node->GetComponent<platform::Animator>() : nullptr;
}

// The position in the list doubles as the answer index in the story book. A null button, or one
// that is not in the list, gives -1, which the callers treat as no answer.
int IndexOf(const std::vector<platform::Ref<Button>>& buttons, const Node* button) {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i] && button && buttons[i]->node() == button) return static_cast<int>(i);
  return -1;
}

void SetButtonText(Button& button, const std::string& text) {
  if (Node* label = button.node()->Find("Text"))
    if (auto* t = label->GetComponent<platform::Text>()) t->text = text;
}

// The mark is the button's child called "Image"; a button without one is left as it is.
void SetMark(Button& button, bool on) {
  if (Node* mark = button.node()->Find("Image")) mark->SetActive(on);
}

// An answer's text as its panel shows it: shaped for the right-to-left
// languages, then (except on the hair/clothes panel) the names put in.
std::string AnswerText(const std::string& text, bool replaceNames) {
  std::string shown = text;
  if (TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage)) {
    GlobalVariables::SetTackaForArabian(shown);
    shown = platform::ArabicShaper::Shape(shown);
  }
  // Names go in after the shaping, so an inserted name does not pass through the shaper here.
  return replaceNames ? TextBox::ReplaceNames(shown) : shown;
}

// The name the player sees over a line: the player's own for "Me", the
// actor's name in the current language, none for the narrator's voices.
std::string SpeakerName(const std::string& actor) {
  if (actor == "Me") return GlobalVariables::strMyName;
  // The rfind at position 0 is a prefix test, so "Narator" and "Narator2" both come out nameless,
  // while "Shadow" has to match in full.
  if (actor.rfind("Narator", 0) == 0 || actor == "Shadow") return "";
  if (auto byActor = GlobalVariables::actorNamesByLang.find(actor); byActor != GlobalVariables::actorNamesByLang.end())
    if (auto name = byActor->second.find(GeneralGlobalVariables::strMyLanguage); name != byActor->second.end())
      return name->second;
  // An actor missing from the table, or one with no name in the current language, is shown under
  // the story's own key for it.
  return actor;
}

// Called from ShowLine but not from ShowAgain, so drawing the same line again does not put it in
// the backlog twice.
void RememberLine(const Line& line) {
  Backlog::Add({SpeakerName(line.actor), TextBox::ShownText(line.textLine), TextBox::IsThought(line.textLine),
                TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage)});
}

}  // namespace

// Builds a new runner on each call; the cursor lives in the book, so nothing is lost between
// calls. It dereferences storyBook without testing it, so a book must be loaded before this is
// called.
StoryRunner StoryManager::Runner() const { return StoryRunner(*GlobalVariables::storyBook); }

Node* StoryManager::Talk(const std::string& path) const { return ScreenNode(*this, kTalk + path); }

// Collects AnswerHolder/Answer0, Answer1 and so on, and stops at the first missing number: with
// Answer0, Answer1 and Answer3 present, the list has two entries. An answer node without a Button
// still takes its slot, which keeps list index and node number equal. A missing panel or holder
// gives an empty list.
std::vector<platform::Ref<Button>> StoryManager::FindButtons(Node* panel) const {
  std::vector<platform::Ref<Button>> buttons;
  Node* holder = panel ? panel->Find("AnswerHolder") : nullptr;
  for (int i = 0; holder; ++i) {
    Node* answer = holder->Find("Answer" + std::to_string(i));
    if (answer == nullptr) break;
    buttons.emplace_back(answer->GetComponent<Button>());
  }
  return buttons;
}

// Partners that are not found stay null and are tested where they are used. The button lists have
// to be filled before BindButtons runs, since it adds listeners only to the buttons it finds in
// them.
void StoryManager::Awake() {
  _menuManager = ScreenComponent<MenuManager>(*this, "Canvas");
  _actorManager = node()->GetComponent<ActorManager>();
  _actionManager = node()->GetComponent<ActionManager>();
  actorText = Talk("Actor_Text");
  _blackCoverChoiceser = Talk("BlackCoverChoiceser");
  choiceser = Talk("Choiceser");
  choiceserQuest = Talk("ChoiceserQuest");
  choiceserHairClothes = Talk("ChoiceserHairClothes");
  // A list already filled through the registered field is kept; the search by name is for lists
  // that are still empty.
  if (listBtnAnswers.empty()) listBtnAnswers = FindButtons(choiceser.get());
  if (listBtnAnswersQuest.empty()) listBtnAnswersQuest = FindButtons(choiceserQuest.get());
  if (listBtnAnswersHairClothes.empty()) listBtnAnswersHairClothes = FindButtons(choiceserHairClothes.get());
  if (choiceserHairClothes)
    if (Node* ok = choiceserHairClothes->Find("AnswerHolder/ButtonOkClose")) ok->SetActive(false);
  BindButtons();
}

void StoryManager::BindButtons() {
  // The buttons live in the interface prefab, which cannot name this node.
  const std::pair<const std::vector<platform::Ref<Button>>*, void (StoryManager::*)(Node*)> lists[] = {
      {&listBtnAnswers, &StoryManager::ChoseAnswer},
      {&listBtnAnswersQuest, &StoryManager::ChoseAnswerQuest},
      {&listBtnAnswersHairClothes, &StoryManager::SelectAnswerHairClothes}};
  // The listeners hold Refs and test them on each press, because this component or the pressed
  // node may be gone by the time a click arrives.
  platform::Ref<StoryManager> self(this);
  for (const auto& [buttons, method] : lists)
    for (const auto& button : *buttons) {
      if (!button) continue;
      platform::Ref<Node> pressed(button->node());
      // Named again: clang 14 cannot capture a structured binding.
      button->onClick.AddListener([self, method = method, pressed] {
        if (self && pressed) (self.get()->*method)(pressed.get());
      });
    }
  if (choiceserHairClothes)
    if (auto* ok = ScreenComponent<Button>(*this, std::string(kTalk) + "ChoiceserHairClothes/AnswerHolder/ButtonOkClose"))
      ok->onClick.AddListener([self] {
        if (self) self->ConfirmChoseAnswer();
      });
}

void StoryManager::Start() {
  if (!GlobalVariables::storyBook) {
    Log::Error("StoryManager: no story book is loaded");
    return;
  }
  // The scene is read first because the repair below checks the cursor against the scene's
  // contents.
  GlobalVariables::storyBook->ReadCurrentScene();
  // Stored progress may point past what this version of the scene holds.
  if (std::string moved = RepairItemCursor(*GlobalVariables::storyBook); !moved.empty()) {
    // A non-empty result means the cursor was moved. The new position is saved at once, so the
    // next start does not have to repair it again.
    GlobalVariables::progressNotice = moved;
    GlobalVariables::SaveCurrentProgress();
  }
  ShowProgressNotice();
  Invoke("StartStory", 0.1);
}

void StoryManager::ShowProgressNotice() {
  if (GlobalVariables::progressNotice.empty()) return;
  // Said in the interface language; the repair's own words are English.
  ShowNotice(LanguageManager::Current().storyUpdated, false);
  // Cleared once it has been passed on, so a later story screen does not repeat the same notice.
  GlobalVariables::progressNotice.clear();
}

// Shows a text on the notice node, for kNoticeSeconds or, with stays set, until something else
// hides it. The "notice" event goes out even when the screen has no Text to show it on, so
// listeners still learn of it.
void StoryManager::ShowNotice(const std::string& shown, bool stays) {
  Node* notice = ScreenNode(*this, "Canvas/Panel/Notice");
  // On the node itself or on a child (over a band of its own).
  auto* text = notice ? notice->GetComponentInChildren<platform::Text>(true) : nullptr;
  // Drops the timer of an earlier notice. Without this, a notice shown 4 seconds after another
  // would vanish after 2 seconds instead of 6, and one meant to stay would be hidden too.
  CancelInvoke("HideProgressNotice");
  if (text == nullptr) {
    LogOnce::Error("StoryManager: no Text on Canvas/Panel/Notice for: " + shown);
  } else {
    text->text = shown;
    notice->SetActive(true);
    if (!stays) Invoke("HideProgressNotice", kNoticeSeconds);
  }
  platform::PlayEvents::Emit("notice", {{"text", shown}});
}

void StoryManager::HideProgressNotice() {
  if (Node* notice = ScreenNode(*this, "Canvas/Panel/Notice")) notice->SetActive(false);
}

// Keyboard and pad input for the answer panels: digits press the visible answers, and Space, Enter
// or PadA press the hair/clothes OK button. It goes through Press on the buttons, so keys and
// clicks share the listeners added in BindButtons.
void StoryManager::Update() {
  // While the backlog lies open, the keys must not answer a choice behind it.
  if (BacklogPanel::AnyOpen()) return;
  static constexpr platform::Key kDigits[] = {platform::Key::Digit1, platform::Key::Digit2, platform::Key::Digit3,
                                              platform::Key::Digit4, platform::Key::Digit5, platform::Key::Digit6,
                                              platform::Key::Digit7, platform::Key::Digit8, platform::Key::Digit9};
  const std::pair<Node*, const std::vector<platform::Ref<Button>>*> panels[] = {
      {choiceser.get(), &listBtnAnswers},
      {choiceserQuest.get(), &listBtnAnswersQuest},
      {choiceserHairClothes.get(), &listBtnAnswersHairClothes}};
  for (const auto& [panel, buttons] : panels) {
    if (!PanelIsOpen(panel)) continue;
    // The buttons shown, in order.
    std::vector<Button*> shown;
    // Digits count visible buttons, not list slots: if only Answer0 and Answer2 are visible, key 2
    // (digit 1) presses Answer2. A digit beyond the visible ones does nothing.
    for (const auto& button : *buttons)
      if (button && button->node()->activeInHierarchy()) shown.push_back(button.get());
    for (int digit = 0; digit < 9; ++digit)
      if (Input::GetKeyDown(kDigits[digit]) && digit < static_cast<int>(shown.size()))
        shown[static_cast<size_t>(digit)]->Press();
  }
  // ConfirmTaken keeps one key press from acting twice, once through the focus navigator and once
  // here.
  if ((Input::GetKeyDown(platform::Key::Space) || Input::GetKeyDown(platform::Key::Enter) ||
       Input::GetKeyDown(platform::Key::PadA)) &&
      !platform::FocusNavigator::ConfirmTaken() && choiceserHairClothes)
    if (Node* ok = choiceserHairClothes->Find("AnswerHolder/ButtonOkClose"); ok && ok->activeInHierarchy())
      if (auto* button = ok->GetComponent<Button>()) button->Press();
}

// A panel can stay active after it has closed, so being active is not enough: its animator's
// IsOpen flag must be set as well. A panel without an animator counts as open whenever it is
// active.
bool StoryManager::PanelIsOpen(Node* panel) {
  if (panel == nullptr || !panel->activeInHierarchy()) return false;
  auto* animator = panel->GetComponent<platform::Animator>();
  return animator == nullptr || animator->GetBool("IsOpen");
}

// Shows whatever the cursor stands at, without moving it. Start calls it by name after a delay,
// and the answer methods call it once the choice is made.
void StoryManager::StartStory() {
  if (!GlobalVariables::storyBook) return;
  Show(Runner().Current());
}

// Draws the current item again, for example after a change that affects how it looks. A line only
// has its text, event and actor refreshed: its actions do not run a second time and it is not
// added to the backlog. A choice goes through Show and opens its panel anew; at the end of a scene
// nothing happens.
void StoryManager::ShowAgain() {
  if (!GlobalVariables::storyBook) return;
  const StoryStop stop = Runner().Current();
  if (stop.kind == StoryStop::Kind::Choice) {
    Show(stop);
    return;
  }
  if (stop.kind != StoryStop::Kind::Line) return;
  const Line line = *stop.line;
  if (_textBox) _textBox->ShowLine(&line);
  platform::PlayEvents::Emit("line", {{"actor", line.actor},
                                      {"emotion", GlobalEnum::Name(line.emotion)},
                                      {"text", TextBox::ShownText(line.textLine)}});
  if (_actorManager) _actorManager->SetActor(line);
}

// The mark has to be set before the step, because showing the next item overwrites shownScene_ and
// shownPosition_.
void StoryManager::Next() {
  if (!GlobalVariables::storyBook) return;
  // The line is read once the player moves past it.
  ReadMarks::MarkRead(shownScene_, shownPosition_);
  Show(Runner().Next());
}

// A null line means there is no line to show here, so the item at the cursor decides, which may be
// a choice or the end of the scene.
void StoryManager::Show(const Line* line) {
  if (line != nullptr)
    ShowLine(*line);
  else
    StartStory();
}

void StoryManager::Show(const StoryStop& stop) {
  // Reset first, so that a choice or a scene end does not keep the position of the line before it.
  // ShowLine fills both in again for a line.
  shownPosition_ = -1;
  shownWasRead_ = false;
  switch (stop.kind) {
    case StoryStop::Kind::Line: ShowLine(*stop.line); return;
    case StoryStop::Kind::Choice:
      if (stop.choiceKind == Type::ChoicesQuest)
        ShowChoiceserQuests();
      else if (stop.choiceKind == Type::ChoicesHairClothes)
        ShowChoiceserHairClothes();
      else
        ShowChoiceser();
      return;
    case StoryStop::Kind::EndOfScene: EndOfScene(); return;
  }
}

void StoryManager::ShowLine(const Line& shown) {
  // A copy: the line's actions may move the cursor and read another scene.
  const Line line = shown;
  RememberLine(line);
  StoryBook& book = *GlobalVariables::storyBook;
  const StoryScene* scene = book.GetCurrentScene();
  // Scene and position are noted before the actions below run, since those may move the cursor;
  // Next would otherwise mark a different line as read.
  shownScene_ = scene ? scene->nameScene : "";
  shownPosition_ = ReadMarks::Position(book);
  // Looked up while the line is being shown, before Next marks it, so on the first visit it says
  // unread.
  shownWasRead_ = ReadMarks::IsRead(shownScene_, shownPosition_);
  if (_textBox) _textBox->ShowLine(&line);
  platform::PlayEvents::Emit("line", {{"actor", line.actor},
                                      {"emotion", GlobalEnum::Name(line.emotion)},
                                      {"text", TextBox::ShownText(line.textLine)}});
  if (_actorManager) _actorManager->SetActor(line);
  for (const ActionStory& action : line.actions)
    if (_actionManager) _actionManager->DoAction(action);
  // A line that ends the story takes the Next button away, so the player cannot step past it. This
  // comes after the actions, so they do not bring the button back.
  if (StoryRunner::IsTheEnd(line)) SetNextShown(false);
}

// Tells listeners the question and the offered answers, joined as in "Yes | No". The texts have
// names filled in but are not shaped for right-to-left display as the buttons are. The early
// return saves building them when nobody listens.
void StoryManager::EmitChoice(Type kind) {
  if (!platform::PlayEvents::Listening()) return;
  std::string question, answers;
  if (const Line* q = GlobalVariables::storyBook->GetCurrentQuestion()) question = TextBox::ShownText(q->textLine);
  if (const auto* list = GlobalVariables::storyBook->GetListAnswer()) {
    auto* choice = dynamic_cast<Choices*>(GlobalVariables::storyBook->GetCurrentStoryItem());
    // Uses the number of answers on offer, not the length of the list; an item that is not a
    // Choices offers 0 and leaves the answers empty.
    const int offered = choice ? StoryRunner::AnswersOffered(*choice) : 0;
    for (int i = 0; i < offered; ++i)
      answers += (i ? " | " : "") + TextBox::ReplaceNames((*list)[static_cast<size_t>(i)].textAnswer);
  }
  platform::PlayEvents::Emit("choice", {{"kind", GlobalEnum::Name(kind)}, {"question", question}, {"answers", answers}});
}

// Opens an answer panel and puts its question in the bubble at once, the
// asker shown silent and, for panels that need the room, stepped aside.
void StoryManager::PresentQuestion(platform::Animator* panelAnimator, bool moveActor) {
  if (_menuManager) _menuManager->PlayOpenSingleAnimaton(panelAnimator);
  SetNextShown(false);
  // Empties the bubble of the last line first; if the choice has no question, the method ends with
  // the bubble in that state.
  if (_textBox) _textBox->ShowLine(nullptr);
  const Line* question = GlobalVariables::storyBook->GetCurrentQuestion();
  if (!question) return;
  const Line asked = *question;
  if (_textBox) _textBox->SetText(asked.textLine);
  if (!_actorManager) return;
  _actorManager->SetActor(asked);
  _actorManager->CurrentActorStopTalk();
  if (moveActor) _actorManager->MoveActor(kChoiceActorOffset);
}

// Opens a plain or quest panel and fills its buttons from the answers at the cursor. With 3
// answers and 4 buttons, the first three are shown with their texts and the fourth is hidden and
// labelled "Answer3". At most kAnswerButtons buttons are touched.
void StoryManager::OpenAnswerPanel(Node* panel, const std::vector<platform::Ref<Button>>& buttons, bool moveActor) {
  StoryBook& book = *GlobalVariables::storyBook;
  PresentQuestion(panel ? panel->GetComponent<platform::Animator>() : nullptr, moveActor);
  SetCoverShown(true);
  // The panel that moves the actor aside also hides the actor text; ChooseAndClose sets the alpha
  // back to 1.
  if (moveActor) SetActorTextAlpha(0);
  const std::vector<Answer>* answers = book.GetListAnswer();
  const size_t count = answers ? answers->size() : 0;
  for (size_t i = 0; i < buttons.size() && i < StoryRunner::kAnswerButtons; ++i) {
    if (!buttons[i]) continue;
    Button& button = *buttons[i];
    if (i < count) {
      button.node()->SetActive(true);
      SetButtonText(button, AnswerText((*answers)[i].textAnswer, true));
    } else {
      button.node()->SetActive(false);
      SetButtonText(button, "Answer" + std::to_string(i));
    }
  }
}

void StoryManager::ShowChoiceser() {
  EmitChoice(Type::Choices);
  OpenAnswerPanel(choiceser.get(), listBtnAnswers, true);
}

void StoryManager::ShowChoiceserQuests() {
  EmitChoice(Type::ChoicesQuest);
  OpenAnswerPanel(choiceserQuest.get(), listBtnAnswersQuest, false);
}

// Unlike the other two panels, this one raises no cover, leaves the actor text visible and keeps
// the names in the answers unreplaced. The player can try several answers before confirming, so
// the selection and all marks are cleared first.
void StoryManager::ShowChoiceserHairClothes() {
  EmitChoice(Type::ChoicesHairClothes);
  StoryBook& book = *GlobalVariables::storyBook;
  selectedAnswer = -1;
  for (const auto& button : listBtnAnswersHairClothes)
    if (button) SetMark(*button, false);
  PresentQuestion(AnimatorOf(choiceserHairClothes), true);
  const std::vector<Answer>* answers = book.GetListAnswer();
  const size_t count = answers ? answers->size() : 0;
  for (size_t i = 0; i < listBtnAnswersHairClothes.size(); ++i) {
    if (!listBtnAnswersHairClothes[i]) continue;
    Button& button = *listBtnAnswersHairClothes[i];
    if (i < count) {
      button.node()->SetActive(true);
      SetButtonText(button, AnswerText((*answers)[i].textAnswer, false));
      SetMark(button, false);
    } else {
      button.node()->SetActive(false);
      SetButtonText(button, "Answer" + std::to_string(i));
    }
  }
}

// An index outside the list is still reported, but with an empty text.
void StoryManager::EmitAnswer(int index) {
  if (!platform::PlayEvents::Listening()) return;
  const auto* answers = GlobalVariables::storyBook->GetListAnswer();
  const std::string text = answers && index >= 0 && index < static_cast<int>(answers->size())
                               ? TextBox::ReplaceNames((*answers)[static_cast<size_t>(index)].textAnswer)
                               : "";
  platform::PlayEvents::Emit("answer", {{"index", std::to_string(index)}, {"text", text}});
}

void StoryManager::RememberAnswer(int index) {
  const auto* answers = GlobalVariables::storyBook->GetListAnswer();
  if (!answers || index < 0 || index >= static_cast<int>(answers->size())) return;
  Backlog::Add({GlobalVariables::strMyName, TextBox::ReplaceNames((*answers)[static_cast<size_t>(index)].textAnswer),
                false, TextBox::IsRightToLeft(GeneralGlobalVariables::strMyLanguage)});
}

void StoryManager::RunActions(const std::vector<ActionStory>& actions) {
  for (const ActionStory& action : actions)
    if (_actionManager) _actionManager->DoAction(action);
}

// Common end of the plain and quest choices. An index that is negative or not on offer makes no
// choice, but the panel still closes and StartStory shows the item at the cursor, so an unanswered
// choice opens again.
void StoryManager::ChooseAndClose(int index, Node* panel, bool resetPosition) {
  std::vector<ActionStory> actions;
  if (index >= 0 && GlobalVariables::storyBook && index < Runner().AnswersOffered()) {
    // The event and the backlog entry read the answer list at the cursor, so both come before
    // Choose, which may move it.
    EmitAnswer(index);
    RememberAnswer(index);
    actions = Runner().Choose(index);
  }
  SetCoverShown(false);
  SetActorTextAlpha(1);
  if (_menuManager) _menuManager->PlayStopSingleAnimaton(panel ? panel->GetComponent<platform::Animator>() : nullptr);
  // Closing the panel and bringing back Next must come before StartStory: the next item may be
  // another choice, which opens its panel and hides Next again.
  SetNextShown(true);
  StartStory();
  // The answer's actions run after the next item is on screen, and so after that item's own
  // actions if it is a line. They are held by value because the cursor may have moved on by then.
  RunActions(actions);
  if (resetPosition && _actorManager) _actorManager->ResetLocalPosition();
}

void StoryManager::ChoseAnswer(Node* button) {
  Node* panel = button && button->parent() && button->parent()->name() == "ChoiceserQuest" ? choiceserQuest.get()
                                                                                             : choiceser.get();
  // The Choices panel moved the actor aside, so it comes back here too.
  ChooseAndClose(IndexOf(listBtnAnswers, button), panel, true);
}

void StoryManager::ChoseAnswerQuest(Node* button) {
  ChooseAndClose(IndexOf(listBtnAnswersQuest, button), choiceserQuest.get(), true);
}

// Each press marks the pressed button alone, applies that answer at once and leaves the panel
// open. Pressing Answer0 and then Answer2 reports and runs both in turn. Nothing goes to the
// backlog here, unlike in ChooseAndClose.
void StoryManager::SelectAnswerHairClothes(Node* button) {
  selectedAnswer = IndexOf(listBtnAnswersHairClothes, button);
  for (const auto& b : listBtnAnswersHairClothes)
    if (b) SetMark(*b, b->node() == button);
  if (selectedAnswer < 0 || !GlobalVariables::storyBook || selectedAnswer >= Runner().AnswersOffered()) return;
  EmitAnswer(selectedAnswer);
  RunActions(Runner().Choose(selectedAnswer));
}

// Makes no choice of its own, since SelectAnswerHairClothes has already applied it; this closes
// the panel and shows the item at the cursor.
void StoryManager::ConfirmChoseAnswer() {
  SetCoverShown(false);
  SetActorTextAlpha(0);
  if (_menuManager) _menuManager->PlayStopSingleAnimaton(AnimatorOf(choiceserHairClothes));
  SetNextShown(true);
  StartStory();
  if (_actorManager) _actorManager->ResetLocalPosition();
}

// Plays the opening animation of one plain answer button. An index out of range, an empty slot or
// a hidden button is ignored.
void StoryManager::AnswerAnimation(int i) {
  if (i < 0 || i >= static_cast<int>(listBtnAnswers.size()) || !listBtnAnswers[static_cast<size_t>(i)]) return;
  Node* button = listBtnAnswers[static_cast<size_t>(i)]->node();
  if (button->activeInHierarchy() && _menuManager)
    _menuManager->PlayOpenSingleAnimaton(button->GetComponent<platform::Animator>());
}

void StoryManager::ResetStory() {
  GlobalVariables::ResetStory();
  StartStory();
}

// Clears the screen of text, actors and the Next button, then lets the runner move the book on;
// its result decides which screen opens.
void StoryManager::EndOfScene() {
  SetNextShown(false);
  if (actorText) actorText->SetActive(false);
  if (_actorManager) _actorManager->CloseAll();
  // After a chapter's last scene the runner has ended the chapter too.
  switch (Runner().EndScene()) {
    case SceneEnd::NextScene: GoToNextScene(); return;
    case SceneEnd::NextChapter: GoToEndMenu(); return;
    case SceneEnd::EndOfStory: EndOfStory(); return;
  }
}

void StoryManager::EndOfChapter() {
  if (!GlobalVariables::storyBook) return;
  if (Runner().EndChapter() == SceneEnd::NextChapter)
    GoToEndMenu();
  else
    EndOfStory();
}

// On any screen but MainMenu the end menu opens and the progress stays as it is. On MainMenu the
// story is reset first, so the scene opened next comes from the reset progress.
void StoryManager::EndOfStory() {
  if (platform::SceneManager::ActiveSceneName() != "MainMenu") {
    GoToEndMenu();
    return;
  }
  GlobalVariables::ResetStory();
  GoToNextScene();
}

void StoryManager::GoToNextScene() {
  if (auto* scena = ScreenComponent<ScenaControler>(*this, "Canvas"))
    scena->GoToNextScene();
  else
    LogOnce::Error("StoryManager: no ScenaControler on Canvas to open the next scene");
}

void StoryManager::GoToEndMenu() {
  if (auto* scena = ScreenComponent<ScenaControler>(*this, "Canvas"))
    scena->GoToEndMenu();
  else
    LogOnce::Error("StoryManager: no ScenaControler on Canvas to open the end menu");
}

void StoryManager::SetCoverShown(bool shown) {
  if (_blackCoverChoiceser) _blackCoverChoiceser->rect.anchoredPosition = shown ? kCoverShown : kCoverParked;
}

void StoryManager::SetActorTextAlpha(float alpha) {
  if (!actorText) return;
  if (auto* group = actorText->GetComponent<platform::CanvasGroup>()) group->alpha = alpha;
}

void StoryManager::SetNextShown(bool shown) {
  if (_textBox && _textBox->btnNext) _textBox->btnNext->node()->SetActive(shown);
}

// Plain switching with no "effect" event and no restart of animations; SetEffect is the variant
// that goes through SceneEffect for both.
void StoryManager::SetTalkNodeActive(const std::string& path, bool active) {
  if (Node* n = Talk(path))
    n->SetActive(active);
  else
    Log::Error("StoryManager: no node " + std::string(kTalk) + path);
}

void StoryManager::SetEffect(const std::string& path, bool on) {
  if (Node* n = Talk(path))
    SceneEffect::Set(*n, on);
  else
    LogOnce::Error("StoryManager: no node " + std::string(kTalk) + path);
}

void StoryManager::ShowChapterName() {
  SetTalkNodeActive("BackgroundProlog", true);
  SetTalkNodeActive("ChapterName", true);
  Node* label = Talk("ChapterName/Holder/Text");
  auto* text = label ? label->GetComponent<platform::Text>() : nullptr;
  StoryChapter* chapter = GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentChapter() : nullptr;
  if (text == nullptr || chapter == nullptr) return;
  auto title = chapter->dicNameLanguages.find(GeneralGlobalVariables::strMyLanguage);
  // A chapter without a title in the current language shows an empty label, not the title left
  // from an earlier chapter.
  text->text = title != chapter->dicNameLanguages.end() ? title->second : "";
}

void StoryManager::BallAnimation(const std::string& trigger) {
  Node* ball = Talk("BasketballMoving/Ball");
  auto* animator = ball ? ball->GetComponent<platform::Animator>() : nullptr;
  if (animator == nullptr) {
    Log::Error("StoryManager: no animator on " + std::string(kTalk) + "BasketballMoving/Ball");
    return;
  }
  // Every value other than "Fly" sets the Catch trigger.
  animator->SetTrigger(trigger == "Fly" ? "Fly" : "Catch");
}

void StoryManager::BallSetActive(const std::string& active) { SetEffect("BasketballMoving", IsOn(active)); }
void StoryManager::PaperAnimation() { SetEffect("PaperFlaying", true); }
void StoryManager::PhotoAnimation() { SetEffect("FoundPhoto", true); }
void StoryManager::FoundItem() { SetEffect("FoundItem", true); }
void StoryManager::FoundItem2() { SetEffect("FoundItem2", true); }
void StoryManager::UnconsciousAnimation() { SetEffect("Unconscious", true); }
void StoryManager::MomentAnimation() { SetEffect("Moment", true); }
void StoryManager::MomentAnimationShare() { SetEffect("MomentShare", true); }
void StoryManager::MomentAnimationStay(const std::string& active) { SetEffect("MomentStay", IsOn(active)); }
void StoryManager::MomentAnimationStay1(const std::string& active) { SetEffect("MomentStay1", IsOn(active)); }
void StoryManager::ShowItem(const std::string& active) { SetEffect("ShowItem", IsOn(active)); }

void StoryManager::StripNext(const std::string& active) {
  // The strip's node is switched before its manager is told, so when turning on, the node is
  // already active as the image changes.
  SetEffect("Strip", IsOn(active));
  if (auto* strip = ScreenComponent<StripManager>(*this, std::string(kTalk) + "Strip"))
    strip->ShowNextImage(IsOn(active));
  else
    LogOnce::Error("StoryManager.StripNext: no StripManager on " + std::string(kTalk) + "Strip");
}

void StoryManager::MomentGrandpa(const std::string& active) {
  Node* moment = Talk("MomentGrandpa");
  auto* animator = moment ? moment->GetComponent<platform::Animator>() : nullptr;
  if (animator == nullptr) {
    Log::Error("StoryManager: no animator on " + std::string(kTalk) + "MomentGrandpa");
    return;
  }
  // Compared before SetBool, while the animator still holds the old state; calling this with "On"
  // twice therefore tells one change. The node itself is not switched, only its flag, which is why
  // Tell is used and not Set.
  if (animator->GetBool("IsOpen") != IsOn(active)) SceneEffect::Tell(*moment, IsOn(active));
  animator->SetBool("IsOpen", IsOn(active));
}

void StoryManager::ParticleOn(const std::string& onOff) {
  Node* particle = Talk("Particle");
  if (particle == nullptr) {
    Log::Error("StoryManager: no node " + std::string(kTalk) + "Particle");
    return;
  }
  // The node is activated for "On" but not deactivated for off: there the system is only stopped.
  if (IsOn(onOff)) particle->SetActive(true);
  auto* system = particle->GetComponent<platform::ParticleSystem>();
  if (system == nullptr) {
    LogOnce::Error("StoryManager: no ParticleSystem on " + std::string(kTalk) + "Particle");
    return;
  }
  const bool wasEmitting = system->isEmitting();
  system->emissionEnabled = IsOn(onOff);
  if (IsOn(onOff))
    system->Play();
  else
    system->Stop();
  // Emission is read before and after the switch, so the event goes out only when it really
  // changed.
  if (wasEmitting != system->isEmitting()) SceneEffect::Tell(*particle, system->isEmitting());
}

void StoryManager::MiniGame(const std::string& animalName) {
  // Set before the node is shown, so a component that wakes with it finds the name already in
  // place.
  MiniGameInScene::animalName = animalName;
  SetEffect("MiniGame", true);
}

void StoryManager::Sentinel(const std::string& active) {
  // These nodes lie under CanvasBack, outside the Talk node, so they are looked up by full path.
  // Each is handled on its own: if one is missing, the other is still switched.
  for (const char* path : {"CanvasBack/Panel/Background/Image1/Sentinel1", "CanvasBack/Panel/Background/Image1/Sentinel2"}) {
    if (Node* sentinel = ScreenNode(*this, path))
      SceneEffect::Set(*sentinel, IsOn(active));
    else
      LogOnce::Error(std::string("StoryManager: no node ") + path);
  }
}

namespace {
// Runs during static initialization and makes the type, its three button lists and its methods
// known by name. "StartStory" and "HideProgressNotice" also appear as strings in the Invoke and
// CancelInvoke calls above, so a rename has to change both places.
const bool registered =
    platform::RegisterType<StoryManager>("TemplateStory.StoryManager", [](platform::TypeBuilder<StoryManager>& t) {
      t.Field("listBtnAnswers", &StoryManager::listBtnAnswers);
      t.Field("listBtnAnswersQuest", &StoryManager::listBtnAnswersQuest);
      t.Field("listBtnAnswersHairClothes", &StoryManager::listBtnAnswersHairClothes);
      t.Method("StartStory", &StoryManager::StartStory);
      t.Method("HideProgressNotice", &StoryManager::HideProgressNotice);
      t.Method<void>("Next", &StoryManager::Next);
      t.Method("ShowChoiceser", &StoryManager::ShowChoiceser);
      t.Method("ShowChoiceserQuests", &StoryManager::ShowChoiceserQuests);
      t.Method("ShowChoiceserHairClothes", &StoryManager::ShowChoiceserHairClothes);
      t.Method<void, Node*>("ChoseAnswer", &StoryManager::ChoseAnswer);
      t.Method<void, Node*>("ChoseAnswerQuest", &StoryManager::ChoseAnswerQuest);
      t.Method<void, Node*>("SelectAnswerHairClothes", &StoryManager::SelectAnswerHairClothes);
      t.Method("ConfirmChoseAnswer", &StoryManager::ConfirmChoseAnswer);
      t.Method<void, int>("AnswerAnimation", &StoryManager::AnswerAnimation);
      t.Method("ResetStory", &StoryManager::ResetStory);
      t.Method("ShowChapterName", &StoryManager::ShowChapterName);
      t.Method<void, const std::string&>("BallAnimation", &StoryManager::BallAnimation);
      t.Method<void, const std::string&>("BallSetActive", &StoryManager::BallSetActive);
      t.Method("PaperAnimation", &StoryManager::PaperAnimation);
      t.Method("PhotoAnimation", &StoryManager::PhotoAnimation);
      t.Method("FoundItem", &StoryManager::FoundItem);
      t.Method("FoundItem2", &StoryManager::FoundItem2);
      t.Method("UnconsciousAnimation", &StoryManager::UnconsciousAnimation);
      t.Method("MomentAnimation", &StoryManager::MomentAnimation);
      t.Method("MomentAnimationShare", &StoryManager::MomentAnimationShare);
      t.Method<void, const std::string&>("MomentAnimationStay", &StoryManager::MomentAnimationStay);
      t.Method<void, const std::string&>("MomentAnimationStay1", &StoryManager::MomentAnimationStay1);
      t.Method<void, const std::string&>("ShowItem", &StoryManager::ShowItem);
      t.Method<void, const std::string&>("StripNext", &StoryManager::StripNext);
      t.Method<void, const std::string&>("MomentGrandpa", &StoryManager::MomentGrandpa);
      t.Method<void, const std::string&>("ParticleOn", &StoryManager::ParticleOn);
      t.Method<void, const std::string&>("MiniGame", &StoryManager::MiniGame);
      t.Method<void, const std::string&>("Sentinel", &StoryManager::Sentinel);
    });
}  // namespace

}  // namespace TemplateStory
