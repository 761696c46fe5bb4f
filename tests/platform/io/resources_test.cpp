/*
 * Checks how named resources are turned into files: which paths are refused, which file wins, what
 * gets logged and what is cached. Both fixtures build real folder trees with symbolic links in a
 * temporary folder, then point the loader at them. The root and the fallback are state shared by
 * the whole process, so SetUp must set them before a test loads anything, and TearDown puts them
 * back for the next one. Most tests capture the log as well as the result, since a refused path, a
 * missing file and a syntax error must stay distinguishable to whoever reads the messages.
 */
#include "platform/io/resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/beneath_open.h"
#include "platform/io/xml.h"
#include "temp_folder.h"

namespace platform {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Creates the parent folders first, because opening an output stream does not make them. Binary
// mode keeps the bytes exactly as given, which the byte order mark and the line number checks rely
// on.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// content/ with a few files, and a secret beside it that must stay out of reach.
class ResourcesTest : public ::testing::Test {
 protected:
  // The files come before the links because create_symlink needs the link's own folder to exist,
  // and the first Write into root_ makes it. Both.xml and Both.json share one stem on purpose, so
  // that the loader alone decides which is read.
  void SetUp() override {
    root_ = folder_ / "content";
    Write(root_ / "Story/XML/Book.xml", "<Book>\n  <chapter name=\"1\"/>\n</Book>\n");
    Write(root_ / "Story/Words.json", "{\"play\": \"Play\"}");
    Write(root_ / "Story/Note.txt", "\xEF\xBB\xBFplain note");
    Write(root_ / "Story/Both.xml", "<Both/>");
    Write(root_ / "Story/Both.json", "[1, 2]");
    Write(root_ / "Story/Broken.xml", "<Book>\n  <chapter>\n</Book>\n");
    Write(root_ / "Story/Broken.json", "{\n  \"a\": 1,\n}");
    fs::create_directories(root_ / "Folder");
    Write(folder_ / "outside/secret.txt", "secret");
    fs::create_symlink(folder_ / "outside/secret.txt", root_ / "Escape.txt");
    fs::create_symlink(folder_ / "outside", root_ / "LinkDir");
    fs::create_symlink(root_ / "Story/Note.txt", root_ / "Inner.txt");  // stays inside
    Resources::SetRoot(root_);
  }
  void TearDown() override { Resources::SetRoot("content"); }

  TempFolder folder_;
  fs::path root_;
};

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefusedAndLogged) {
  // The explicit length 7 keeps the embedded null character and the x after it. Without it the
  // string would end at "Story" and the case would test an ordinary name.
  const std::string bad[] = {
      "../x", "/etc/passwd", "a//b", "a\\b", "a/../../b", "..", "", "Story/", std::string("Story\0x", 7),
      "Escape",          // a link to a file outside
      "LinkDir/secret",  // through a linked folder
  };
  for (const std::string& path : bad) {
    SCOPED_TRACE(path);
    LogCapture log;
    EXPECT_EQ(Resources::LoadText(path), std::nullopt);
    // On failure the first captured entry is printed, guarded because entries() may be empty when
    // nothing was logged.
    EXPECT_TRUE(log.HasFragment(LogLevel::Error, "refused path")) << (log.entries().empty() ? "" : log.entries()[0].text);
    // A refusal must not also be reported as a missing file, or the reader would go looking for a
    // file instead of correcting the path.
    EXPECT_FALSE(log.HasFragment(LogLevel::Error, "missing file"));
  }
  LogCapture log;
  // Folder lookups and the plain safety check follow links too. The last path below would come
  // back into content/, yet it is refused because it climbs out on the way.
  EXPECT_EQ(Resources::FindFolder("LinkDir"), std::nullopt);
  EXPECT_FALSE(Resources::IsSafePath("LinkDir"));
  EXPECT_FALSE(Resources::IsSafePath("../content/Story"));
}

TEST_F(ResourcesTest, GoodPathsFindTheirFiles) {
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Story/Note"), "plain note");  // byte order mark dropped
  EXPECT_EQ(Resources::LoadText("Inner"), "plain note");       // a link inside the root is fine
  EXPECT_EQ(Resources::LoadText("Story/Words"), "{\"play\": \"Play\"}");
  EXPECT_EQ(Resources::LoadText("Story/Words.json"), "{\"play\": \"Play\"}");
  // Extensions are tried in the order given: there is no Book.txt, so the search moves on to .xml
  // and returns that full path.
  EXPECT_EQ(Resources::Find("Story/XML/Book", {".txt", ".xml"}), root_ / "Story/XML/Book.xml");
  EXPECT_EQ(Resources::FindFolder("Folder"), root_ / "Folder");
  // The name has to belong to a folder. A file with that stem, here Note.txt, does not count.
  EXPECT_EQ(Resources::FindFolder("Story/Note"), std::nullopt);
  // Safety is about where a path leads and not about existence, so a path with nothing behind it
  // still passes.
  EXPECT_TRUE(Resources::IsSafePath("Story/Not/There/Yet"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // Each loader prefers its own kind of file.
  auto xml = Resources::LoadXml("Story/Both");
  // ASSERT stops the test here, since the next line would dereference a null document.
  ASSERT_NE(xml, nullptr);
  EXPECT_STREQ(xml->root().name(), "Both");
  auto json = Resources::LoadJson("Story/Both");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ(*json, nlohmann::json::parse("[1, 2]"));
}

TEST_F(ResourcesTest, MissingFilesAreLoggedWithTheirPath) {
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Story/Nope"), std::nullopt);
  EXPECT_EQ(Resources::LoadXml("Story/Words"), nullptr);  // only a .json there
  EXPECT_EQ(Resources::LoadJson("Story/XML/Book"), std::nullopt);
  EXPECT_EQ(Resources::Find("Story/Nope", {".png"}), std::nullopt);  // Find itself stays quiet
  // Three loads fail and each logs once. A fourth entry would mean that Find had started to log as
  // well.
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "missing file \"Story/Nope\""));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "missing file \"Story/Words\""));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "missing file \"Story/XML/Book\""));
}

TEST_F(ResourcesTest, DocumentsRememberTheirFileAndReportSyntaxErrorsByLine) {
  auto book = Resources::LoadXml("Story/XML/Book");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->fileName(), (root_ / "Story/XML/Book.xml").string());
  EXPECT_EQ(book->LineOf(book->root().child("chapter")), 2);

  LogCapture log;
  EXPECT_EQ(Resources::LoadXml("Story/Broken"), nullptr);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, (root_ / "Story/Broken.xml").string() + ":3: "));
  EXPECT_EQ(Resources::LoadJson("Story/Broken"), std::nullopt);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, (root_ / "Story/Broken.json").string() + ": "));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "line 3"));
}

// Links of every kind, read with openat2 and as on a kernel without it: a
// link out of the root is refused whichever way it leads out, one that stays
// inside is followed.
TEST_F(ResourcesTest, SymlinksEscapingTheRootAreRefusedWithAndWithoutOpenat2) {
  fs::create_symlink("../outside/secret.txt", root_ / "Climb.txt");  // relative, climbs out
  fs::create_directory_symlink("../../outside", root_ / "Story/Up");  // a folder two levels up
  fs::create_symlink("Escape.txt", root_ / "Chain.txt");  // inside, to a link out
  fs::create_symlink("Story/Note.txt", root_ / "Relative.txt");  // relative, stays inside
  fs::create_directory_symlink(root_ / "Story", root_ / "Same");  // absolute, stays inside
  // A link to itself never resolves to a file. It is expected among the refused paths, unlike the
  // dangling link below, which counts as missing.
  fs::create_symlink("Loop.txt", root_ / "Loop.txt");
  fs::create_symlink("Story/Gone.txt", root_ / "Dangling.txt");
  // A folder whose name ends in .txt, so that the extension search hits it and has to notice that
  // it is not a file.
  fs::create_directories(root_ / "Dir.txt");
  struct Case {
    const char* path;
    std::optional<std::string> text;  // nothing: refused
  };
  const Case cases[] = {
      {"Escape", std::nullopt}, {"Climb", std::nullopt},        {"Story/Up/secret", std::nullopt},
      {"Chain", std::nullopt},  {"LinkDir/secret", std::nullopt}, {"Loop", std::nullopt},
      {"Inner", "plain note"},  {"Relative", "plain note"},     {"Same/Note", "plain note"},
  };
  // Both ways of opening run against the same table, so a difference in behaviour between them
  // shows up as a failure in one pass only.
  for (bool without : {false, true}) {
    ActWithoutOpenat2(without);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.path) + (without ? " without openat2" : " with openat2"));
      LogCapture log;
      Resources::TextFile read;
      EXPECT_EQ(Resources::ReadText(c.path, {".txt"}, read), c.text.has_value());
      if (c.text) {
        EXPECT_EQ(read.text, *c.text);
        // The reported file is the path through the link, not its target: "Same/Note" gives
        // Same/Note.txt under the root and not Story/Note.txt.
        EXPECT_EQ(read.file, (root_ / (std::string(c.path) + ".txt")).string());
      } else {
        EXPECT_EQ(read.fault, Resources::ReadFault::Refused);
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, "resolves outside the content root"));
        // A refused read must leave no text behind, so a caller that overlooks the result does not
        // get outside content.
        EXPECT_EQ(read.text, "");
      }
    }
    LogCapture log;
    Resources::TextFile read;
    // The target Story/Gone.txt would lie inside the root but does not exist, so the fault is
    // Missing and not Refused.
    EXPECT_FALSE(Resources::ReadText("Dangling", {".txt"}, read));
    EXPECT_EQ(read.fault, Resources::ReadFault::Missing);
    EXPECT_FALSE(Resources::ReadText("Dir", {".txt"}, read)) << "a folder is no file";
    EXPECT_EQ(read.fault, Resources::ReadFault::Missing);
  }
  // The last pass leaves the switch on, and it would otherwise carry over into later tests.
  ActWithoutOpenat2(false);
}

// The first letter of a file, as a tiny resource; an empty file does not parse.
std::shared_ptr<const char> FirstLetter(const fs::path& file, std::string& error) {
  // Takes the file and an error to fill in, and returns null on failure, as Resources::Load
  // expects of a parser. When reading fails, the error from ReadFile is kept; the message about
  // emptiness is set only if the read worked.
  std::optional<std::string> text = Resources::ReadFile(file, error);
  if (text && text->empty()) error = "the file is empty";
  if (!text || text->empty()) return nullptr;
  return std::make_shared<const char>(text->front());
}

// The word "letter" is the kind of resource named in the log messages, and the extension list also
// appears there when no file is found.
std::shared_ptr<const char> LoadLetter(ResourceCache<const char>& cache, std::string_view path) {
  return Resources::Load(cache, path, {".txt", ".xml"}, "letter", &FirstLetter);
}

TEST_F(ResourcesTest, LoadedResourcesAndTheirFaultsAreKeptPerRootAndPath) {
  Write(root_ / "Story/Empty.txt", "");
  ResourceCache<const char> cache;
  LogCapture log;
  // The second round repeats every request against the same cache. Failures have to be remembered
  // like successes, otherwise the count below would be 6 and not 3.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(*LoadLetter(cache, "Story/Note"), 'p');
    EXPECT_FALSE(LoadLetter(cache, "Story/Gone"));
    EXPECT_FALSE(LoadLetter(cache, "Story/Empty"));
    EXPECT_FALSE(LoadLetter(cache, "../Story/Note"));
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 3) << "each fault is logged once";
  EXPECT_TRUE(log.Has(LogLevel::Error, "No letter at \"Story/Gone\" (tried .txt, .xml)"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot read letter \"Story/Empty\": the file is empty"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "refused path \"../Story/Note\""));

  // Another root is other content.
  const fs::path other = folder_ / "other";
  Write(other / "Story/Note.txt", "other note");
  Resources::SetRoot(other);
  // The cache still holds 'p' for this same path under the first root. Keyed by path alone, it
  // would return that letter here.
  EXPECT_EQ(*LoadLetter(cache, "Story/Note"), 'o');
}


// A package backed by a second root: what the package lacks comes from the
// fallback, except the paths kept to the package; each root keeps its own
// files to itself.
class FallbackTest : public ::testing::Test {
 protected:
  // Most names exist in both trees with different content, so a result shows which root it came
  // from. The second prefix stops in the middle of a file name, so it covers scene_1 and scene_12
  // alike.
  void SetUp() override {
    package_ = folder_ / "package";
    builtIn_ = folder_ / "builtin";
    Write(package_ / "Story/XML/Book.xml", "<Book/>");
    Write(package_ / "Screens/Menu.xml", "<screen name=\"own\"/>");
    Write(builtIn_ / "Screens/Menu.xml", "<screen name=\"built-in\"/>");
    Write(builtIn_ / "Screens/Prefabs/Card.xml", "<prefab/>");
    Write(builtIn_ / "Screens/scene_1.xml", "<screen/>");
    Write(builtIn_ / "Story/XML/Book.xml", "<Book built-in=\"1\"/>");
    Write(builtIn_ / "Story/XML/Names.xml", "<Names/>");
    Write(builtIn_ / "Sounds/Click.ogg", "ogg");
    Write(builtIn_ / "Sheets/Icons/a.png", "a");
    Write(builtIn_ / "Sheets/Icons/b.png", "b");
    Write(package_ / "Sheets/Icons/a.png", "own a");
    Write(folder_ / "outside/secret.txt", "secret");
    fs::create_symlink(folder_ / "outside", builtIn_ / "LinkDir");
    fs::create_symlink(folder_ / "outside/secret.txt", package_ / "Escape.txt");
    Write(builtIn_ / "Escape.txt", "the built-in one");
    Resources::SetRoot(package_);
    Resources::SetFallback(builtIn_, {"Story/XML/", "Screens/scene_"});
  }
  // A fallback left in place would let later tests find files that their own root lacks.
  void TearDown() override {
    Resources::SetFallback({}, {});
    Resources::SetRoot("content");
  }

  TempFolder folder_;
  fs::path package_, builtIn_;
};

TEST_F(FallbackTest, WhatThePackageLacksComesFromTheFallbackExceptItsOwnPaths) {
  LogCapture log;
  EXPECT_EQ(Resources::LoadText("Screens/Menu"), "<screen name=\"own\"/>") << "the package comes first";
  EXPECT_EQ(Resources::Find("Screens/Prefabs/Card", {".xml"}), builtIn_ / "Screens/Prefabs/Card.xml");
  EXPECT_EQ(Resources::Find("Sounds/Click", {".wav", ".ogg"}), builtIn_ / "Sounds/Click.ogg");
  // A folder is taken whole from the first root that has it.
  EXPECT_EQ(Resources::FindFolder("Sheets/Icons"), package_ / "Sheets/Icons");
  // The package has a Screens folder but no Prefabs in it, so the lookup goes by the full path and
  // reaches the built-in one.
  EXPECT_EQ(Resources::FindFolder("Screens/Prefabs"), builtIn_ / "Screens/Prefabs");
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // The story and its scenes' screens are never the fallback's.
  EXPECT_EQ(Resources::LoadText("Story/XML/Book"), "<Book/>");
  EXPECT_EQ(Resources::Find("Story/XML/Names", {".xml"}), std::nullopt);
  EXPECT_EQ(Resources::FindFolder("Story/XML"), package_ / "Story/XML");
  // The file exists in builtIn_, so only the "Screens/scene_" prefix can keep it from being found.
  EXPECT_EQ(Resources::Find("Screens/scene_1", {".xml"}), std::nullopt);
  struct Case {
    const char* path;
    bool fallsBack;
  };
  // Story/XML is held back even without the trailing slash of its prefix, while Story/XMLish is
  // not. Prefixes count from the start of the path, so a Story further down changes nothing.
  for (const Case& c : std::vector<Case>{{"Story/XML", false},
                                         {"Story/XML/1/_usa/scene_1", false},
                                         {"Screens/scene_12", false},
                                         {"Story/XMLish", true},
                                         {"Story/Backgrounds/x", true},
                                         {"Screens/Prefabs/Story/Actors", true},
                                         {"Screens/MainMenu", true}})
    EXPECT_EQ(Resources::MayFallBack(c.path), c.fallsBack) << c.path;

  // A missing file names both roots it was looked for in, or only the package.
  EXPECT_EQ(Resources::LoadText("Screens/None"), std::nullopt);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "in \"" + package_.string() + "\" and \"" + builtIn_.string() + "\")"));
  EXPECT_EQ(Resources::LoadText("Story/XML/Names"), std::nullopt);
  // Names.xml does exist in the fallback, but the message lists only the package because the
  // fallback was not searched for this path.
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "(tried .xml, .json, .txt in \"" + package_.string() + "\")"));
}

TEST_F(FallbackTest, APathNeverLeavesTheRootItIsFoundIn) {
  LogCapture log;
  // A link out of the fallback is refused like one out of the package.
  EXPECT_EQ(Resources::LoadText("LinkDir/secret"), std::nullopt);
  EXPECT_FALSE(Resources::IsSafePath("LinkDir/secret"));
  EXPECT_EQ(Resources::FindFolder("LinkDir"), std::nullopt);
  // The package's link out is refused, not passed over for the fallback's file.
  EXPECT_EQ(Resources::LoadText("Escape"), std::nullopt);
  // Passing over the link would have quietly returned "the built-in one", since builtIn_ has a
  // plain Escape.txt of its own.
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "refused path \"Escape\": resolves outside the content root"));
  for (const char* path : {"../builtin/Sounds/Click", "../package/Screens/Menu", "/etc/passwd"})
    EXPECT_FALSE(Resources::IsSafePath(path)) << path;
}

TEST_F(FallbackTest, CachesTellAFallbackApartAndTheBuiltInPackageIsNotItsOwnFallback) {
  // The key must change with the fallback, because the same path can yield a file with it and
  // nothing without it.
  const std::string backed = Resources::CacheKey("Screens/Menu");
  Resources::SetFallback({}, {});
  EXPECT_NE(Resources::CacheKey("Screens/Menu"), backed);
  EXPECT_EQ(Resources::Find("Screens/Prefabs/Card", {".xml"}), std::nullopt);

  Resources::SetFallback(builtIn_, {"Story/XML/"});
  // The trailing slash makes the two strings differ although they name one folder. The roots must
  // still be recognised as the same, leaving one root to search and nothing to fall back to.
  Resources::SetRoot(builtIn_.string() + "/");
  EXPECT_EQ(Resources::RootsFor("Screens/Menu").size(), 1u);
  EXPECT_FALSE(Resources::MayFallBack("Screens/Menu"));
}

}  // namespace
}  // namespace platform
