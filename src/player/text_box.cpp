/*
 * Runs the speech bubble from a stored line to a finished, readable text. ShowLine stores the
 * line, SetPosition moves the bubble to the speaker and pops it open, and AnimScaleFinish formats
 * the text and starts the ShowText routine. When that routine ends, or EndOfLine cuts it short,
 * the Next button appears, and Next passes control back to the story manager. Update presses the
 * same buttons for the keyboard, skipping and auto-advance. The line must be stored before the
 * bubble is placed, since without one nothing is typed.
 */
#include "player/text_box.h"

#include <cctype>

#include "actors/actor_manager.h"
#include "bridge/input.h"
#include "locale_sound/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/io/arabic_shaper.h"
#include "platform/ui/button.h"
#include "platform/ui/focus_navigator.h"
#include "platform/ui/text.h"
#include "player/backlog_panel.h"
#include "player/reading_settings.h"
#include "player/screen_nodes.h"
#include "player/story_manager.h"
#include "player/typing.h"
#include "shell/menu_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/story_runner.h"

namespace TemplateStory {

using platform::Log;
using platform::Node;
using platform::Text;

namespace {

// Bytes of the UTF-8 sequence that starts with c (a stray byte counts as one).
size_t SequenceLength(unsigned char c) {
  // The first byte alone gives the length: 0xC3, which starts "é", gives 2. Continuation bytes,
  // 0x80 to 0xBF, fall through to 1.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a name that itself holds the mark is not
  // replaced again and the loop ends. The mark must not be empty, as an empty string is found at
  // every position.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

bool ContainsUpper(std::string name, const char* part) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name.find(part) != std::string::npos;
}

// The horizontal part of an alignment set to the right (or left), its
// vertical part kept.
platform::TextAnchor AlignedTo(platform::TextAnchor anchor, bool right) {
  // Anchors are numbered in rows of three, from left to right. Value 4, the middle centre, is in
  // row 1 and becomes 5 for right or 3 for left.
  const int row = static_cast<int>(anchor) / 3;
  return static_cast<platform::TextAnchor>(row * 3 + (right ? 2 : 0));
}

void SetActive(const platform::Ref<platform::Button>& button, bool active) {
  if (button) button->node()->SetActive(active);
}

void PressIfShown(const platform::Ref<platform::Button>& button) {
  if (button && button->node()->activeInHierarchy()) button->Press();
}

}  // namespace

// Hops from first byte to first byte, so "é" with its two bytes counts once. Widths and the
// auto-advance delay both rest on this count, not on bytes.
int TextBox::Length(const std::string& text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i]))) ++count;
  return count;
}

int TextBox::LineWidth(const std::string& language, const std::string& actorNodeName,
                       GlobalEnum::StoryItemType currentType) {
  // Later checks overwrite earlier ones, so their order sets the priority.
  int width = IsRightToLeft(language) ? 75 : 70;
  if (ContainsUpper(actorNodeName, "SMS") || ContainsUpper(actorNodeName, "NOTE") ||
      ContainsUpper(actorNodeName, "EMAIL"))
    width = 19;
  if (currentType == GlobalEnum::StoryItemType::Choices) width = 35;
  return width;
}

std::string TextBox::ReplaceNames(std::string text) {
  ReplaceAll(text, "****", GlobalVariables::strMyName);
  ReplaceAll(text, "++++", GlobalVariables::strMyAvatarName);
  return text;
}

// Keeps in `running` the characters on the current line plus the space that would follow them.
// With width 10, "one two three" goes: "one" leaves 4; "two" makes 7, under 10, and leaves 8;
// "three" would make 13, so it starts a new line. The longest line built from several words has
// width - 1 characters.
std::string TextBox::Wrap(const std::string& text, int width) {
  std::string result;
  int running = 0;
  bool first = true;
  size_t start = 0;
  // The bound is inclusive so that a trailing space yields one last empty word and is kept. After
  // the last word `start` is size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t space = text.find(' ', start);
    if (space == std::string::npos) space = text.size();
    const std::string word = text.substr(start, space - start);
    const int length = Length(word);
    if (first) {
      // The first word never gets a break before it, however long it is.
      running = length;
      first = false;
    } else if (length + running < width) {
      running += length;
      result += ' ';
    } else {
      result += '\n';
      running = length;
    }
    running += 1;
    result += word;
    start = space + 1;
  }
  return result;
}

std::string TextBox::FormatText(const std::string& text, int width, bool rightToLeft) {
  std::string formatted = ReplaceNames(text);
  // Measured after the names are in, since they change the length. A text of exactly `width`
  // characters is left unbroken.
  if (Length(formatted) > width) formatted = Wrap(formatted, width);
  // Shaping comes after wrapping, so line lengths are counted on the letters as they were written.
  if (rightToLeft) {
    GlobalVariables::SetTackaForArabian(formatted);
    formatted = platform::ArabicShaper::Shape(formatted);
  }
  return formatted;
}

// Drops the leading mark and the last character, whatever that is: "#Hm#" becomes "Hm". A lone "#"
// leaves an empty string, for which both steps back are skipped.
std::string TextBox::WithoutThoughtMarks(const std::string& text) {
  if (!IsThought(text)) return text;
  std::string inner = text.substr(1);
  // The last character, whole even when it takes several bytes.
  size_t last = inner.size();
  while (last > 0 && (static_cast<unsigned char>(inner[last - 1]) & 0xC0) == 0x80) --last;
  if (last > 0) --last;
  inner.erase(last);
  return inner;
}

std::string TextBox::ShownText(const std::string& text) { return ReplaceNames(WithoutThoughtMarks(text)); }

std::string TextBox::FormatLine(const std::string& text) const {
  const std::string& language = GeneralGlobalVariables::strMyLanguage;
  std::string actorNode;
  if (_actorManager)
    if (Node* actor = _actorManager->GetCurrentActor()) actorNode = actor->name();
  const auto type =
      GlobalVariables::storyBook ? GlobalVariables::storyBook->GetCurrentType() : GlobalEnum::StoryItemType::TheEnd;
  return FormatText(text, LineWidth(language, actorNode, type), IsRightToLeft(language));
}

void TextBox::Awake() {
  Node* self = node();
  if (Node* text = self->Find("Text")) textLine = text->GetComponent<Text>();
  if (!textLine) Log::Error("TextBox: no Text under " + self->Path() + "/Text");
  if (textLine) {
    colTextStart = textLine->color;
    textLine->text.clear();  // nothing shows before the first line
  }
  // The buttons are looked up once, here, because SetPosition later moves the bubble under an
  // actor, where they are no longer its siblings.
  if (Node* parent = self->parent()) {
    if (Node* skip = parent->Find("ButtonEOL")) btnEndOfLine = skip->GetComponent<platform::Button>();
    if (Node* next = parent->Find("ButtonNext")) btnNext = next->GetComponent<platform::Button>();
  }
  if (!btnEndOfLine || !btnNext) Log::Error("TextBox: the buttons ButtonEOL and ButtonNext are not beside " + self->Path());
  _storyManager = ScreenComponent<StoryManager>(*this, "Aplikacija");
  _actorManager = ScreenComponent<ActorManager>(*this, "Aplikacija");
  _menuManager = ScreenComponent<MenuManager>(*this, "Canvas");
  if (_storyManager) _storyManager->_textBox = this;
  rightToLeft_ = IsRightToLeft(GeneralGlobalVariables::strMyLanguage);
  if (textLine) textLine->alignment = AlignedTo(textLine->alignment, rightToLeft_);
  SetActive(btnEndOfLine, false);
  SetActive(btnNext, false);
}

void TextBox::Update() {
  // While a backlog is open no key reaches the story, and the auto-advance wait stands still
  // instead of starting over.
  if (BacklogPanel::AnyOpen()) return;
  const bool nextShown = btnNext && btnNext->node()->activeInHierarchy();
  // Skip, while held, passes lines read before; an unread line or an answer
  // panel (no Next button) stops it.
  const bool skip = Input::GetKey(platform::Key::Ctrl) || Input::GetKey(platform::Key::Tab);
  // Holding skip takes a line in two updates: one completes the typing, a later one presses Next.
  // The return keeps a confirm key from pressing a button in the same update.
  if (skip && _storyManager && _storyManager->LineWasRead()) {
    if (IsTyping())
      EndOfLine();
    else
      PressIfShown(btnNext);
    return;
  }
  // The wait grows only while a finished line stands with Next showing. Anything else sets it back
  // to zero, so each line gets its full delay.
  if (nextShown && !IsTyping() && _line && ReadingSettings::AutoAdvance()) {
    autoAdvanceWaited_ += platform::Time::deltaTime();
    // The delay is based on the text as read, with names put in and thought marks removed, so
    // marks add no time.
    if (autoAdvanceWaited_ >= ReadingSettings::AutoAdvanceDelay(Length(ShownText(_line->textLine)))) {
      autoAdvanceWaited_ = 0;
      btnNext->Press();
      return;
    }
  } else {
    autoAdvanceWaited_ = 0;
  }
  // A focused button took the key for itself; else the pad's A is Next too.
  const bool confirm = Input::GetKeyDown(platform::Key::Space) || Input::GetKeyDown(platform::Key::Enter) ||
                       Input::GetKeyDown(platform::Key::PadA);
  if (confirm && !platform::FocusNavigator::ConfirmTaken()) {
    // One key press does one thing: during typing it completes the line, and only another press
    // moves on.
    if (btnEndOfLine && btnEndOfLine->node()->activeInHierarchy())
      btnEndOfLine->Press();
    else
      PressIfShown(btnNext);
  }
}

void TextBox::SetPosition(Node* actor) {
  if (actor == nullptr) {
    Log::Error("TextBox.SetPosition: no actor");
    return;
  }
  if (Node* holder = actor->Find("HolderTexBox/PositionTexBox")) {
    // Anchors from 0 to 1 with no offset and no extra size make the bubble fill its holder.
    // Without a holder the bubble stays where it was, and the line is still shown.
    node()->SetParent(holder);
    node()->SetAsLastSibling();
    auto& rect = node()->rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.anchoredPosition = {0, 0};
    rect.sizeDelta = {0, 0};
  } else {
    Log::Error("TextBox.SetPosition: " + actor->Path() + " has no HolderTexBox/PositionTexBox");
  }
  // Each actor has its own arrow, so it is fetched again here and kept hidden until ShowButtons
  // reports the typing finished.
  imgArrow = actor->Find("HolderTexBox/Arrow");
  if (imgArrow) imgArrow->SetActive(false);
  auto* animator = node()->GetComponent<platform::Animator>();
  if (animator && _menuManager && _menuManager->PlayOpenSingleAnimaton(animator))
    SetColor();  // the end of the pop starts typing
  else
    AnimScaleFinish();
}

void TextBox::AnimScaleFinish() {
  if (!_line || !textLine) return;
  const std::string& text = _line->textLine;
  if (IsThought(text)) {
    textLine->SetItalic(true);
    // The marks go before formatting, so a right-to-left thought keeps all of its letters.
    StartTyping(FormatLine(WithoutThoughtMarks(text)));
    StopActorTalking();
  } else {
    // Set for ordinary lines too, as a thought before this one would otherwise leave its italics
    // on.
    textLine->SetItalic(_line->actor == "Narator" || _line->actor == "Shadow");
    StartTyping(FormatLine(text));
  }
  SetColor();
}

void TextBox::SetText(const std::string& text) {
  // Typing stops first, or the routine would run on and bring up the Next button at its end. The
  // buttons themselves are left as they are.
  StopTyping();
  if (textLine) {
    textLine->text = FormatLine(WithoutThoughtMarks(text));
    textLine->visibleCharacters = -1;
  }
  StopActorTalking();
}

// Stopping the routine also cancels what it does after typing, so the button change and the end of
// the actor's talking are done here instead.
void TextBox::EndOfLine() {
  StopTyping();
  if (textLine) textLine->visibleCharacters = -1;
  ShowButtons(false);
  StopActorTalking();
}

void TextBox::Next() {
  if (textLine) {
    textLine->text.clear();
    textLine->visibleCharacters = -1;
  }
  SoundManager::StopAllEffect();
  // Hidden before the story moves on, so that the keys find no Next button to press until
  // ShowButtons brings it back.
  SetActive(btnNext, false);
  if (_storyManager) _storyManager->Next();
}

platform::Text* TextBox::GetText() const { return textLine.get(); }

void TextBox::ShowLine(const Line* line) {
  // Keeps a copy, so the caller's line need not outlive this call.
  if (line)
    _line = *line;
  else
    _line.reset();
}

void TextBox::SetColor() {
  if (!_line || !textLine) return;
  textLine->color = _line->actor == "Narator" ? platform::Color{1, 1, 1, 1} : colTextStart;
}

// Ends a routine still running before starting another, so that two never write into the same
// text.
void TextBox::StartTyping(std::string formatted) {
  StopTyping();
  if (!isActiveAndEnabled()) {
    // A bubble that cannot run routines shows the line whole.
    if (textLine) textLine->text = std::move(formatted);
    return;
  }
  StartRoutine("ShowText", ShowText(std::move(formatted)));
}

void TextBox::StopTyping() { StopRoutine("ShowText"); }

// Takes the text by value, because the routine outlives the call that started it. What follows the
// wait runs only when typing reaches its end undisturbed.
platform::Routine TextBox::ShowText(std::string formatted) {
  ShowButtons(true);
  co_await TypeText(textLine, std::move(formatted), rightToLeft_, ReadingSettings::SecondsPerCharacter());
  ShowButtons(false);
  StopActorTalking();
}

void TextBox::ShowButtons(bool typing) {
  SetActive(btnEndOfLine, typing);
  // The story stops on its end line: no Next there.
  const bool end = _line && StoryRunner::IsTheEnd(*_line);
  // At most one of the two buttons is shown: skip during typing, Next afterwards. With no current
  // line the end check is false, so Next may show.
  SetActive(btnNext, !typing && !end);
  if (imgArrow) imgArrow->SetActive(!typing);
}

void TextBox::StopActorTalking() {
  if (_actorManager) _actorManager->CurrentActorStopTalk();
}

namespace {
// The strings are separate from the C++ names, so renaming a method does not change the name it is
// registered under.
const bool registered = platform::RegisterType<TextBox>("TemplateStory.TextBox", [](platform::TypeBuilder<TextBox>& t) {
  t.Method<void, Node*>("SetPosition", &TextBox::SetPosition);
  t.Method("AnimScaleFinish", &TextBox::AnimScaleFinish);
  t.Method<void, const std::string&>("SetText", &TextBox::SetText);
  t.Method("EndOfLine", &TextBox::EndOfLine);
  t.Method("Next", &TextBox::Next);
  t.Method<void, const std::string&>("CheckCloud", &TextBox::CheckCloud);
  t.Method("SetColor", &TextBox::SetColor);
});
}  // namespace

}  // namespace TemplateStory
