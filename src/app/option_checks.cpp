/*
 * Turns unusable command line values into messages: WholeNumberCheck gives the parser a validator
 * whose empty answer means accepted, while the other two print to stderr themselves and return
 * false so that the command can stop.
 */
#include "app/option_checks.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

#include "story/language_codes.h"

CLI::Validator WholeNumberCheck(std::int64_t min, std::uint64_t max) {
  auto check = [min, max](std::string& input) -> std::string {
    const std::string range = "must be a whole number, " + std::to_string(min) + " or more (not " + input + ")";
    const char* first = input.data();
    const char* last = first + input.size();
    // Negative text is read as signed and the rest as unsigned, so values above the signed 64-bit
    // limit can still be accepted.
    if (input.starts_with('-')) {
      std::int64_t value = 0;
      auto [end, ec] = std::from_chars(first, last, value);
      return ec == std::errc() && end == last && value >= min ? "" : range;
    }
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // On overflow from_chars still moves end past the digits, so a 30-digit number is told it is
    // too large, while 12x stops at the x and gets the range message.
    const bool tooLarge = ec == std::errc::result_out_of_range || value > max;
    if (end != last || (ec != std::errc() && !tooLarge)) return range;
    if (tooLarge) return "must be at most " + std::to_string(max) + " (not " + input + ")";
    // With min at -1 the cast would give a huge number and refuse 5, hence the test for a positive
    // min.
    if (min > 0 && value < static_cast<std::uint64_t>(min)) return range;
    return "";
  };
  // No description: the help line keeps its plain "INT=1".
  return CLI::Validator(check, "");
}

bool ContentFolderIsUsable(const AppOptions& options, const std::string& command) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The overload with an error code does not throw, and ec keeps the reason for the message below.
  const fs::file_status status = fs::status(options.contentDir, ec);
  if (fs::is_directory(status)) return true;
  std::cerr << command << ": content folder \"" << options.contentDir << "\" ";
  if (fs::exists(status))
    std::cerr << "is not a folder\n";
  else if (ec && ec != std::errc::no_such_file_or_directory)
    std::cerr << "cannot be reached: " << ec.message() << "\n";
  else
    std::cerr << "does not exist\n";
  return false;
}

bool LanguageOptionIsKnown(const AppOptions& options, const std::string& command) {
  // No language given is accepted, and the list of codes is not consulted.
  if (options.lang.empty()) return true;
  // Exactly a code of the list: the story's own test also passes parts of codes ("_us").
  const std::vector<std::string> codes = TemplateStory::LanguageCodes::All();
  if (std::find(codes.begin(), codes.end(), options.lang) != codes.end()) return true;
  std::string known;
  for (const auto& code : codes) known += (known.empty() ? "" : " ") + code;
  std::cerr << command << ": unknown language code " << options.lang << " (known: " << known << ")\n";
  return false;
}
