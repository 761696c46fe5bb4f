// Fields that hold a prefab until it is used: the file naming it builds
// without it, the name is read from its file, the first use builds it once,
// and a missing, broken or orphaned prefab says why.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/io/screen_loader.h"

using namespace platform;

namespace {

class Shelf : public Component {
 public:
  std::vector<LazyNode> items;
};
// Registration runs during static initialisation, so the type name is known before a test loads
// the prefab that uses it.
const bool shelfRegistered =
    RegisterType<Shelf>("Test.Shelf", [](TypeBuilder<Shelf>& t) { t.Field("items", &Shelf::items); });

// The four items of Shelf cover a top node with a plain name, a top node that is an instance of
// another prefab, a component type nobody registered, and a reference to a node in the same file.
// The transparent comparator lets find() take the loader's string_view directly.
std::map<std::string, std::string, std::less<>> files = {
    {"Shelf", R"xml(<prefab><node name="Shelf"><component type="Test.Shelf"><field name="items">
        <item prefab="Plain"/><item prefab="Wrapped"/><item prefab="Broken"/><item ref="Shelf/Local"/>
      </field></component><node name="Local"/></node></prefab>)xml"},
    {"Plain", R"xml(<prefab><!-- a comment --><node name="Plain &amp; simple"><node name="Inner"/></node></prefab>)xml"},
    {"Wrapped", R"xml(<prefab><instance prefab="Plain"/></prefab>)xml"},
    {"Broken", R"xml(<prefab><node name="Broken"><component type="Nope"/></node></prefab>)xml"},
};

class LazyPrefabTest : public ::testing::Test {
 protected:
  // The reader counts each request before looking the file up, so requests for absent files count
  // too. It captures this and writes to reads, which is declared before loader and therefore is
  // built earlier and destroyed later.
  LazyPrefabTest()
      : loader(std::make_unique<ScreenLoader>([this](std::string_view path) -> std::optional<std::string> {
          ++reads[std::string(path)];
          auto it = files.find(path);
          if (it == files.end()) return std::nullopt;
          return it->second;
        })) {}

  // Returns a reference into the component of the loaded template, so it must not be used after
  // the loader is gone. A failed load falls back to the empty member, which keeps the reference
  // valid while the test reports the error.
  const std::vector<LazyNode>& Items() {
    std::string error;
    Node* shelf = loader->Prefab("Shelf", error);
    EXPECT_NE(shelf, nullptr) << error;
    return shelf ? shelf->GetComponent<Shelf>()->items : none;
  }

  Runtime runtime;
  std::map<std::string, int> reads;
  std::unique_ptr<ScreenLoader> loader;
  std::vector<LazyNode> none;
};

TEST_F(LazyPrefabTest, APrefabIsBuiltOnItsFirstUseOnlyAndItsNameIsReadWithoutBuildingIt) {
  const auto& items = Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FALSE(items[0].built());
  EXPECT_TRUE(items[3].built()) << "a ref is resolved with the file";
  EXPECT_EQ(items[3].get()->name(), "Local");

  EXPECT_EQ(items[0].name(), "Plain & simple");
  // This must be checked before the name of items[1] is asked for, because that builds Wrapped
  // and, for the instance inside it, Plain as well.
  EXPECT_FALSE(items[0].built()) << "a plainly named top node is read, not built";
  // An instance without a name of its own is named by what it copies: built to tell.
  EXPECT_EQ(items[1].name(), "Plain & simple");
  EXPECT_TRUE(items[1].built());

  std::string error;
  Node* plain = items[0].get();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain, loader->Prefab("Plain", error)) << "the loader's own template, built once";
  EXPECT_EQ(plain->name(), items[0].name());
  EXPECT_EQ(items[0].get(), plain);
  EXPECT_EQ(items[0].prefabPath(), "Plain");
  // Read for its presence, for its name, and once to build it (for the instance in Wrapped).
  EXPECT_EQ(reads["Plain"], 3);
}

// The copy's first item is used while the original's was never touched. Both then report the same
// built node, so the built state is shared between copies, whereas a ref to a node inside the tree
// is redirected to the copy's own node.
TEST_F(LazyPrefabTest, ACopyOfTheHolderSharesTheBuiltTemplateAndItsOwnRefsPointIntoTheCopy) {
  std::string error;
  Node* shelf = loader->Prefab("Shelf", error);
  ASSERT_NE(shelf, nullptr) << error;
  std::unique_ptr<Node> copy = CloneTree(*shelf);
  const auto& copied = copy->GetComponent<Shelf>()->items;
  Node* plain = copied[0].get();
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(shelf->GetComponent<Shelf>()->items[0].built());
  EXPECT_EQ(shelf->GetComponent<Shelf>()->items[0].get(), plain);
  EXPECT_EQ(copied[3].get(), copy->Find("Local"));
}

TEST_F(LazyPrefabTest, APrefabThatCannotBeBuiltSaysWhyOnceAndKeepsTheNameItsFileStates) {
  const auto& items = Items();
  // Capture starts before the first use of the broken item, because the error is logged when the
  // build is attempted, not when Shelf is loaded.
  LogCapture log;
  EXPECT_EQ(items[2].name(), "Broken");
  EXPECT_EQ(items[2].get(), nullptr);
  EXPECT_EQ(items[2].get(), nullptr);
  EXPECT_EQ(items[2].fault(), "Broken.xml:1: unknown component type 'Nope'");
  EXPECT_EQ(items[2].name(), "Broken");
  // The three reads are the presence check, the name and one attempted build. The second get() and
  // the later name() add none.
  EXPECT_EQ(reads["Broken"], 3) << "a failed build is not tried again";
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "prefab Broken cannot be built: Broken.xml:1: unknown component type"));
}

TEST_F(LazyPrefabTest, AMissingPrefabFileIsAFaultOfTheFileThatNamesIt) {
  std::string error;
  std::vector<std::unique_ptr<Node>> roots;
  EXPECT_FALSE(loader->BuildFromString(R"xml(<screen><node name="S"><component type="Test.Shelf">
    <field name="items"><item prefab="Plain"/><item prefab="Nowhere"/></field></component></node></screen>)xml",
                                       "shelf.xml", roots, error));
  // The path and line are those of the file holding the item: the items stand on the second line
  // of the screen text, hence shelf.xml:2. The fault appears while that file is built, without
  // waiting for a first use.
  EXPECT_EQ(error, "shelf.xml:2: field 'items': no prefab file Nowhere");
  EXPECT_EQ(reads.count("Plain"), 1u) << "only looked for";
}

TEST_F(LazyPrefabTest, AFieldWhoseLoaderIsGoneGivesNothing) {
  std::string error;
  std::unique_ptr<Node> copy = CloneTree(*loader->Prefab("Shelf", error));
  // The copy is owned by the test, so it outlives the loader. Plain was neither named nor built
  // before this point, so nothing is left to answer from and only its path remains for the fault
  // text.
  loader.reset();
  const LazyNode& plain = copy->GetComponent<Shelf>()->items[0];
  LogCapture log;
  EXPECT_EQ(plain.name(), "");
  EXPECT_EQ(plain.get(), nullptr);
  EXPECT_EQ(plain.fault(), "the loader of prefab Plain is gone");
}

}  // namespace
