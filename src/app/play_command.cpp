// `storyhunt play`: the game itself. Opens a window when there is a display
// (real clock, vsync); otherwise, or with --headless, runs offscreen on the
// fixed frame clock. Input comes from the window or from a --script.
#include <CLI/CLI.hpp>

#include <SDL.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/counted.h"
#include "app/option_checks.h"
#include "app/session.h"
#include "app/story_startup.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/input/input_script.h"
#include "platform/input/raw_input.h"
#include "platform/input/sdl_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/save_notice.h"
#include "platform/render/sdl_window.h"
#include "player/hot_reload.h"
#include "shell/aplikacija.h"
#include "story/content_names.h"
#include "story/global_variables.h"
#include "story/scene_screen.h"

namespace {

using namespace platform;

constexpr const char* kFullscreenKey = "WindowFullscreen";

// The game starts on the main menu.
constexpr const char* kStartScreen = "MainMenu";
constexpr int kHeadlessFrames = 600;

struct PlayOptions {
  bool headless = false;
  int frames = 0;
  std::string script;
  std::string screenshot;
  std::string screen;  // empty: the main menu
  bool watch = false;  // reload saved story files without a window too
};

// A story scene's screen opened by name plays that scene: the cursor goes to
// its start unless it is in that scene already (not saved; the story's next
// save point stores it).
void GoToScene(const std::string& screen) {
  auto& book = TemplateStory::GlobalVariables::storyBook;
  if (!book) return;
  if (TemplateStory::StoryScene* current = book->GetCurrentScene(); current && current->nameScene == screen) return;
  for (size_t c = 0; c < book->listChapter.size(); ++c) {
    const auto& scenes = book->listChapter[c]->listStoryScene;
    for (size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i].nameScene == screen) {
        book->cursor() = TemplateStory::StoryCursor{static_cast<int32_t>(c), static_cast<int32_t>(i), 0, 0, -1};
        return;
      }
  }
}

// The main menu, or the screen asked for, which then opens as it is (not
// through the main menu).
std::string ScreenToOpen(const PlayOptions& play) {
  if (play.screen.empty()) return kStartScreen;
  TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
  return play.screen;
}

// The game leaving the foreground (focus lost, minimised, closed) and
// coming back, as the app object hears of it.
void TellApplicationPause(const SDL_Event& e) {
  if (e.type == SDL_QUIT) {
    Aplikacija::OnApplicationPause(true);
    return;
  }
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: Aplikacija::OnApplicationPause(true); return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: Aplikacija::OnApplicationPause(false); return;
    default: return;
  }
}

// Stored for the next start; saved only when it changes.
void RememberFullscreen(bool on) {
  if ((PlayerPrefs::GetInt(kFullscreenKey, 0) != 0) == on) return;
  PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
  PlayerPrefs::Save();
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int Play(const AppOptions& app, const PlayOptions& play) {
  if (!ContentFolderIsUsable(app, "storyhunt") || !LanguageOptionIsKnown(app, "storyhunt")) return 2;
  if (!play.screen.empty() && !Resources::IsSafePath("Screens/" + play.screen)) {
    std::cerr << "storyhunt: --screen " << play.screen << " is not a screen name\n";
    return 2;
  }
  if (!play.screen.empty()) {
    Resources::SetRoot(app.contentDir);
    // A story scene without a screen file of its own plays on the generic one.
    if (!Resources::Find("Screens/" + play.screen, {".xml"}) && !TemplateStory::ContentNames::IsSceneName(play.screen)) {
      std::cerr << "storyhunt: there is no screen " << play.screen << " (Screens/" << play.screen
                << ".xml in the content)\n";
      return 2;
    }
  }
  InputScript script;
  if (!play.script.empty()) {
    std::string error;
    if (!InputScript::Load(play.script, script, error)) {
      std::cerr << error << "\n";
      return 2;
    }
  }
  // A store that cannot be opened fails the run; the command line was fine.
  Session session;
  if (!session.Open(app)) return 1;

  std::unique_ptr<SdlWindowBackend> window;
  if (!play.headless && HasDisplay()) {
    std::string error;
    window = SdlWindowBackend::Open("storyhunt", 1280, 720, error);
    if (!window) std::cerr << "storyhunt: " << error << "; running headless\n";
  }
  SdlWindowBackend* win = window.get();
  if (win && !play.screenshot.empty()) win->SetKeepFrames(true);
  if (win && PlayerPrefs::GetInt(kFullscreenKey, 0) != 0) win->SetFullscreen(true);

  Runtime runtime(win ? std::unique_ptr<Clock>(std::make_unique<RealClock>())
                      : std::unique_ptr<Clock>(std::make_unique<FixedClock>()));
  Renderer renderer(win ? std::unique_ptr<RenderBackend>(std::move(window))
                        : std::unique_ptr<RenderBackend>(std::make_unique<OffscreenBackend>(1920, 1080)));
  // A save that fails during play says so on top of the screen; play goes on.
  SaveNotice saveNotice(renderer);

  // Sound plays in a window; headless runs record it in the null mixer.
  Audio::Init(win != nullptr);
  ResetProcessState();
  std::unique_ptr<SdlInput> input;
  if (win)
    input = std::make_unique<SdlInput>([win](Vec2 p) { return win->WindowToReference(p); },
                                       [win](Vec2 p) { return win->NormalizedToReference(p); });
  const bool scripted = !play.script.empty();
  runtime.AddSystem(FramePhase::RawInput, [&] {
    if (input) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) runtime.Quit();
        TellApplicationPause(e);
        // The window's own key (F11, Alt+Enter): fullscreen, remembered.
        if (win->HandleFullscreenKey(e)) {
          RememberFullscreen(win->wantsFullscreen());
          continue;
        }
        // A window manager may leave fullscreen by itself (or carry out a
        // request late): once the size settles, what it shows is the choice.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
          RememberFullscreen(win->fullscreen());
        input->Handle(e);
      }
      input->Step();
    }
    if (scripted && script.Feed(Time::unscaledTime())) runtime.Quit();
    RawInput::BeginFrame();
  });

  // Authors edit in a window: the story files on screen are reloaded when saved.
  TemplateStory::HotReload reload;
  if (win || play.watch) runtime.AddSystem(FramePhase::RawInput, [&reload] { reload.Poll(); });

  ScreenLoader loader;
  loader.Install();
  std::string contentFault;
  const auto readStart = std::chrono::steady_clock::now();
  const bool storyReady = StartStory(app, contentFault);
  const auto readTime = std::chrono::steady_clock::now() - readStart;
  if (!storyReady) {
    std::cerr << "storyhunt: the content package was refused: " << contentFault << "\n";
    SceneManager::ReplaceActiveScene(
        "ContentError", BuildMessageScreen("This story cannot be played",
                                           contentFault + "\n\nRun storyhunt check for every fault."));
  } else if (const std::string first = ScreenToOpen(play);
             !Resources::Find("Screens/" + first, {".xml"}) && !TemplateStory::SceneScreen::FindScene(first)) {
    if (!play.screen.empty()) {
      // Shaped like a scene's name, but the story book has no such scene.
      std::cerr << "storyhunt: there is no screen " << first << " (Screens/" << first
                << ".xml in the content, nor a scene of the story book)\n";
      Audio::Shutdown();
      ResetProcessState();
      session.Close();
      return 2;
    }
    Log::Warning("storyhunt: screen \"" + first + "\" is missing (Screens/" + first +
                 ".xml in the content); showing an empty screen");
  } else if (GoToScene(first); !SceneManager::LoadSceneNow(first)) {
    Log::Error("storyhunt: screen \"" + first + "\" could not be built; showing an empty screen");
  }

  // A window runs until it is closed unless --frames is given.
  const int limit = play.frames > 0 ? play.frames : (win ? 0 : kHeadlessFrames);
  int ran = 0;
  while (!runtime.quitRequested() && (limit == 0 || ran < limit)) {
    runtime.Step();
    if (++ran == 1) {
      using std::chrono::duration_cast;
      using std::chrono::microseconds;
      const auto sinceLaunch = duration_cast<microseconds>(std::chrono::steady_clock::now() - app.launched).count();
      Log::Info("First frame of " + SceneManager::ActiveSceneName() + " drawn " + std::to_string(sinceLaunch / 1000.0) +
                " ms after launch (reading the story book took " +
                std::to_string(duration_cast<microseconds>(readTime).count() / 1000.0) + " ms)");
    }
  }

  int status = 0;
  if (!play.screenshot.empty()) {
    const PixelBuffer* frame = renderer.backend().LastFrame();
    std::string error;
    if (!frame || frame->width <= 0) {
      std::cerr << "storyhunt: no frame to write to " << play.screenshot << "\n";
      status = 1;
    } else if (!WritePng(*frame, play.screenshot, error)) {
      std::cerr << "storyhunt: " << error << "\n";
      status = 1;
    }
  }
  std::cout << "storyhunt: ran " << Counted(ran, "frame") << " " << (win ? "in a window" : "headless") << "\n";
  Audio::Shutdown();
  ResetProcessState();
  if (!session.Close()) return 1;
  // A refused package is a failed run, even though the player saw why.
  return storyReady ? status : 1;
}

}  // namespace

std::function<int()> RegisterPlayCommand(CLI::App& app, AppOptions& options) {
  static PlayOptions play;
  CLI::App* cmd = app.add_subcommand("play", "play the story (the default)");
  cmd->add_flag("--headless", play.headless, "run without a window, on a fixed frame clock");
  cmd->add_option("--frames", play.frames, "stop after this many frames (headless default: 600)")
      ->check(WholeNumberFrom(0));
  cmd->add_option("--script", play.script, "feed input from a script file (see docs/scripts.md)");
  cmd->add_option("--screenshot", play.screenshot, "write the last frame as PNG when the run ends");
  cmd->add_option("--screen", play.screen,
                  "open this screen directly (Screens/NAME.xml in the content, or a story scene: its own screen, "
                  "else the generic one; default: the main menu)");
  cmd->add_flag("--watch", play.watch,
                "reload the open scene's file and the interface texts when saved, also headless (on in a window)");
  auto run = [&options] { return Play(options, play); };
  cmd->callback([&options, run] { options.run = run; });
  return run;
}
