#pragma once
// The backlog on a story screen ("Canvas/Panel/Backlog"): its child "Window"
// lists the last lines shown, one per row "Window/Rows/Row0", "Row1" ...
// (each with a "Speaker" and a "Text" label), the newest at the bottom.
// The mouse wheel or Page Up opens it and scrolls back, Page Down and the
// wheel the other way; Escape (through the back key) and its close button
// close it. While it is open the story takes no keys.
#include "platform/core/behaviour.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

namespace TemplateStory {

class BacklogPanel : public platform::Behaviour {
 public:
  void Awake() override;
  void Update() override;

  // Shows the newest lines, the "Title" and "Hint" labels of the window in
  // the interface language.
  void Open();
  void Close();
  // Entries scrolled back from the newest (0: the newest is at the bottom);
  // kept between 0 and the oldest entry's row.
  void Scroll(int entries);
  int scrolled() const { return scrolled_; }
  bool IsOpen() const;

  // Closes the open backlog of the current screen; false when none is open.
  static bool CloseOpen();
  static bool AnyOpen();

 private:
  void Fill();
  int RowCount() const;
  platform::Ref<platform::Node> window_;
  int scrolled_ = 0;
};

}  // namespace TemplateStory
