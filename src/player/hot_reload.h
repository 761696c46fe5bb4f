#pragma once
// Hot reload for story authors: while a story screen is open, the file of
// the scene being played and the interface language file are looked at a
// few times a second (their modification time and size, so it works the
// same everywhere). A saved scene replaces the scene's items and the player
// stays on the same item and line, or the nearest that still exists; the
// interface texts are read again and the screen's texts refreshed. A file
// with faults changes nothing: its first fault shows on the story screen
// until the file is saved again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace TemplateStory {

class StoryManager;

class HotReload {
 public:
  static constexpr double kPollSeconds = 0.25;

  // Looks at the files once kPollSeconds (unscaled) have passed since the last look.
  void Poll();
  // Looks at the files now.
  void Look();

 private:
  // What tells a saved file from the one read before; nothing: no such file.
  struct Stamp {
    std::filesystem::file_time_type time;
    std::uintmax_t size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  // One watched content path. Changed() is true when the same path's file
  // was saved since the last look; a new path (another scene, another
  // language) is only taken note of.
  struct Watch {
    std::string path;
    std::optional<Stamp> stamp;
    bool Changed(const std::string& newPath, const std::optional<std::filesystem::path>& file);
  };

  void LookAtScene(StoryManager& story);
  void LookAtLanguage(StoryManager* story);
  static void Tell(StoryManager* story, const std::string& text, bool stays);

  Watch scene_;
  Watch language_;
  double lastLook_ = -1;
};

}  // namespace TemplateStory
