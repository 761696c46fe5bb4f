#pragma once
// A story screen in miniature for the autoplayer's tests: it tells the
// transcript events a story screen tells, types each line for a while with
// the skip button showing, then shows Next; it opens an answer panel or the
// hair/clothes panel with its OK button, and at the end hands over.
// Its script is set by the test before the screen loads, one step a text:
//   "line:TEXT"           a line of "Hazel"
//   "choice:Q|A|B|..."    the answer panel with these answers
//   "slow:Q|A|B|..."      the answer panel, its answers shown one by one
//   "hair:Q|A|B|..."      the hair/clothes panel
//   "error:TEXT"          logs an error, then goes on
//   "stuck"               nothing more happens
//   "end"                 hands over to "EndMenu"
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/node.h"

namespace autoplaytest {

class MiniStory : public platform::Behaviour {
 public:
  static std::vector<std::string>& Script();
  // What the buttons did, in order: "next", "skip", "answer 1", "ok".
  static std::vector<std::string>& Presses();
  static constexpr double kSecondsPerLetter = 0.03;

  void Start() override;
  void Update() override;
  void EndOfLine();
  void Next();
  void ChoseAnswer(int index);
  void SelectHair(int index);
  void ConfirmHair();

 private:
  void Show();
  void SetShown(const char* path, bool on);
  void OpenPanel(const char* panel, const std::string& step);
  size_t step_ = 0;
  int revealed_ = -1;  // answers of a slow panel shown so far; -1: none coming
  double revealIn_ = 0;
  double typingLeft_ = -1;
  std::vector<std::string> answers_;
};

}  // namespace autoplaytest
