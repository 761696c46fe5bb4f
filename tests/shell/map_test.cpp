// The location map: a small screen with two chapter maps whose pins have the
// nodes the code finds, over a book and hidden-scene table made in the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "platform/io/screen_loader.h"
#include "platform/render/backend.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shell/map_animation.h"
#include "shell/map_button_manager.h"
#include "shell/map_hidden_game_requests.h"
#include "shell/map_manager.h"
#include "shell/scroll_manager.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"

namespace {

using platform::Node;
using platform::PlayerPrefs;
using TemplateStory::GlobalVariables;
using Position = MapButtonManager::Position;

// Stands in on "Canvas" for the screen controller's ShowNextScene.
class NextSceneProbe : public platform::Component {
 public:
  // Only counts, so a test can tell on which side of a delay the call came, without a second
  // screen being loaded.
  void ShowNextScene() { ++calls; }
  int calls = 0;
};
// Runs during static initialisation, before any test, so the loader can create the component from
// the type name in the XML. The method is registered by name too, which lets it be called without
// knowing the probe's type.
const bool probeRegistered = platform::RegisterType<NextSceneProbe>(
    "MapTest.NextSceneProbe", [](platform::TypeBuilder<NextSceneProbe>& t) { t.Method("ShowNextScene", &NextSceneProbe::ShowNextScene); });

std::string Pin(const std::string& id) {
  // The stars start with fillAmount 0, so a full star in a test can only have been filled by the
  // map code.
  std::string stars;
  for (int i = 1; i <= 5; ++i)
    stars += "<node name=\"S" + std::to_string(i) +
             "\"><node name=\"Star1\"><component type=\"Image\"><field name=\"fillAmount\" value=\"0\"/></component></node></node>";
  // The first two letters of this node's name are Cyrillic and the last two are Latin. A
  // look-alike typed wholly in Latin letters would be a different name, and the thumbnail would
  // not be found.
  const std::string thumb = "<node name=\"\u041C\u0430sk\"><node name=\"Image\"><component type=\"Image\"/></node></node>";
  const std::string counter = "<node name=\"TextStarNumber\"><component type=\"Text\"/></node>";
  // Both cards, CrimeLocationNew and CrimeLocOld, carry the same counter and thumbnail nodes,
  // while the stars and the mini-game badge exist on the old one alone.
  return "<node name=\"" + id + "\"><component type=\"Image\"/><component type=\"Button\"/><component type=\"MapButtonManager\"/>"
         "<node name=\"Pin\"><component type=\"CanvasGroup\"/>"
         "<component type=\"Animator\"><field name=\"controller\" value=\"Animations/Pin\"/></component>"
         "<node name=\"PinLocked\"/><node name=\"PinLocation\"/><node name=\"PinCurrent\"/>"
         "<node name=\"CrimeLocationNew\">" + counter + thumb + "</node>"
         "<node name=\"CrimeLocOld\">" + counter + thumb +
         "<node name=\"5Stars\"><node name=\"StarsHolder\">" + stars + "</node></node>"
         "<node name=\"HolderMiniGame\"><node name=\"IcoMiniGame\"><component type=\"Image\"/></node><node name=\"IconStory\"/></node>"
         "</node></node></node>";
}

std::string Screen(bool withController = true) {
  std::string map1, map2;
  // The ids match the scenes in MakeBook, less their "scene_" prefix. A new pin needs a scene
  // there as well.
  for (const char* id : {"1", "2a", "2b", "3", "4a", "4b", "5"}) map1 += Pin(id);
  for (const char* id : {"6", "7"}) map2 += Pin(id);
  // Each framing is written as position; rotation; scale. Framing 0 is startState, and the list
  // entries are framings 1 and 2, the numbers the tests pass to SetUpMapAnimations. Without the
  // controller, Canvas has no component that offers ShowNextScene.
  return std::string("<screen><node name=\"EventSystem\"><component type=\"EventSystem\"/></node>") +
         "<node name=\"Canvas\"><component type=\"Canvas\"/>" +
         (withController ? "<component type=\"MapTest.NextSceneProbe\"/>" : "") +
         "<node name=\"Maps\"><node name=\"MapBg\">"
         "<node name=\"MapsTwoPartHolder\"><component type=\"MapManager\">"
         "<field name=\"startState\" value=\"0,0; 0,0,0; 0.5,0.5,1\"/>"
         "<field name=\"listOfEndState\"><item value=\"100,0; 0,0,0; 1,1,1\"/><item value=\"200,-60; 0,0,10; 2,2,1\"/></field>"
         "</component></node>"
         "<node name=\"UnderMapPointer\" active=\"false\"><component type=\"Image\"/></node></node>"
         "<node name=\"Maps\"><node name=\"1\" active=\"false\">" + map1 + "</node><node name=\"2\" active=\"false\">" + map2 +
         "</node></node></node>"
         "<node name=\"Panel\"><node name=\"TransitionCover\"><component type=\"CanvasGroup\"/>"
         "<component type=\"Animator\"><field name=\"controller\" value=\"Animations/TransitionCover\"/></component>"
         "<node name=\"Picture\"/></node></node>"
         "</node></screen>";
}

class MapTest : public ::testing::Test {
 protected:
  MapTest() {
    platform::ResetProcessState();
    PlayerPrefs::UseMemory();
    // The pictures and animator controllers named in the test screen are read from the project's
    // content directory.
    platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
    // The two hooks only record what they are called with, so a test can check that a hidden game
    // was asked for without starting one.
    HiddenGameRequests::setUpTransitionScreen = [this] { ++transitionPictures; };
    HiddenGameRequests::setGameForId = [this](int id) { gamesForId.push_back(id); };
    MakeBook();
  }
  ~MapTest() override { platform::ResetProcessState(); }

  // Chapter "1": 1, 2a, 2b, 3, 4a, 4b, 5; chapter "2": 6, 7. Location 3 has
  // three hidden games, location 1 one, the others one each.
  static void MakeBook() {
    auto book = std::make_shared<TemplateStory::StoryBook>();
    // A scene's index in these lists is what Cursor takes: "4a" is 4 and "5" is 6. Changing the
    // order shifts the cursor of every test.
    const std::vector<std::vector<std::string>> chapters = {{"1", "2a", "2b", "3", "4a", "4b", "5"}, {"6", "7"}};
    for (size_t c = 0; c < chapters.size(); ++c) {
      auto chapter = std::make_shared<TemplateStory::StoryChapter>();
      chapter->name = std::to_string(c + 1);
      chapter->state = TemplateStory::ChapterStatus::Unlock;
      for (const std::string& id : chapters[c]) {
        TemplateStory::StoryScene scene;
        scene.nameScene = "scene_" + id;
        // Only location 3 has a picture of its own, so the thumbnail check can tell its scene's
        // picture from the common one.
        scene.thumbName = id == "3" ? "thumb_clocktower" : "thumb_harbour_dusk";
        chapter->listStoryScene.push_back(std::move(scene));
      }
      book->listChapter.push_back(chapter);
    }
    GlobalVariables::storyBook = book;
    // Ids run on from 1 in the order of the calls below: location 1 gets 1, 2a gets 2, 2b gets 3,
    // and location 3 gets 4, 5 and 6. The replay test expects 6, so games put in before location 3
    // would change it.
    int id = 1;
    auto add = [&](const std::string& location, int mode) {
      TemplateStory::HiddenScene h;
      h.id = id++;
      h.storySceneId = location;
      h.gameMode = mode;
      GlobalVariables::dicOfHiddenScenes[h.id] = h;
    };
    add("1", 0);
    add("2a", 1);
    add("2b", 1);
    add("3", 2);
    add("3", 3);
    add("3", 4);
    add("4a", 5);
    add("4b", 5);
    add("5", 6);
    add("6", 7);
    add("7", 8);
  }

  // The cursor at a scene of a chapter (indices).
  static void Cursor(int chapter, int scene) {
    // The indices are not checked against the book. One test passes chapter 5 on purpose, beyond
    // the two there are, to stand for a finished story.
    GlobalVariables::storyBook->currentChapter = chapter;
    GlobalVariables::storyBook->currentScene = scene;
  }

  void Load(bool withController = true) {
    std::string error;
    // Every load builds the screen anew, so nodes and components fetched before it must be looked
    // up again.
    ASSERT_TRUE(loader.LoadFromString(Screen(withController), error, "MainMenu")) << error;
    // One frame lets the components start before a test asks them for anything.
    runtime.Step();
  }
  void ShowMap(const std::string& map) {
    // Set first, because MapManager takes the map to open from this global and not from an
    // argument.
    GlobalVariables::mapToShow = map;
    Holder()->ShowMap();
    runtime.Step();
  }

  static MapManager* Holder() {
    return platform::SceneManager::Find("Canvas/Maps/MapBg/MapsTwoPartHolder")->GetComponent<MapManager>();
  }
  static Node* Button(const std::string& map, const std::string& id) {
    return platform::SceneManager::Find("Canvas/Maps/Maps/" + map + "/" + id);
  }
  static MapButtonManager* Location(const std::string& map, const std::string& id) {
    return Button(map, id)->GetComponent<MapButtonManager>();
  }
  static platform::Animator* PinOf(const std::string& map, const std::string& id) {
    return Button(map, id)->Find("Pin")->GetComponent<platform::Animator>();
  }
  // The number of tap actions on the pin: 0 means a tap does nothing, and more than 1 would run
  // its action repeatedly.
  static size_t Taps(const std::string& map, const std::string& id) {
    return Button(map, id)->GetComponent<platform::Button>()->onClick.listenerCount();
  }
  static std::string Part(const std::string& map, const std::string& id, const std::string& path) {
    return Button(map, id)->Find("Pin/" + path)->GetComponent<platform::Text>()->text;
  }
  static platform::Image* Image(const std::string& map, const std::string& id, const std::string& path) {
    return Button(map, id)->Find("Pin/" + path)->GetComponent<platform::Image>();
  }
  static bool Shown(const std::string& map, const std::string& id, const std::string& path = "") {
    // Without a path this asks about the location's own node, otherwise about a node below its
    // Pin.
    Node* n = path.empty() ? Button(map, id) : Button(map, id)->Find("Pin/" + path);
    // Only the node's own switch is read. A part can count as shown while its map is hidden,
    // unlike with activeInHierarchy.
    return n->activeSelf();
  }
  // Each location's place, as "id:position".
  static std::vector<std::string> Places(const std::string& map, const std::vector<std::string>& ids) {
    std::vector<std::string> out;
    for (const std::string& id : ids) {
      // Indexed by the value of Position, so the order must follow the enum: Current 0, Passed 1,
      // Ahead 2, Hidden 3.
      const char* names[] = {"current", "passed", "ahead", "hidden"};
      MapButtonManager* m = Location(map, id);
      const bool hidden = !Button(map, id)->activeSelf();
      // Holds the two signs of hiding together: the node is inactive exactly when the position
      // says Hidden.
      EXPECT_EQ(hidden, m->position == Position::Hidden) << id;
      out.push_back(id + ":" + names[static_cast<int>(m->position)]);
    }
    return out;
  }

  platform::Runtime runtime;
  platform::ScreenLoader loader;
  int transitionPictures = 0;
  std::vector<int> gamesForId;
};

const std::vector<std::string> kChapter1 = {"1", "2a", "2b", "3", "4a", "4b", "5"};

TEST_F(MapTest, LocationsStandByTheCursorAndTheBranchTaken) {
  struct Case {
    const char* name;
    int chapter, scene;
    // Keys are location ids, and the values are the star counts saved under "FinishedHidden_" plus
    // the id.
    std::map<std::string, int> stars;  // finished hidden games
    std::vector<std::string> places;
  };
  const Case cases[] = {
      // Current "4a", only "3" finished: no decision, so the marks of the
      // current location decide: "b" locations are hidden.
      {"current 4a", 0, 4, {{"3", 1}},
       {"1:passed", "2a:passed", "2b:hidden", "3:passed", "4a:current", "4b:hidden", "5:ahead"}},
      // The game of "2b" was finished: the chapter's branch is "b".
      {"branch b", 0, 6, {{"2b", 2}},
       {"1:passed", "2a:hidden", "2b:passed", "3:passed", "4a:hidden", "4b:passed", "5:current"}},
      // No current scene (the book is over): everything is passed.
      {"book over", 5, 0, {},
       {"1:passed", "2a:passed", "2b:passed", "3:passed", "4a:passed", "4b:passed", "5:passed"}},
      // The cursor in a later chapter: this chapter's map is all passed.
      {"later chapter", 1, 0, {{"2a", 1}},
       {"1:passed", "2a:passed", "2b:hidden", "3:passed", "4a:passed", "4b:hidden", "5:passed"}},
      // At the first scene of the chapter.
      {"first scene", 0, 0, {},
       {"1:current", "2a:ahead", "2b:ahead", "3:ahead", "4a:ahead", "4b:ahead", "5:ahead"}},
  };
  for (const Case& c : cases) {
    // The rows share one store, so a branch finished in one row would otherwise decide the branch
    // in the next.
    PlayerPrefs::DeleteAll();
    for (const auto& [id, n] : c.stars) PlayerPrefs::SetInt("FinishedHidden_" + id, n);
    Cursor(c.chapter, c.scene);
    Load();
    // Starts after Load, so only the lines written while the map is being shown are captured.
    platform::LogCapture log;
    ShowMap("1");
    EXPECT_EQ(Places("1", kChapter1), c.places) << c.name;
    for (const std::string& id : kChapter1) {
      const Position p = Location("1", id)->position;
      // Current and passed locations take taps. Those ahead or hidden have no action at all.
      EXPECT_EQ(Taps("1", id), p == Position::Current || p == Position::Passed ? 1u : 0u) << c.name << " " << id;
      // A hidden location's whole node is off, so its animator has nothing to check.
      if (!Shown("1", id)) continue;
      platform::Animator* pin = PinOf("1", id);
      EXPECT_EQ(pin->GetBool("Current"), p == Position::Current) << c.name << " " << id;
      // The current location counts as open too, so "Open" is false only for those ahead.
      EXPECT_EQ(pin->GetBool("Open"), p != Position::Ahead) << c.name << " " << id;  // stars shown
      // The parameter's odd spelling is the name the animator knows, and it is true here even for
      // open pins.
      EXPECT_TRUE(pin->GetBool("Locaked")) << c.name << " " << id;
    }
    // At "4a" both b locations are hidden, but only 4b, which is not yet behind the cursor, writes
    // a line.
    if (std::string(c.name) == "current 4a") {
      EXPECT_EQ(GeneralGlobalVariables::idOfStorryScene, "4a");
      EXPECT_TRUE(log.Has(platform::LogLevel::Info, "c c c c c c ccc c c c c c c    4b"));
      EXPECT_FALSE(log.Has(platform::LogLevel::Info, "c c c c c c ccc c c c c c c    2b"));  // passed: no line
    }
  }

  // The cursor in an earlier chapter: the later chapter's map is all ahead.
  PlayerPrefs::DeleteAll();
  // Chapter index 0 while map "2" is opened: with the story still in an earlier chapter, nothing
  // on this map is current or passed.
  Cursor(0, 3);
  Load();
  ShowMap("2");
  EXPECT_EQ(Places("2", {"6", "7"}), (std::vector<std::string>{"6:ahead", "7:ahead"}));
  // Opening map 2 must leave the node that holds map 1 switched off.
  EXPECT_FALSE(Button("1", "1")->parent()->activeSelf());
}

TEST_F(MapTest, StarsFillAndTheBadgeShowsTheNextGame) {
  struct Case {
    int stars;
    const char* counter;
    int filled;
    const char* icon3;  // location 3 has three games
    const char* icon1;  // location 1 has one
  };
  // The star count picks the game: location 3 has modes 2, 3 and 4, so 0 stars give MiniGame_2, 1
  // gives MiniGame_3, and from 2 on it stays at the last, MiniGame_4. Location 1 has one game, so
  // its icon stays MiniGame_0 however many stars there are.
  const Case cases[] = {
      {0, "0/5", 0, "MiniGame_2", "MiniGame_0"},
      {1, "1/5", 1, "MiniGame_3", "MiniGame_0"},
      {2, "2/5", 2, "MiniGame_4", "MiniGame_0"},
      {4, "4/5", 4, "MiniGame_4", "MiniGame_0"},
      {5, "5/5", 5, "MiniGame_4", "MiniGame_0"},
  };
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // Both locations get the same number of stars, so any difference between their icons comes
    // from the number of games they have.
    PlayerPrefs::SetInt("FinishedHidden_3", c.stars);
    PlayerPrefs::SetInt("FinishedHidden_1", c.stars);
    Cursor(0, 6);  // at "5": "1" and "3" are passed
    Load();
    ShowMap("1");
    // Both cards carry the counter, and both must be filled whichever of them is being shown.
    EXPECT_EQ(Part("1", "3", "CrimeLocationNew/TextStarNumber"), c.counter);
    EXPECT_EQ(Part("1", "3", "CrimeLocOld/TextStarNumber"), c.counter);
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(Image("1", "3", "CrimeLocOld/5Stars/StarsHolder/S" + std::to_string(i) + "/Star1")->fillAmount,
                i <= c.filled ? 1.0f : 0.0f)
          << c.stars << " stars, star " << i;
    // Asserted first, because the lines below read the sprite's name and a missing picture would
    // crash the test.
    ASSERT_TRUE(Image("1", "3", "CrimeLocOld/HolderMiniGame/IcoMiniGame")->sprite);
    EXPECT_EQ(Image("1", "3", "CrimeLocOld/HolderMiniGame/IcoMiniGame")->sprite->name, c.icon3) << c.stars;
    EXPECT_EQ(Image("1", "1", "CrimeLocOld/HolderMiniGame/IcoMiniGame")->sprite->name, c.icon1) << c.stars;
    // Three stars or more show the game's badge instead of the story's.
    EXPECT_EQ(Shown("1", "3", "CrimeLocOld/HolderMiniGame/IcoMiniGame"), c.stars >= 3) << c.stars;
    // The two badges take turns: below three stars the story's shows, from three on the game's,
    // and never both.
    EXPECT_EQ(Shown("1", "3", "CrimeLocOld/HolderMiniGame/IconStory"), c.stars < 3) << c.stars;
  }
  // The thumbnails are the scene's.
  EXPECT_EQ(Image("1", "3", "CrimeLocOld/\u041C\u0430sk/Image")->sprite->name, "thumb_clocktower");
  EXPECT_EQ(Image("1", "3", "CrimeLocationNew/\u041C\u0430sk/Image")->sprite->name, "thumb_clocktower");
}

TEST_F(MapTest, TheCurrentLocationShowsItsGameOnceLaunchedOrWellPlayed) {
  struct Case {
    int launched, stars;
    bool gameBadge;
  };
  // Either condition is enough: a launched game shows its badge with no stars at all, while one
  // not launched needs three. Two stars do not do it.
  const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 2, false}, {0, 3, true}};
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("ShowMiniGame_4a", c.launched);
    PlayerPrefs::SetInt("FinishedHidden_4a", c.stars);
    Cursor(0, 4);
    Load();
    ShowMap("1");
    EXPECT_EQ(Shown("1", "4a", "CrimeLocOld/HolderMiniGame/IcoMiniGame"), c.gameBadge) << c.launched << c.stars;
    EXPECT_EQ(Shown("1", "4a", "CrimeLocOld/HolderMiniGame/IconStory"), !c.gameBadge) << c.launched << c.stars;
  }
}

TEST_F(MapTest, TappingTheCurrentLocationGoesOnWithTheStory) {
  Cursor(0, 4);
  Load();
  ShowMap("1");
  // Shown again: still exactly one tap action.
  ShowMap("1");
  // Showing a map twice must replace the tap action. If it were added again, one tap would
  // continue the story twice.
  ASSERT_EQ(Taps("1", "4a"), 1u);
  Button("1", "4a")->GetComponent<platform::Button>()->Press();
  // Input goes off in the same call as the tap, so a second tap cannot land while the delay runs.
  EXPECT_FALSE(platform::SceneManager::Find("EventSystem")->activeSelf());
  EXPECT_FALSE(GeneralGlobalVariables::playOnlyHidden);
  EXPECT_TRUE(platform::SceneManager::Find("Canvas/Maps/MapBg/UnderMapPointer")->activeSelf());
  auto* probe = platform::SceneManager::Find("Canvas")->GetComponent<NextSceneProbe>();
  // At sixty frames a second, 55 frames are about 0.92 s and 65 about 1.08 s, so the two checks
  // close in on a delay of one second.
  runtime.Run(55);
  EXPECT_EQ(probe->calls, 0);
  runtime.Run(10);
  EXPECT_EQ(probe->calls, 1);
  EXPECT_FALSE(platform::SceneManager::Find("EventSystem")->activeSelf());  // until the next screen

  // Without a screen controller the input comes back.
  Load(false);
  ShowMap("1");
  platform::LogCapture log;
  Button("1", "4a")->GetComponent<platform::Button>()->Press();
  runtime.Run(65);
  // With no next screen coming, leaving the input off would lock the player on the map, so the
  // failure path has to switch it on again as well as log the error.
  EXPECT_TRUE(platform::SceneManager::Find("EventSystem")->activeSelf());
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "continues the story"));
}

TEST_F(MapTest, TappingAPassedLocationReplaysItsLastHiddenGame) {
  // At "5", the last scene of the chapter, location 3 lies behind the cursor and its tap means a
  // replay.
  Cursor(0, 6);
  Load();
  ShowMap("1");
  Button("1", "3")->GetComponent<platform::Button>()->Press();
  // This flag tells a replay from going on with the story: the tap on the current location leaves
  // it false.
  EXPECT_TRUE(GeneralGlobalVariables::playOnlyHidden);
  EXPECT_FALSE(platform::SceneManager::Find("EventSystem")->activeSelf());
  // The replay starts after a wait as well, so its results are read only once 65 frames, just over
  // a second, have gone by.
  runtime.Run(65);
  EXPECT_EQ(GlobalVariables::idOfHiddenScene, 6);  // the largest of 4, 5 and 6
  EXPECT_EQ(gamesForId, std::vector<int>{3});
  EXPECT_EQ(GlobalVariables::isNextScene, 4);
  EXPECT_EQ(transitionPictures, 1);
  EXPECT_FALSE(platform::SceneManager::Find("Canvas/Panel/TransitionCover")->GetComponent<platform::Animator>()->GetBool("IsOpen"));

  // Locations ahead do nothing, and a hidden map drops its tap actions.
  EXPECT_EQ(Taps("1", "5"), 1u);  // current
  EXPECT_EQ(Taps("1", "3"), 1u);
  ShowMap("2");
  // The tap is dropped together with the map, so showing map 1 again starts from none and cannot
  // double up.
  EXPECT_EQ(Taps("1", "3"), 0u);
}

TEST_F(MapTest, FramingsGlideThenTheMapShows) {
  Cursor(0, 0);
  Load();
  Node* holder = Holder()->node();
  GlobalVariables::mapToShow = "2";
  // From framing 0 to framing 2 in two seconds. The first frame must already stand at the start
  // values, before any time has passed.
  Holder()->SetUpMapAnimations(0, 2);
  EXPECT_EQ(holder->rect.anchoredPosition, (platform::Vec2{0, 0}));
  EXPECT_EQ(holder->localScale, (platform::Vec3{0.5f, 0.5f, 1}));
  // Half the way gives the middle of each pair: x from 0 to 200 is 100, y from 0 to -60 is -30,
  // the angle from 0 to 10 is 5, and the scale from 0.5 to 2 is 1.25. The glide is therefore
  // linear.
  runtime.Run(60);  // one second of two
  EXPECT_NEAR(holder->rect.anchoredPosition.x, 100, 0.01);
  EXPECT_NEAR(holder->rect.anchoredPosition.y, -30, 0.01);
  EXPECT_NEAR(holder->localEulerAngles.z, 5, 0.01);
  EXPECT_NEAR(holder->localScale.x, 1.25, 0.001);
  EXPECT_FALSE(Button("2", "6")->parent()->activeSelf());
  // Now at frame 118, just short of two seconds, with the map still hidden. Four more frames pass
  // the end and it opens.
  runtime.Run(58);
  EXPECT_FALSE(Button("2", "6")->parent()->activeSelf());
  runtime.Run(4);
  EXPECT_TRUE(Button("2", "6")->parent()->activeSelf());
  // The last frame stays: no snap to the end.
  EXPECT_GT(holder->rect.anchoredPosition.x, 195);
  // The glide stops at its last step before the end, so x is close to 200 but must not be compared
  // for equality.
  EXPECT_LT(holder->rect.anchoredPosition.x, 200);

  // The same framing: straight there, the map after 0.8 s.
  Load();
  // The load replaced the screen, so the old holder pointer must not be used any more.
  holder = Holder()->node();
  Holder()->SetUpMapAnimations(1, 1);
  EXPECT_EQ(holder->rect.anchoredPosition, (platform::Vec2{100, 0}));
  // 46 frames are about 0.77 s and 50 about 0.83 s, on either side of the 0.8 s wait. The map to
  // show is still "2" from the first part.
  runtime.Run(46);
  EXPECT_FALSE(Button("2", "6")->parent()->activeSelf());
  runtime.Run(4);
  EXPECT_TRUE(Button("2", "6")->parent()->activeSelf());

  // A start that has no framing begins at the overview.
  Load();
  platform::LogCapture log;
  // Framing -1 does not exist. The error is logged, yet the glide still begins, from startState.
  Holder()->SetUpMapAnimations(-1, 1);
  EXPECT_EQ(Holder()->node()->localScale, (platform::Vec3{0.5f, 0.5f, 1}));
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "no framing -1"));
}

TEST_F(MapTest, PinsFadeInWhenTheirMapShows) {
  Load();
  GlobalVariables::mapToShow = "1";
  platform::LogCapture log;
  // Called directly and not through the fixture's helper, which steps a frame and would miss the
  // moment when the pins are still invisible.
  Holder()->ShowMap();
  auto* pin = Button("1", "1")->Find("Pin")->GetComponent<platform::CanvasGroup>();
  EXPECT_EQ(pin->alpha, 0);
  runtime.Step();
  EXPECT_EQ(pin->alpha, 1);
  // Both maps are visited on every showing, the chosen one to be opened and the other to be
  // closed, so both names are logged.
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "childMap.name  1"));
  EXPECT_TRUE(log.Has(platform::LogLevel::Info, "childMap.name  2"));
}

TEST(MapAnimationField, ReadsThreeVectors) {
  platform::FieldInput in;
  MapAnimation framing;
  std::string error;
  // The third number of a vector may be left out, and what replaces it depends on the part: the
  // position gets z 0, the scale gets z 1, so that a flat framing does not squash the node.
  in.text = "10,-20; 0,0,-3; 0.5,0.5";
  ASSERT_TRUE(platform::FieldCodec<MapAnimation>::Parse(in, framing, error)) << error;
  EXPECT_EQ(framing.pos, (platform::Vec3{10, -20, 0}));
  EXPECT_EQ(framing.rot, (platform::Vec3{0, 0, -3}));
  EXPECT_EQ(framing.scale, (platform::Vec3{0.5f, 0.5f, 1}));
  // Refused in turn: one part, two parts, four parts, a vector with a single number, and text that
  // is no number.
  for (const char* bad : {"10,20", "1,2; 3,4", "1,2; 3,4; 5,6; 7,8", "1; 2,3; 4,5", "a,b; 0,0; 1,1"}) {
    in.text = bad;
    EXPECT_FALSE(platform::FieldCodec<MapAnimation>::Parse(in, framing, error)) << bad;
  }
}

TEST(MapLocationIds, NumbersAndBranchMarks) {
  // Leading digits are read up to the first other character, and an id without any gives -1.
  EXPECT_EQ(MapButtonManager::LocationNumber("4a"), 4);
  EXPECT_EQ(MapButtonManager::LocationNumber("75b"), 75);
  EXPECT_EQ(MapButtonManager::LocationNumber("12"), 12);
  EXPECT_EQ(MapButtonManager::LocationNumber("x"), -1);
  // The mark is the second character of the id, whatever it is, and a space when there is none.
  EXPECT_EQ(MapButtonManager::BranchMark("4a"), 'a');
  EXPECT_EQ(MapButtonManager::BranchMark("4"), ' ');
  // A two-digit number's second digit takes part in the branch rules as it is.
  EXPECT_EQ(MapButtonManager::BranchMark("75b"), '5');
}

// The shipped prefabs over the demo book with some progress: every card and
// pin finds its parts and pictures, and the locations stand where the story
// does. With STORYHUNT_SHOT_DIR set, the frames are written there as PNGs.
TEST(ShippedMapAndChapterList, ShowTheDemoBook) {
  platform::ResetProcessState();
  PlayerPrefs::UseMemory();
  platform::Resources::SetRoot(STORYHUNT_CONTENT_DIR);
  GeneralGlobalVariables::strMyLanguage = "_usa";
  // The saved cursor and progress are written before SetStoryBook, so the book is set up over
  // them, as it is for a returning player.
  PlayerPrefs::SetInt("currentChapter", 1);
  PlayerPrefs::SetInt("currentScene", 2);  // scene_7
  // A finished game at "3a" settles that chapter's branch, which is why "3b" is expected to be
  // hidden further down.
  for (const auto& [id, stars] : std::map<std::string, int>{{"1", 3}, {"2", 1}, {"3a", 2}, {"4", 5}, {"5", 2}, {"6", 1}})
    PlayerPrefs::SetInt("FinishedHidden_" + id, stars);
  PlayerPrefs::SetInt("ShowMiniGame_7", 1);
  ASSERT_TRUE(GlobalVariables::SetStoryBook()) << GlobalVariables::ContentFaultMessage();

  platform::Runtime runtime;
  platform::Renderer renderer(std::make_unique<platform::OffscreenBackend>(1920, 1080));
  platform::ScreenLoader loader;
  std::vector<std::string> events;
  // The listener writes into the local events list by reference, so it has to be removed before
  // the test returns. Each entry is shortened to "id:state" for the comparisons.
  platform::PlayEvents::SetListener([&](const platform::PlayEvent& e) {
    if (e.kind == "chapter") events.push_back(e.Field("number") + ":" + e.Field("status"));
    if (e.kind == "map") events.push_back(e.Field("location") + ":" + e.Field("state"));
  });
  const char* shotDir = std::getenv("STORYHUNT_SHOT_DIR");
  auto shot = [&](const std::string& name) {
    // Without the variable nothing is read or written, and the test still makes all its other
    // checks.
    if (shotDir == nullptr) return;
    std::string error;
    const platform::PixelBuffer* frame = renderer.backend().LastFrame();
    ASSERT_TRUE(frame && platform::WritePng(*frame, std::string(shotDir) + "/" + name + ".png", error)) << error;
  };
  platform::LogCapture log;
  std::string error;
  ASSERT_TRUE(loader.LoadFromString(R"xml(<screen>
    <node name="EventSystem"><component type="EventSystem"/></node>
    <node name="Canvas">
      <component type="Canvas"/>
      <node name="Background" stretch="true"><component type="Image"><field name="color" value="#9cc5a1"/></component></node>
      <node name="Chapters" stretch="true"><instance prefab="Screens/Prefabs/Shell/ChapterList"/></node>
      <instance prefab="Screens/Prefabs/Shell/Maps"/>
    </node>
  </screen>)xml", error, "MainMenu")) << error;
  runtime.Step();
  auto* list = platform::SceneManager::Find("Canvas/Chapters/Holder_ChaptersNew/ChapterScroll")->GetComponent<ScrollManager>();
  list->OpenScroll("Chapter");
  runtime.Run(30);
  shot("chapters");
  EXPECT_EQ(events, (std::vector<std::string>{"1:Unlock", "2:Unlock", "3:Lock", "4:End"}));

  // Cleared before each map, so that the next comparison holds only the events of that one
  // showing, in the order they were sent.
  events.clear();
  Node* maps = platform::SceneManager::Find("Canvas/Maps");
  maps->SetActive(true);
  maps->GetComponent<platform::Animator>()->SetBool("IsOpen", true);
  auto* holder = platform::SceneManager::Find("Canvas/Maps/MapBg/MapsTwoPartHolder")->GetComponent<MapManager>();
  GlobalVariables::mapToShow = "1";
  // Glides from the overview to the first chapter's framing. The steps of 20, 60 and 60 frames
  // below only divide the time for the pictures. The events are compared after all 140.
  holder->SetUpMapAnimations(0, 1);
  runtime.Run(20);
  shot("map_overview");
  runtime.Run(60);
  shot("map_glide");
  runtime.Run(60);
  shot("map_1");
  EXPECT_EQ(events, (std::vector<std::string>{"1:passed", "2:passed", "3a:passed", "3b:hidden", "4:passed"}));

  events.clear();
  GlobalVariables::mapToShow = "2";
  holder->SetUpMapAnimations(1, 2);
  runtime.Run(150);
  shot("map_2");
  // The saved cursor, chapter index 1 and scene index 2, is scene_7: the two before it are passed
  // and the rest are ahead.
  EXPECT_EQ(events, (std::vector<std::string>{"5:passed", "6:passed", "7:current", "27:ahead", "47:ahead"}));
  // The next chapter's map: every location still ahead.
  events.clear();
  GlobalVariables::mapToShow = "3";
  holder->SetUpMapAnimations(2, 3);
  runtime.Run(150);
  shot("map_3");
  EXPECT_EQ(events, (std::vector<std::string>{"8:ahead", "9:ahead", "65:ahead", "75a:ahead", "75b:ahead", "95:ahead"}));

  GlobalVariables::mapToShow = "2";
  // Goes back from the third map to the second, since the current location, the one that continues
  // the story, is there.
  holder->SetUpMapAnimations(3, 2);
  runtime.Run(150);
  platform::SceneManager::Find("Canvas/Maps/Maps/2/7")->GetComponent<platform::Button>()->Press();
  runtime.Run(20);
  shot("map_2_tapped");
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  // The counts above say only that something was logged. This prints the text of each such line,
  // so a failure names the part or picture at fault.
  for (const auto& e : log.entries())
    if (e.level != platform::LogLevel::Info) ADD_FAILURE() << e.text;
  // Taken off while events still exists, since a later event would otherwise write into a list
  // that is gone.
  platform::PlayEvents::SetListener({});
  platform::ResetProcessState();
}

}  // namespace
