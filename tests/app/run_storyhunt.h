#pragma once
// Runs the built storyhunt program as a script would, for the tests of the
// command line: no display, XDG_DATA_HOME in the scratch folder, stdout and
// stderr caught.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace apptest {

struct Result {
  int code = -1;  // the exit code, 128 + signal when killed
  std::string out;
  std::string err;
};

std::string ReadAll(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// Runs the program with args; its output goes through files in `scratch`.
// `env` sets more variables; a run longer than timeoutSeconds is killed.
Result RunStoryhunt(const std::vector<std::string>& args, const std::filesystem::path& scratch,
                    const std::vector<std::pair<std::string, std::string>>& env = {}, unsigned timeoutSeconds = 60);

}  // namespace apptest
