#pragma once
// The story screens' interface texts in the player's language: one language
// file is read into class-wide texts (shaped for right-to-left scripts), a
// replacement font is chosen for scripts the regular font is not meant for,
// and every text binder listed on the screen is told to refresh.
//
// One manager per screen, found on demand by Instance(). When it starts it
// settles the saved language (GeneralGlobalVariables::SetStoryShop) and
// applies it; the options' language buttons call SetChangeLanguageSceneMenu.
//
// Nothing here stops the game: a missing language file or text is logged and
// the texts stay as they were; a code that is not a language is refused
// before it can name a file.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"
#include "platform/render/font.h"
#include "platform/ui/ui_types.h"

namespace TemplateStory {

// The interface texts, English until a language file is read. The comment
// is each text's position in the file.
struct LanguageTexts {
  std::string soundOn = "Sound ON";                                 // 0
  std::string soundOff = "Sound OFF";                               // 1
  std::string languages = "Languages";                              // 2
  std::string rate = "Rate App";                                    // 3
  std::string setName = "Set name";                                 // 4
  std::string chooseLanguage = "Choose story language:";            // 7
  std::string insertName = "Insert name:";                          // 8
  std::string end = "THE END";                                      // 9
  std::string moreGames = "MORE GAMES";                             // 10
  std::string watchVideo = "WATCH VIDEO";                           // 11
  std::string chapter = "Chapter";                                  // 12
  std::string toBeContinue = "To be continue...";                   // 13
  std::string chapterUnlocked = "Chapter unlocked.";                // 14
  std::string updatePopUp = "New chapter available";                // 15
  std::string completPrevious = "Complete all previous chapters!";  // 17
  std::string settings = "Settings";                                // 18
  std::string hairStyles = "Hairstyles";                            // 19
  std::string hairColours = "Hair colours";                         // 20
  std::string hairAccessories = "Hair accessories";                 // 21
  std::string eyeColours = "Eye colours";                           // 22
  std::string outfits = "Outfits";                                  // 23
  std::string resetTutorial = "Reset tutorial";                     // 24
  std::string skinTones = "Skin tones";                             // 25
  // The reading controls, the backlog and the story-update notice. A file
  // without them gives them in English.
  std::string textSpeedInstant = "Text speed: Instant";                                                 // 26
  std::string textSpeedFast = "Text speed: Fast";                                                       // 27
  std::string textSpeedNormal = "Text speed: Normal";                                                   // 28
  std::string textSpeedSlow = "Text speed: Slow";                                                       // 29
  std::string textSpeedSlowest = "Text speed: Slowest";                                                 // 30
  std::string autoAdvanceOn = "Auto-advance: On";                                                       // 31
  std::string autoAdvanceOff = "Auto-advance: Off";                                                     // 32
  std::string skipHint = "Hold Ctrl or Tab to skip the lines you have read";                            // 33
  std::string backlog = "Backlog";                                                                      // 34
  std::string backlogHint = "Wheel or Page Up / Page Down: scroll    Escape: close";                    // 35
  std::string storyUpdated = "The story was updated: you go on from the nearest place that still exists.";  // 36
  std::string noVideoAvailable = "No Video Available!";             // not in the file
};

class LanguageManager : public platform::Component {
 public:
  // Set on the screen.
  platform::FontPtr fallBackFont;  // for the codes in badLanguages
  platform::FontPtr koreanFont;    // for the codes in badLanguages2
  // Nodes carrying a text binder, refreshed in this order.
  std::vector<platform::Ref<platform::Node>> arrAllMeniWithLanguage;

  // Class-wide: they survive screen changes.
  static std::string chosenLanguage;  // "_eng" until a language is applied
  static std::string badLanguages;    // "_srb_ru_ch_jp_el_ar_pl_tr_ir"
  static std::string badLanguages2;   // "_ko"
  static LanguageTexts texts;

  // Elements a language file must have: positions 0 to 25.
  static constexpr int kTextCount = 26;
  // Every position read; those past kTextCount may be left out.
  static constexpr int kAllTextCount = 37;

  // The manager of the current screens: the one held, else the first found
  // among the live objects; null when there is none.
  static LanguageManager* Instance();

  // Stores the language (SetMyLanguge), reads its file and refreshes every
  // listed binder. A code that fails the language test is logged and
  // changes nothing.
  void SetChangeLanguageSceneMenu(const std::string& name);
  // Reads the file of chosenLanguage into texts. A missing file changes
  // nothing; a malformed or short one logs "Error XML parssing...." and
  // keeps the texts it could not read; a file that ends between
  // kTextCount and kAllTextCount gives the rest in English, unlogged.
  // "_ar" and "_ir" texts are shaped.
  static void RefreshTexts();
  // The texts in the player's language (GeneralGlobalVariables::strMyLanguage),
  // read first when no screen's manager has applied it yet (a story screen
  // opened straight from the command line). For texts game code sets.
  static const LanguageTexts& Current();
  // The font a text whose own font is myFont uses now: fallBackFont or
  // koreanFont for their languages (myFont when the screen set none).
  platform::FontPtr GetFont(const platform::FontPtr& myFont) const;
  // The alignment a text laid out as start uses now: right-to-left
  // languages turn left alignment into right alignment.
  static platform::TextAnchor GetAlignment(platform::TextAnchor start);

  // Applies the saved language.
  void Start() override;

  // Class-wide state back to its start (tests, tools; also run by the
  // process-state reset).
  static void ResetToDefaults();

 private:
  // The replacement font, or myFont (logged once) when the screen set none.
  platform::FontPtr Replacement(const platform::FontPtr& font, const platform::FontPtr& myFont, const char* field,
                                bool& warned) const;
  void WarnUnlistedBinders() const;
  mutable bool warnedFallBack_ = false;
  mutable bool warnedKorean_ = false;
};

}  // namespace TemplateStory
