// The memory game on the demo's level screen: the deal at each difficulty,
// what a panel or a template too small for it gives, and the finish.
#include "hidden_modes/memory_game_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "../hidden/level_fixture.h"
#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/object_properties.h"
#include "hidden_modes/card_script.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/scene.h"
#include "platform/io/prefs.h"
#include "platform/ui/text.h"
#include "platform/world/camera.h"
#include "story/global_variables.h"

using Hidden::CardScript;
using Hidden::GameplayManager;
using Hidden::MemoryGameManager;
using platform::Node;
using TemplateStory::GlobalVariables;

namespace {

// The scene table is global, so the tests that change this scene's difficulty write 1 back when
// they finish.
constexpr int kMemoryScene = 12;  // Library, scene_6, difficulty 1

// Adds to the shared level fixture the means to read the dealt cards and to play the game through.
// The helpers go through the manager's static pointer, so a level must be open before they are
// used.
class MemoryGame : public level_testing::LevelTest {
 protected:
  static MemoryGameManager& Memory() { return *MemoryGameManager::memoryGameManager.get(); }

  // The cards still on the panel, by name.
  static std::map<std::string, CardScript*> Dealt() {
    // Inactive cards are left out, so places removed from the grid do not count as dealt. Without
    // a panel the map is empty, and the size check in the test reports it.
    std::map<std::string, CardScript*> out;
    Node* holder = platform::SceneManager::Find("CardGame/Cards");
    for (int i = 0; holder && i < holder->childCount(); ++i)
      if (Node* card = holder->child(i); card->activeInHierarchy())
        out[card->name()] = card->GetComponent<CardScript>();
    return out;
  }

  static std::string Counter() { return Memory().numberOfHitsTextHolder->text; }

  // Turns every pair, one pair a check.
  void MatchAll() {
    for (int pair = 0; pair < Memory().numberOfPairs; ++pair) {
      // Emptied entries in the card list are skipped. Exactly two cards must share the id,
      // otherwise the clicks below would index past the end.
      std::vector<CardScript*> two;
      for (auto& card : Memory().cards)
        if (card && card->index == pair) two.push_back(card.get());
      ASSERT_EQ(two.size(), 2u);
      two[0]->Clicked();
      two[1]->Clicked();
      // Gives the check of this pair time to finish before the next two cards are turned.
      RunSeconds(0.6);
    }
  }
};

TEST_F(MemoryGame, DealsTheLevelsObjectsAsPairsAtEachDifficulty) {
  // The last case has difficulty 1 but three stored stars, and it must deal like difficulty 2: 24
  // cards instead of 16.
  struct Case {
    int difficulty;
    int storedStars;
    size_t cards;
    int pairs;
  } cases[] = {{0, 0, 10, 5}, {1, 0, 16, 8}, {2, 0, 24, 12}, {1, 3, 24, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("difficulty " + std::to_string(c.difficulty) + ", stars " + std::to_string(c.storedStars));
    // Difficulty and stars are both set before the level opens, because the deal is made while it
    // opens.
    GlobalVariables::dicOfHiddenScenes.at(kMemoryScene).difficulty = c.difficulty;
    if (c.storedStars) platform::PlayerPrefs::SetInt("FinishedHidden_6", c.storedStars);
    OpenLevel(kMemoryScene);
    const auto cards = Dealt();
    ASSERT_EQ(cards.size(), c.cards);
    EXPECT_EQ(Memory().cards.size(), c.cards);
    EXPECT_EQ(Counter(), "0 / " + std::to_string(c.pairs));
    // Two cards to each pair id, one face to each pair, each face an object picture of the scene.
    std::map<int, std::set<const platform::Sprite*>> faces;
    std::map<int, int> count;
    for (const auto& [name, card] : cards) {
      ++count[card->index];
      faces[card->index].insert(card->image.get());
      EXPECT_TRUE(card->Back()->activeInHierarchy()) << name << " is dealt face down";
    }
    ASSERT_EQ(static_cast<int>(count.size()), c.pairs);
    // Gathers one face for each pair. If two pairs shared a picture, the set would be smaller than
    // the number of pairs, and the player could turn two equal faces that do not match.
    std::set<const platform::Sprite*> distinct;
    for (const auto& [index, n] : count) {
      EXPECT_EQ(n, 2) << "pair " << index;
      ASSERT_EQ(faces[index].size(), 1u);
      EXPECT_NE(*faces[index].begin(), nullptr);
      distinct.insert(*faces[index].begin());
    }
    EXPECT_EQ(static_cast<int>(distinct.size()), c.pairs);
    // No scene to search: the objects and the background are gone.
    EXPECT_EQ(platform::SceneManager::Find("SceneHolder/ObjectsHolder"), nullptr);
    EXPECT_EQ(platform::SceneManager::Find("SceneHolder/BackgroundHolder"), nullptr);
    if (c.cards == 24) {
      // The hardest deal leaves out one of the three patterns of six grid places.
      std::set<int> removed;
      // Card names carry two digits, Card00 onwards, so numbers below 10 need the leading zero. A
      // place whose name is absent from the deal was removed; 30 places less 6 leave 24 cards.
      for (int i = 0; i < MemoryGameManager::kGridCards; ++i) {
        const std::string name = std::string("Card") + (i < 10 ? "0" : "") + std::to_string(i);
        if (!cards.count(name)) removed.insert(i);
      }
      const std::set<int> patterns[] = {{8, 9, 14, 15, 20, 21}, {2, 3, 12, 17, 26, 27}, {6, 11, 12, 17, 18, 23}};
      EXPECT_TRUE(std::find(std::begin(patterns), std::end(patterns), removed) != std::end(patterns));
    }
    if (c.storedStars) EXPECT_EQ(Events("level").back(), "12|Library|9|3|start") << "the replay after three stars";
    // Removes the stars and whatever the opened level saved, so that the next case starts from an
    // empty store.
    platform::PlayerPrefs::DeleteAll();
    GlobalVariables::dicOfHiddenScenes.at(kMemoryScene).difficulty = 1;
  }
}

TEST_F(MemoryGame, TheEasyAndMediumDealsTakeTheirLayoutsPlaces) {
  OpenLevel(kMemoryScene);
  const Node* layout = Memory().configObject.get();
  ASSERT_NE(layout, nullptr);
  // The scene opens at difficulty 1 with 16 cards, and the loop asks the layout for a child for
  // each of them.
  ASSERT_GE(layout->childCount(), 16);
  // Card i belongs on child i of the layout, with the same position and scale, whatever face the
  // shuffle gave it.
  for (size_t i = 0; i < Memory().cards.size(); ++i) {
    const Node* card = Memory().cards[i]->node();
    const Node* place = layout->child(static_cast<int>(i));
    EXPECT_NEAR(card->position().x, place->position().x, 1e-4f);
    EXPECT_NEAR(card->position().y, place->position().y, 1e-4f);
    EXPECT_FLOAT_EQ(card->localScale.x, place->localScale.x);
  }
}

TEST_F(MemoryGame, FindingEveryPairEndsTheLevelWithItsScoreAndCoins) {
  OpenLevel(kMemoryScene);
  ASSERT_TRUE(GameplayManager::gameStarted);
  MatchAll();
  EXPECT_EQ(Counter(), "8 / 8");
  EXPECT_EQ(MemoryGameManager::hits, 8);
  EXPECT_FALSE(GameplayManager::gameStarted);
  // Comes to three times the basic value for each of the 8 pairs, with every pair found at the
  // first try.
  EXPECT_EQ(Level().score, 24 * Level().basicPointsValue);
  EXPECT_EQ(Level().coinsCollected, 8);
  // The game itself stops with the last pair; the finish panel, the stars and the closing event
  // need these further seconds.
  RunSeconds(8);
  EXPECT_TRUE(Level().levelSettled());
  EXPECT_TRUE(Shown("Canvas/LevelFinished"));
  EXPECT_EQ(Manager().starsAlreadyCollectedForThisLevel, 1);
  EXPECT_EQ(Last("level", "phase"), "end");
  EXPECT_EQ(Last("level", "coins"), "8");
  EXPECT_EQ(Events("card").size(), 1u + 16u + 8u) << "the deal, each card turned, each pair";
}

TEST_F(MemoryGame, CannotDealNamesWhatThePanelOrTheTemplateLacks) {
  OpenLevel(kMemoryScene);
  // A template with four pictures (one of them excluded) for the easy deal of five pairs.
  Node* level = platform::SceneManager::Find("CardGame")->CreateChild("Tiny");
  Node* objects = level->CreateChild("ObjectsHolder");
  const platform::SpritePtr picture = Memory().cards.front()->image;
  for (const char* name : {"a", "b", "c", "d"}) {
    auto* object = objects->CreateChild(name)->AddComponent<Hidden::ObjectProperties>();
    // Each object gets its own copy of the sprite, so the four are different pictures even when
    // compared by pointer.
    object->objectSprite = std::make_shared<platform::Sprite>(*picture);
  }
  // Four pictures less the excluded "d" leave three, and five pairs need five.
  EXPECT_EQ(Memory().CannotDeal(*level, 0, {"d"}),
            "the level template \"Tiny\" has 3 object pictures, the memory game at difficulty 0 needs 5");
  EXPECT_EQ(Memory().CannotDeal(*level, 4, {}), "difficulty 4 has no memory game");
  // The template would be too small here as well, but the panel is reported first. Difficulty 2
  // needs all 30 places although it deals 24 cards, because six are taken out of the full grid.
  EXPECT_EQ(Memory().CannotDeal(*level, 2, {}),
            "the card panel has 16 cards, the memory game at difficulty 2 needs 30");
}

TEST_F(MemoryGame, TheTutorialSeesTheCardsAndOpensOnlyThoseItWantsPressed) {
  OpenLevel(kMemoryScene);
  // Used through the interface, so the test sees just what a tutorial can see. For a card the home
  // is its pair id.
  Hidden::TutorialBoard& board = Memory();
  ASSERT_EQ(board.PieceCount(), 16);
  CardScript& first = *Memory().cards[0];
  EXPECT_EQ(board.HomeOf(0), first.index);
  board.SetPieceEnabled(0, false);
  // The card's world position is turned into screen coordinates and then into the top-left origin
  // that Tap expects. Both taps hit the same spot, so only the enabled state differs between them.
  const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(first.node()->position());
  Tap(platform::Camera::TopLeftFromScreen({s.x, s.y}));
  EXPECT_FALSE(board.PieceActedOn(0)) << "a card switched off takes no tap";
  board.SetPieceEnabled(0, true);
  Tap(platform::Camera::TopLeftFromScreen({s.x, s.y}));
  EXPECT_TRUE(board.PieceActedOn(0));
  // Pieces run from 0 to 15; an index one past the end gives null.
  EXPECT_EQ(board.PieceNode(16), nullptr);
}

TEST_F(MemoryGame, ALevelTheCardsCannotBeDealtForIsHandedBackWithoutAStar) {
  GlobalVariables::dicOfHiddenScenes.at(kMemoryScene).difficulty = 7;
  // Set up before the level opens, since the refusal is logged during opening.
  platform::LogCapture log;
  OpenLevel(kMemoryScene);
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "difficulty 7 has no memory game"));
  EXPECT_TRUE(log.HasFragment(platform::LogLevel::Error, "back to the story"));
  // The missing key matters: a stored star would count the level as finished although it was never
  // played.
  EXPECT_FALSE(platform::PlayerPrefs::HasKey("FinishedHidden_6"));
  EXPECT_TRUE(Events("card").empty()) << "no deal";
  GlobalVariables::dicOfHiddenScenes.at(kMemoryScene).difficulty = 1;
}

}  // namespace
