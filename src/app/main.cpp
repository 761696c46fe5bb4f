#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/option_checks.h"
#ifdef STORYHUNT_TOOLS_FRONT
#include "app/game_hand_off.h"
#endif
#include "story/built_in_package.h"

namespace {

// Every usage error exits 2, whatever CLI11's own code for it; --help exits 0.
constexpr int kUsageError = 2;

// A first word that is no subcommand reads better as an unknown command than
// as an "argument not expected".
bool ReportUnknownCommand(const CLI::App& app) {
  if (!app.get_subcommands().empty()) return false;
  const std::vector<std::string> extras = app.remaining();
  if (extras.empty() || extras.front().starts_with('-')) return false;
  std::string commands;
  for (const CLI::App* sub : app.get_subcommands({})) commands += (commands.empty() ? "" : ", ") + sub->get_name();
  std::cerr << "storyhunt: unknown command \"" << extras.front() << "\" (commands: " << commands
            << ")\nRun with --help for more information.\n";
  return true;
}

// The arguments with "play" put first when they name no command, so the
// play options work without it (`storyhunt --headless --frames 60`). A first
// word that is no command is left alone, to be reported; so is --help.
std::vector<std::string> WithDefaultCommand(const CLI::App& app, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const CLI::App* play = nullptr;
  for (const CLI::App* sub : app.get_subcommands({}))
    if (sub->get_name() == "play") play = sub;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") break;
    if (arg == "-h" || arg == "--help") return args;
    if (!arg.starts_with('-')) return args;  // a command, or a word to report
    if (arg.find('=') != std::string::npos) continue;
    const CLI::Option* option = app.get_option_no_throw(arg);
    if (!option && play) option = play->get_option_no_throw(arg);
    if (option && option->get_items_expected_min() > 0) ++i;  // its value
  }
  args.insert(args.begin(), "play");
  return args;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"storyhunt - an illustrated branching story with hidden-object levels"};
  AppOptions options;
  options.contentDir = STORYHUNT_CONTENT_DIR;
  // What a --content package lacks comes from the demo package.
  TemplateStory::BuiltInPackage::Use(STORYHUNT_CONTENT_DIR);
  app.add_option("--content", options.contentDir, "content package folder")->capture_default_str();
  app.add_option("--data", options.dataDir, "folder of the player's progress (default: $XDG_DATA_HOME/storyhunt)");
  app.add_option("--lang", options.lang, "language code, such as _usa or _ar");
  app.add_option("--seed", options.seed, "seed of the random source")
      ->capture_default_str()
      ->check(WholeNumberFrom<uint64_t>(0));
  app.add_flag("--verbose", options.verbose, "check, dump and graph: also write the developer log to stderr");
  app.fallthrough();

#ifdef STORYHUNT_TOOLS_FRONT
  // The commands that run here; the game program runs the rest.
  RegisterDumpCommand(app, options);
  RegisterGraphCommand(app, options);
  if (!NamesOwnCommand(app, std::vector<std::string>(argv + 1, argv + argc))) return HandToGame(argv);
  std::function<int()> playByDefault = [argv] { return HandToGame(argv); };
#else
  auto playByDefault = RegisterPlayCommand(app, options);
  // Subcommands registered by the later parts of the game go here.
  RegisterDumpCommand(app, options);
  RegisterCheckCommand(app, options);
  RegisterShotCommand(app, options);
  RegisterAutoplayCommand(app, options);
  RegisterGraphCommand(app, options);
#endif
  app.require_subcommand(0, 1);

  try {
    std::vector<std::string> args = WithDefaultCommand(app, argc, argv);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    app.parse(args);
  } catch (const CLI::ExtrasError& e) {
    if (ReportUnknownCommand(app)) return kUsageError;
    app.exit(e);
    return kUsageError;
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : kUsageError;
  }
  const int code = options.run ? options.run() : playByDefault();
#ifdef STORYHUNT_TOOLS_FRONT
  // The tools leave nothing to save: the story they read goes with the
  // process, not record by record.
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(code);
#else
  return code;
#endif
}
