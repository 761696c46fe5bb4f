/*
 * Shows a sliding window over the story's backlog entries in a fixed set of row nodes. Update
 * turns the wheel and the page keys into Open or Scroll, and both end in Fill, which gives the
 * rows their texts. The scroll state is a distance back from the newest entry, not an index; Open
 * sets it to 0 and Scroll keeps it in range. The static calls look the panel up afresh in the
 * current scene, so they keep no pointer that could outlive a screen.
 */
#include "player/backlog_panel.h"

#include <algorithm>
#include <string>

#include "bridge/input.h"
#include "locale_sound/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/input/raw_input.h"
#include "platform/ui/text.h"
#include "player/backlog.h"
#include "player/text_box.h"

namespace TemplateStory {

using platform::Key;
using platform::Node;

namespace {

// Characters per row line: the rows are wide, and the text is broken by
// hand so that right-to-left text can be shaped after the breaks.
constexpr int kRowWidth = 84;

BacklogPanel* Current() {
  if (!platform::Runtime::Current()) return nullptr;
  Node* n = platform::SceneManager::Find("Canvas/Panel/Backlog");
  return n ? n->GetComponent<BacklogPanel>() : nullptr;
}

platform::Text* Label(Node* row, const char* name) {
  Node* n = row ? row->Find(name) : nullptr;
  return n ? n->GetComponent<platform::Text>() : nullptr;
}

// Anchors run in threes, one group per vertical position, so dividing by 3 keeps the vertical part
// and only the side changes: anchor 4 becomes 1 * 3 + 2 = 5 on the right and 3 on the left.
platform::TextAnchor Aligned(platform::TextAnchor anchor, bool right) {
  const int row = static_cast<int>(anchor) / 3;
  return static_cast<platform::TextAnchor>(row * 3 + (right ? 2 : 0));
}

}  // namespace

void BacklogPanel::Awake() {
  window_ = node()->Find("Window");
  if (!window_) platform::Log::Error("BacklogPanel: no Window under " + node()->Path());
}

bool BacklogPanel::IsOpen() const { return window_ && window_->activeSelf(); }

bool BacklogPanel::AnyOpen() {
  BacklogPanel* panel = Current();
  return panel && panel->IsOpen();
}

bool BacklogPanel::CloseOpen() {
  if (!AnyOpen()) return false;
  Current()->Close();
  return true;
}

// Counts Row0, Row1 and so on up to the first missing name, so a gap in the numbering leaves the
// later rows unused. Without a window or a "Rows" node the count is 0.
int BacklogPanel::RowCount() const {
  int rows = 0;
  Node* holder = window_ ? window_->Find("Rows") : nullptr;
  while (holder && holder->Find("Row" + std::to_string(rows))) ++rows;
  return rows;
}

void BacklogPanel::Open() {
  if (!window_) return;
  scrolled_ = 0;
  window_->SetActive(true);
  // The title and the key hint in the interface language.
  const LanguageTexts& t = LanguageManager::Current();
  if (auto* title = Label(window_.get(), "Title")) title->text = t.backlog;
  if (auto* hint = Label(window_.get(), "Hint")) hint->text = t.backlogHint;
  Fill();
}

void BacklogPanel::Close() {
  if (window_) window_->SetActive(false);
}

void BacklogPanel::Scroll(int entries) {
  const int total = static_cast<int>(Backlog::Entries().size());
  // With 20 entries and 6 rows the limit is 14, which puts entry 0 in the top row. With fewer
  // entries than rows the max gives 0, as clamp needs an upper bound no lower than the lower one.
  const int most = std::max(0, total - RowCount());
  scrolled_ = std::clamp(scrolled_ + entries, 0, most);
  Fill();
}

void BacklogPanel::Update() {
  if (Input::overRideNeeded()) return;
  const float wheel = platform::RawInput::wheelDelta();
  const bool up = wheel > 0 || Input::GetKeyDown(Key::PageUp);
  const bool down = wheel < 0 || Input::GetKeyDown(Key::PageDown);
  if (!IsOpen()) {
    // The notch or key press that opens the panel is used up here, so it opens on the newest lines
    // instead of scrolling at once.
    if (up && !Backlog::Entries().empty()) Open();
    return;
  }
  // A wheel notch scrolls one line; a page key a page.
  const int page = std::max(1, RowCount() - 1);
  // A page is one row short of the full window, so one line stays in view across the jump.
  if (up) Scroll(wheel > 0 ? 1 : page);
  if (down) Scroll(wheel < 0 ? -1 : -page);
}

void BacklogPanel::Fill() {
  const auto& entries = Backlog::Entries();
  const int rows = RowCount();
  Node* holder = window_ ? window_->Find("Rows") : nullptr;
  // Row rows-1 shows the entry `scrolled_` back from the newest.
  const int newest = static_cast<int>(entries.size()) - 1 - scrolled_;
  // The holder needs no check inside the loop: RowCount looks up the same node and gives 0 when it
  // is missing.
  for (int r = 0; r < rows; ++r) {
    Node* row = holder->Find("Row" + std::to_string(r));
    // With 10 entries, 4 rows and scrolled_ at 2, newest is 7 and the rows show entries 4 to 7.
    // With only 2 entries, rows 0 and 1 get -2 and -1 and are hidden, so a short list sits at the
    // bottom.
    const int index = newest - (rows - 1 - r);
    const bool shown = index >= 0 && index < static_cast<int>(entries.size());
    row->SetActive(shown);
    if (!shown) continue;
    const BacklogEntry& entry = entries[static_cast<size_t>(index)];
    if (auto* speaker = Label(row, "Speaker")) {
      speaker->text = entry.rightToLeft ? TextBox::FormatText(entry.speaker, kRowWidth, true) : entry.speaker;
      // Rows are reused for other entries, so side and italics are set on every fill; otherwise
      // they would linger from the entry shown before.
      speaker->alignment = Aligned(speaker->alignment, entry.rightToLeft);
    }
    if (auto* text = Label(row, "Text")) {
      text->text = TextBox::FormatText(entry.text, kRowWidth, entry.rightToLeft);
      text->SetItalic(entry.thought);
      text->alignment = Aligned(text->alignment, entry.rightToLeft);
    }
  }
}

namespace {
const bool registered =
    platform::RegisterType<BacklogPanel>("TemplateStory.BacklogPanel", [](platform::TypeBuilder<BacklogPanel>& t) {
      t.Method("Open", &BacklogPanel::Open);
      t.Method("Close", &BacklogPanel::Close);
      t.Method<void, int>("Scroll", &BacklogPanel::Scroll);
    });
}  // namespace

}  // namespace TemplateStory
