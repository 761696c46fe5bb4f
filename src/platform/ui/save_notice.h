#pragma once
// The player's line about a failed save: a band at the top of whatever
// screen is showing, drawn over everything, that fades after a few seconds.
// It does not take input, so play goes on underneath. Each line the
// preference store leaves (one per kind of failure) is shown once.
#include <memory>
#include <string>

#include "platform/render/font.h"

namespace platform {

class Renderer;

class SaveNotice {
 public:
  static constexpr double kShowSeconds = 5;
  static constexpr double kFadeSeconds = 1;

  // Draws on the renderer while it lives; the renderer must outlive it.
  explicit SaveNotice(Renderer& renderer);
  ~SaveNotice();
  SaveNotice(const SaveNotice&) = delete;
  SaveNotice& operator=(const SaveNotice&) = delete;

  // The line shown now, empty once it has faded.
  const std::string& showing() const { return text_; }

 private:
  void Draw(class DrawList& list);

  Renderer& renderer_;
  int sourceId_ = 0;
  std::string text_;
  double shownAt_ = 0;
  FontPtr font_;
};

}  // namespace platform
