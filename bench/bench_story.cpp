// Start-up of the story book and reading of one large scene.
//
// The content is generated into a temporary folder: a book of 100 chapters of
// 30 scenes, 3000 hidden scenes and their location names, and a scene file of
// about 2 MB. Set STORYHUNT_BENCH_DIR to generate into (and keep) a folder
// of your own; compare_xmllint.sh does that to time xmllint on the same files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/io/prefs.h"
#include "platform/io/resources.h"
#include "story/general_global_variables.h"
#include "story/global_variables.h"
#include "story/parser.h"

namespace {

namespace fs = std::filesystem;
using namespace TemplateStory;

constexpr int kChapters = 100;
constexpr int kScenesPerChapter = 30;
constexpr int kHiddenScenes = 3000;
constexpr size_t kSceneBytes = 2 * 1024 * 1024;

const char* kLanguages[] = {"_usa", "_srb", "_de", "_ar"};

// Creates the parent folders first, because an ofstream does not make them. The stream is a
// temporary, so the file is flushed and closed before the function returns. The result is the
// length of the text, which the benchmarks use for their bytes-per-second figures.
size_t WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return text.size();
}

// One element for each language. The Arabic one gets an Arabic word in front, so the readers also
// meet multi-byte UTF-8 and not just ASCII.
std::string Titles(const std::string& what) {
  std::string xml;
  for (const char* lang : kLanguages) {
    xml += std::string("<lang langauge=\"") + lang + "\">" + (std::string(lang) == "_ar" ? "كتاب " : "") + what +
           "</lang>";
  }
  return xml;
}

std::string BookXml() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<book>\n";
  for (int c = 1; c <= kChapters; ++c) {
    xml << "  <chapter name=\"" << c << "\" state=\"" << (c == 1 ? "Unlock" : "Lock") << "\">\n    <nameLanguages>"
        << Titles("Chapter " + std::to_string(c)) << "</nameLanguages>\n";
    for (int s = 0; s < kScenesPerChapter; ++s) {
      // Ids run on across chapters: chapter 2 starts at 31 and chapter 100 ends at 3000.
      int id = (c - 1) * kScenesPerChapter + s + 1;
      // Every third chapter ends on two alternative scenes.
      std::string suffix = (c % 3 == 0 && s >= kScenesPerChapter - 2) ? (s == kScenesPerChapter - 2 ? "a" : "b") : "";
      // In chapter 3 the last two scenes come out as scene_89a and scene_90b. The suffix goes on
      // the name alone, and the thumb keeps the bare number.
      xml << "    <scene name=\"scene_" << id << suffix << "\" nameOfThumb=\"Thumb" << id << "\"/>\n";
    }
    xml << "  </chapter>\n";
  }
  // SceneXml draws its actors from these same twenty names and its emotions from the same six, so
  // a new name must be added in both places.
  for (int a = 0; a < 20; ++a) {
    xml << "  <actor name=\"Actor" << a << "\" texture=\"actor_" << a << "\" isRigged=\"" << (a % 2)
        << "\" isTextOnMe=\"0\">\n";
    for (const char* emotion : {"Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt"}) {
      xml << "    <emotion name=\"" << emotion << "\"><layer name=\"Face" << emotion << "\"/><layer name=\"Eyes"
          << emotion << "\"/></emotion>\n";
    }
    xml << "  </actor>\n";
  }
  xml << "</book>\n";
  return xml.str();
}

std::string ActorNamesXml() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<names><actors>\n";
  for (int a = 0; a < 20; ++a) xml << "  <actor name=\"Actor" << a << "\">" << Titles("Actor" + std::to_string(a)) << "</actor>\n";
  xml << "</actors></names>\n";
  return xml.str();
}

std::string LocationNamesXml() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<names><locations>\n";
  // The ids 1 to 3000 are the ones HiddenScenesXml writes as idOfName, so each hidden scene has a
  // location name.
  for (int l = 1; l <= kHiddenScenes; ++l) {
    xml << "  <location id=\"" << l << "\">" << Titles("Place " + std::to_string(l)) << "</location>\n";
  }
  xml << "</locations></names>\n";
  return xml.str();
}

std::string HiddenScenesXml() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<hidden><scenes>\n";
  // The attributes vary with h so that the entries differ. chapterId puts 30 hidden scenes in a
  // chapter: h = 30 gives 29 / 30 + 1 = 1, h = 31 gives 2, and h = 3000 gives 100, the last
  // chapter of the book.
  for (int h = 1; h <= kHiddenScenes; ++h) {
    xml << "  <scene storySceneId=\"" << h << "\" id=\"" << h << "\" idOfName=\"" << h << "\" name=\"Level" << (h % 40)
        << "\" gameType=\"" << (h % 10) << "\" difficulty=\"" << (h % 3) << "\" finishScene=\""
        << (h % 2 ? "true" : "False") << "\" chapterId=\"" << ((h - 1) / kScenesPerChapter + 1)
        << "\" useObjects=\"Cup|Key|Lamp\" excludeObjects=\"" << (h % 5 ? "" : "Rope") << "\"/>\n";
  }
  xml << "</scenes></hidden>\n";
  return xml.str();
}

std::string EditorCharacterXml() {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<editor>\n<colorHair>";
  // The factors keep the channels within a byte: red reaches 11 * 20 = 220 here, and green 7 * 30
  // = 210 for the eyes below.
  for (int i = 0; i < 12; ++i) xml << "<color id=\"" << i << "\" red=\"" << i * 20 << "\" green=\"10\" blue=\"200\"/>";
  xml << "</colorHair>\n<colorEye>";
  for (int i = 0; i < 8; ++i) xml << "<color id=\"" << i << "\" red=\"0\" green=\"" << i * 30 << "\" blue=\"90\"/>";
  xml << "</colorEye>\n<hairType>";
  for (int i = 0; i < 5; ++i) xml << "<hair id=\"" << i << "\" back=\"Back" << i << "\" front=\"Front" << i << "\" middle=\"null\"/>";
  xml << "</hairType>\n<clothesType>";
  for (int i = 0; i < 6; ++i) xml << "<clothes id=\"" << i << "\" name=\"Outfit" << i << "\"/>";
  xml << "</clothesType>\n<hairAccessories>";
  for (int i = 0; i < 4; ++i) xml << "<accessories id=\"" << i << "\" name=\"Acc" << i << "\"/>";
  xml << "</hairAccessories>\n</editor>\n";
  return xml.str();
}

std::string SceneXml() {
  // A fixed seed, and a generator whose output the standard defines, give the same scene on each
  // run, so timings can be compared.
  std::mt19937 random(7);
  const char* emotions[] = {"Neutral", "Joy", "Anger", "Surprise", "Sad", "Contempt"};
  // Builds one spoken element. The number n goes into the text, so no two lines are equal, and
  // every fourth number also carries an action attribute.
  auto line = [&](const char* element, int n) {
    std::ostringstream out;
    out << "<" << element << " actor=\"Actor" << random() % 20 << "\" emotion=\"" << emotions[random() % 6] << "\""
        << (n % 4 == 0 ? " action=\"SoundOn_step#AnimationActor_Nod\"" : "") << ">Line " << n
        << ": the lamp flickers while **** looks for the key, and ++++ waits by the door.</" << element << ">";
    return out.str();
  };
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene>\n";
  int n = 0;
  // The size is tested before a block is written, so the file ends a little over kSceneBytes, by
  // less than one block and the closing tag. A block uses 12 numbers: five lines, one question and
  // two responses of three lines.
  while (static_cast<size_t>(xml.tellp()) < kSceneBytes) {
    xml << "  <storyItem type=\"" << (n % 3 ? "StoryLine" : "Narator") << "\">\n";
    for (int i = 0; i < 5; ++i) xml << "    " << line("line", n++) << "\n";
    xml << "  </storyItem>\n  <storyItem type=\"Choices\">\n    " << line("question", n++) << "\n";
    for (int r = 0; r < 2; ++r) {
      xml << "    <storyItem type=\"Response\" index=\"" << r << "\">\n";
      for (int i = 0; i < 3; ++i) xml << "      " << line("line", n++) << "\n";
      xml << "    </storyItem>\n";
    }
    // idResponse refers to the index of the Response items written just above, so the two must
    // stay in step.
    xml << "    <answer idResponse=\"0\" action=\"NextScene_2\">Take the key</answer>\n"
        << "    <answer idResponse=\"1\">Leave it</answer>\n  </storyItem>\n";
  }
  xml << "</scene>\n";
  return xml.str();
}

// Owns the content folder for the run: the constructor writes the files and the destructor removes
// them. Start-up files and the scene file are counted apart, since each benchmark reports the
// speed of its own input.
struct Generated {
  fs::path root;
  bool keep = false;
  size_t startupBytes = 0;
  size_t sceneBytes = 0;

  Generated() {
    // A variable that is set but empty counts as unset. Otherwise the root would be an empty path
    // and the files would land in the working directory.
    if (const char* dir = std::getenv("STORYHUNT_BENCH_DIR"); dir && *dir) {
      root = dir;
      keep = true;
    } else {
      // The random number keeps two runs at the same time out of each other's folder, which the
      // first to finish would delete.
      root = fs::temp_directory_path() / ("bench_story_" + std::to_string(std::random_device{}()));
    }
    const fs::path xml = root / "TemplateStory" / "XML";
    startupBytes += WriteFile(xml / "StoryBook.xml", BookXml());
    startupBytes += WriteFile(xml / "ActorNames.xml", ActorNamesXml());
    startupBytes += WriteFile(xml / "LocationNames.xml", LocationNamesXml());
    startupBytes += WriteFile(xml / "HiddenScenes.xml", HiddenScenesXml());
    startupBytes += WriteFile(xml / "EditorCharacter.xml", EditorCharacterXml());
    // The one scene file that is written. It belongs to scene_1, the first scene of the first
    // chapter, which BM_ReadXMLScene picks out of the book.
    sceneBytes = WriteFile(xml / "1" / "_usa" / "scene_1.xml", SceneXml());
  }
  ~Generated() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the program.
    if (!keep) fs::remove_all(root, ec);
  }
};

const Generated& Content() {
  // Built on the first call and shared by both benchmarks, so the files are generated once,
  // outside the timed loops, and stay until the program exits.
  static Generated generated;
  platform::Log::SetStderrLevel(platform::LogLevel::Warning);
  platform::Resources::SetRoot(generated.root);
  return generated;
}

void BM_SetStoryBook(benchmark::State& state) {
  const Generated& content = Content();
  platform::PlayerPrefs::UseMemory();
  for (auto _ : state) {
    bool loaded = GlobalVariables::SetStoryBook();
    benchmark::DoNotOptimize(loaded);
    if (!loaded) state.SkipWithError(GlobalVariables::ContentFaultMessage().c_str());
  }
  // Each iteration loads the whole book again, so the bytes are those of the five start-up files
  // times the iterations.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.startupBytes));
  state.counters["chapters"] = static_cast<double>(GlobalVariables::storyBook->listChapter.size());
  state.counters["hidden"] = static_cast<double>(GlobalVariables::dicOfHiddenScenes.size());
}
BENCHMARK(BM_SetStoryBook)->Unit(benchmark::kMillisecond);

void BM_ReadXMLScene(benchmark::State& state) {
  const Generated& content = Content();
  platform::PlayerPrefs::UseMemory();
  GeneralGlobalVariables::SetStoryShop();
  if (!GlobalVariables::SetStoryBook()) {
    state.SkipWithError(GlobalVariables::ContentFaultMessage().c_str());
    return;
  }
  // A reference into the loaded book, so the book must not be loaded again while the loop uses it.
  StoryScene& scene = GlobalVariables::storyBook->listChapter[0]->listStoryScene[0];
  for (auto _ : state) {
    // Emptying the list destroys the items of the previous reading. That is kept out of the
    // timing, and it makes the item count at the end that of a single reading.
    state.PauseTiming();
    scene.listStoryItems.clear();
    state.ResumeTiming();
    Parser::ReadXMLScene(scene);
    benchmark::DoNotOptimize(scene.listStoryItems.data());
  }
  // ReadXMLScene's outcome is judged by its items: an empty list after the last iteration marks
  // the benchmark as failed.
  if (scene.listStoryItems.empty()) state.SkipWithError("the scene was not read");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.sceneBytes));
  state.counters["items"] = static_cast<double>(scene.listStoryItems.size());
}
BENCHMARK(BM_ReadXMLScene)->Unit(benchmark::kMillisecond);

}  // namespace
