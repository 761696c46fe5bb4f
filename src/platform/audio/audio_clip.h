#pragma once
// Sound files (.ogg Vorbis or Opus, .wav PCM) by content path. A clip knows
// its file and, from the file's headers, its length; the mixer decodes it
// when it first plays it. Clips are loaded once per content path and kept
// until the process state is reset.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/field_codec.h"

namespace platform {

class AudioClip {
 public:
  // "Hidden/Audio/Correct" -> content/Hidden/Audio/Correct.ogg (or .wav).
  // Null, with a logged error, when the file is missing or not a sound file.
  static std::shared_ptr<const AudioClip> Load(std::string_view path);
  // Reads a file's headers; null with an error text.
  static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file, std::string path,
                                                   std::string& error);

  // The file name without extension ("Correct").
  const std::string& name() const { return name_; }
  // The content path it was loaded by.
  const std::string& path() const { return path_; }
  const std::filesystem::path& file() const { return file_; }
  double length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int64_t samples() const { return samples_; }  // per channel

 private:
  std::string name_, path_;
  std::filesystem::path file_;
  double length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t samples_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Screen files name clips by content path; empty for none. A missing or
// unreadable file is logged and leaves the field empty.
template <>
struct FieldCodec<AudioClipPtr> {
  static bool Parse(const FieldInput& in, AudioClipPtr& out, std::string& error);
  static void Remap(AudioClipPtr&, const RefRemap&) {}
};

// A method argument given as a content path.
template <>
struct ArgCodec<AudioClipPtr> {
  static bool From(const Value& v, AudioClipPtr& out, std::string& error);
};

}  // namespace platform
