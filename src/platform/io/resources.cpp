/*
 * Turns slash paths into files under one or two content roots and reads them as text, XML or JSON.
 * The Find functions check a path with IsSafePath and return a file name, while LoadText, LoadXml
 * and LoadJson go through ReadContent to ReadText, which opens the file beneath a root's
 * descriptor. Both routes walk RootsFor in order and share the state in RootStorage. Setting
 * either root drops the remembered paths and closes the descriptors, as both belong to the roots
 * they were made for. A refusal is logged where it is found, so callers further up must not log it
 * again.
 */
#include "platform/io/resources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/beneath_open.h"
#include "platform/io/json.h"
#include "platform/io/xml.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct Roots {
  fs::path package = "content";
  fs::path fallback;
  std::vector<std::string> packageOnly;
  bool fallbackUsed = false;  // set, and another folder than the package
  // Paths found safe under these roots. Screens ask about the same few paths
  // again and again (every card and pin of a list); a file is still checked
  // in full whenever one is found to be opened.
  std::unordered_set<std::string> safe;
  // Open descriptors of the roots, made when first read from.
  std::vector<std::pair<fs::path, int>> folders;
};

// Built on the first call, so the roots can already be set during static initialisation.
Roots& RootStorage() {
  static Roots roots;
  return roots;
}

// The same folder, however written ("content" and "./content/").
bool SameFolder(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // equivalent needs folders that exist; when it does not say yes, the normalised names are
  // compared. A trailing slash leaves an empty last part, so "/a/content/" is cut to "/a/content"
  // first.
  if (fs::equivalent(a, b, ec)) return true;
  fs::path ca = fs::weakly_canonical(a, ec);
  fs::path cb = fs::weakly_canonical(b, ec);
  if (!ca.has_filename()) ca = ca.parent_path();
  if (!cb.has_filename()) cb = cb.parent_path();
  return !ec && ca == cb;
}

// Must run after each change to package, fallback or packageOnly, since what safe and folders hold
// was worked out from them. A descriptor of -1 marks a root that failed to open and needs no
// close.
void UpdateFallbackUse() {
  Roots& r = RootStorage();
  r.safe.clear();
  for (const auto& [root, fd] : r.folders)
    if (fd >= 0) close(fd);
  r.folders.clear();
  r.fallbackUsed = !r.fallback.empty() && !SameFolder(r.package, r.fallback);
}

// NULs would cut the log line short; show them.
std::string Printable(std::string_view path) {
  std::string out;
  for (char c : path) {
    if (c == '\0')
      out += "\\0";
    else
      out += c;
  }
  return out;
}

void Refuse(std::string_view path, const char* reason) {
  Log::Error("Resources: refused path \"" + Printable(path) + "\": " + reason);
}

// The text rules; nullptr when the path passes them.
const char* TextFault(std::string_view path) {
  if (path.empty()) return "empty path";
  if (path.find('\0') != std::string_view::npos) return "contains a NUL character";
  if (path.find('\\') != std::string_view::npos) return "contains a backslash";
  if (path.front() == '/') return "absolute paths are not allowed";
  size_t start = 0;
  while (true) {
    // For "a/b" the segments are "a" (start 0, slash 1) and "b" (start 2, no slash left). "a//b"
    // and "a/" each yield an empty segment and fail. Only a whole ".." segment is refused, so
    // "a..b" passes.
    size_t slash = path.find('/', start);
    std::string_view segment = path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (segment.empty()) return "empty path segment";
    if (segment == "..") return "\"..\" leaves the content root";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return nullptr;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

std::string JoinExtensions(const std::vector<std::string>& extensions) {
  std::string out;
  for (const auto& e : extensions) out += (out.empty() ? "" : ", ") + e;
  return out;
}

// The lookup behind Find; refused tells a refusal (already logged) from a missing file.
std::optional<fs::path> FindFile(std::string_view path, const std::vector<std::string>& extensions,
                                 bool& refused) {
  refused = !Resources::IsSafePath(path);
  if (refused) return std::nullopt;
  for (const fs::path& root : Resources::RootsFor(path)) {
    std::vector<std::string> candidates;
    // A dot in the last part counts as an extension, yet the listed ones are still added:
    // "Story.v2" with ".xml" tries "Story.v2" and then "Story.v2.xml".
    if (fs::path(std::string(path)).has_extension()) candidates.emplace_back(path);
    for (const auto& ext : extensions) candidates.push_back(std::string(path) + ext);
    for (const auto& candidate : candidates) {
      fs::path file = root / fs::path(candidate);
      if (!IsFile(file)) continue;
      // The name with its extension may itself be a link out of its root.
      if (!StaysInside(root, candidate)) {
        Refuse(path, "resolves outside the content root");
        refused = true;
        return std::nullopt;
      }
      return file;
    }
  }
  return std::nullopt;
}

// "in "<root>"" or "in "<root>" and "<fallback>"", for a missing file's log line.
std::string TriedRoots(std::string_view path) {
  std::string out;
  for (const fs::path& root : Resources::RootsFor(path)) out += (out.empty() ? "in \"" : " and \"") + root.string() + "\"";
  return out;
}

// The descriptor of a root folder (-1: it cannot be opened).
int RootFolder(const fs::path& root) {
  Roots& r = RootStorage();
  for (const auto& [folder, fd] : r.folders)
    if (folder == root) return fd;
  // O_PATH gives a handle that serves as the starting point for opens beneath it but cannot be
  // read itself. A failure is stored too, as -1, so the root is not tried again until the roots
  // are set anew.
  const int fd = open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  r.folders.emplace_back(root, fd);
  return fd;
}

// The rest of an open file as text; closes it.
std::optional<std::string> ReadAll(int fd, const std::string& file, std::string& error) {
  std::string text;
  // Straight into the text, a byte more than the file holds, so that one
  // read usually tells the end too.
  struct stat st {};
  size_t have = 0;
  // A 10-byte file gets an 11-byte buffer; without a usable size the buffer starts at 65536 bytes.
  text.resize(fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 1 << 16);
  for (;;) {
    // The buffer must never be full when read is called: a request for zero bytes returns 0, which
    // would pass for the end of the file.
    if (have == text.size()) text.resize(text.size() * 2);
    const ssize_t got = read(fd, text.data() + have, text.size() - have);
    if (got > 0) {
      have += static_cast<size_t>(got);
      // A regular file that has delivered exactly its reported size is taken as complete, which
      // saves the read that would return 0. Anything else, including a file that reports size 0,
      // is read until that 0 comes.
      if (have < text.size() && S_ISREG(st.st_mode) && have == static_cast<size_t>(st.st_size)) break;
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      close(fd);
      error = "cannot read \"" + file + "\"";
      return std::nullopt;
    }
  }
  text.resize(have);
  close(fd);
  // Editors on some systems start UTF-8 files with a byte order mark.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

// Reads a file; logs and returns nothing when the path is refused, missing or
// unreadable. fileName receives the path of the file read.
std::optional<std::string> ReadContent(std::string_view path, const std::vector<std::string>& extensions,
                                       std::string* fileName = nullptr) {
  Resources::TextFile read;
  if (!Resources::ReadText(path, extensions, read)) {
    // Refused gets no line here because ReadText has logged it.
    if (read.fault == Resources::ReadFault::Missing)
      Log::Error("Resources: missing file \"" + std::string(path) + "\" (tried " + JoinExtensions(extensions) +
                 " " + TriedRoots(path) + ")");
    else if (read.fault == Resources::ReadFault::Unreadable)
      Log::Error("Resources: " + read.error);
    return std::nullopt;
  }
  if (fileName) *fileName = std::move(read.file);
  return std::move(read.text);
}

}  // namespace

std::optional<std::string> Resources::ReadFile(const fs::path& file, std::string& error) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = "cannot open \"" + file.string() + "\"";
    return std::nullopt;
  }
  // ReadAll takes over the descriptor and closes it on success and on failure.
  return ReadAll(fd, file.string(), error);
}

bool Resources::ReadText(std::string_view path, const std::vector<std::string>& extensions, TextFile& read) {
  read = {};
  Roots& r = RootStorage();
  // A path in safe has already passed the text rules. One that passes them here is not added,
  // because safe also stands for staying inside the roots, which IsSafePath tests and this
  // function leaves to OpenBeneath.
  if (!r.safe.contains(std::string(path))) {
    if (const char* fault = TextFault(path)) {
      Refuse(path, fault);
      read.fault = ReadFault::Refused;
      return false;
    }
  }
  const bool extended = fs::path(std::string(path)).has_extension();
  for (const fs::path& root : RootsFor(path)) {
    const int folder = RootFolder(root);
    // A root that cannot be opened is treated as one that lacks the file.
    if (folder < 0) continue;
    // e is 0 for the path as written and otherwise picks extensions[e - 1]. With {".xml", ".txt"},
    // "A/B" starts at 1 and tries "A/B.xml", then "A/B.txt"; "A/B.json" starts at 0 and tries
    // itself first.
    for (size_t e = extended ? 0 : 1; e <= extensions.size(); ++e) {
      const std::string candidate = std::string(path) + (e == 0 ? "" : extensions[e - 1]);
      int fd = -1;
      switch (OpenBeneath(folder, root.string(), candidate, fd)) {
        // Only a missing file moves on to the next extension or root. Each other outcome settles
        // the search, so an unreadable file is reported and not replaced by the fallback's copy.
        case BeneathOpen::Missing: continue;
        case BeneathOpen::Outside:
          Refuse(path, "resolves outside the content root");
          read.fault = ReadFault::Refused;
          return false;
        case BeneathOpen::Failed:
          read.file = (root / candidate).string();
          read.error = "cannot open \"" + read.file + "\"";
          read.fault = ReadFault::Unreadable;
          return false;
        case BeneathOpen::Opened: break;
      }
      read.file = (root / candidate).string();
      std::optional<std::string> text = ReadAll(fd, read.file, read.error);
      if (!text) {
        read.fault = ReadFault::Unreadable;
        return false;
      }
      read.text = std::move(*text);
      return true;
    }
  }
  read.fault = ReadFault::Missing;
  return false;
}

std::string Resources::CacheKey(std::string_view path) {
  const Roots& r = RootStorage();
  // Gives "content|Story/A" with one root and "content+base|Story/A" when a fallback "base" is in
  // use.
  std::string key = r.package.string();
  if (r.fallbackUsed) key += "+" + r.fallback.string();
  return key + "|" + std::string(path);
}

std::optional<fs::path> Resources::FindToLoad(std::string_view path, const std::vector<std::string>& extensions,
                                              std::string_view what) {
  bool refused = false;
  std::optional<fs::path> file = FindFile(path, extensions, refused);
  // A refusal was logged inside FindFile, so only a missing file gets this line.
  if (!file && !refused)
    Log::Error("No " + std::string(what) + " at \"" + std::string(path) + "\" (tried " + JoinExtensions(extensions) + ")");
  return file;
}

void Resources::ReportLoadFailure(std::string_view path, std::string_view what, const std::string& error) {
  Log::Error("Cannot read " + std::string(what) + " \"" + std::string(path) + "\": " + error);
}

void Resources::SetRoot(const fs::path& root) {
  RootStorage().package = root;
  UpdateFallbackUse();
}

// The reference is to the stored path itself, so its value changes with the next SetRoot; copy it
// to keep the old one.
const fs::path& Resources::Root() { return RootStorage().package; }

void Resources::SetFallback(const fs::path& root, std::vector<std::string> packageOnly) {
  RootStorage().fallback = root;
  RootStorage().packageOnly = std::move(packageOnly);
  UpdateFallbackUse();
}

const fs::path& Resources::FallbackRoot() { return RootStorage().fallback; }

bool Resources::MayFallBack(std::string_view path) {
  const Roots& r = RootStorage();
  if (!r.fallbackUsed) return false;
  for (const std::string& prefix : r.packageOnly) {
    // "Story/XML/" covers "Story/XML/Book" here and "Story/XML" in the next test, but not
    // "Story/XMLOld". Written without the final slash it would cover that one as well.
    if (path.starts_with(prefix)) return false;
    if (prefix.ends_with('/') && path == std::string_view(prefix).substr(0, prefix.size() - 1)) return false;
  }
  return true;
}

std::vector<fs::path> Resources::RootsFor(std::string_view path) {
  std::vector<fs::path> roots{Root()};
  if (MayFallBack(path)) roots.push_back(FallbackRoot());
  return roots;
}

// The path must stay inside each root it may be looked up in, even when the first one has the
// file. Only a pass is remembered; a refused path is tested and logged again on the next call.
bool Resources::IsSafePath(std::string_view path) {
  std::unordered_set<std::string>& safe = RootStorage().safe;
  if (safe.contains(std::string(path))) return true;
  if (const char* fault = TextFault(path)) {
    Refuse(path, fault);
    return false;
  }
  for (const fs::path& root : RootsFor(path)) {
    if (!StaysInside(root, path)) {
      Refuse(path, "resolves outside the content root");
      return false;
    }
  }
  safe.emplace(path);
  return true;
}

std::optional<fs::path> Resources::Find(std::string_view path, const std::vector<std::string>& extensions) {
  bool refused = false;
  return FindFile(path, extensions, refused);
}

std::optional<fs::path> Resources::FindFolder(std::string_view path) {
  // Unlike FindFile, this needs no second StaysInside test: no extension is added, so the folder
  // name is the very path checked here.
  if (!IsSafePath(path)) return std::nullopt;
  for (const fs::path& root : RootsFor(path)) {
    fs::path folder = root / fs::path(std::string(path));
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  return ReadContent(path, {".xml", ".json", ".txt"});
}

std::shared_ptr<XmlDocument> Resources::LoadXml(std::string_view path) {
  std::string fileName;
  std::optional<std::string> text = ReadContent(path, {".xml", ".txt"}, &fileName);
  // Null has two causes, each logged once: ReadContent has reported a file it could not deliver,
  // and a failed parse is reported below.
  if (!text) return nullptr;
  std::string error;
  auto doc = XmlDocument::Parse(std::move(*text), std::move(fileName), error);
  if (!doc) Log::Error(error);
  return doc;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::string fileName;
  std::optional<std::string> text = ReadContent(path, {".json", ".txt"}, &fileName);
  if (!text) return std::nullopt;
  std::string error;
  auto json = ParseJson(*text, fileName, error);
  if (!json) Log::Error(error);
  return json;
}

}  // namespace platform
