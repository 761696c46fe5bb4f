/*
 * Stores clipboard text in process memory, then hands it to SDL when video is up; reads use the
 * memory copy alone.
 */
#include "platform/input/clipboard.h"

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/process_state.h"

namespace platform {
namespace {

std::string& Copy() {
  static std::string text;
  return text;
}

const bool reset = AddProcessReset([] { Copy().clear(); });

}  // namespace

bool Clipboard::SetText(const std::string& text) {
  Copy() = text;
  // Without SDL video the memory copy alone counts as success.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Warning(std::string("The system clipboard refused the text: ") + SDL_GetError());
    return false;
  }
  return true;
}

const std::string& Clipboard::Text() { return Copy(); }

}  // namespace platform
