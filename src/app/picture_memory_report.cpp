/*
 * Keeps one sample for the active screen, the one taken when the resident set was largest, and
 * writes it out when the active scene's name changes. The constructor registers Note as a render
 * system, so it runs once a frame. Note compares and stores, and Print reads what was stored.
 */
#include "app/picture_memory_report.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/render/font.h"
#include "platform/render/sdl_window.h"
#include "platform/render/sprite_library.h"

using namespace platform;

namespace {
// The resident set from /proc/self/statm (its second field, in pages); 0
// where there is none.
size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, resident = 0;
  if (!(statm >> total >> resident)) return 0;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

std::string Mib(size_t bytes) {
  char text[32];
  // The divisor is 1024 * 1024, so 1572864 bytes give "1.5 MiB".
  std::snprintf(text, sizeof text, "%.1f MiB", bytes / 1048576.0);
  return text;
}
}  // namespace

PictureMemoryReport::PictureMemoryReport(Runtime& runtime, const SdlWindowBackend* window, std::ostream& out)
    : runtime_(runtime), window_(window), out_(out) {
  system_ = runtime_.AddSystem(FramePhase::Render, [this] { Note(); });
}

// The system goes first because its callback holds `this`. The last screen sees no change of name,
// so its line is printed here.
PictureMemoryReport::~PictureMemoryReport() {
  runtime_.RemoveSystem(system_);
  Print();
}

void PictureMemoryReport::Note() {
  const std::string screen = SceneManager::ActiveSceneName();
  // Print must run before the name, count and sample are overwritten. On the first call screen_ is
  // still empty and Print returns at once.
  if (screen != screen_) {
    Print();
    screen_ = screen;
    frames_ = 0;
    most_ = {};
  }
  ++frames_;
  Sample s;
  s.residentBytes = ResidentBytes();
  // A screen's first frame is stored even if its resident set reads 0, and a later one must exceed
  // the maximum, so a tie keeps the earlier frame.
  if (frames_ > 1 && s.residentBytes <= most_.residentBytes) return;
  const PictureMemory pictures = SpriteLibrary::Memory();
  const PictureMemory lines = Font::CachedLines();
  s.pictures = pictures.pictures;
  s.pictureBytes = pictures.bytes;
  s.lines = lines.pictures;
  s.lineBytes = lines.bytes;
  if (window_) {
    const SdlWindowBackend::TextureMemory t = window_->Textures();
    s.textures = t.textures;
    s.textureBytes = t.bytes;
  }
  most_ = s;
}

void PictureMemoryReport::Print() {
  if (screen_.empty() || frames_ == 0) return;
  out_ << "memory on " << screen_ << " (" << frames_ << " frames, at its most): resident " << Mib(most_.residentBytes)
       << "; pictures " << most_.pictures << ", " << Mib(most_.pictureBytes) << "; text lines " << most_.lines << ", "
       << Mib(most_.lineBytes);
  if (window_) out_ << "; window textures " << most_.textures << ", " << Mib(most_.textureBytes);
  out_ << "\n";
}
