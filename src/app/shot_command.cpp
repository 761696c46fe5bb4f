// `storyhunt shot`: renders one screen headless after a number of frames
// and writes the frame as PNG. The screen is a name in the content
// ("MainMenu" -> Screens/MainMenu.xml) or a screen file path ending in .xml.
// Uses an in-memory preference store, so nobody's progress is read or changed;
// --lang is stored there as the player's language before the screen is built.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/app_options.h"
#include "app/counted.h"
#include "app/option_checks.h"
#include "app/shot_level.h"
#include "platform/audio/mixer.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/runtime.h"
#include "platform/input/raw_input.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using namespace platform;

// The values CLI11 fills in. A levelId of 0 means no --level was given. Mode uses -1 for that,
// since 0 is a valid mode.
struct ShotOptions {
  std::string screen;
  int frames = 1;
  std::string out;
  std::string size = "1920x1080";
  ShotLevel level;  // --level and its overrides
  int levelId = 0;
  int mode = -1;
};

bool ParseSize(const std::string& text, int& w, int& h) {
  // The last %c catches trailing text: "640x480" makes three conversions and passes, "640x480p"
  // makes four and "640x" only two, so both fail.
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  // w and h may have been written even when the result is false, so a caller must use them only
  // after true.
  return w >= 1 && h >= 1 && w <= 8192 && h <= 8192;
}

// Returns 2 for a bad option value or content folder, 1 when preparing, building or writing fails,
// and 0 once the PNG is written. The option checks come first, before any global state is changed.
int Shot(const AppOptions& app, const ShotOptions& shot) {
  int width = 0, height = 0;
  if (!ParseSize(shot.size, width, height)) {
    std::cerr << "storyhunt shot: --size must be WIDTHxHEIGHT (1 to 8192 each), not '" << shot.size << "'\n";
    return 2;
  }
  if (!ContentFolderIsUsable(app, "storyhunt shot") || !LanguageOptionIsKnown(app, "storyhunt shot")) return 2;
  Random::InitState(app.seed);
  Resources::SetRoot(app.contentDir);
  // Must come before the language is stored below, so that the value goes to memory and not to a
  // player's file.
  PlayerPrefs::UseMemory();

  Audio::Init(false);  // silent: sounds are recorded, not played
  Runtime runtime;
  Renderer renderer(std::make_unique<OffscreenBackend>(width, height));
  // The language, the story flag and the level are set only after this reset, so it cannot undo
  // them.
  ResetProcessState();
  if (!app.lang.empty()) GeneralGlobalVariables::SetMyLanguge(app.lang);
  // The named screen itself, not the main menu the game starts through.
  TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
  runtime.AddSystem(FramePhase::RawInput, [] { RawInput::BeginFrame(); });
  ScreenLoader loader;
  loader.Install();
  // The level is selected before the screen is built, and after the loader is installed because
  // PrepareShotLevel builds a screen with it. Without --level, the --template and --mode values
  // are not used.
  if (shot.levelId != 0) {
    // A copy, as `shot` is const. Its template name is already filled in by CLI11, while the scene
    // id and mode come from their own fields.
    ShotLevel level = shot.level;
    level.hiddenScene = shot.levelId;
    // Tested with >= 0 so that mode 0 counts as given. At -1 the optional stays empty and the
    // scene's own mode stands.
    if (shot.mode >= 0) level.mode = shot.mode;
    std::string error;
    if (!PrepareShotLevel(level, loader, error)) {
      std::cerr << "storyhunt shot: --level " << shot.levelId << ": " << error << "\n";
      return 1;
    }
  }

  const std::filesystem::path file(shot.screen);
  // The extension alone decides. "drafts/Menu.xml" is read from that path on disk, outside the
  // content root's lookup, with "Menu" passed along as its name; plain "Menu" goes through the
  // SceneManager.
  if (file.extension() == ".xml") {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "storyhunt shot: cannot open " << shot.screen << "\n";
      return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!loader.LoadFromString(text.str(), error, file.stem().string())) {
      std::cerr << error << "\n";
      return 1;
    }
  } else if (!SceneManager::LoadSceneNow(shot.screen)) {
    std::cerr << "storyhunt shot: screen \"" << shot.screen << "\" could not be built\n";
    return 1;
  }
  // The check on --frames keeps this at 1 or more, so at least one frame is run before LastFrame
  // is read.
  runtime.Run(shot.frames);

  const PixelBuffer* frame = renderer.backend().LastFrame();
  std::string error;
  if (!frame || !WritePng(*frame, shot.out, error)) {
    // When there is no frame, WritePng is not called and `error` stays empty, which selects the
    // fixed text.
    std::cerr << "storyhunt shot: " << (error.empty() ? "no frame was drawn" : error) << "\n";
    return 1;
  }
  std::cout << "storyhunt shot: wrote " << shot.out << " (" << width << "x" << height << ") after "
            << Counted(shot.frames, "frame") << "\n";
  return 0;
}

}  // namespace

void RegisterShotCommand(CLI::App& app, AppOptions& options) {
  // Static because CLI11 keeps references to these fields and writes them while parsing, after
  // this function has returned. The callback's lambda uses it later too.
  static ShotOptions shot;
  CLI::App* cmd = app.add_subcommand("shot", "render a screen headless after N frames to a PNG");
  cmd->add_option("screen", shot.screen, "a screen name (Screens/NAME.xml in the content) or a .xml screen file")
      ->required();
  cmd->add_option("--frames", shot.frames, "frames to run before the picture is taken")
      ->capture_default_str()
      ->check(WholeNumberFrom(1));
  cmd->add_option("--out", shot.out, "the PNG file to write")->required();
  cmd->add_option("--level", shot.levelId, "a hidden scene id: the level is selected as the story selects it")
      ->check(WholeNumberFrom(1));
  cmd->add_option("--template", shot.level.templateName, "with --level: play it on this level template");
  cmd->add_option("--mode", shot.mode, "with --level: play it in this game mode (0 to 9)")->check(CLI::Range(0, 9));
  cmd->add_option("--size", shot.size, "picture size WIDTHxHEIGHT; the 1920x1080 screen is scaled onto it")
      ->capture_default_str();
  // Parsing only stores the job in options.run; the caller starts it. `options` is held by
  // reference, so the job sees its values as they are when it runs, and it must outlive the job.
  cmd->callback([&options] { options.run = [&options] { return Shot(options, shot); }; });
}
