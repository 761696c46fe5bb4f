#pragma once
// What every command that plays or inspects the game sets up first: the
// random seed, the content root and the player's preference store.
#include <string>

#include "app/app_options.h"

class Session {
 public:
  // False (after printing why) when the store cannot be opened; an
  // unreadable store is never replaced. The content folder is checked first
  // by the caller.
  bool Open(const AppOptions& options);
  // Saves the store; false when that fails.
  bool Close();
  const std::string& storePath() const { return storePath_; }

 private:
  std::string storePath_;
};
