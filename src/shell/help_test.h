#pragma once
// The testers' panel of the main menu ("Canvas/MainMenu/TestON"), shown only
// while the player's name is the access code (a screen setting; another
// letter case does not count). It jumps to any chapter, scene and story
// item, wipes the progress after a confirmation, saves screenshots into the
// data folder, copies ready-made action markup for scene files to the
// clipboard and looks the screens over for faults.
//
// The chapter button steps through the chapters; a scene button puts the
// cursor at that scene's start and lists its story items; an item button
// puts the cursor on that item, and its own listeners then open the scene.
#include <ctime>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

class HelpTest : public platform::Behaviour {
 public:
  // Buttons a row holds at most ("0" to "17").
  static constexpr int kMaxButtons = 18;
  // The chapter the panel works on; -1 until the panel is first shown.
  static int chapNum;

  // Screen fields.
  std::string accessCode = "Qambrolv";  // the name that shows the panel
  platform::Ref<platform::Node> testOn;     // the panel: "Canvas/MainMenu/TestON"
  platform::Ref<platform::Node> chapBtn;    // "TestChapter"; its first child's text names the chapter
  platform::Ref<platform::Node> sceneRow;   // "TestCoshka": buttons "0".."17", each with a child "Text"
  platform::Ref<platform::Node> itemRow;    // "TestCoshkaItems": buttons "0".."17"
  platform::Ref<platform::Node> confirmReset;  // the question before the progress is wiped
  platform::Ref<platform::Node> copied;     // a Text that shows what the clipboard got

  void Awake() override;
  // The panel's chapter: the last one the first time; labels and rows follow.
  void Start() override;
  void OnDestroy() override;

  // Shows the panel exactly when the stored player name equals the access
  // code of the panel on the screens (run whenever the name is loaded or set).
  static void CheckTestOnBtn();
  // The next chapter, after the last the first.
  void SetChapNum();
  // One scene button per scene of the panel's chapter (the first 18),
  // labelled with the scene id; the others hidden.
  void RefereshTestBtnName();
  // The cursor at the start of the scene the button is named by (in the
  // panel's chapter), saved; its items are listed.
  void SetNextSceneParam(platform::Node* button);
  // Item buttons for the story items of scene `sceneNum` of the panel's
  // chapter (the first 18); the others hidden.
  void RefereshTestStoryItemBtn(int sceneNum);
  // The cursor's story item is the one the button is named by, saved.
  void SetNextStoryItemIndex(platform::Node* button);
  // The cursor at the start of scene `index` of the first chapter, saved.
  void SetNextSceneIndex(int index);
  void SetNextHiddenSceneIndex(int index);
  // The question first; ResetProgress when the tester confirms.
  void AskResetProgress();
  void CancelResetProgress();
  // Deletes every preference, saves, and opens the main menu afresh.
  void ResetProgress();
  // Captures the screen at the end of the frame to
  // <data folder>/DataSave/scr_<year>_<month>_<day>_<hour>_<minute>_<second>.png.
  void SaveScreenShoot();
  // The file name for a moment (numbers without leading zeros).
  static std::string ScreenshotName(const std::tm& when);

  // Markup for scene files, put on the clipboard and returned:
  //   ` action="Name_param"` and ` action="Name_param#Name2_param2"`;
  // the Empty forms a whole line element:
  //   `<line actor="Empty" emotion="Neutral" action="Name_param"></line>`.
  static std::string ActionToClipBoard(const std::string& action, const std::string& param);
  static std::string ActionToClipBoard(const std::string& action, const std::string& param, const std::string& action2,
                                       const std::string& param2);
  static std::string ActionToClipBoardEmpty(const std::string& action, const std::string& param);
  static std::string ActionToClipBoardEmpty(const std::string& action, const std::string& param,
                                            const std::string& action2, const std::string& param2);
  // What a button asks for: "action,param" or "action,param,action2,param2".
  void CopyAction(const std::string& markup);
  void CopyActionLine(const std::string& markup);

  void UnlockAll();
  void DailyRewardAllFinished();

  // Diagnostics: the first node under root (depth first, root included)
  // whose position, rotation, scale, anchored position or size is not a
  // finite number; and the first shown part of a puppet (a sprite renderer
  // below an ActorControl) that has no picture. Null when there is none.
  static platform::Node* CheckInfinityError(platform::Node* root);
  static platform::Node* CheckPuppetParts(platform::Node* root);
  // Both over every live screen, logged (and shown beside the buttons).
  void CheckScreens();

  static void ResetToDefaults() { chapNum = -1; }

 private:
  void Relabel();
  void Show(const std::string& text);
  platform::Routine CaptureAtEndOfFrame();
};
