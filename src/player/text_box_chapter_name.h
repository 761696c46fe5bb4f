#pragma once
// The location card of the hidden-object screen "Level": it types the name
// of the location being played, keeps it up for a moment and fades it out,
// and shows the player's total stars and coins, which the level's game
// reads and changes while it fills stars and spends coins.
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class Text;
}

namespace TemplateStory {

class TextBoxChapterName : public platform::Behaviour {
 public:
  // Screen fields: the card's text, the star total and the coin count.
  platform::Ref<platform::Text> textLine;
  platform::Ref<platform::Text> currentNumOfStars;
  platform::Ref<platform::Text> currentNumberOfCoins;
  std::string currentText;  // the text to type
  int currentNumberOfStars = 0;
  int currentCoins = 0;

  // The card of the open screens; null when there is none.
  static TextBoxChapterName* Instance();

  // Shows the coins; on "Level" it also takes the location's name and starts
  // the card (1 s, typing, 3 s, a 0.8 s fade); then counts the stars.
  void Start() override;

  // Coins from the store ("Coins", 0 when absent), shown.
  void UpdateCoins();
  // The stars stored for every story scene that has a hidden-object game
  // ("FinishedHidden_" + its id), summed and shown.
  void CountNumberOfStars();
  // Shows a text at once, thought marks stripped and formatted.
  void SetText(const std::string& text);
  platform::Text* GetText() const;
  void ShowLine(const std::string& text) { currentText = text; }

  // The card's own formatting: 75 characters a line, 80 right to left.
  static std::string FormatLine(const std::string& text);

 private:
  platform::Routine CardSequence();
  static platform::Ref<TextBoxChapterName> instance;
};

}  // namespace TemplateStory
