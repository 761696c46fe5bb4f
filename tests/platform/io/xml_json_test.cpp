/*
 * Pins down what the XML and JSON readers accept and the exact fault text they give. XML text goes
 * through ParseOrFail to a shared document, and an XmlReader built on it gathers faults while
 * values are asked for, so a test asks first and compares the list afterwards. The strict number
 * parsers are driven by tables of text and expected result. The nesting tests build deep input
 * with Repeat and Nest and compare the reported position with one worked out by hand, so a change
 * to kMaxNestingDepth also means changing the literal 256 and the columns.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/io/json.h"
#include "platform/io/nesting.h"
#include "platform/io/xml.h"

namespace platform {
namespace {

// times must not be negative: the cast to size_t would turn -1 into a huge reserve.
std::string Repeat(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// levels elements <b> around "x"; readers gather text through such markup.
std::string Nest(int levels, const std::string& open = "<b>", const std::string& close = "</b>") {
  // Nest(2) is "<b><b>x</b></b>"; the x is text, so the element depth equals levels.
  return Repeat(open, levels) + "x" + Repeat(close, levels);
}

// Checks with EXPECT because gtest's ASSERT macros return without a value, which a function with a
// result cannot do. After a failure the caller still gets the null document, so it needs its own
// ASSERT_NE before using it.
std::shared_ptr<XmlDocument> ParseOrFail(std::string text, std::string name = "Book.xml") {
  std::string error;
  auto doc = XmlDocument::Parse(std::move(text), std::move(name), error);
  EXPECT_NE(doc, nullptr) << error;
  EXPECT_EQ(error, "");
  return doc;
}

TEST(XmlTest, ReaderCollectsEveryFaultWithLineAndElementPath) {
  // Windows line ends on purpose: authors save files that way.
  auto doc = ParseOrFail(
      "<Book>\r\n"
      "  <chapter name=\"1\" state=\"Unlock\">\r\n"
      "    <scene name=\"scene_1\"/>\r\n"
      "  </chapter>\r\n"
      "  <chapter state=\"Lock\">\r\n"
      "    <id>x7</id>\r\n"
      "  </chapter>\r\n"
      "  <actor isRigged=\"yes\"/>\r\n"
      "</Book>\r\n",
      "TemplateStory/XML/StoryBook.xml");
  ASSERT_NE(doc, nullptr);
  XmlReader reader(doc);
  // The first chapter lacks only its id, which is optional, so it adds no fault. The second lacks
  // name and scene and has an id that is no number, which makes three.
  for (pugi::xml_node chapter : doc->root().children("chapter")) {
    reader.Required(chapter, "name");
    reader.Required(chapter, "state");
    reader.OptionalInt(chapter, "id");
    pugi::xml_node scene = reader.RequiredChild(chapter, "scene");
    reader.Required(scene, "name");  // no second fault for the missing scene
  }
  pugi::xml_node actor = doc->root().child("actor");
  // A fault makes RequiredInt return 0, the same as a real zero, so only errors() or ok() tells
  // the two apart.
  EXPECT_EQ(reader.RequiredInt(actor, "isRigged"), 0);
  EXPECT_EQ(reader.RequiredInt(actor, "isTextOnMe"), 0);

  std::vector<std::string> faults;
  for (const ContentError& e : reader.errors()) faults.push_back(e.ToString());
  const std::string f = "TemplateStory/XML/StoryBook.xml";
  EXPECT_EQ(faults, (std::vector<std::string>{
                        f + ":5: missing required attribute or child element (at Book/chapter, attribute \"name\")",
                        f + ":6: expected an integer, found \"x7\" (at Book/chapter/id)",
                        f + ":5: missing required child element \"scene\" (at Book/chapter)",
                        f + ":8: expected an integer, found \"yes\" (at Book/actor, attribute \"isRigged\")",
                        f + ":8: missing required attribute or child element (at Book/actor, attribute \"isTextOnMe\")",
                    }));
  EXPECT_FALSE(reader.ok());
}

TEST(XmlTest, ValuesComeFromTheAttributeFirstThenAChildElement) {
  auto doc = ParseOrFail("<a x=\"attr\"><x>child</x><y>  12 </y><z/></a>");
  ASSERT_NE(doc, nullptr);
  XmlReader reader(doc);
  pugi::xml_node a = doc->root();
  EXPECT_EQ(reader.Optional(a, "x"), "attr");
  // Text comes back with its spaces, while RequiredInt below reads 12 from the same element.
  EXPECT_EQ(reader.Optional(a, "y"), "  12 ");
  EXPECT_EQ(reader.Optional(a, "z"), "");
  EXPECT_EQ(reader.Optional(a, "w"), std::nullopt);
  EXPECT_EQ(reader.RequiredInt(a, "y"), 12);
  EXPECT_EQ(reader.OptionalInt(a, "w"), std::nullopt);
  EXPECT_TRUE(reader.ok());
  // The first child of y is its text, which is no element, so the path ends at the element around
  // it.
  EXPECT_EQ(XmlDocument::ElementPath(a.child("y").first_child()), "a/y");
}

TEST(XmlTest, SyntaxErrorsNameFileAndLine) {
  std::string error;
  EXPECT_EQ(XmlDocument::Parse("<Book>\n  <chapter>\n  <scene/>\n</Book>\n", "scene_12.xml", error), nullptr);
  // rfind from position 0 can match only at the start, which makes this a prefix test; the wording
  // after the line number is left free.
  EXPECT_EQ(error.rfind("scene_12.xml:4: ", 0), 0u) << error;
  EXPECT_EQ(XmlDocument::Parse("", "empty.xml", error), nullptr);
  EXPECT_EQ(error.rfind("empty.xml:1: ", 0), 0u) << error;
}

TEST(XmlTest, ParseIntIsStrict) {
  // The limits of int are tried from both sides: 2147483647 fits and 2147483648 does not. Space
  // around the number and one sign are accepted, but the whole text must be used up, so "12a" and
  // "1 2" fail.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"42", 42}, {" -7 ", -7}, {"+5", 5}, {"\t0\n", 0}, {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()}, {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt}, {"12a", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
      {"1 2", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt}, {"+", std::nullopt},
      {"0x10", std::nullopt}, {"1.0", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt(text), expected) << '"' << text << '"';
}

TEST(XmlTest, ParseFloatIsStrictAndIgnoresTheLocale) {
  // nan and inf, which strtof would take, are refused, and so is 1e999, which is beyond the range
  // of float. A comma does not count as a decimal point.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"1.5", 1.5f}, {" -2.25 ", -2.25f}, {"+3", 3.0f}, {"1e3", 1000.0f}, {".5", 0.5f},
      {"1,5", std::nullopt}, {"abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"1e999", std::nullopt}, {"1.5x", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseFloat(text), expected) << '"' << text << '"';
}

TEST(XmlTest, ElementsNestedPastTheBoundAreRefusedAtTheFirstTooDeep) {
  constexpr int kMax = kMaxNestingDepth;
  struct Case {
    const char* name;
    std::string text;
    int line;  // of the fault; 0: the document is accepted
  };
  const Case cases[] = {
      {"at the bound", Nest(kMax), 0},
      {"just past it", "<a>\n" + Nest(kMax) + "</a>", 2},
      {"text and comments are not levels", Repeat("<b>t<!--c-->", kMax) + "<![CDATA[x]]>" + Repeat("</b>", kMax), 0},
      {"wide rather than deep", "<a>" + Repeat("<b/>\n", 100000) + "</a>", 0},
      {"the first deep branch is named", "<a>\n" + Nest(3) + "\n" + Nest(kMax) + "\n" + Nest(kMax) + "\n</a>", 3},
      // Shapes that overflowed the stack of the readers and the screen builder.
      {"story book title", "<book>\n<chapter name=\"1\">\n<nameLanguages>\n<lang langauge=\"_usa\">" + Nest(70000) +
                               "</lang></nameLanguages></chapter></book>", 4},
      {"name table entry", "<names><actors>\n<actor name=\"A\"><lang langauge=\"_usa\">" + Nest(70000) +
                               "</lang></actor></actors></names>", 2},
      {"scene line", "<scene>\n<storyItem type=\"StoryLine\">\n<line actor=\"A\" emotion=\"Joy\">" +
                         Nest(70000, "<i>", "</i>") + "</line></storyItem></scene>", 3},
      {"screen nodes", "<screen>\n" + Nest(30000, "<node name=\"n\">", "</node>") + "\n</screen>", 2},
  };
  for (const Case& c : cases) {
    std::string error;
    auto doc = XmlDocument::Parse(c.text, "deep.xml", error);
    if (c.line == 0) {
      EXPECT_NE(doc, nullptr) << c.name << ": " << error;
    } else {
      EXPECT_EQ(doc, nullptr) << c.name;
      EXPECT_EQ(error, "deep.xml:" + std::to_string(c.line) + ": elements nested deeper than 256 levels") << c.name;
    }
  }
}

TEST(JsonTest, ArraysAndObjectsNestedPastTheBoundAreRefused) {
  constexpr int kMax = kMaxNestingDepth;
  struct Case {
    const char* name;
    std::string text;
    std::string where;  // "line L, column C" of the fault; empty: accepted
  };
  // The column is that of the bracket opening level 257. In the objects case the outer brace is
  // level 1, so the 256th inner one is too deep: after two spaces and 255 pieces of 5 characters
  // it stands at 2 + 1275 + 1 = 1278. In the far case each piece of 6 characters opens two levels,
  // so 128 pieces fill the bound and the next bracket is at 128 * 6 + 1 = 769.
  const Case cases[] = {
      {"arrays at the bound", Repeat("[", kMax) + Repeat("]", kMax), ""},
      {"arrays past it", Repeat("[", kMax + 1) + Repeat("]", kMax + 1), "line 1, column 257"},
      {"objects past it, on a later line", "{\"a\":\n  " + Repeat("{\"b\":", kMax) + "1" + Repeat("}", kMax + 1),
       "line 2, column 1278"},
      {"far past it", Repeat("[{\"k\":", 35000) + "0" + Repeat("}]", 35000), "line 1, column 769"},
      {"brackets inside strings", "[\"" + Repeat("[{", 1000) + "\\\"[\"]", ""},
      {"an escaped quote does not end the string", "[\"\\\"" + Repeat("[", 300) + "\"]", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto value = ParseJson(c.text, "deep.json", error);
    if (c.where.empty()) {
      EXPECT_TRUE(value.has_value()) << c.name << ": " << error;
    } else {
      EXPECT_FALSE(value.has_value()) << c.name;
      EXPECT_EQ(error, "deep.json: parse error at " + c.where + ": arrays and objects nested deeper than 256 levels")
          << c.name;
    }
  }
}

TEST(JsonTest, ParseReportsInsteadOfThrowing) {
  std::string error;
  auto good = ParseJson(R"({"name": "Mila", "coins": 20, "big": 3000000000, "f": 1.5, "neg": -4})", "w.json", error);
  ASSERT_TRUE(good.has_value()) << error;
  EXPECT_EQ(JsonString(*good, "name"), "Mila");
  // A value of another type is treated like an absent one: the number is not turned into text.
  EXPECT_EQ(JsonString(*good, "coins", "none"), "none");
  EXPECT_EQ(JsonString(*good, "absent", "none"), "none");
  EXPECT_EQ(JsonInt(*good, "coins"), 20);
  EXPECT_EQ(JsonInt(*good, "neg"), -4);
  // 3000000000 is above the largest int, 2147483647, so the fallback comes back rather than a
  // wrapped number. 1.5 is not rounded either.
  EXPECT_EQ(JsonInt(*good, "big", -1), -1);
  EXPECT_EQ(JsonInt(*good, "f", -1), -1);
  EXPECT_EQ(JsonInt(*good, "name", -1), -1);
  EXPECT_EQ(JsonInt(nlohmann::json::array(), "coins", -1), -1);

  EXPECT_EQ(ParseJson("{\n  \"a\": [1,\n}", "Hidden/Languages/_usa.json", error), std::nullopt);
  EXPECT_EQ(error.rfind("Hidden/Languages/_usa.json: parse error at line 3", 0), 0u) << error;
}

}  // namespace
}  // namespace platform
