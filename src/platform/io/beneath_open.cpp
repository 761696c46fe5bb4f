#include "platform/io/beneath_open.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Set once the kernel has said it has no openat2.
std::atomic<bool> g_withoutOpenat2{false};

int OpenAt2(int folderFd, const std::string& relative) {
  open_how how{};
  how.flags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(syscall(SYS_openat2, folderFd, relative.c_str(), &how, sizeof how));
}

// An open descriptor kept only when it is a regular file.
BeneathOpen KeepRegular(int got, int& fd) {
  struct stat st {};
  if (fstat(got, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(got);
    return BeneathOpen::Missing;
  }
  fd = got;
  return BeneathOpen::Opened;
}

BeneathOpen FromError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return BeneathOpen::Missing;
    // A link that climbs out, or links that never end.
    case EXDEV:
    case ELOOP: return BeneathOpen::Outside;
    default: return BeneathOpen::Failed;
  }
}

// The name of folder/relative, every link resolved, relative to the folder
// (itself resolved); nothing when it lies outside.
std::optional<std::string> ResolvedInside(const std::string& folder, const std::string& relative) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(folder, ec);
  if (ec) return std::nullopt;
  if (!root.has_filename()) root = root.parent_path();  // "content/" -> "content"
  const fs::path resolved = fs::weakly_canonical(fs::path(folder) / relative, ec);
  if (ec) return std::nullopt;
  const fs::path inside = resolved.lexically_relative(root);
  if (inside.empty() || *inside.begin() == ".." || inside == ".") return std::nullopt;
  return inside.string();
}

}  // namespace

bool StaysInside(const fs::path& root, std::string_view path) {
  fs::path at = root;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = std::min(path.find('/', start), path.size());
    at /= fs::path(std::string(path.substr(start, slash - start)));
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(at, ec);
    if (fs::is_symlink(status)) return ResolvedInside(root.string(), std::string(path)).has_value();
    // Nothing there: what follows cannot be a link.
    if (ec || !fs::exists(status)) return true;
    start = slash + 1;
  }
  return true;
}

void ActWithoutOpenat2(bool without) { g_withoutOpenat2.store(without); }

BeneathOpen OpenBeneath(int folderFd, const std::string& folder, const std::string& relative, int& fd) {
  fd = -1;
  if (!g_withoutOpenat2.load(std::memory_order_relaxed)) {
    int got = OpenAt2(folderFd, relative);
    if (got >= 0) return KeepRegular(got, fd);
    if (errno != ENOSYS) {
      if (errno != EXDEV) return FromError(errno);
      // An absolute link (never followed beneath a folder) may still end
      // inside: resolved in full, what it names is opened beneath again, so
      // a link swapped in meanwhile is refused all the same.
      std::optional<std::string> inside = ResolvedInside(folder, relative);
      if (!inside) return BeneathOpen::Outside;
      got = OpenAt2(folderFd, *inside);
      return got >= 0 ? KeepRegular(got, fd) : FromError(errno);
    }
    g_withoutOpenat2.store(true, std::memory_order_relaxed);
  }
  // Without openat2: the links on the way are checked, then the file opened.
  if (!StaysInside(folder, relative)) return BeneathOpen::Outside;
  const int got = openat(folderFd, relative.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  return got >= 0 ? KeepRegular(got, fd) : FromError(errno);
}

}  // namespace platform
