// Content nested far deeper than any real file is refused with its file and
// line, never read into a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "story/content_file.h"
#include "story/parser.h"
#include "story_test_support.h"

namespace TemplateStory {
namespace {

// The tests here work on whole text, since the reader has to cope with the depth before it can
// look at what the elements mean.
class DeepNestingTest : public testing::StoryTest {};

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Binary mode keeps line ends as they are on disk, so newlines counted in the result give the
// file's own line numbers. A file that can't be opened yields an empty text, which the caller
// notices when its search finds nothing.
std::string ReadFixture(const std::string& relativePath) {
  std::ifstream in(testing::Fixture("sound") / relativePath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(DeepNestingTest, TextNestedPastTheBoundIsAFaultOfItsFile) {
  struct Case {
    const char* file;
    const char* text;  // element content in the fixture, to become 70 000 nested <b>
  };
  const Case cases[] = {
      {"TemplateStory/XML/StoryBook.xml", ">The Letter<"},
      {"TemplateStory/XML/ActorNames.xml", ">Anna<"},
      {"TemplateStory/XML/LocationNames.xml", ">Park<"},
      {"TemplateStory/XML/1/_usa/scene_1.xml", ">Hello, ****!<"},
  };
  // The leading ">" and trailing "<" stand in for the ones matched by Case::text, so the enclosing
  // tags stay whole. 70 000 levels are far past the bound of 256 and would strain a reader that
  // recursed once per level.
  const std::string deep = ">" + Repeat("<b>", 70000) + "x" + Repeat("</b>", 70000) + "<";
  for (const Case& c : cases) {
    std::string text = ReadFixture(c.file);
    const size_t at = text.find(c.text);
    ASSERT_NE(at, std::string::npos) << c.file;
    text.replace(at, std::string_view(c.text).size(), deep);
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(at), '\n'));

    testing::TempContent content;
    content.Write(c.file, text);
    UseContent(content.root());
    StoryPackage package = Parser::ReadPackage(PackageScope::EveryScene);
    std::vector<std::string> faults;
    for (const auto& fault : package.faults) faults.push_back(fault.ToString());
    const std::string expected =
        std::string(c.file) + ":" + std::to_string(line) + ": elements nested deeper than 256 levels";
    // The fault is looked up by its full text, so other faults of the package may stand beside it
    // without failing the case.
    EXPECT_NE(std::find(faults.begin(), faults.end(), expected), faults.end())
        << expected << "\nnot among " << faults.size() << " faults";
  }
}

TEST_F(DeepNestingTest, AllTextGathersEveryPieceInOrderAtAnyDepth) {
  // 200 000 levels would risk exhausting the stack if the text were gathered by recursion.
  const std::string deep = Repeat("<b>", 200000) + "x" + Repeat("</b>", 200000);
  const std::pair<std::string, std::string> cases[] = {
      {"<l>a<b>b<i>c</i>d</b>e<![CDATA[f]]><br/>g</l>", "abcdefg"},
      {"<l/>", ""},
      {"<l>(" + deep + ")</l>", "(x)"},
  };
  for (const auto& [xml, expected] : cases) {
    pugi::xml_document doc;  // unbounded, unlike the content readers
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    // In the first case text before, inside and after a child is joined in document order, the
    // CDATA piece counts as text and the empty br adds nothing. The message is cut to 40
    // characters because the deep case is over a million long.
    EXPECT_EQ(ContentFile::AllText(doc.document_element()), expected) << xml.substr(0, 40);
  }
}

}  // namespace
}  // namespace TemplateStory
