/*
 * Walks the loaded book depth first, without the screens. ExploreStory keeps a stack of forks and
 * hands them one at a time to a single PathPlayer, which restores the fork's state, takes the
 * first answer at each choice it comes to and pushes the others on the stack. The book's cursor,
 * the choices' selected answers and the branch keys in PlayerPrefs are shared between paths, so a
 * path has to begin with Restore. A set of seen states, kept across paths, stops a path that joins
 * an earlier one, and the results gather in one Reached.
 */
#include "app/story_explorer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "story/choices.h"
#include "story/global_variables.h"
#include "story/story_runner.h"

namespace {

using namespace TemplateStory;
using Status = GlobalEnum::ChapterStatus;
using Type = GlobalEnum::StoryItemType;

// A path waiting to be played: where it starts and what it takes first.
struct Fork {
  StoryCursor cursor;
  std::map<std::string, std::string> store;  // the branches stored so far
  std::vector<int32_t> answers;              // taken before it
  int32_t answer = -1;                       // to take at the choice under the cursor; -1: start here
};

// Moves one path to its end; forks the other answers of each choice.
class PathPlayer {
 public:
  PathPlayer(StoryBook& book, const StoryMap& map, Reached& reached, std::set<std::string>& seen,
             std::vector<Fork>& forks)
      : book_(book), map_(map), reached_(reached), seen_(seen), forks_(forks) {}

  void Play(const Fork& fork) {
    Restore(fork);
    // A fork with an answer resumes at a choice whose state went into seen_ when the fork was
    // made. It takes the answer directly, because going through AtChoice again would find that
    // state and end the path as joined.
    if (fork.answer >= 0) {
      TakeAnswer(fork.answer);
    } else if (!EnterScene()) {
      return;
    }
    constexpr int kMaxMoves = 1000000;
    for (int moves = 0; moves < kMaxMoves; ++moves) {
      if (!Step()) return;
    }
    Problem("stall", "the path did not end after " + std::to_string(kMaxMoves) + " moves");
  }

 private:
  void Restore(const Fork& fork) {
    // written_ holds the keys set by any path so far, so branches the fork does not know are
    // removed. Without this, a key stored after answer 0 would still steer the path that takes
    // answer 1 at the same choice.
    for (const auto& key : written_)
      if (!fork.store.count(key)) platform::PlayerPrefs::DeleteKey(key);
    for (const auto& [key, value] : fork.store) platform::PlayerPrefs::SetString(key, value);
    store_ = fork.store;
    answers_ = fork.answers;
    book_.cursor() = fork.cursor;
    pathStates_.clear();
    ClearAnswers(fork.cursor.currentStoryItem);
  }

  // A scene played again starts with none of its choices answered.
  void ClearAnswers(int32_t fromItem) {
    StoryScene* scene = SceneHere();
    if (!scene) return;
    // A negative item counts as 0; cast straight to size_t it would become huge and nothing would
    // be cleared. Choices before fromItem keep their answers.
    for (size_t i = static_cast<size_t>(std::max(fromItem, 0)); i < scene->listStoryItems.size(); ++i)
      if (auto* choice = dynamic_cast<Choices*>(scene->listStoryItems[i].get())) choice->selectedAnswer = nullptr;
  }

  StoryScene* SceneHere() {
    if (book_.currentChapter < 0 || book_.currentChapter >= static_cast<int32_t>(book_.listChapter.size()))
      return nullptr;
    auto& scenes = book_.listChapter[static_cast<size_t>(book_.currentChapter)]->listStoryScene;
    if (book_.currentScene < 0 || book_.currentScene >= static_cast<int32_t>(scenes.size())) return nullptr;
    return &scenes[static_cast<size_t>(book_.currentScene)];
  }

  std::string StateKey() const {
    const StoryCursor& c = book_.cursor();
    std::string key = std::to_string(c.currentChapter) + "/" + std::to_string(c.currentScene) + "/" +
                      std::to_string(c.currentStoryItem) + "/" + std::to_string(c.currentLine) + "/" +
                      std::to_string(c.currentAnswerIndex);
    for (const auto& [k, v] : store_) key += "|" + k + "=" + v;
    return key;
  }

  // False when a path played before was here: the rest is known.
  bool FirstVisit() {
    const std::string key = StateKey();
    // The path's own states are tested first. They are in seen_ as well, so testing seen_ first
    // would count a loop as a join and report no stall.
    if (!pathStates_.insert(key).second) {
      Problem("stall", "the story comes back to " + Here() + " without a choice: it loops for ever");
      return false;
    }
    if (!seen_.insert(key).second) {
      ++reached_.joined;
      return false;
    }
    return true;
  }

  std::string Here() {
    const StoryScene* scene = SceneHere();
    return scene ? scene->nameScene : "the end of the chapter";
  }

  void Problem(const std::string& kind, const std::string& message) {
    reached_.problems.push_back({kind, answers_, 0, message});
  }

  // The cursor has moved to a new scene (or out of the story). False when
  // the path ends there.
  bool EnterScene() {
    const StoryChapter* chapter = nullptr;
    if (book_.currentChapter >= 0 && book_.currentChapter < static_cast<int32_t>(book_.listChapter.size()))
      chapter = book_.listChapter[static_cast<size_t>(book_.currentChapter)].get();
    if (chapter == nullptr || chapter->state == Status::End || chapter->state == Status::Promotion) return false;
    book_.CheckStartScene();
    StoryScene* scene = SceneHere();
    if (scene == nullptr) return false;
    if (!FirstVisit()) return false;
    reached_.scenes.insert({book_.currentChapter, book_.currentScene});
    const MappedScene* mapped = map_.Scene(book_.currentChapter, book_.currentScene);
    if (mapped && mapped->refused) {
      Problem("error", "the file of " + scene->nameScene + " was refused");
      return false;
    }
    ClearAnswers(0);
    return true;
  }

  void RunActions(const std::vector<ActionStory>& actions) {
    for (const auto& action : actions) {
      if (!action.function || action.listParameter.empty()) continue;
      const std::string& parameter = action.listParameter[0];
      if (*action.function == "NextScene") {
        GlobalVariables::SetNextScene(parameter);
        if (const StoryScene* scene = SceneHere()) {
          const std::string key = "NextScene_" + scene->nameScene;
          // Reads back what the prefs hold after the call instead of keeping the parameter, so
          // that store_ can later restore the same value for a fork.
          store_[key] = platform::PlayerPrefs::GetString(key);
          written_.insert(key);
        }
      } else if (*action.function == "LoadHidden") {
        try {
          const int id = std::stoi(parameter);
          reached_.levels.insert(id);
          auto it = GlobalVariables::dicOfHiddenScenes.find(id);
          if (it != GlobalVariables::dicOfHiddenScenes.end() && it->second.finishScene) leaveAfterLevel_ = true;
        } catch (...) {
          // The game logs the bad number; the story goes on.
        }
      }
    }
  }

  // One move; false when the path is over.
  bool Step() {
    StoryRunner runner(book_);
    const StoryStop stop = runner.Current();
    if (stop.kind == StoryStop::Kind::Line) {
      if (auto place = LineUnderCursor(book_)) reached_.lines.insert(*place);
      RunActions(stop.line->actions);
      RunPending();
      // Tested after both sets of actions have run, so levels and branches on the closing line are
      // still recorded.
      if (StoryRunner::IsTheEnd(*stop.line)) return false;
      if (leaveAfterLevel_) return LeaveAfterLevel();
      book_.GetNextLine();
      return true;
    }
    // Covers an answer whose response showed no line: its actions are still waiting here. They
    // have to run before AtChoice builds its state key and copies store_ into the forks, and
    // before the scene is left.
    RunPending();
    if (stop.kind == StoryStop::Kind::Choice) return AtChoice(*stop.choice);
    if (runner.EndScene() == SceneEnd::EndOfStory) return false;
    return EnterScene();
  }

  // The answer's actions run after the first line of its response shows.
  void RunPending() {
    // The swap empties pending_ before anything runs, so an answer's actions run once.
    std::vector<ActionStory> pending;
    pending.swap(pending_);
    RunActions(pending);
  }

  // The level won with finishScene hands the story to the next scene (the
  // end menu after the chapter's last).
  bool LeaveAfterLevel() {
    // Dropped before moving on, or the first line of the next scene would be left at once too.
    leaveAfterLevel_ = false;
    book_.GetNextLine();
    const StoryScene* scene = SceneHere();
    StoryRunner runner(book_);
    const SceneEnd end = scene && scene->isLast ? runner.EndChapter() : runner.EndScene();
    return end != SceneEnd::EndOfStory && EnterScene();
  }

  bool AtChoice(Choices& choice) {
    if (!FirstVisit()) return false;
    const int32_t offered = StoryRunner::AnswersOffered(choice);
    if (offered == 0) {
      Problem("stall", "a choice with no answer to take in " + Here() + " item " +
                           std::to_string(book_.currentStoryItem));
      return false;
    }
    // Pushed before TakeAnswer(0), which changes answers_ and the choice. The highest goes first
    // because the stack is popped from the back: with three answers offered, 0 is played now, 2
    // and then 1 are pushed, and 1 is popped before 2.
    for (int32_t a = offered - 1; a >= 1; --a) forks_.push_back({book_.cursor(), store_, answers_, a});
    TakeAnswer(0);
    return true;
  }

  void TakeAnswer(int32_t answer) {
    StoryRunner runner(book_);
    const StoryStop stop = runner.Current();
    if (stop.kind != StoryStop::Kind::Choice) return;
    reached_.answers.insert(AnswerPlace{book_.currentChapter, book_.currentScene, book_.currentStoryItem, answer});
    answers_.push_back(answer);
    std::vector<ActionStory> actions = runner.Choose(answer);
    // The hair and clothes panel applies an answer before it is confirmed.
    if (stop.choiceKind == Type::ChoicesHairClothes)
      RunActions(actions);
    else
      pending_ = std::move(actions);
  }

  StoryBook& book_;
  const StoryMap& map_;
  Reached& reached_;
  std::set<std::string>& seen_;
  std::vector<Fork>& forks_;
  std::set<std::string> pathStates_;
  std::map<std::string, std::string> store_;
  std::set<std::string> written_;
  std::vector<int32_t> answers_;
  std::vector<ActionStory> pending_;
  bool leaveAfterLevel_ = false;
};

}  // namespace

Reached ExploreStory(const StoryMap& map, size_t cap) {
  Reached reached;
  reached.mode = "exhaustive";
  reached.cap = cap;
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return reached;
  std::set<std::string> seen;
  std::vector<Fork> forks{Fork{book->cursor(), {}, {}, -1}};
  PathPlayer player(*book, map, reached, seen, forks);
  while (!forks.empty()) {
    // Checked before a fork is popped, so unplayed counts every fork left: with a cap of 2 and
    // three forks waiting after the second path, it is 3.
    if (cap && reached.paths == cap) {
      reached.unplayed = forks.size();
      break;
    }
    // Moved out of the vector before Play, which pushes new forks and may reallocate it; a
    // reference to the last element would not survive.
    const Fork fork = std::move(forks.back());
    forks.pop_back();
    ++reached.paths;
    // A fresh capture for each path keeps its errors apart from those of other paths. Only the
    // first error that counts is reported.
    platform::LogCapture log;
    player.Play(fork);
    for (const auto& entry : log.entries()) {
      // The game notes every action without parameters as an error, by design.
      if (entry.level != platform::LogLevel::Error || entry.text.starts_with("Action bez parametara: ")) continue;
      reached.problems.push_back({"error", fork.answers, 0, entry.text});
      break;
    }
  }
  return reached;
}
