#include <CLI/CLI.hpp>

#include "app/app_options.h"

int main(int argc, char** argv) {
  CLI::App app{"storyhunt - an illustrated branching story with hidden-object levels"};
  AppOptions options;
  options.contentDir = STORYHUNT_CONTENT_DIR;
  app.add_option("--content", options.contentDir, "content package folder")->capture_default_str();
  app.add_option("--data", options.dataDir, "folder of the player's progress (default: $XDG_DATA_HOME/storyhunt)");
  app.add_option("--lang", options.lang, "language code, such as _usa or _ar");
  app.add_option("--seed", options.seed, "seed of the random source")->capture_default_str();
  app.fallthrough();

  auto playByDefault = RegisterPlayCommand(app, options);
  // Subcommands registered by the later parts of the game go here.
  RegisterDumpCommand(app, options);
  RegisterCheckCommand(app, options);
  RegisterShotCommand(app, options);
  app.require_subcommand(0, 1);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  return options.run ? options.run() : playByDefault();
}
