#pragma once
// Opening a file by a relative name so that it cannot leave a folder: the
// check and the open are one system call (openat2 with RESOLVE_BENEATH on
// the folder's descriptor), so nothing can swap a link in between.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class BeneathOpen {
  Opened,   // fd is an open descriptor of a regular file (the caller closes it)
  Missing,  // nothing there, or not a regular file
  Outside,  // the name, through a link, leads out of the folder
  Failed,   // there but cannot be opened (errno kept)
};

// Opens folderFd/relative read-only. `relative` is plain names joined by
// "/" (no "..", not absolute). A link inside the folder is followed when it
// stays inside, an absolute one too (resolved in full, then opened beneath
// the folder again). On a kernel without openat2 the name is checked link
// by link first and then opened, which leaves a short gap between the two.
BeneathOpen OpenBeneath(int folderFd, const std::string& folder, const std::string& relative, int& fd);

// True when root/path stays inside root, path being plain names joined by
// "/": the names are looked at one by one and only a path with a link on
// its way is resolved in full (a few status calls, not a walk from the file
// system's top). For a file that is not opened here (its name is handed on).
bool StaysInside(const std::filesystem::path& root, std::string_view path);

// Tests: act as on a kernel without openat2 (true), or use it when there (false).
void ActWithoutOpenat2(bool without);

}  // namespace platform
