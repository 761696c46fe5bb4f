/*
 * Plays a script one step at a time: Show carries out the step at step_, and the button methods
 * record the press, advance step_ and call Show again. Update drives what takes time, the typing
 * of a line and the answers of a slow panel. Script and presses are static, so a test can set one
 * before the component exists and read the other afterwards.
 */
#include "mini_story.h"

#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace autoplaytest {

using platform::PlayEvents;

namespace {

// Keeps empty parts, and gives one empty part for an empty text, so OpenPanel can always read
// parts[0] as the question.
std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == by)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace

std::vector<std::string>& MiniStory::Script() {
  static std::vector<std::string> script;
  return script;
}

std::vector<std::string>& MiniStory::Presses() {
  static std::vector<std::string> presses;
  return presses;
}

void MiniStory::Start() {
  PlayEvents::Emit("screen", {{"name", "Mini"}});
  Show();
}

void MiniStory::SetShown(const char* path, bool on) {
  if (platform::Node* n = node()->Find(path)) n->SetActive(on);
}

void MiniStory::Show() {
  SetShown("ButtonNext", false);
  SetShown("ButtonEOL", false);
  // Past the last step both buttons stay hidden and nothing more is emitted.
  if (step_ >= Script().size()) return;
  const std::string& step = Script()[step_];
  // Without a colon find returns npos, and npos + 1 wraps to 0, so text is then the whole step.
  const std::string text = step.substr(step.find(':') + 1);
  if (step.starts_with("line:")) {
    PlayEvents::Emit("line", {{"actor", "Hazel"}, {"emotion", "Happy"}, {"text", text}});
    typingLeft_ = kSecondsPerLetter * static_cast<double>(text.size());
    SetShown("ButtonEOL", true);
  } else if (step.starts_with("choice:")) {
    OpenPanel("Choiceser", text);
  } else if (step.starts_with("slow:")) {
    OpenPanel("Choiceser", text);
    // OpenPanel has just shown the answers, so they are hidden again here and Update brings them
    // back one by one, the first on its next call.
    for (int i = 0; i < 4; ++i) SetShown(("Choiceser/AnswerHolder/Answer" + std::to_string(i)).c_str(), false);
    revealed_ = 0;
    revealIn_ = 0;
  } else if (step.starts_with("hair:")) {
    OpenPanel("ChoiceserHairClothes", text);
    SetShown("ChoiceserHairClothes/AnswerHolder/ButtonOkClose", false);
  } else if (step.starts_with("error:")) {
    // An error step needs no tap: it moves on and shows the next step in the same call, so errors
    // in a row are logged at once.
    platform::Log::Error(text);
    ++step_;
    Show();
  } else if (step == "end") {
    PlayEvents::Emit("handover", {{"screen", "EndMenu"}});
  }
}

void MiniStory::OpenPanel(const char* panel, const std::string& step) {
  std::vector<std::string> parts = Split(step, '|');
  answers_.assign(parts.begin() + 1, parts.end());
  std::string joined;
  for (const auto& a : answers_) joined += (joined.empty() ? "" : " | ") + a;
  PlayEvents::Emit("choice", {{"kind", panel}, {"question", parts[0]}, {"answers", joined}});
  SetShown(panel, true);
  platform::Node* holder = node()->Find(std::string(panel) + "/AnswerHolder");
  // The answer buttons come first in the holder, so a child's index is its answer's number. With
  // answers A and B, Answer0 and Answer1 are shown and the rest hidden; the OK button's name does
  // not match and it is left alone.
  for (int i = 0; i < holder->childCount(); ++i)
    if (holder->child(i)->name().starts_with("Answer"))
      holder->child(i)->SetActive(static_cast<size_t>(i) < answers_.size());
}

void MiniStory::Update() {
  // The countdown runs only while answers are still to come. With three answers revealed_ goes
  // from 0 to 3 and then stops.
  if (revealed_ >= 0 && static_cast<size_t>(revealed_) < answers_.size() &&
      (revealIn_ -= platform::Time::deltaTime()) <= 0) {
    SetShown(("Choiceser/AnswerHolder/Answer" + std::to_string(revealed_++)).c_str(), true);
    revealIn_ = 0.15;
  }
  if (typingLeft_ < 0) return;
  typingLeft_ -= platform::Time::deltaTime();
  if (typingLeft_ <= 0) EndOfLine();
}

void MiniStory::EndOfLine() {
  // Both a tap and the end of typing lead here. Time left over means a tap cut the line short;
  // Update calls this only at zero or below, so a line typed out records no skip.
  if (typingLeft_ > 0) Presses().push_back("skip");
  typingLeft_ = -1;
  SetShown("ButtonEOL", false);
  SetShown("ButtonNext", true);
}

void MiniStory::Next() {
  Presses().push_back("next");
  ++step_;
  Show();
}

void MiniStory::ChoseAnswer(int index) {
  Presses().push_back("answer " + std::to_string(index));
  // Stops the reveal, so that no more answers are shown by Update once one is chosen.
  revealed_ = -1;
  PlayEvents::Emit("answer", {{"index", std::to_string(index)}, {"text", answers_.at(static_cast<size_t>(index))}});
  SetShown("Choiceser", false);
  ++step_;
  Show();
}

// Does not advance the story: it only shows the OK button, and ConfirmHair then closes the panel
// and moves on.
void MiniStory::SelectHair(int index) {
  Presses().push_back("hair " + std::to_string(index));
  PlayEvents::Emit("answer", {{"index", std::to_string(index)}, {"text", answers_.at(static_cast<size_t>(index))}});
  SetShown("ChoiceserHairClothes/AnswerHolder/ButtonOkClose", true);
}

void MiniStory::ConfirmHair() {
  Presses().push_back("ok");
  SetShown("ChoiceserHairClothes", false);
  ++step_;
  Show();
}

namespace {
// Runs before main. The type name and the method names must match the texts in the fixture's
// screen markup, which finds the component and its button listeners by them.
const bool registered = platform::RegisterType<MiniStory>("AutoplayTest.MiniStory", [](auto& t) {
  t.Method("EndOfLine", &MiniStory::EndOfLine);
  t.Method("Next", &MiniStory::Next);
  t.Method("ChoseAnswer", &MiniStory::ChoseAnswer);
  t.Method("SelectHair", &MiniStory::SelectHair);
  t.Method("ConfirmHair", &MiniStory::ConfirmHair);
});
}  // namespace

}  // namespace autoplaytest
