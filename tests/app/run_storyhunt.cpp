/*
 * Starts the program in a forked child whose stdout and stderr go to files, waits for it to end,
 * then reads the files back into a Result. Files need no reader while the child runs, so long
 * output cannot block it as a full pipe would. The environment is changed after the fork, so the
 * test process keeps its own.
 */
#include "run_storyhunt.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apptest {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

Result RunStoryhunt(const std::vector<std::string>& args, const fs::path& scratch,
                    const std::vector<std::pair<std::string, std::string>>& env, unsigned timeoutSeconds) {
  const fs::path out = scratch / "stdout", err = scratch / "stderr";
  pid_t child = fork();
  if (child == 0) {
    int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (outFd < 0 || errFd < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(126);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("XDG_DATA_HOME", (scratch / "xdg").c_str(), 1);
    // Set last, so a caller's value wins over the settings above, XDG_DATA_HOME included.
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    // A pending alarm survives execv; if SIGALRM kills the program, the code is 128 + 14 = 142.
    alarm(timeoutSeconds);  // a run that hangs fails instead of blocking the suite
    std::vector<char*> argv;
    std::string program = STORYHUNT_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = args;
    for (auto& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffers copied from the
    // test process.
    _exit(127);
  }
  Result result;
  int status = 0;
  // A failed fork or wait leaves code at -1 and both texts empty.
  if (child < 0 || waitpid(child, &status, 0) != child) return result;
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadAll(out);
  result.err = ReadAll(err);
  return result;
}

}  // namespace apptest
