/*
 * Turns the pictures of a level's hidden objects into shuffled card pairs, and counts the pairs
 * until the level is won. Start begins the deal in the memory mode: Deal waits, takes the
 * pictures, draws one for each pair, shuffles the pair ids and hands both to the cards that stay
 * on the panel. From then on a card's index ties everything together: it names the picture, finds
 * the partner and tells the tutorial which cards match. PairFound moves the count on and the last
 * pair leads to FinishedGame. The turned cards, the count and the pause flag are static, so they
 * outlive one manager and are cleared again in Awake.
 */
#include "hidden_modes/memory_game_manager.h"

#include <algorithm>
#include <set>

#include "hidden/gameplay_manager.h"
#include "hidden/hidden_object_manager.h"
#include "hidden/level_controler.h"
#include "hidden/object_properties.h"
#include "hidden_modes/card_script.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/play_events.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/runtime.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"
#include "platform/world/physics2d.h"

namespace Hidden {

using platform::Log;
using platform::Node;
using platform::Ref;

std::vector<Ref<CardScript>> MemoryGameManager::clickedCards;
int MemoryGameManager::hits = 0;
bool MemoryGameManager::gamePaused = false;
Ref<MemoryGameManager> MemoryGameManager::memoryGameManager;

namespace {

// Registered once, when the program's statics are built. The Ref is emptied as well, so that no
// manager from before the reset is still reachable through it.
const bool reset = platform::AddProcessReset([] {
  MemoryGameManager::clickedCards.clear();
  MemoryGameManager::hits = 0;
  MemoryGameManager::gamePaused = false;
  MemoryGameManager::memoryGameManager = {};
});

constexpr double kDealDelay = 0.04;
constexpr int kCoinsPerDifficulty[] = {5, 8, 12};
// Two cards a pair: 5, 8 and 12 pairs make 10, 16 and 24 cards. The hardest deal comes to 24 by
// taking a pattern of six off the grid of 30.
constexpr size_t kCardsPerDifficulty[] = {10, 16, 24};

// Switched off before Destroy, so the node is already inactive whenever the destruction itself
// takes place.
void Remove(Node* node) {
  if (node == nullptr) return;
  node->SetActive(false);
  platform::Destroy(node);
}

bool Excluded(const std::vector<std::string>& excluded, const std::string& name) {
  return std::find(excluded.begin(), excluded.end(), name) != excluded.end();
}

// The distinct object pictures of a holder of objects, excluded names left out.
std::vector<platform::SpritePtr> FacesUnder(const Node& holder, const std::vector<std::string>& excluded) {
  // Pictures are compared by pointer: two objects sharing one sprite give one face, otherwise two
  // different pairs could look the same. Only direct children are looked at, and one without
  // ObjectProperties or a picture is passed over.
  std::vector<platform::SpritePtr> faces;
  for (int i = 0; i < holder.childCount(); ++i) {
    const Node* child = holder.child(i);
    const auto* object = child->GetComponent<ObjectProperties>();
    if (object == nullptr || !object->objectSprite || Excluded(excluded, child->name())) continue;
    if (std::find(faces.begin(), faces.end(), object->objectSprite) == faces.end()) faces.push_back(object->objectSprite);
  }
  return faces;
}

}  // namespace

int MemoryGameManager::PairsFor(int d) {
  if (d == 3) d = kHighestDifficulty;
  return d == 0 ? 5 : d == 1 ? 8 : d == 2 ? 12 : 0;
}

// Asks beforehand what Deal will need and returns the first reason found, without changing the
// panel or the template. It counts pictures with the same FacesUnder that TakeFaces uses, so both
// apply the same exclusions.
std::string MemoryGameManager::CannotDeal(const Node& levelTemplate, int levelDifficulty,
                                          const std::vector<std::string>& excluded) const {
  const int pairs = PairsFor(levelDifficulty);
  if (pairs == 0) return "difficulty " + std::to_string(levelDifficulty) + " has no memory game";
  // Difficulties without pairs have already returned, so this is 0, 1 or 2 and can index the
  // tables.
  const int d = std::min(levelDifficulty, kHighestDifficulty);
  // The hardest deal needs the whole grid, not just its 24 cards, because its patterns name places
  // as high as 27.
  const size_t needed = d == kHighestDifficulty ? static_cast<size_t>(kGridCards) : kCardsPerDifficulty[d];
  if (cards.size() < needed)
    return "the card panel has " + std::to_string(cards.size()) + " cards, the memory game at difficulty " +
           std::to_string(d) + " needs " + std::to_string(needed);
  const std::vector<Ref<Node>>& layouts = d == 0 ? easyConfigs : mediumConfigs;
  if (d < kHighestDifficulty) {
    if (layouts.empty()) return "the card panel has no card layout for difficulty " + std::to_string(d);
    // Deal picks a layout at random, so a single short one is enough to refuse.
    for (const Ref<Node>& layout : layouts)
      if (!layout || layout->childCount() < static_cast<int>(kCardsPerDifficulty[d]))
        return "a card layout of difficulty " + std::to_string(d) + " has fewer than " +
               std::to_string(kCardsPerDifficulty[d]) + " places";
  }
  const Node* objects = levelTemplate.Find("ObjectsHolder");
  const size_t faces = objects ? FacesUnder(*objects, excluded).size() : 0;
  if (faces < static_cast<size_t>(pairs))
    return "the level template \"" + levelTemplate.name() + "\" has " + std::to_string(faces) +
           " object pictures, the memory game at difficulty " + std::to_string(d) + " needs " + std::to_string(pairs);
  return "";
}

void MemoryGameManager::Awake() {
  gamePaused = false;
  hits = 0;
  // Places in the list of cards, counted from 0. Read in rows of six, config1 is the middle two of
  // the three inner rows (8 = 1 x 6 + 2). Each pattern must stay in ascending order, since the
  // removal walks it backwards, and must hold six places, since 30 - 6 leaves the 24 cards of 12
  // pairs.
  config1 = {8, 9, 14, 15, 20, 21};
  config2 = {2, 3, 12, 17, 26, 27};
  config3 = {6, 11, 12, 17, 18, 23};
  memoryGameManager = this;
  hintCards.clear();
  clickedCards.clear();
}

void MemoryGameManager::Start() {
  // The counter sits in the level interface's memory holder.
  if (!numberOfHitsTextHolder)
    if (const LevelControler* level = LevelControler::Instance(); level && level->memoryGameInterfaceHolder)
      numberOfHitsTextHolder = level->memoryGameInterfaceHolder->GetComponentInChildren<platform::Text>(true);
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  // In other modes nothing is dealt from here; numberOfPairs then stays 0 and AcceptsClicks
  // refuses every press.
  if (manager && manager->gameMode == GameplayManager::kModeMemory) StartGame();
}

void MemoryGameManager::OnDestroy() {
  // A newer manager may have put itself here in its Awake; the old one's end must not erase it.
  if (memoryGameManager.get() == this) memoryGameManager = {};
}

void MemoryGameManager::StartGame() { StartRoutine("Deal", Deal()); }

platform::Routine MemoryGameManager::Deal() {
  co_await platform::Seconds(kDealDelay);
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  GameplayManager* gameplay = GameplayManager::gameplayManager.get();
  if (manager == nullptr || gameplay == nullptr) {
    Log::Error("Hidden.MemoryGameManager: no level to deal the cards for");
    co_return;
  }
  difficulty = manager->levelDifficulty;
  TakeFaces();
  numberOfPairs = PairsFor(difficulty);
  // A replay after three stars plays at the hardest deal.
  difficulty = std::min(difficulty, kHighestDifficulty);
  // Every pair takes a different picture out of the list, so with fewer pictures than pairs the
  // drawing loop below would run out. A difficulty without a deal stops here too, which keeps the
  // table lookups further on within 0 to 2.
  if (numberOfPairs == 0 || listOfAllSprites.size() < static_cast<size_t>(numberOfPairs)) {
    Log::Error("Hidden.MemoryGameManager: cannot deal " + std::to_string(numberOfPairs) + " pairs from " +
               std::to_string(listOfAllSprites.size()) + " object pictures");
    co_return;
  }
  // The hardest deal needs no layout: its cards keep their places in the grid, with gaps where the
  // pattern was.
  if (difficulty < kHighestDifficulty) {
    const std::vector<Ref<Node>>& layouts = difficulty == 0 ? easyConfigs : mediumConfigs;
    const Ref<Node>& chosen = layouts[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(layouts.size())))];
    if (Node* placed = chosen ? platform::Instantiate(*chosen, node()) : nullptr) {
      placed->localPosition = {};
      placed->localScale = {1, 1, 1};
      // The copy serves only as a list of places and scales for SetSpritesAndIndicesToCards, so it
      // stays inactive.
      placed->SetActive(false);
      configObject = placed;
    }
  }
  ShowHits();
  // Drawn without putting back: the picture leaves the list, so no two pairs share one. With 12
  // pictures and 5 pairs, 5 move over and 7 remain. A picture's position in selectedSprites
  // becomes its pair id.
  while (selectedSprites.size() < static_cast<size_t>(numberOfPairs)) {
    const auto pick = listOfAllSprites.begin() + platform::Random::Range(0, static_cast<int>(listOfAllSprites.size()));
    selectedSprites.push_back(*pick);
    listOfAllSprites.erase(pick);
  }
  RandomizeIndices();
  SetSpritesAndIndicesToCards();
  platform::PlayEvents::Emit("card", {{"state", "dealt"}, {"cards", std::to_string(cards.size())},
                                      {"pairs", std::to_string(numberOfPairs)}});
}

void MemoryGameManager::TakeFaces() {
  GameplayManager* gameplay = GameplayManager::gameplayManager.get();
  const HiddenObjectManager* manager = HiddenObjectManager::Instance();
  Node* holder = gameplay ? gameplay->hiddenObjectsHolder.get() : nullptr;
  // Must come before the holder is removed, because the pictures are read from its children.
  if (holder) listOfAllSprites = FacesUnder(*holder, manager ? manager->namesOfObjectToExlude : std::vector<std::string>{});
  // The memory game shows no scene picture: only the scene's sounds stay.
  Remove(holder);
  if (Node* scene = platform::SceneManager::Find("SceneHolder"))
    for (int i = 0; i < scene->childCount(); ++i)
      if (scene->child(i)->name() != "AmbientSoundsHolder") Remove(scene->child(i));
}

// Puts each pair id in the pool twice and draws until it is empty, so every id comes out exactly
// twice in random order. With 5 pairs the pool is 0,0,1,1,2,2,3,3,4,4; a draw at position 3 takes
// a 1 and leaves nine values.
void MemoryGameManager::RandomizeIndices() {
  std::vector<int> pool;
  for (int i = 0; i < numberOfPairs; ++i) pool.insert(pool.end(), {i, i});
  randomizedIndices.clear();
  while (!pool.empty()) {
    const auto pick = pool.begin() + platform::Random::Range(0, static_cast<int>(pool.size()));
    randomizedIndices.push_back(*pick);
    pool.erase(pick);
  }
}

// Takes away the node and the list entry together, and later cards move down by one place. An
// entry whose card is gone is still erased, so a caller that removes until a count is reached gets
// there.
void MemoryGameManager::RemoveCardAt(size_t position) {
  if (position >= cards.size()) return;
  if (CardScript* card = cards[position].get()) Remove(card->node());
  cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(position));
}

void MemoryGameManager::SetSpritesAndIndicesToCards() {
  if (difficulty < kHighestDifficulty) {
    // Which cards go does not matter here, as the layout gives the remaining ones new places. From
    // 30 cards at difficulty 0, twenty are removed.
    const size_t keep = kCardsPerDifficulty[difficulty];
    while (cards.size() > keep) RemoveCardAt(static_cast<size_t>(platform::Random::Range(0, static_cast<int>(cards.size()))));
  } else {
    const std::array<int, 6>* patterns[] = {&config1, &config2, &config3};
    const std::array<int, 6>& pattern = *patterns[platform::Random::Range(0, 3)];
    // Last place first, so the earlier places still name the same cards.
    for (auto it = pattern.rbegin(); it != pattern.rend(); ++it) RemoveCardAt(static_cast<size_t>(*it));
  }
  const Node* layout = configObject.get();
  for (size_t i = 0; i < randomizedIndices.size() && i < cards.size(); ++i) {
    CardScript* card = cards[i].get();
    // A card that is inactive, itself or through a parent, gets neither id nor face, so the panel
    // has to be active when the deal runs.
    if (card == nullptr || !card->node()->activeInHierarchy()) continue;
    // Two cards receive the same id and so the same picture: both cards with index 3 show
    // selectedSprites[3].
    card->index = randomizedIndices[i];
    card->SetFace(selectedSprites[static_cast<size_t>(card->index)]);
    if (layout && static_cast<int>(i) < layout->childCount()) {
      const Node* place = layout->child(static_cast<int>(i));
      // The place is a child of the layout copy and the card is not, so the position is carried
      // over with position() and SetPosition, not as a local one.
      card->node()->SetPosition(place->position());
      card->node()->localScale = place->localScale;
    }
  }
}

bool MemoryGameManager::AcceptsClicks() const {
  // No pairs means nothing has been dealt yet; a full count means the game is already over.
  if (gamePaused || numberOfPairs == 0 || hits >= numberOfPairs) return false;
  const GameplayManager* gameplay = GameplayManager::gameplayManager.get();
  if (gameplay == nullptr) return false;
  // While a tutorial teaches the cards it has switched the level off and
  // opens only the cards it wants pressed.
  if (!gameplay->enabled()) return true;
  return GameplayManager::gameStarted && !gameplay->gamePaused;
}

// The card is in the list as well, so it is told apart by its address and not by its id, which its
// partner shares.
CardScript* MemoryGameManager::PartnerOf(const CardScript& card) const {
  for (const Ref<CardScript>& other : cards)
    if (other && other.get() != &card && other->index == card.index) return other.get();
  return nullptr;
}

void MemoryGameManager::ShowHits() const {
  if (platform::Text* text = numberOfHitsTextHolder.get())
    text->text = std::to_string(hits) + " / " + std::to_string(numberOfPairs);
}

void MemoryGameManager::PairFound() {
  ++hits;
  ShowHits();
  // Tested for equality, so the end is reached by one call: with 5 pairs, the fifth.
  if (hits == numberOfPairs) FinishedGame();
}

void MemoryGameManager::ShowHint() {
  // The search further down stops only at a card that is not done, so it must not begin once all
  // pairs are found, nor on an empty list.
  if (clickedCards.size() >= 2 || hits >= numberOfPairs || cards.empty()) return;
  if (clickedCards.empty()) {
    // Asking again with no card turned replays the remembered pair, so repeated hints do not give
    // away one pair after another.
    if (hintCards.size() == 2 && hintCards[0] && hintCards[1]) {
      for (const Ref<CardScript>& card : hintCards) card->PlayState("CardHintedAnimation");
      return;
    }
    hintCards.clear();
    CardScript* first = nullptr;
    while (first == nullptr) {
      CardScript* pick = cards[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(cards.size())))].get();
      if (pick && !pick->done) first = pick;
    }
    hintCards.emplace_back(first);
    if (CardScript* partner = PartnerOf(*first)) hintCards.emplace_back(partner);
    for (const Ref<CardScript>& card : hintCards) card->PlayState("CardHintedAnimation");
    return;
  }
  // One card is turned, so the hint has to be about that card: a remembered pair is replaced by it
  // and its partner, and only the partner glows.
  CardScript* turned = clickedCards.front().get();
  if (turned == nullptr) return;
  hintCards.clear();
  hintCards.emplace_back(turned);
  turned->ShowFaceNow();
  if (CardScript* partner = PartnerOf(*turned)) {
    hintCards.emplace_back(partner);
    partner->PlayState("CardHintedAnimation");
  }
}

void MemoryGameManager::FinishedGame() {
  GameplayManager* gameplay = GameplayManager::gameplayManager.get();
  // Cleared first, so AcceptsClicks refuses presses while the level is playing. Score and coins
  // are then written before GameOver is called. With 12 pairs and a basic value of 100 the score
  // is 12 x 100 x 3 = 3600, with 12 coins.
  GameplayManager::gameStarted = false;
  if (gameplay == nullptr) return;
  gameplay->score = numberOfPairs * gameplay->basicPointsValue * 3;
  if (difficulty >= 0 && difficulty <= kHighestDifficulty) gameplay->coinsCollected = kCoinsPerDifficulty[difficulty];
  gameplay->GameOver();
}

int MemoryGameManager::PieceCount() const { return static_cast<int>(cards.size()); }

// The bounds and null check for the tutorial's calls: HomeOf, SetPieceEnabled and PieceActedOn
// index the list only after this has returned a node. Piece numbers are places in the shrunken
// list, so one taken before the deal may name another card after it.
Node* MemoryGameManager::PieceNode(int piece) const {
  if (piece < 0 || piece >= PieceCount() || !cards[static_cast<size_t>(piece)]) return nullptr;
  return cards[static_cast<size_t>(piece)]->node();
}

int MemoryGameManager::HomeOf(int piece) const {
  const Node* card = PieceNode(piece);
  return card ? cards[static_cast<size_t>(piece)]->index : -1;
}

void MemoryGameManager::SetPieceEnabled(int piece, bool on) {
  // Only the click area is switched; the card itself stays active and visible.
  if (Node* card = PieceNode(piece))
    if (auto* area = card->GetComponent<platform::BoxCollider2D>()) area->SetEnabled(on);
}

bool MemoryGameManager::PieceActedOn(int piece) const {
  if (PieceNode(piece) == nullptr) return false;
  const CardScript& card = *cards[static_cast<size_t>(piece)];
  return card.turned || card.done;
}

// Copies the level's state instead of setting true: a pause before the level has started leaves
// presses open, for example to a tutorial.
void MemoryGameManager::PauseGame() { gamePaused = GameplayManager::gameStarted; }

void MemoryGameManager::UnpauseGame() { gamePaused = false; }

namespace {
// The strings are separate from the C++ names: renaming a member does not change the name it is
// looked up by, and changing a string breaks whatever uses it.
const bool registered = platform::RegisterType<MemoryGameManager>(
    "Hidden.MemoryGameManager", [](platform::TypeBuilder<MemoryGameManager>& t) {
      t.Field("cards", &MemoryGameManager::cards);
      t.Field("easyConfigs", &MemoryGameManager::easyConfigs);
      t.Field("mediumConfigs", &MemoryGameManager::mediumConfigs);
      t.Field("numberOfHitsTextHolder", &MemoryGameManager::numberOfHitsTextHolder);
      t.Method("StartGame", &MemoryGameManager::StartGame);
      t.Method("ShowHint", &MemoryGameManager::ShowHint);
      t.Method("FinishedGame", &MemoryGameManager::FinishedGame);
      t.Method("PauseGame", &MemoryGameManager::PauseGame);
      t.Method("UnpauseGame", &MemoryGameManager::UnpauseGame);
    });
}  // namespace

}  // namespace Hidden
