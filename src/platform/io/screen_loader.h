#pragma once
// Builds screens from screen files (the format is in docs/screens.md).
// A loader reads "Screens/<name>" through its text source, keeps every prefab
// it has built as a detached template, and installs itself as the screen
// builder of SceneManager.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/node.h"

namespace platform {

class ScreenLoader {
 public:
  // Returns the text of a content path (no extension), or nothing when missing.
  using TextSource = std::function<std::optional<std::string>(std::string_view path)>;
  // The default source reads through Resources (".xml").
  ScreenLoader();
  explicit ScreenLoader(TextSource source);
  ~ScreenLoader();

  // SceneManager::LoadScene(name) builds "Screens/" + name through this loader,
  // which must outlive the screen changes of the runtime it is installed in.
  void Install();

  // The screen whose file builds a screen that has no file of its own
  // (nothing: none), for every loader; the screen keeps its own name.
  // Returns true, so a library can set it as it starts.
  using StandIn = std::function<std::optional<std::string>(const std::string& screenName)>;
  static bool SetStandIn(StandIn standIn);

  // Detached top-level nodes of a screen file (or of its stand-in's); false
  // with every fault found,
  // one "file:line: message" per line. Nodes nested deeper than
  // kMaxNestingDepth, prefab instances included, are a fault.
  bool Build(const std::string& screenName, std::vector<std::unique_ptr<Node>>& roots, std::string& error);
  bool BuildFromString(std::string_view xml, const std::string& fileName,
                       std::vector<std::unique_ptr<Node>>& roots, std::string& error);
  // Replaces the active screen with one built from a string (tests, tools).
  bool LoadFromString(std::string_view xml, std::string& error, const std::string& screenName = "Test");

  // The template tree of a prefab file, built once; null with an error.
  Node* Prefab(std::string_view path, std::string& error);
  // The name the top node of a prefab file takes, read without building it
  // (see DeferredPrefabs::TopName); nothing when only building can tell.
  std::optional<std::string> TopName(std::string_view path);

  // From now on keeps what the fields of the files built made do without
  // (a missing picture shown as a placeholder), one "file:line: message"
  // each, a prefab's once as it is built once; the game never asks.
  void KeepNotices();
  // The notices kept since the last call.
  std::vector<std::string> TakeNotices();

 private:
  struct Building;
  // A prefab file is built like a screen, but its nodes never become
  // persistent. topDepth is the node level its top-level nodes take in the
  // screen being built: no node may lie deeper than kMaxNestingDepth.
  bool BuildFile(std::string_view xml, const std::string& fileName, bool prefab, int topDepth,
                 std::vector<std::unique_ptr<Node>>& roots, std::string& error);
  // Prefab() for an instance whose top node lies at the given level.
  Node* PrefabAt(std::string_view path, int depth, std::string& error);
  class Deferred;
  TextSource source_;
  // Whether a prefab file is there, without reading it where the source allows.
  std::function<bool(std::string_view path)> exists_;
  // What fields that build their prefab later hold on to (LazyNode).
  std::shared_ptr<Deferred> deferred_;
  std::map<std::string, std::unique_ptr<Node>, std::less<>> prefabs_;
  std::vector<std::string> building_;  // prefab paths being built, to refuse cycles
  bool keepNotices_ = false;
  std::vector<std::string> notices_;
};

}  // namespace platform
