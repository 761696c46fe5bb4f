/*
 * Settles from the raw arguments, before CLI11 parses them, whether a command belongs to this
 * program, and otherwise replaces the process with the game program; the app's options and
 * subcommands must be registered before the scan.
 */
#include "app/game_hand_off.h"

#include <unistd.h>

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

bool NamesOwnCommand(const CLI::App& app, const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with('-')) {
      for (const CLI::App* sub : app.get_subcommands({}))
        if (sub->get_name() == arg) return true;
      return false;
    }
    // An option of the game's own, or help: the game answers.
    const size_t equals = arg.find('=');
    const CLI::Option* option = app.get_option_no_throw(arg.substr(0, equals));
    if (option == nullptr || arg == "--" || arg == "-h" || arg == "--help") return false;
    // For "--seed 5 graph" this steps over 5, so graph is the next word tested; "--seed=5" already
    // holds its value.
    if (equals == std::string::npos && option->get_items_expected_min() > 0) ++i;  // its value
  }
  return false;
}

int HandToGame(char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  const std::string game = (self.parent_path() / "storyhunt-game").string();
  // execv returns only on failure, so the lines below run only when the link or the start failed.
  if (!ec) execv(game.c_str(), argv);
  std::cerr << "storyhunt: cannot start the game program \"" << game
            << "\": " << (ec ? ec.message() : std::strerror(errno)) << "\n";
  return 127;
}
