#pragma once
// The storyhunt command runs the story tools that need no window, sound or
// pictures (dump, graph) itself, so they start without loading the SDL
// family; every other command line is handed to the game program installed
// beside it, storyhunt-game, which runs every command.
#include <string>
#include <vector>

namespace CLI { class App; }

// True when the arguments name one of app's commands, after nothing but
// app's own options (with their values).
bool NamesOwnCommand(const CLI::App& app, const std::vector<std::string>& args);

// Runs storyhunt-game from this program's folder with the same arguments.
// Returns only when it cannot be started: the exit code, after saying why.
int HandToGame(char** argv);
