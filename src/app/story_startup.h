#pragma once
// Loads the story package the way opening the main menu does, so a package
// with faults is caught before anything plays, and builds the screen that
// shows those faults to the player instead of a half-working game.
#include <memory>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "platform/core/node.h"

// Applies --lang and --data, reads the package and restores progress.
// Returns false when the package was refused; `message` then names the fault.
bool StartStory(const AppOptions& options, std::string& message);

// A screen with a plain message on it (top-level nodes, detached).
std::vector<std::unique_ptr<platform::Node>> BuildMessageScreen(const std::string& title, const std::string& body);
