#include "platform/ui/save_notice.h"

#include <algorithm>
#include <limits>

#include "platform/core/play_events.h"
#include "platform/core/time.h"
#include "platform/io/prefs.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// Above every canvas, so no screen can cover it.
constexpr int kOrder = std::numeric_limits<int>::max();
// The reference screen's width, and the band's look: the story screen's
// notice colours on the backlog's dark panel.
constexpr float kScreenWidth = 1920;
constexpr float kBandHeight = 64;
constexpr Color kBand{0x14 / 255.0f, 0x0d / 255.0f, 0x0a / 255.0f, 0.9f};
constexpr Color kInk{0xff / 255.0f, 0xf6 / 255.0f, 0xe8 / 255.0f, 1};
constexpr TextStyle kStyle{30, false, false};

}  // namespace

SaveNotice::SaveNotice(Renderer& renderer) : renderer_(renderer) {
  font_ = Font::Load("Noto Sans");
  if (!font_) font_ = Font::Default();
  sourceId_ = renderer_.AddSource(kOrder, [this](DrawList& list) { Draw(list); });
}

SaveNotice::~SaveNotice() { renderer_.RemoveSource(sourceId_); }

void SaveNotice::Draw(DrawList& list) {
  const double now = Time::unscaledTime();
  if (std::string line = PlayerPrefs::TakeSaveNotice(); !line.empty()) {
    text_ = std::move(line);
    shownAt_ = now;
    PlayEvents::Emit("notice", {{"text", text_}});
  }
  if (text_.empty()) return;
  const double left = kShowSeconds - (now - shownAt_);
  if (left <= 0) {
    text_.clear();
    return;
  }
  const float alpha = static_cast<float>(std::clamp(left / kFadeSeconds, 0.0, 1.0));
  Color band = kBand;
  band.a *= alpha;
  list.AddRect({0, 0, kScreenWidth, kBandHeight}, band);
  if (!font_) return;
  auto line = font_->RenderLine(text_, kStyle);
  if (!line) return;
  // The line's picture is drawn at its own size (one texel a reference pixel).
  const float width = std::min(static_cast<float>(line->width()), kScreenWidth);
  const float height = static_cast<float>(line->height());
  Color ink = kInk;
  ink.a = alpha;
  list.AddRect({(kScreenWidth - width) / 2, (kBandHeight - height) / 2, width, height}, ink, line);
}

}  // namespace platform
