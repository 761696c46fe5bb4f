// `storyhunt play`: the game itself.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/session.h"
#include "platform/core/runtime.h"
#include "platform/io/screen_loader.h"

namespace {
struct PlayOptions {
  bool headless = false;
  int frames = 0;
};

int Play(const AppOptions& app, const PlayOptions& play) {
  Session session;
  if (!session.Open(app)) return 2;
  // Until a window backend exists every run is headless on a fixed clock.
  platform::Runtime runtime(std::make_unique<platform::FixedClock>());
  platform::ScreenLoader loader;
  loader.Install();
  const int frames = play.frames > 0 ? play.frames : 600;
  runtime.Run(frames);
  std::cout << "storyhunt: ran " << frames << " frames headless\n";
  return session.Close() ? 0 : 1;
}
}  // namespace

std::function<int()> RegisterPlayCommand(CLI::App& app, AppOptions& options) {
  static PlayOptions play;
  CLI::App* cmd = app.add_subcommand("play", "play the story (the default)");
  cmd->add_flag("--headless", play.headless, "run without a window, on a fixed frame clock");
  cmd->add_option("--frames", play.frames, "stop after this many frames")->check(CLI::NonNegativeNumber);
  auto run = [&options] { return Play(options, play); };
  cmd->callback([&options, run] { options.run = run; });
  return run;
}
