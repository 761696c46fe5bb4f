/*
 * Checks how screens are loaded from XML text, swapped and torn down. The fixture installs a
 * loader that reads from an in-memory map, so SceneManager can find screens by name, while other
 * tests hand the loader XML directly. Loading builds the whole node tree first, collects faults
 * with their line numbers, and replaces the active scene only if there were none. Probe components
 * write their callbacks to a shared call list, which is how the order of teardown and wake-up is
 * checked. The last tests generate prefabs to reach the nesting bounds exactly.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/io/screen_loader.h"
#include "probe.h"

using namespace platform;
using probe::Calls;
using probe::Probe;

namespace {

// Screen files from strings, keyed by content path.
std::map<std::string, std::string, std::less<>> files = {
    {"Screens/First", R"xml(<screen name="First">
        <node name="Canvas"><node name="Panel"><component type="Test.Probe"><field name="label" value="first"/></component></node></node>
        <node name="Keeper" persistent="true"><component type="Test.Probe"><field name="label" value="keeper"/></component></node>
      </screen>)xml"},
    {"Screens/Second", R"xml(<screen name="Second">
        <node name="Canvas"><component type="Test.Probe"><field name="label" value="second"/></component></node>
      </screen>)xml"},
    {"Screens/Broken", R"xml(<screen name="Broken"><node name="Canvas"><component type="Nope"/></node></screen>)xml"},
    {"Screens/Redirect", R"xml(<screen name="Redirect">
        <node name="Sign"><component type="Test.Redirect"><field name="to" value="Second"/></component></node>
      </screen>)xml"},
    {"Screens/RedirectLater", R"xml(<screen name="RedirectLater">
        <node name="Sign"><component type="Test.Redirect"><field name="to" value="Second"/><field name="now" value="false"/></component></node>
      </screen>)xml"},
    {"Prefabs/Kept", R"xml(<prefab><node name="Kept" persistent="true"><component type="Test.Probe"/></node></prefab>)xml"},
    {"Prefabs/Card", R"xml(<prefab>
        <node name="Card" size="200,300">
          <component type="Test.Probe">
            <field name="label" value="card"/><field name="target" ref="Card/Title"/>
            <field name="onFire" value="Card:Probe.Aim(ref:Card)"/>
          </component>
          <node name="Title"/>
        </node>
      </prefab>)xml"},
};

// Moves on to another screen as soon as it wakes up.
class Redirect : public Component {
 public:
  std::string to;
  bool now = true;
  void Awake() override {
    // Both calls come while the screen that holds this component is still being put in place, so
    // neither may destroy it on the spot. The flag picks which kind of nested request a screen
    // file tries.
    if (now)
      SceneManager::LoadSceneNow(to);
    else
      SceneManager::LoadScene(to);
  }
};
// The variable exists so that the registration runs during static initialization, before a test
// loads a file naming this type.
const bool redirectRegistered = RegisterType<Redirect>("Test.Redirect", [](TypeBuilder<Redirect>& t) {
  t.Field("to", &Redirect::to);
  t.Field("now", &Redirect::now);
});

// Looks a node up by path when it wakes, as screen components find their partners.
class Seeker : public Component {
 public:
  std::string path;
  bool found = false;
  // The result is fixed at wake-up, so a node that is attached later would leave found at false.
  void Awake() override { found = SceneManager::Find(path) != nullptr; }
};
const bool seekerRegistered = RegisterType<Seeker>("Test.Seeker", [](TypeBuilder<Seeker>& t) {
  t.Field("path", &Seeker::path);
});

class SceneTest : public ::testing::Test {
 protected:
  // Members are built in order, so the runtime exists before the loader is installed, and the
  // loader goes first at the end. The call list is shared by all tests and must start empty.
  SceneTest()
      : loader([](std::string_view path) -> std::optional<std::string> {
          auto it = files.find(path);
          // An empty optional is how the loader learns that a file does not exist; it turns that
          // into its own error message.
          if (it == files.end()) return std::nullopt;
          return it->second;
        }) {
    loader.Install();
    Calls().clear();
  }
  Runtime runtime;
  ScreenLoader loader;
};

TEST_F(SceneTest, LoadSceneReplacesTheScreenAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  std::vector<std::string> notices;
  SceneManager::AddLoadedListener([&](const std::string& name) { notices.push_back(name); });
  ASSERT_TRUE(SceneManager::LoadSceneNow("First"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  // A Ref turns false once its node is destroyed, which lets the test ask about nodes that may be
  // gone. A plain pointer could not tell.
  Ref<Node> panel = SceneManager::Find("Canvas/Panel");
  Ref<Node> keeper = SceneManager::Find("Keeper");
  ASSERT_TRUE(panel);
  ASSERT_TRUE(keeper);

  SceneManager::LoadScene("Second");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");  // not yet
  Calls().clear();
  // Clearing the calls just before the step leaves only the teardown and wake-up of the swap in
  // the list.
  runtime.Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_FALSE(panel);
  EXPECT_TRUE(keeper);
  EXPECT_EQ(notices, (std::vector<std::string>{"First", "Second"}));
  // The old screen was torn down before the new one woke up.
  auto at = [&](const std::string& s) { return std::find(Calls().begin(), Calls().end(), s) - Calls().begin(); };
  EXPECT_LT(at("first:OnDestroy"), at("second:Awake"));
}

TEST_F(SceneTest, AComponentWakesWithEveryTopLevelNodeOfItsScreenInPlace) {
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen>
      <node name="First"><component type="Test.Seeker"><field name="path" value="Last/Deep"/></component></node>
      <node name="Last"><node name="Deep"/></node>
    </screen>)xml", error)) << error;
  // "First" wakes before "Last" would have been reached in file order, yet it finds the node
  // inside it: the full tree is in place before the first Awake.
  EXPECT_TRUE(SceneManager::Find("First")->GetComponent<Seeker>()->found);
}

TEST_F(SceneTest, AScreenThatCannotBeBuiltKeepsTheCurrentOne) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  LogCapture log;
  // The two failures come from different stages: Broken has a file whose content cannot be built,
  // Missing has no file. In both cases the call returns false, logs the reason and leaves Second
  // active.
  EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Screens/Broken.xml:1: unknown component type 'Nope'"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "no screen file Screens/Missing"));
}

TEST_F(SceneTest, ScreenFilesSetFieldsReferencesListenersAndPrefabs) {
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen name="T">
    <node name="Canvas" stretch="true">
      <node name="Button" anchoredPos="10,20" size="160,40">
        <component type="Test.Probe">
          <field name="label" value="button"/>
          <field name="count" value="3"/>
          <field name="target" ref="Canvas/Target"/>
          <field name="partner" ref="Canvas/Target"/>
          <field name="items"><item ref="."/><item ref="Canvas"/></field>
          <field name="onFire">
            <item value="Canvas/Target:Test.Probe.Add(5)"/>
            <item value="Canvas/Target:Probe.Say()"/>
            <item value="Canvas/Hidden:Node.SetActive(true)"/>
            <item value="Canvas/Target:Probe.Aim(ref:.)"/>
          </field>
        </component>
      </node>
      <node name="Target"><component type="Test.Probe"><field name="label" value="target"/></component></node>
      <node name="Hidden" active="false"/>
      <instance prefab="Prefabs/Card" name="Card1" anchoredPos="5,5"/>
      <instance prefab="Prefabs/Card" name="Card2"/>
    </node>
  </screen>)xml",
                                    error))
      << error;
  Node* button = SceneManager::Find("Canvas/Button");
  auto* p = button->GetComponent<Probe>();
  auto* target = SceneManager::Find("Canvas/Target")->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->target.get(), target->node());
  EXPECT_EQ(p->partner.get(), target);
  // The path "." in a reference means the node that holds the component, here the button.
  EXPECT_EQ(p->items[0].get(), button);
  EXPECT_EQ(button->rect.anchoredPosition, (Vec2{10, 20}));
  EXPECT_EQ(SceneManager::Find("Canvas")->rect.anchorMax, (Vec2{1, 1}));

  // The argument in the file decides what each listener gets. Add(5) uses its written 5 and
  // ignores "hello", while Say() with empty brackets receives the invoked value. The type may be
  // written in full, as Test.Probe, or short, as Probe.
  p->onFire.Invoke(Value{std::string("hello")});
  EXPECT_EQ(target->count, 5);
  EXPECT_NE(std::find(Calls().begin(), Calls().end(), "target:Say hello"), Calls().end());
  EXPECT_TRUE(SceneManager::Find("Canvas/Hidden")->activeSelf());
  EXPECT_EQ(target->target.get(), button) << "a ref: argument hands over the node it names";

  // Each prefab instance is its own copy with its inner reference pointing into it.
  Node* card1 = SceneManager::Find("Canvas/Card1");
  // The prefab's inner paths start with "Card", its own root name, and still resolve after the
  // instances are renamed to Card1 and Card2. Attributes on the instance win over the prefab's,
  // and those not given, such as the size, come from it.
  Node* card2 = SceneManager::Find("Canvas/Card2");
  ASSERT_TRUE(card1 && card2);
  EXPECT_EQ(card1->GetComponent<Probe>()->target.get(), card1->Find("Title"));
  EXPECT_EQ(card2->GetComponent<Probe>()->target.get(), card2->Find("Title"));
  EXPECT_EQ(card1->rect.anchoredPosition, (Vec2{5, 5}));
  EXPECT_EQ(card2->rect.sizeDelta, (Vec2{200, 300}));
  // Firing Aim replaces the target, so the check against Title has to come before this.
  card2->GetComponent<Probe>()->onFire.Invoke();
  EXPECT_EQ(card2->GetComponent<Probe>()->target.get(), card2) << "a listener's node argument points into its copy";
}

TEST_F(SceneTest, EveryFaultOfAScreenFileIsReportedWithItsLine) {
  std::string error;
  EXPECT_FALSE(loader.LoadFromString(R"xml(<screen>
<node name="A">
  <component type="Test.Probe">
    <field name="count" value="many"/>
    <field name="nothing" value="1"/>
    <field name="target" ref="A/Missing"/>
    <field name="onFire" value="A:Probe.Bump"/>
  </component>
  <node name="B" pos="1"/>
  <instance prefab="Prefabs/None"/>
</node>
</screen>)xml",
                                     error, "bad.xml"));
  // All faults arrive together in one string, because the loader goes on after each one; the test
  // therefore searches for fragments rather than comparing the whole text.
  EXPECT_NE(error.find("bad.xml:4: field 'count': not a number: 'many'"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:5: Test.Probe has no field 'nothing'"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:6: field 'target': no node at path 'A/Missing'"), std::string::npos) << error;
  EXPECT_EQ(error.find("bad.xml:7:"), std::string::npos) << error;  // a bound method without () is fine
  EXPECT_NE(error.find("bad.xml:9: pos is not"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:10: no prefab file Prefabs/None"), std::string::npos) << error;
}

TEST_F(SceneTest, AScreenChangeAskedForDuringAnotherWaitsForItToFinish) {
  std::vector<std::string> notices;
  SceneManager::AddLoadedListener([&](const std::string& name) { notices.push_back(name); });
  // Redirect asks for Second from its Awake, inside this call. The request is held until Redirect
  // is fully in place and announced, then carried out before the call returns, so Second is
  // already active on the next line.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Redirect"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_EQ(notices, (std::vector<std::string>{"Redirect", "Second"}));
  EXPECT_EQ(SceneManager::Find("Sign"), nullptr);

  // A change asked for by name waits for the end of the next frame, and the
  // listeners hear each screen under its own name.
  notices.clear();
  SceneManager::LoadScene("RedirectLater");
  // This step ends with RedirectLater awake. The change it asks for in Awake is not taken up by
  // the same frame end, so a second step is needed to reach Second.
  runtime.Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "RedirectLater");
  runtime.Step();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
  EXPECT_EQ(notices, (std::vector<std::string>{"RedirectLater", "Second"}));
}

TEST_F(SceneTest, AnImmediateScreenChangeFromInsideAFrameWaitsForItsEnd) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Second"));
  auto* p = SceneManager::Find("Canvas")->GetComponent<Probe>();
  int after = 0;
  p->onUpdate = [&](Probe& self) {
    // True here means that the screen was built and accepted, not that it is active: the swap
    // waits for the frame's end because the probe running this callback belongs to the old screen.
    EXPECT_TRUE(SceneManager::LoadSceneNow("First"));
    // A failed request must not drop the one already waiting, as First still becomes active below.
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));  // still reported at once
    ++self.count;                                        // the caller is still alive
    // Counted in a local as well, because the probe and its own count are gone when the test
    // looks.
    ++after;
  };
  Calls().clear();
  runtime.Step();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "First");
  EXPECT_NE(SceneManager::Find("Canvas/Panel"), nullptr);
}

TEST_F(SceneTest, APrefabsOwnPersistentFlagIsIgnored) {
  std::string error;
  Node* kept = loader.Prefab("Prefabs/Kept", error);
  ASSERT_NE(kept, nullptr) << error;
  // The template belongs to no scene. Had its persistent flag been obeyed, the node would have
  // turned up under the persistent scene's root.
  EXPECT_EQ(kept->scene(), nullptr);
  EXPECT_EQ(SceneManager::PersistentScene().root().childCount(), 0);
  EXPECT_TRUE(Calls().empty());  // the template never woke up
}

TEST_F(SceneTest, NodeAttributesWithBadValuesOrInTheWrongPlaceAreFaults) {
  std::string error;
  EXPECT_FALSE(loader.LoadFromString(R"xml(<screen>
<node name="A" layer="high">
  <node name="B" persistent="true"/>
  <node name="C" stretch="maybe"/>
  <node name="D" layer="2.5"/>
</node>
<node name="E" persistent="sometimes"/>
</screen>)xml",
                                     error, "bad.xml"));
  EXPECT_NE(error.find("bad.xml:2: layer is not a number: 'high'"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:3: persistent applies to top-level nodes only"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:4: stretch is not a bool: 'maybe'"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:5: layer is not a whole number: '2.5'"), std::string::npos) << error;
  EXPECT_NE(error.find("bad.xml:7: persistent is not a bool: 'sometimes'"), std::string::npos) << error;
}

}  // namespace

namespace {

// Listener targets are checked while the file loads, so a misspelt name shows up then and not when
// the event first fires. The method may be on a component of the node or on the node itself, and a
// ref: argument has its path checked too.
TEST_F(SceneTest, AListenerNamingAnUnknownMethodIsAFaultWhenTheScreenLoads) {
  struct Case {
    const char* listener;
    const char* fault;  // empty: loads
  };
  const Case cases[] = {
      {"A:Probe.Bump", ""},
      {"A:Node.SetActive(false)", ""},
      {"A:Probe.Nope", "listener names the unknown method 'Probe.Nope'"},
      {"A:Node.Explode", "listener names the unknown method 'Node.Explode'"},
      {"A:Nothing.Bump", "listener names the unknown type 'Nothing'"},
      {"A:Probe.Aim(ref:.)", ""},
      {"A:Probe.Aim(ref:A/Nowhere)", "no node at path 'A/Nowhere'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.listener);
    std::string error;
    const std::string xml = std::string("<screen><node name=\"A\"><component type=\"Test.Probe\">") +
                            "<field name=\"onFire\" value=\"" + c.listener + "\"/></component></node></screen>";
    const bool loaded = loader.LoadFromString(xml, error);
    // An empty fault text marks the cases that must load, so the expected result follows from its
    // first character.
    EXPECT_EQ(loaded, *c.fault == '\0') << error;
    if (*c.fault) {
      EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
  }
}

}  // namespace

namespace {

// "Deep/k": a prefab of 100 nested nodes, with "Deep/(k-1)" inside the
// innermost (Deep/0 ends there), so it is 100 * (k + 1) levels deep.
// "Flat/k": a prefab that is only an instance of "Flat/(k-1)", down to a leaf.
std::optional<std::string> Generated(std::string_view path) {
  std::string nodes, ends;
  auto repeat = [](const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
  };
  if (path.starts_with("Deep/")) {
    const int k = std::stoi(std::string(path.substr(5)));
    const std::string inner = k > 0 ? "<instance prefab=\"Deep/" + std::to_string(k - 1) + "\"/>" : "";
    return "<prefab>\n" + repeat("<node name=\"d\">\n", 100) + inner + repeat("</node>", 100) + "</prefab>";
  }
  if (path.starts_with("Flat/")) {
    const int k = std::stoi(std::string(path.substr(5)));
    if (k == 0) return "<prefab><node name=\"Leaf\"/></prefab>";
    // An instance adds no node level of its own, so these chains grow in prefabs but hold a single
    // leaf node. That tests the prefab bound apart from the node bound.
    return "<prefab><instance prefab=\"Flat/" + std::to_string(k - 1) + "\"/></prefab>";
  }
  return std::nullopt;
}

TEST_F(SceneTest, NodesNestedPastTheBoundThroughPrefabsAreRefusedWhereTheyGoTooDeep) {
  // Wraps the text in the given number of nodes without line breaks, so that all of it stays on
  // one line of the screen.
  auto under = [](int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<node name=\"u\">";
    text += inner;
    for (int i = 0; i < levels; ++i) text += "</node>";
    return text;
  };
  struct Case {
    const char* name;
    std::string body;   // of the screen, from line 2
    std::string fault;  // a fragment of the error; empty: the screen builds
  };
  const Case cases[] = {
      {"200 levels of prefabs", "<instance prefab=\"Deep/1\"/>", ""},
      {"exactly at the bound", under(56, "<instance prefab=\"Deep/1\"/>"), ""},
      {"a template too deep for its place", "<instance prefab=\"Deep/1\"/>\n" + under(57, "<instance prefab=\"Deep/1\"/>"),
       "deep.xml:3: nodes nested deeper than 256 levels (prefab Deep/1 is 200 levels deep)"},
      {"a prefab chain that grows too deep", "<instance prefab=\"Deep/2\"/>",
       "deep.xml:2: Deep/2.xml:102: Deep/1.xml:102: Deep/0.xml:58: nodes nested deeper than 256 levels"},
      {"256 prefabs in a chain", "<instance prefab=\"Flat/255\"/>", ""},
      {"257 prefabs in a chain", "<instance prefab=\"Flat/256\"/>", "prefabs nested deeper than 256 levels"},
      {"a screen file too deep", under(30000, ""), "deep.xml:2: elements nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    // A new loader for each case keeps prefabs loaded by one case from affecting the messages of
    // the next.
    ScreenLoader deep(Generated);
    std::vector<std::unique_ptr<Node>> roots;
    std::string error;
    const bool built = deep.BuildFromString("<screen>\n" + c.body + "\n</screen>", "deep.xml", roots, error);
    if (c.fault.empty()) {
      EXPECT_TRUE(built) << c.name << ": " << error.substr(0, 300);
      // The deepest screen allowed comes into play and goes again.
      SceneManager::ReplaceActiveScene("Deep", std::move(roots));
      runtime.Step();
      // Swapping in an empty scene destroys the deep tree now, so its teardown is exercised within
      // this case.
      SceneManager::ReplaceActiveScene("Empty", {});
    } else {
      EXPECT_FALSE(built) << c.name;
      EXPECT_NE(error.find(c.fault), std::string::npos) << c.name << ": " << error.substr(0, 300);
    }
  }
}

}  // namespace
