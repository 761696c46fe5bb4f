#pragma once
// Checks of command-line values that every subcommand shares. Each failed
// check is a usage error: it prints one line to stderr and the caller exits 2.
#include <cstdint>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

#include "app/app_options.h"

// A CLI11 check for a whole number from `min` up to `max`; its error names the
// bounds in words ("must be a whole number, 1 or more (not 0)").
CLI::Validator WholeNumberCheck(std::int64_t min, std::uint64_t max);

// The check for an option of type T: `min` up to the largest T.
template <class T>
CLI::Validator WholeNumberFrom(T min) {
  return WholeNumberCheck(static_cast<std::int64_t>(min), static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
}

// True when --content names a folder; otherwise prints
// "<command>: content folder "X" does not exist" (or "is not a folder").
bool ContentFolderIsUsable(const AppOptions& options, const std::string& command);

// True when --lang is empty or exactly one of the story's language codes;
// otherwise prints "<command>: unknown language code ..." to stderr.
bool LanguageOptionIsKnown(const AppOptions& options, const std::string& command);
