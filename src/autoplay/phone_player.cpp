#include "autoplay/phone_player.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace autoplay {

using namespace platform;

namespace {

constexpr const char* kTalk = "Canvas/Panel/Talk";
// Reading a message: a moment, and a little more for every letter.
constexpr double kReadMin = 0.6, kReadPerLetter = 0.03;
constexpr float kVisibleAlpha = 0.3f;

// The newest bubble of the message list of a phone in view: the last shown
// child of "Actor_*SMS*/Phone/Messages".
Node* LiveBubble() {
  Node* talk = SceneManager::Find(kTalk);
  if (!talk) return nullptr;
  for (int i = 0; i < talk->childCount(); ++i) {
    Node* panel = talk->child(i);
    if (!panel->name().starts_with("Actor_") || panel->name().find("SMS") == std::string::npos) continue;
    Node* list = panel->Find("Phone/Messages");
    if (!list || !list->activeInHierarchy() || CanvasGroup::GroupAlpha(*list) < kVisibleAlpha) continue;
    for (int k = list->childCount() - 1; k >= 0; --k)
      if (list->child(k)->activeSelf()) return list->child(k);
  }
  return nullptr;
}

// The text of a bubble: its first child's first child.
const Text* BubbleText(Node& bubble) {
  if (bubble.childCount() == 0 || bubble.child(0)->childCount() == 0) return nullptr;
  return bubble.child(0)->child(0)->GetComponent<Text>();
}

}  // namespace

Decision PhonePlayer::Look(const ScreenView&, double now) {
  Node* bubble = LiveBubble();
  if (!bubble) {
    bubble_ = nullptr;
    return Decision::Wait();
  }
  if (bubble != bubble_.get()) {
    bubble_ = bubble;
    shownSince_ = -1;
    read_ = false;
  }
  const Text* text = BubbleText(*bubble);
  if (read_ || !text || text->text.empty()) return Decision::Wait();
  const std::string shown = text->VisibleText();
  const auto letters = std::count_if(shown.begin(), shown.end(), [](char c) { return (c & 0xC0) != 0x80; });
  const bool whole = text->visibleCharacters < 0 || shown == text->text;
  if (!whole) {
    shownSince_ = -1;
    return Decision::Wait();  // it still types: the story's own skip may come
  }
  if (shownSince_ < 0) shownSince_ = now;
  if (now - shownSince_ < std::max(kReadMin, kReadPerLetter * static_cast<double>(letters))) return Decision::Hold();
  read_ = true;
  return Decision::Wait();
}

}  // namespace autoplay
