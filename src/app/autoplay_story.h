#pragma once
// The story's side of an autoplay: the screen it starts on and the goal
// that --until names, read from the loaded book and its cursor.
#include <string>

#include "autoplay/autoplayer.h"

// The screen to start on: `from`, else the main menu, where the game
// starts (a package backed by no main menu starts on the saved cursor's
// scene). A scene of the book also moves the cursor to that scene's start
// (saved), unless the cursor is in it already, so its lines are the ones
// played. Empty when there is no `from`, no main menu and the cursor is in
// no scene.
std::string PrepareStartScreen(const std::string& from);

// The name of the chapter the story cursor is in; empty when none.
std::string ChapterToContinue();

// The goal of --until: "chapter" (the cursor leaves the chapter it started
// in, or the story ends on its last line), "end" (the story is over: its
// last line, or a cursor in no chapter that can be played) or the name of a
// screen (it opens, or the story hands over to it). `description` says it
// in words ("the end of chapter 1").
autoplay::Autoplayer::Goal MakeGoal(const std::string& until, const std::string& startScreen,
                                    std::string& description);
