// The read marks of a scene as the store holds them, on arbitrary text. The
// first two bytes: a line number (little end first); the rest: the stored
// text. A mark decodes to bits or, damaged, to nothing; marking the line
// keeps every mark the text held and makes the line read.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/io/prefs.h"
#include "player/read_marks.h"

using namespace platform;
using namespace TemplateStory;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t position = data[0] | (data[1] << 8);
  const std::string stored(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::string bits = ReadMarks::Decode(stored);
  FUZZ_CHECK(bits.size() == 4 * stored.size() || bits.empty(), "four bits a digit, or none when damaged");
  FUZZ_CHECK(bits.find_first_not_of("01") == std::string::npos, "bits are 0 or 1");
  if (!bits.empty()) FUZZ_CHECK(ReadMarks::Encode(bits) == stored, "a mark that decodes encodes back the same");

  PlayerPrefs::UseMemory();
  const std::string scene = "scene_1";
  PlayerPrefs::SetString("Read_" + scene, stored);
  // Each look-up decodes the whole entry: a stride keeps long entries quick.
  const size_t stride = bits.size() / 512 + 1;
  for (size_t i = 0; i < bits.size(); i += stride)
    FUZZ_CHECK(ReadMarks::IsRead(scene, static_cast<int32_t>(i)) == (bits[i] == '1'), "a line reads as its bit");
  FUZZ_CHECK(!ReadMarks::IsRead(scene, static_cast<int32_t>(bits.size())), "a line past the marks is unread");
  FUZZ_CHECK(!ReadMarks::IsRead(scene, -1), "no line before the first is read");
  ReadMarks::MarkRead(scene, position);
  FUZZ_CHECK(ReadMarks::IsRead(scene, position), "a marked line is read");
  // The store now holds the old marks and this line, padded with unread lines to a whole digit.
  std::string expected = bits;
  if (static_cast<size_t>(position) >= expected.size()) expected.resize(static_cast<size_t>(position) + 1, '0');
  expected[static_cast<size_t>(position)] = '1';
  const std::string after = ReadMarks::Decode(PlayerPrefs::GetString("Read_" + scene));
  FUZZ_CHECK(after.starts_with(expected) && after.size() - expected.size() < 4 &&
                 after.find('1', expected.size()) == std::string::npos,
             "marking keeps every mark and adds the line");
  return 0;
}
