// `storyhunt autoplay`: plays the real screens headless on the fixed clock,
// tapping what a player would tap, and prints what the player saw, one
// event a line (and, with --transcript, as JSON lines). Exits 0 when it
// reaches --until, 1 when the play stalls, an error is logged or a screen
// cannot be built. Without --data it plays on a fresh progress store in a
// temporary folder, so nobody's progress changes. With --window the same
// play, on the same clock and with the same taps, is drawn in a window.
// With --monkey it soaks the game in random input instead (see MonkeySoak).
#include <CLI/CLI.hpp>

#include <SDL.h>

#include <cerrno>
#include <functional>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/app_options.h"
#include "app/autoplay_story.h"
#include "app/coverage_command.h"
#include "app/counted.h"
#include "app/frame_watchdog.h"
#include "app/monkey_tally.h"
#include "app/option_checks.h"
#include "app/picture_memory_report.h"
#include "app/session.h"
#include "app/story_startup.h"
#include "autoplay/advert_player.h"
#include "autoplay/autoplayer.h"
#include "autoplay/chapter_list_player.h"
#include "autoplay/choice_source.h"
#include "autoplay/editor_screen_player.h"
#include "autoplay/end_menu_player.h"
#include "autoplay/camera_player.h"
#include "autoplay/level_screen_player.h"
#include "autoplay/tutorial_player.h"
#include "autoplay/main_menu_player.h"
#include "autoplay/memory_player.h"
#include "autoplay/monkey.h"
#include "autoplay/map_player.h"
#include "autoplay/mosaic_player.h"
#include "autoplay/mini_game_player.h"
#include "autoplay/name_entry_player.h"
#include "autoplay/phone_player.h"
#include "autoplay/pop_up_player.h"
#include "autoplay/story_screen_player.h"
#include "autoplay/strip_player.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/io/host_activity.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/ui/save_notice.h"
#include "story/global_variables.h"

namespace {

namespace fs = std::filesystem;
using namespace platform;

constexpr const char* kCommand = "storyhunt autoplay";

struct AutoplayCli {
  std::vector<int> answers;
  std::string from;
  std::string until = "end";
  std::string transcript;
  std::string name;  // empty: one for the language
  double maxSeconds = 3600;
  bool window = false;
  bool fast = false;  // a window's frames unpaced
  bool pictureMemory = false;
  bool monkey = false;
  uint64_t frames = 100000;  // --monkey: frames to run in all
};

// The name typed at the name entry unless --name gives one: a common name
// written in the language's own script.
std::string NameFor(const std::string& language) {
  if (language == "_srb") return "Jelena";
  if (language == "_ru") return "\u0410\u043B\u0438\u0441\u0430";           // Alisa
  if (language == "_ar") return "\u0644\u064A\u0644\u0649";                  // Layla
  if (language == "_ko") return "\uD558\uB098";                                // Hana
  return "Robin";
}

// A folder made for one run and removed after it.
class ScratchFolder {
 public:
  bool Make(std::string& error) {
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) {
      error = "no temporary folder: " + ec.message();
      return false;
    }
    std::string pattern = (base / "storyhunt-autoplay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot make a folder in " + base.string() + ": " + std::strerror(errno);
      return false;
    }
    path_ = pattern;
    return true;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A CLI11 check for a time in seconds above 0, said in words.
CLI::Validator SecondsAboveZero() {
  return CLI::Validator(
      [](std::string& input) -> std::string {
        double value = 0;
        const char* end = input.data() + input.size();
        auto [ptr, ec] = std::from_chars(input.data(), end, value);
        if (ec == std::errc() && ptr == end && std::isfinite(value) && value > 0) return "";
        return "must be a number of seconds above 0 (not " + input + ")";
      },
      "");
}

// "12.5 s (750 frames)"
std::string Duration(const autoplay::AutoplayOutcome& out) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", out.seconds);
  return std::string(seconds) + " (" + Counted(out.frames, "frame") + ")";
}

// A headless play starts no browser: the links the game opens (rate, share)
// are only written to host-calls.jsonl beside the progress.
void KeepLinksClosed(const AppOptions& options) {
  HostActivity::Use(std::make_unique<DesktopHost>(options.dataDir, ""));
}

// The screen players, in the order they are asked.
void AddPlayers(autoplay::Autoplayer& player, autoplay::ChoiceSource& choices, const AppOptions& options,
                const AutoplayCli& cli) {
  // The game notes every action without parameters as an error, by design.
  player.IgnoreErrorsStartingWith("Action bez parametara: ");
  player.AddPlayer(std::make_unique<autoplay::AdvertPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::PopUpPlayer>(choices));
  // The story screen's own scenes first: they hold the story while they play.
  player.AddPlayer(std::make_unique<autoplay::MiniGamePlayer>());
  player.AddPlayer(std::make_unique<autoplay::StripPlayer>());
  player.AddPlayer(std::make_unique<autoplay::PhonePlayer>());
  player.AddPlayer(std::make_unique<autoplay::StoryScreenPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::EditorScreenPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::TutorialPlayer>());
  player.AddPlayer(std::make_unique<autoplay::CameraPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::MemoryPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::MosaicPlayer>());
  player.AddPlayer(std::make_unique<autoplay::LevelScreenPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::MainMenuPlayer>(choices, options.lang));
  player.AddPlayer(
      std::make_unique<autoplay::NameEntryPlayer>(choices, cli.name.empty() ? NameFor(options.lang) : cli.name));
  player.AddPlayer(std::make_unique<autoplay::ChapterListPlayer>(choices, ChapterToContinue));
  player.AddPlayer(std::make_unique<autoplay::MapPlayer>(choices));
  player.AddPlayer(std::make_unique<autoplay::EndMenuPlayer>(choices));
}

// What every run starts with: the --transcript file opened and, without
// --data, a fresh store in a scratch folder. False (said on stderr) when
// either cannot be made.
bool OpenTranscriptAndStore(const AutoplayCli& cli, std::ofstream& transcript, ScratchFolder& scratch,
                            AppOptions& options) {
  if (!cli.transcript.empty()) {
    transcript.open(cli.transcript, std::ios::binary | std::ios::trunc);
    if (!transcript) {
      std::cerr << kCommand << ": cannot write the transcript " << cli.transcript << "\n";
      return false;
    }
  }
  if (options.dataDir.empty()) {
    std::string error;
    if (!scratch.Make(error)) {
      std::cerr << kCommand << ": " << error << "\n";
      return false;
    }
    options.dataDir = scratch.path();
  }
  return true;
}

// With `observe` (a coverage run) the events go to it instead of stdout,
// and why the run stopped to `why` instead of stderr.
int Autoplay(const AppOptions& app, const AutoplayCli& cli,
             const std::function<void(const autoplay::TranscriptEntry&)>& observe = {}, std::string* why = nullptr) {
  if (!ContentFolderIsUsable(app, kCommand) || !LanguageOptionIsKnown(app, kCommand)) return 2;
  std::ofstream transcript;
  AppOptions options = app;
  ScratchFolder scratch;
  if (!OpenTranscriptAndStore(cli, transcript, scratch, options)) return 1;
  Log::SetStderrLevel(LogLevel::Warning);
  Session session;
  if (!session.Open(options)) return 1;
  KeepLinksClosed(options);

  std::unique_ptr<SdlWindowBackend> window;
  if (cli.window) {
    std::string error;
    window = SdlWindowBackend::Open("storyhunt autoplay", 1280, 720, error);
    if (!window) {
      std::cerr << kCommand << ": --window: " << error << "\n";
      return 1;
    }
    window->SetPaced(!cli.fast);
  }
  const SdlWindowBackend* win = window.get();
  Runtime runtime;  // the fixed frame clock, in a window too
  Renderer renderer(window ? std::unique_ptr<RenderBackend>(std::move(window))
                           : std::unique_ptr<RenderBackend>(std::make_unique<NullBackend>()));
  SaveNotice saveNotice(renderer);
  Audio::Init(false);  // sounds are recorded, not played
  // The window's events are read so it stays alive; closing it ends the run.
  // Its input is ignored: the autoplayer does the tapping.
  if (win)
    runtime.AddSystem(FramePhase::RawInput, [&runtime] {
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) runtime.Quit();
    });
  std::optional<PictureMemoryReport> memoryReport;
  if (cli.pictureMemory) memoryReport.emplace(runtime, win, std::cerr);
  ScreenLoader loader;
  loader.Install();
  std::string fault;
  if (!StartStory(options, fault)) {
    std::cerr << kCommand << ": the content package was refused: " << fault << "\n";
    Audio::Shutdown();
    return 1;
  }

  const std::string start = PrepareStartScreen(cli.from);
  std::string goalText;
  autoplay::Autoplayer::Goal goal = MakeGoal(cli.until, start, goalText);
  autoplay::AutoplayLimits limits;
  limits.maxSeconds = cli.maxSeconds;
  autoplay::ChoiceSource choices(cli.answers, options.seed);
  autoplay::AutoplayOutcome outcome;
  {
    autoplay::Autoplayer player(runtime, limits, goal, [&](const autoplay::TranscriptEntry& entry) {
      if (observe)
        observe(entry);
      else
        std::cout << autoplay::TranscriptText(entry) << "\n";
      if (transcript.is_open()) transcript << autoplay::TranscriptJson(entry) << "\n";
    });
    AddPlayers(player, choices, options, cli);
    // The start screen opens as itself, not through the main menu.
    TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
    if (start.empty())
      outcome.why = "the saved cursor is in no scene; name a screen with --from";
    else if (!SceneManager::LoadSceneNow(start))
      outcome.why = "screen " + start + " cannot be built";
    else
      outcome = player.Run();
  }
  memoryReport.reset();
  Audio::Shutdown();
  const bool saved = session.Close();
  if (transcript.is_open()) transcript.flush();
  if (transcript.is_open() && !transcript) {
    std::cerr << kCommand << ": the transcript " << cli.transcript << " could not be written in full\n";
    return 1;
  }
  if (why) *why = outcome.why;
  if (!outcome.reached && observe) return 1;
  if (!outcome.reached) {
    std::cerr << kCommand << ": " << outcome.why << "; stopped after " << Duration(outcome) << " on the way to "
              << goalText << "\n";
    return 1;
  }
  if (!observe)
    std::cout << kCommand << ": reached " << goalText << " after " << Duration(outcome) << "; the last event: "
            << outcome.why << "\n";
  return saved ? 0 : 1;
}

// `autoplay --monkey`: random input in stretches, the players between them,
// for cli.frames frames in all. When the game quits (the exit advert) it is
// started again on the same progress, as a player would. Exits 1 on an
// error in the log, a stall, a player-less screen that does not move on, or
// a save that fails; the summary is printed either way.
int MonkeySoak(const AppOptions& app, const AutoplayCli& cli) {
  if (!ContentFolderIsUsable(app, kCommand) || !LanguageOptionIsKnown(app, kCommand)) return 2;
  std::ofstream transcript;
  AppOptions options = app;
  ScratchFolder scratch;
  if (!OpenTranscriptAndStore(cli, transcript, scratch, options)) return 1;
  Log::SetStderrLevel(LogLevel::Warning);
  autoplay::Monkey monkey(options.seed);
  MonkeyTally tally;
  // A frame of a sanitized build may take a while, a screen being built longer.
  FrameWatchdog watchdog(std::chrono::seconds(300), kCommand);
  autoplay::SoakLimits soak;
  soak.selfMovingScreens = {"LoadingScene"};
  std::string failure;
  for (uint64_t life = 0; tally.frames() < cli.frames && failure.empty(); ++life) {
    AppOptions run = options;
    run.seed = options.seed + life;  // a new start of the game draws new numbers
    Session session;
    if (!session.Open(run)) return 1;
    KeepLinksClosed(run);
    Runtime runtime;
    Renderer renderer(std::make_unique<NullBackend>());
    SaveNotice saveNotice(renderer);
    Audio::Init(false);
    ScreenLoader loader;
    loader.Install();
    std::string fault;
    if (!StartStory(run, fault)) {
      std::cerr << kCommand << ": the content package was refused: " << fault << "\n";
      Audio::Shutdown();
      return 1;
    }
    const uint64_t left = cli.frames - tally.frames();
    autoplay::AutoplayLimits limits;
    limits.maxSeconds = 1e12;  // --frames ends the soak
    autoplay::ChoiceSource choices({}, run.seed);
    autoplay::AutoplayOutcome outcome;
    monkey.Restart();
    {
      autoplay::Autoplayer player(
          runtime, limits, [left](const PlayEvent* event) { return !event && Time::frameCount() >= left; },
          [&](const autoplay::TranscriptEntry& entry) {
            tally.Heard(entry.event);
            if (transcript.is_open()) transcript << autoplay::TranscriptJson(entry) << "\n";
          });
      AddPlayers(player, choices, run, cli);
      // The game refuses an empty name (or outfit) with this error, by design;
      // random keys confirm the editor's empty name field often.
      player.IgnoreErrorsStartingWith("Invalid Format - prazan string");
      player.MixIn(monkey, soak);
      const int screens = SceneManager::AddLoadedListener([&](const std::string& name) { tally.Screen(name); });
      const int beat = runtime.AddSystem(FramePhase::Render, [&watchdog] { watchdog.Beat(); });
      TemplateStory::GlobalVariables::isFirstSceneLoaded = true;
      const std::string start = PrepareStartScreen("");
      if (start.empty())
        outcome.why = "the saved cursor is in no scene and there is no main menu";
      else if (!SceneManager::LoadSceneNow(start))
        outcome.why = "screen " + start + " cannot be built";
      else
        outcome = player.Run();
      tally.GaveUp(player.givenUp());
      runtime.RemoveSystem(beat);
      SceneManager::RemoveLoadedListener(screens);
    }
    Audio::Shutdown();
    const bool saved = session.Close();
    const uint64_t before = tally.frames();
    tally.Lived(outcome.frames);
    if (!outcome.reached && outcome.why != "the game quit")
      failure = outcome.why + " (frame " + std::to_string(before + outcome.frames) + " of the soak)";
    else if (!saved)
      failure = "the progress could not be saved when the game closed";
  }
  std::cout << tally.Summary(monkey);
  if (transcript.is_open()) transcript.flush();
  if (!failure.empty()) {
    std::cerr << kCommand << ": the monkey soak failed: " << failure << "\n";
    return 1;
  }
  if (transcript.is_open() && !transcript) {
    std::cerr << kCommand << ": the transcript " << cli.transcript << " could not be written in full\n";
    return 1;
  }
  std::cout << kCommand << ": the monkey soak ran " << Counted(tally.frames(), "frame") << " with no fault\n";
  return 0;
}

}  // namespace

void RegisterAutoplayCommand(CLI::App& app, AppOptions& options) {
  static AutoplayCli cli;
  CLI::App* cmd = app.add_subcommand("autoplay", "play the real screens headless as a player would, printing what happens");
  cmd->add_option("--answers", cli.answers, "answers to take at the choices, in order (then random ones from --seed)")
      ->delimiter(',')
      ->check(WholeNumberFrom(0));
  cmd->add_option("--from", cli.from, "the screen to start on (default: the main menu)");
  cmd->add_option("--name", cli.name, "the name to type when the game asks for one (default: one for the language)")
      ->check(CLI::Validator(
          [](std::string& input) { return input.empty() ? std::string("must not be empty") : std::string(); }, ""));
  cmd->add_option("--until", cli.until, "where to stop: a screen name, chapter (the end of the chapter it starts in) or end")
      ->capture_default_str();
  cmd->add_option("--transcript", cli.transcript, "also write every event as a JSON line to this file");
  cmd->add_option("--max-seconds", cli.maxSeconds, "give up after this many seconds of play (the fixed clock)")
      ->capture_default_str()
      ->check(SecondsAboveZero());
  auto* window = cmd->add_flag("--window", cli.window,
                               "draw the play in a window (the same fixed clock and taps; 60 frames a second at most)");
  cmd->add_flag("--fast", cli.fast, "with --window: frames as fast as the window presents them")->needs(window);
  cmd->add_flag("--picture-memory", cli.pictureMemory,
                "print to stderr, for each screen, the memory and the pictures held at its fullest frame");
  auto* monkey = cmd->add_flag("--monkey", cli.monkey,
                               "soak: random taps, drags, pinches, wheel turns and keys, mixed with the regular play");
  cmd->add_option("--frames", cli.frames, "--monkey: frames to run in all")
      ->needs(monkey)
      ->capture_default_str()
      ->check(WholeNumberFrom<uint64_t>(1));
  monkey->excludes("--answers")->excludes("--from")->excludes("--until")->excludes("--max-seconds")->excludes(window);
  static CoverageOptions coverage;
  auto* cover = cmd->add_flag("--coverage", coverage.coverage,
                              "report the lines, answers, scenes and levels reached instead of a transcript")
                    ->excludes(window);
  monkey->excludes(cover);
  cmd->add_option("--runs", coverage.runs, "coverage: play this many seeded runs of the real screens")
      ->needs(cover)
      ->check(WholeNumberFrom<size_t>(1));
  auto* exhaustive = cmd->add_flag("--exhaustive", coverage.exhaustive,
                                   "coverage: walk every answer path through the story data (the default)")
                         ->needs(cover)
                         ->excludes("--runs");
  cmd->add_option("--cap", coverage.cap, "coverage: play at most this many paths")
      ->needs(exhaustive)
      ->check(WholeNumberFrom<size_t>(1));
  cmd->add_option("--json", coverage.json, "coverage: also write the report as JSON to this file")->needs(cover);
  cmd->callback([&options] {
    if (cli.monkey) {
      options.run = [&options] { return MonkeySoak(options, cli); };
      return;
    }
    if (!coverage.coverage) {
      options.run = [&options] { return Autoplay(options, cli); };
      return;
    }
    options.run = [&options] {
      return RunCoverage(options, coverage, [&options](uint64_t seed, const auto& observe, std::string& why) {
        AppOptions run = options;
        run.seed = seed;
        return Autoplay(run, cli, observe, &why);
      });
    };
  });
}
