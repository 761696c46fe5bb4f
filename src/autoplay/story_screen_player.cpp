#include "autoplay/story_screen_player.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/ui/button.h"

namespace autoplay {

using namespace platform;

namespace {

constexpr const char* kAnswerHolder = "AnswerHolder";
constexpr const char* kConfirm = "ButtonOkClose";  // the hair/clothes panel's OK
constexpr const char* kSkip = "ButtonEOL";
constexpr const char* kNext = "ButtonNext";
// How often a player skips the typing, and how long they read before they do.
constexpr double kSkipChance = 0.25;
constexpr double kSkipAfterMin = 0.3, kSkipAfterMax = 1.2;
// How long the answers shown must stay the same before one is chosen.
constexpr double kReadAnswers = 0.5;

// An answer panel's holder of answer buttons: "Choiceser*/AnswerHolder".
bool IsAnswerHolder(const Node* n) {
  return n && n->name() == kAnswerHolder && n->parent() && n->parent()->name().starts_with("Choiceser");
}

// The holder's answer buttons in order, shown or not: answer i is button i.
std::vector<Node*> AnswerButtons(const Node& holder) {
  std::vector<Node*> out;
  for (int i = 0; i < holder.childCount(); ++i) {
    Node* child = holder.child(i);
    if (child->name() != kConfirm && child->GetComponent<platform::Button>()) out.push_back(child);
  }
  return out;
}

std::string Listed(const std::vector<int>& indices) {
  std::string out;
  for (int i : indices) out += (out.empty() ? "" : ", ") + std::to_string(i);
  return out;
}

}  // namespace

Decision StoryScreenPlayer::Look(const ScreenView& view, double now) {
  Decision d = LookAtAnswers(view, now);
  return d.kind == Decision::Kind::Wait ? LookAtTyping(view, now) : d;
}

Decision StoryScreenPlayer::LookAtAnswers(const ScreenView& view, double now) {
  // The open panels in tree order, and the answers each shows (index -> button).
  std::vector<std::pair<Node*, std::map<int, const TapTarget*>>> panels;
  auto panel = [&panels](Node* holder) {
    for (auto& p : panels)
      if (p.first == holder) return &p.second;
    return static_cast<std::map<int, const TapTarget*>*>(nullptr);
  };
  const TapTarget* confirm = nullptr;
  for (const TapTarget& b : view.buttons()) {
    Node* node = b.node.get();
    if (!node || !IsAnswerHolder(node->parent())) continue;
    if (node->name() == kConfirm) {
      if (node->parent() == awaitingOk_.get()) confirm = &b;
      continue;
    }
    const std::vector<Node*> all = AnswerButtons(*node->parent());
    const int index = static_cast<int>(std::find(all.begin(), all.end(), node) - all.begin());
    if (auto* shown = panel(node->parent()))
      (*shown)[index] = &b;
    else
      panels.push_back({node->parent(), {{index, &b}}});
  }
  if (answered_ && !panel(answered_.get())) answered_ = nullptr;  // it has closed
  if (awaitingOk_) {
    if (confirm) return Decision::Tap(*confirm);
    if (panel(awaitingOk_.get())) return Decision::Wait();  // the OK shows a moment later
    awaitingOk_ = nullptr;  // the panel went without its OK
  }
  for (const auto& [holder, shown] : panels) {
    if (holder == answered_.get()) continue;
    if (holder != choosingOn_.get()) {
      std::vector<int> offered;
      for (const auto& entry : shown) offered.push_back(entry.first);
      // The answers of an opening panel come into view one after another:
      // a player reads them all before choosing.
      if (holder != reading_.get() || offered != readingOffered_) {
        reading_ = holder;
        readingOffered_ = offered;
        readingSince_ = now;
      }
      if (now - readingSince_ < kReadAnswers) return Decision::Wait();
      choosingOn_ = holder;
      chosen_ = choices_.NextAnswer(offered);
      if (!shown.count(chosen_))
        return Decision::Fail("answer " + std::to_string(chosen_) + " is not offered on " + holder->Path() +
                              " (it shows answer" + (offered.size() == 1 ? " " : "s ") + Listed(offered) + ")");
    }
    auto it = shown.find(chosen_);
    // The chosen button went out of reach for a moment (the panel moves): wait.
    return it == shown.end() ? Decision::Wait() : Decision::Tap(*it->second);
  }
  return Decision::Wait();
}

Decision StoryScreenPlayer::LookAtTyping(const ScreenView& view, double now) {
  const TapTarget* skip = view.Button(kSkip);
  if (!skip) {
    skipSeenAt_ = -1;
  } else {
    if (skipSeenAt_ < 0) {
      // A line started typing: read along, or skip ahead after a moment.
      skipSeenAt_ = now;
      skip_ = choices_.Chance(kSkipChance);
      skipAfter_ = choices_.Seconds(kSkipAfterMin, kSkipAfterMax);
    }
    if (skip_ && now - skipSeenAt_ >= skipAfter_) return Decision::Tap(*skip);
  }
  if (const TapTarget* next = view.Button(kNext)) return Decision::Tap(*next);
  return Decision::Wait();
}

void StoryScreenPlayer::Done(const Decision& done, double) {
  Node* node = done.target.node.get();
  if (!node) return;
  if (node->name() == kSkip) {
    skip_ = false;
    return;
  }
  Node* holder = node->parent();
  if (!IsAnswerHolder(holder)) return;
  choosingOn_ = nullptr;
  chosen_ = -1;
  if (node->name() == kConfirm) {
    awaitingOk_ = nullptr;
    answered_ = holder;
  } else if (holder->Find(kConfirm)) {
    awaitingOk_ = holder;  // the hair/clothes panel: the OK comes next
  } else {
    answered_ = holder;
  }
}

void StoryScreenPlayer::Heard(const PlayEvent& event, double) {
  // A new question: the panel that closed may open again for it.
  if (event.kind == "choice") answered_ = nullptr;
}

}  // namespace autoplay
