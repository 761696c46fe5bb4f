#pragma once
// How deep content may nest: element levels of an XML file, arrays and
// objects of a JSON file, nodes of a built screen. Readers and node walks
// recurse, so a deeper file is refused before anything walks it; real files
// stay under ten levels.
namespace platform {

inline constexpr int kMaxNestingDepth = 256;

}  // namespace platform
