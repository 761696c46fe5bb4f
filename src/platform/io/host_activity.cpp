/*
 * Passes calls from the game to the installed host backend and tells listeners about those it
 * accepted. The Call overloads build a HostCall for Dispatch, which stamps the time, delivers it
 * and runs the listeners only on success. OpenUrl checks a link and goes straight to the backend,
 * so listeners do not see it. DesktopHost logs calls as JSON lines and carries out picture saves
 * and link opening, while RecordingHost keeps them in memory. Backend and listeners share one
 * process-wide state; without a backend, calls return false.
 */
#include "platform/io/host_activity.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/runtime.h"

extern char** environ;

namespace platform {
namespace {

// Listener ids only count up, so the id of a removed listener is not handed out again.
struct HostState {
  std::unique_ptr<HostBackend> backend;
  std::vector<std::pair<int, std::function<void(const HostCall&)>>> listeners;
  int nextListenerId = 1;
};

HostState& State() {
  static HostState state;
  return state;
}

double GameClock() { return Runtime::Current() ? Time::unscaledTime() : 0.0; }

bool Dispatch(HostCall call) {
  HostState& s = State();
  // Stamped before delivery, so the backend and the listeners see the same time.
  call.t = GameClock();
  if (!s.backend || !s.backend->Deliver(call)) return false;
  // A listener may add or remove listeners, or call the host again.
  const auto listeners = s.listeners;
  // The loop runs over a copy because a change to the real list would invalidate its iterators. A
  // listener removed during the loop still gets this one call.
  for (const auto& [id, listener] : listeners) listener(call);
  return true;
}

// The prefix must be given in lower case, since only the text is folded.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// JSON escapes line breaks inside strings, so a call always fills exactly one line of the log. The
// ordered type keeps the keys as inserted: t, method, arg.
std::string HostCall::ToJsonLine() const {
  nlohmann::ordered_json line;
  // Milliseconds are plenty, and keep the numbers short and stable.
  line["t"] = std::round(t * 1000.0) / 1000.0;
  line["method"] = method;
  if (const auto* s = std::get_if<std::string>(&arg))
    line["arg"] = *s;
  else if (const auto* i = std::get_if<int>(&arg))
    line["arg"] = *i;
  else if (const auto* list = std::get_if<std::vector<std::string>>(&arg))
    line["arg"] = *list;
  else
    line["arg"] = nullptr;
  // Text that is not UTF-8 is written with replacement characters, never refused.
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Touches no file; the folder and the log are created by the first Append.
DesktopHost::DesktopHost(std::string folder, std::string opener)
    : folder_(std::move(folder)),
      path_((std::filesystem::path(folder_) / "host-calls.jsonl").string()),
      opener_(std::move(opener)) {}

DesktopHost::~DesktopHost() {
  if (fd_ >= 0) ::close(fd_);
}

// Opens the log when needed and keeps it open. After a failed write the descriptor is closed, so
// the next call tries to open the file afresh, but only the first failure is reported.
bool DesktopHost::Append(const std::string& text) {
  const std::string line = text + "\n";
  std::string why;
  if (fd_ < 0) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // An error from creating the folder is not checked separately, because this open then fails
    // and supplies the reason.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd_ < 0) why = std::strerror(errno);
  }
  if (fd_ >= 0) {
    // One write per line: with O_APPEND a line is never split by another writer.
    const ssize_t written = ::write(fd_, line.data(), line.size());
    if (written == static_cast<ssize_t>(line.size())) return true;
    why = written < 0 ? std::strerror(errno) : "the disk took only part of the line";
    ::close(fd_);
    fd_ = -1;
  }
  if (!failureLogged_) {
    failureLogged_ = true;
    Log::Error("Host calls cannot be written to " + path_ + ": " + why);
  }
  return false;
}

bool DesktopHost::Deliver(const HostCall& call) {
  // The log line comes first: when it cannot be written, the picture is not copied either and the
  // caller gets false.
  if (!Append(call.ToJsonLine())) return false;
  if (call.method == "SaveToSD") {
    const auto* args = std::get_if<std::vector<std::string>>(&call.arg);
    // The file is the first entry of a list or the plain string itself; an empty list, a number or
    // no argument leaves a null pointer and the call fails.
    const std::string* file = args && !args->empty() ? &args->front() : std::get_if<std::string>(&call.arg);
    return file != nullptr && SaveToGallery(*file);
  }
  return true;
}

bool DesktopHost::SaveToGallery(const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(folder_, ec);
  // Both paths have links and ".." resolved, so real locations are compared. A file in a subfolder
  // is refused too, because its parent is not the data folder itself.
  const fs::path source = fs::weakly_canonical(file, ec);
  // Only the game's own pictures: a file of the data folder itself.
  if (ec || source.parent_path() != folder || !fs::is_regular_file(source, ec)) {
    Log::Error("SaveToSD: " + Quoted(file) + " is not a file of the data folder " + folder_);
    return false;
  }
  const fs::path gallery = folder / "Moments";
  fs::create_directories(gallery, ec);
  // Saving a picture of the same name again replaces the earlier copy.
  if (!ec) fs::copy_file(source, gallery / source.filename(), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    Log::Error("SaveToSD: cannot copy " + source.string() + " into " + gallery.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool DesktopHost::OpenLink(const std::string& url) {
  HostCall line;
  line.t = GameClock();
  line.method = "openUrl";
  line.arg = url;
  Append(line.ToJsonLine());  // a link still opens when the log cannot be written
  // Without an opener the link is only logged, and that counts as success.
  if (opener_.empty()) return true;

  // The link is one argument of the opener: no shell ever sees it.
  std::string program = opener_;
  // argv needs writable characters, so both strings are copied and must outlive the spawn call.
  std::string link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, which is why rc and not errno is turned into
  // text.
  if (rc != 0) {
    Log::Error("Cannot start " + opener_ + " to open " + url + ": " + std::strerror(rc));
    return false;
  }
  // The opener may live as long as the browser; reap it whenever it ends.
  std::thread([pid] {
    // Unless it is waited for, a finished child stays behind as a zombie. Waiting on a detached
    // thread keeps the game from blocking, and an interrupted wait is repeated.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  // True means the opener was started, not that the page was shown.
  return true;
}

bool RecordingHost::Deliver(const HostCall& call) {
  if (failing) return false;
  calls.push_back(call);
  return true;
}

bool RecordingHost::OpenLink(const std::string& url) {
  if (failing) return false;
  openedLinks.push_back(url);
  return true;
}

// The previous backend is destroyed here, so a reference from UseRecorder is valid only until the
// next backend is set.
void HostActivity::Use(std::unique_ptr<HostBackend> backend) { State().backend = std::move(backend); }

void HostActivity::UseDesktop(const std::string& folder) { Use(std::make_unique<DesktopHost>(folder)); }

RecordingHost& HostActivity::UseRecorder() {
  auto recorder = std::make_unique<RecordingHost>();
  RecordingHost& ref = *recorder;
  Use(std::move(recorder));
  return ref;
}

bool HostActivity::Call(const std::string& method) {
  HostCall call;
  call.method = method;
  return Dispatch(std::move(call));
}

bool HostActivity::Call(const std::string& method, const std::string& value) {
  HostCall call;
  call.method = method;
  call.arg = value;
  return Dispatch(std::move(call));
}

bool HostActivity::Call(const std::string& method, int value) {
  HostCall call;
  call.method = method;
  call.arg = value;
  return Dispatch(std::move(call));
}

bool HostActivity::Call(const std::string& method, std::vector<std::string> values) {
  HostCall call;
  call.method = method;
  call.arg = std::move(values);
  return Dispatch(std::move(call));
}

bool HostActivity::IsOpenableUrl(const std::string& url) {
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (url.size() <= rest) return false;  // no host
  for (const char ch : url) {
    const auto c = static_cast<unsigned char>(ch);
    // Spaces and control characters are refused, while bytes of UTF-8 letters pass.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool HostActivity::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    // Quoted as JSON, so a line break in the link cannot forge a log line.
    Log::Warning("Refused to open " + Quoted(url) + ": only http:// and https:// links are opened");
    return false;
  }
  HostState& s = State();
  if (!s.backend) {
    // The link has passed the check and holds no line break, so it can be logged unquoted.
    Log::Warning("No host can open " + url);
    return false;
  }
  return s.backend->OpenLink(url);
}

int HostActivity::AddListener(std::function<void(const HostCall&)> listener) {
  HostState& s = State();
  s.listeners.emplace_back(s.nextListenerId, std::move(listener));
  // Returns the id just stored with the listener and then moves on to the next.
  return s.nextListenerId++;
}

void HostActivity::RemoveListener(int id) {
  // An unknown id removes nothing.
  std::erase_if(State().listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace platform
