/*
 * Reads the headers of sound files to learn their rate, channel count and length, without decoding
 * any audio. Load goes through a cache shared by its callers to FromFile, which reads the whole
 * file into memory, picks the WAVE or Ogg parser by extension and fills a clip from the resulting
 * Format. The two codecs at the end turn text from screen files and method arguments into clips
 * through Load, and differ in how they treat a clip that fails to load.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/io/resources.h"

namespace platform {
namespace {

// Little-endian. The top byte is made unsigned before the shift, since 128 or more shifted by 24
// would not fit an int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int64_t I64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int64_t>(v);
}

bool ReadAll(const std::filesystem::path& file, std::vector<unsigned char>& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // In large pieces: a byte at a time, a piece of music took milliseconds.
  out.clear();
  char piece[1 << 16];
  // The last read usually comes up short and fails, so gcount keeps its tail: 70000 bytes arrive
  // as 65536, then 4464.
  while (in.read(piece, sizeof piece) || in.gcount() > 0)
    out.insert(out.end(), piece, piece + in.gcount());
  return !in.bad();
}

struct Format {
  int frequency = 0, channels = 0;
  int64_t samples = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the layout, the "data" chunk the size.
bool ParseWav(const std::vector<unsigned char>& d, Format& f, std::string& error) {
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return false;
  }
  uint32_t blockAlign = 0;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= d.size();) {
    const uint32_t size = U32(&d[at + 4]);
    const unsigned char* body = &d[at + 8];
    const size_t available = d.size() - at - 8;
    if (std::memcmp(&d[at], "fmt ", 4) == 0 && size >= 16 && available >= 16) {
      f.channels = U16(body + 2);
      f.frequency = static_cast<int>(U32(body + 4));
      blockAlign = U16(body + 12);
      haveFormat = true;
    } else if (std::memcmp(&d[at], "data", 4) == 0) {
      // The data size only becomes a sample count through blockAlign, so a usable format chunk
      // must come first.
      if (!haveFormat || blockAlign == 0 || f.frequency <= 0) break;
      // A truncated file plays what it has.
      f.samples = static_cast<int64_t>(std::min<size_t>(size, available) / blockAlign);
      return true;
    }
    // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
    at += 8 + size + (size & 1);
  }
  error = "no audio format and data in the WAVE file";
  return false;
}

// Ogg: the first page carries the codec's identification header (rate and
// channels); the last page's granule position counts the samples.
bool ParseOgg(const std::vector<unsigned char>& d, Format& f, std::string& error) {
  if (d.size() < 28 || std::memcmp(d.data(), "OggS", 4) != 0) {
    error = "not an Ogg file";
    return false;
  }
  // Byte 26 counts the entries of the segment table, which sits between the 27-byte header and the
  // payload.
  const size_t segments = d[26];
  const size_t payload = 27 + segments;
  if (payload >= d.size()) {
    error = "truncated Ogg page";
    return false;
  }
  // Kept so that the search for the last page passes over pages of other streams in the file.
  const uint32_t serial = U32(&d[14]);
  const unsigned char* p = &d[payload];
  const size_t left = d.size() - payload;
  int64_t preSkip = 0;
  if (left >= 16 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    f.channels = p[11];
    f.frequency = static_cast<int>(U32(p + 12));
  } else if (left >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
    f.channels = p[9];
    preSkip = U16(p + 10);
    f.frequency = 48000;  // Opus granules always count 48 kHz samples
  } else {
    error = "the Ogg stream is neither Vorbis nor Opus";
    return false;
  }
  if (f.frequency <= 0 || f.channels <= 0) {
    error = "the Ogg stream declares no rate or channels";
    return false;
  }
  // Searches backwards from the last place a 27-byte page header fits. The index is unsigned, so
  // the loop ends by the break at 0, before the decrement could wrap.
  for (size_t at = d.size() >= 27 ? d.size() - 27 : 0;; --at) {
    if (std::memcmp(&d[at], "OggS", 4) == 0 && U32(&d[at + 14]) == serial) {
      const int64_t granule = I64(&d[at + 6]);
      // A granule of -1 marks a page on which no packet ends, so the search goes on to an earlier
      // one.
      if (granule >= 0) {
        // Opus counts its leading samples to discard in the granule: 48312 with a pre-skip of 312
        // leaves 48000, one second.
        f.samples = std::max<int64_t>(0, granule - preSkip);
        return true;
      }
    }
    if (at == 0) break;
  }
  error = "no Ogg page gives the stream's length";
  return false;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string path,
                                                     std::string& error) {
  std::vector<unsigned char> data;
  if (!ReadAll(file, data)) {
    error = "cannot read " + file.string();
    return nullptr;
  }
  Format f;
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool ok = ext == ".wav" ? ParseWav(data, f, error) : ParseOgg(data, f, error);
  if (!ok) {
    error = file.filename().string() + ": " + error;
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = file.stem().string();
  clip->path_ = std::move(path);
  clip->file_ = file;
  clip->frequency_ = f.frequency;
  clip->channels_ = f.channels;
  clip->samples_ = f.samples;
  // Both parsers refuse a rate of 0 or less, so the divisor is positive.
  clip->length_ = static_cast<double>(f.samples) / f.frequency;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  static ResourceCache<const AudioClip> cache;
  return Resources::Load(cache, path, {".ogg", ".wav"}, "audio clip",
                         [&](const std::filesystem::path& file, std::string& error) {
                           return FromFile(file, std::string(path), error);
                         });
}

bool FieldCodec<AudioClipPtr>::Parse(const FieldInput& in, AudioClipPtr& out, std::string& error) {
  if (in.text.empty()) {
    out = nullptr;
    return true;
  }
  // A refused path fails the field, whereas a missing file only leaves it empty.
  if (!Resources::IsSafePath(in.text)) {
    error = "audio clip path \"" + in.text + "\" is refused (it must stay inside the content)";
    return false;
  }
  // A missing sound is logged and leaves the source without a clip.
  out = AudioClip::Load(in.text);
  return true;
}

// Stricter than the field codec: a clip that cannot be loaded fails the argument.
bool ArgCodec<AudioClipPtr>::From(const Value& v, AudioClipPtr& out, std::string& error) {
  const auto* text = std::get_if<std::string>(&v);
  if (!text) {
    error = "argument is not the content path of an audio clip";
    return false;
  }
  out = AudioClip::Load(*text);
  if (!out) error = "no usable audio clip at \"" + *text + "\"";
  return out != nullptr;
}

}  // namespace platform
