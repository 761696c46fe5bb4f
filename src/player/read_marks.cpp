/*
 * Turns the book's cursor into a line number within its scene and keeps one read bit per number.
 * Position does the numbering; IsRead and MarkRead decode the stored hex text into '0' and '1'
 * characters and work on those. The numbers come from counting the lines before the cursor, so
 * adding or removing a line in a scene shifts the marks of all lines after it.
 */
#include "player/read_marks.h"

#include "platform/io/prefs.h"
#include "story/choices.h"
#include "story/story_book.h"
#include "story/story_line.h"

namespace TemplateStory {

using platform::PlayerPrefs;

namespace {

constexpr int32_t kMostLines = 1 << 16;  // more than any scene holds; a guard against a damaged cursor
const std::string kPrefix = "Read_";

int32_t LinesOf(const std::vector<Line>& lines) { return static_cast<int32_t>(lines.size()); }

int32_t ResponsesBefore(const Choices& choice, size_t response) {
  int32_t count = 0;
  for (size_t i = 0; i < response && i < choice.listResponses.size(); ++i) count += LinesOf(choice.listResponses[i].listLines);
  return count;
}

// The lines an item holds in the numbering.
int32_t LinesOf(const StoryItem& item) {
  if (auto* lines = dynamic_cast<const StoryLine*>(&item)) return LinesOf(lines->listLines);
  if (auto* choice = dynamic_cast<const Choices*>(&item))
    return (choice->question ? 1 : 0) + ResponsesBefore(*choice, choice->listResponses.size());
  // Other kinds of item hold no numbered lines and do not move the count.
  return 0;
}

// Bits as '0'/'1' characters, from the stored hex text.
std::string Bits(const std::string& sceneName) {
  return ReadMarks::Decode(PlayerPrefs::GetString(kPrefix + sceneName));
}

}  // namespace

std::string ReadMarks::Encode(const std::string& bits) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // The first line of each four is the lowest bit: "10111" gives 1 + 4 + 8 = 13, "d", then "1", so
  // "d1". Decode returns "10111000"; the padding reads as unread.
  for (size_t i = 0; i < bits.size(); i += 4) {
    int value = 0;
    for (size_t b = 0; b < 4 && i + b < bits.size(); ++b)
      if (bits[i + b] == '1') value |= 1 << b;
    text += digits[value];
  }
  return text;
}

std::string ReadMarks::Decode(const std::string& text) {
  std::string bits;
  for (char c : text) {
    int value;
    // Only lower-case digits are accepted, as Encode writes them; one other character voids the
    // whole text.
    if (c >= '0' && c <= '9')
      value = c - '0';
    else if (c >= 'a' && c <= 'f')
      value = c - 'a' + 10;
    else
      return "";  // damaged: nothing counts as read
    for (int b = 0; b < 4; ++b) bits += (value >> b) & 1 ? '1' : '0';
  }
  return bits;
}

int32_t ReadMarks::Position(StoryBook& book) {
  StoryScene* scene = book.GetCurrentScene();
  if (scene == nullptr || book.currentStoryItem < 0 ||
      book.currentStoryItem >= static_cast<int32_t>(scene->listStoryItems.size()) || book.currentLine < 0)
    return -1;
  int32_t before = 0;
  for (int32_t i = 0; i < book.currentStoryItem; ++i) before += LinesOf(*scene->listStoryItems[static_cast<size_t>(i)]);
  StoryItem& item = *scene->listStoryItems[static_cast<size_t>(book.currentStoryItem)];
  int32_t inItem = -1;
  if (auto* lines = dynamic_cast<StoryLine*>(&item)) {
    if (book.currentLine < LinesOf(lines->listLines)) inItem = book.currentLine;
  } else if (auto* choice = dynamic_cast<Choices*>(&item)) {
    const Answer* answer = choice->GetAnswerSelected();
    const int32_t question = choice->question ? 1 : 0;
    if (answer == nullptr) {
      if (book.currentLine == 0 && question) inItem = 0;
    } else if (answer->idResponse >= 0 && answer->idResponse < static_cast<int32_t>(choice->listResponses.size())) {
      const auto response = static_cast<size_t>(answer->idResponse);
      if (book.currentLine < LinesOf(choice->listResponses[response].listLines))
        inItem = question + ResponsesBefore(*choice, response) + book.currentLine;
    }
  }
  if (inItem < 0 || before + inItem >= kMostLines) return -1;
  return before + inItem;
}

bool ReadMarks::IsRead(const std::string& sceneName, int32_t position) {
  if (position < 0) return false;
  const std::string bits = Bits(sceneName);
  // The stored text ends near the last marked line, so a position past its end is simply unread.
  return position < static_cast<int32_t>(bits.size()) && bits[static_cast<size_t>(position)] == '1';
}

void ReadMarks::MarkRead(const std::string& sceneName, int32_t position) {
  if (position < 0 || position >= kMostLines || sceneName.empty()) return;
  std::string bits = Bits(sceneName);
  if (position < static_cast<int32_t>(bits.size()) && bits[static_cast<size_t>(position)] == '1') return;
  if (position >= static_cast<int32_t>(bits.size())) bits.resize(static_cast<size_t>(position) + 1, '0');
  bits[static_cast<size_t>(position)] = '1';
  PlayerPrefs::SetString(kPrefix + sceneName, Encode(bits));
  PlayerPrefs::Save();
}

}  // namespace TemplateStory
