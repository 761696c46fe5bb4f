/*
 * Checks pictures from the file on disk to the pixels handed to a backend. Pattern makes pixels
 * with known values, the write helpers put them under a temporary root, and SpriteLibrary turns
 * paths into shared sprites and sheets whose textures decode when their pixels are first asked
 * for. The library's state belongs to the process, so the fixture resets it around each test. The
 * later tests cover when memory is given back: on a change of scene for sprites nobody holds, and
 * after a draw or ReleasePixels for pixels that can be decoded again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../io/temp_folder.h"
#include "png_bytes.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/runtime.h"
#include "platform/io/resources.h"
#include "platform/render/backend.h"
#include "platform/render/picture_file.h"
#include "platform/render/placeholder_picture.h"
#include "platform/render/sprite_library.h"

using namespace platform;
using platform::testing::TempFolder;
using platform::testing::WithGarbledData;

namespace {

// For a width of 5 the alpha along a row is 0, 120, 140, 160, 180. Column 0 is fully transparent
// but still carries blue, so code that drops the colour of invisible pixels shows up in a
// comparison. Widths up to 8 keep the alpha within a byte: x = 7 gives 240, but x = 8 would wrap
// to 4.
PixelBuffer Pattern(int w, int h) {
  PixelBuffer p;
  p.Resize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* d = p.At(x, y);
      // Red wraps in the last column of an 8 wide pattern, where 7 * 40 = 280 becomes 24; the
      // result is still the same on every call.
      d[0] = static_cast<uint8_t>(x * 40), d[1] = static_cast<uint8_t>(y * 60), d[2] = 7;
      d[3] = static_cast<uint8_t>(x == 0 ? 0 : 100 + x * 20);
    }
  return p;
}

// Returns void because ASSERT_TRUE needs that. A failed write ends only this helper: the failure
// is recorded and the test goes on.
void Write(const std::filesystem::path& file, const PixelBuffer& p) {
  std::filesystem::create_directories(file.parent_path());
  std::string error;
  ASSERT_TRUE(WritePng(p, file.string(), error)) << error;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file can be read at once.
  std::ofstream(file) << text;
}

class SpriteLibraryTest : public ::testing::Test {
 protected:
  // dir is a member and so is built before this body runs, which lets its path serve as the
  // content root here.
  SpriteLibraryTest() {
    Resources::SetRoot(dir.path());
    ResetProcessState();
  }
  // A destructor's body runs before the members are destroyed, so the reset happens while dir
  // still exists.
  ~SpriteLibraryTest() override { ResetProcessState(); }
  TempFolder dir;
};

}  // namespace

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
  TempFolder dir;
  const PixelBuffer original = Pattern(5, 3);
  Write(dir / "p.png", original);
  PixelBuffer back;
  std::string error;
  ASSERT_TRUE(ReadPicture(dir / "p.png", back, error)) << error;
  EXPECT_EQ(back.width, 5);
  EXPECT_EQ(back.height, 3);
  // This compares the colour of the transparent column too, so the file has to hold straight
  // colour: premultiplied by an alpha of 0, it would be lost.
  EXPECT_EQ(back.rgba, original.rgba);

  // WritePng does not create folders, which is why the Write helper makes them first.
  EXPECT_FALSE(WritePng(original, (dir / "no/such/folder/p.png").string(), error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
  EXPECT_FALSE(ReadPicture(dir / "missing.png", back, error));
  WriteText(dir / "bad.png", "not a picture");
  EXPECT_FALSE(ReadPicture(dir / "bad.png", back, error));
}

namespace {
// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string
// rather than an error.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

TEST_F(SpriteLibraryTest, APngIsDecodedWhenItsPixelsAreFirstAskedFor) {
  Write(dir / "Art/dot.png", Pattern(4, 2));
  // Taken now because the file is removed further down.
  const size_t fileSize = std::filesystem::file_size(dir / "Art/dot.png");
  SpritePtr dot = SpriteLibrary::LoadSprite("Art/dot");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->rect, (Rect{0, 0, 4, 2})) << "the size comes from the file's header";
  EXPECT_TRUE(dot->texture->pendingDecode());
  EXPECT_EQ(dot->texture->memoryBytes(), fileSize) << "until drawn, a picture holds its file's bytes";
  // The file was read when loaded: what happens to it later changes nothing.
  std::filesystem::remove(dir / "Art/dot.png");
  EXPECT_EQ(dot->texture->pixels().rgba, Pattern(4, 2).rgba);
  EXPECT_FALSE(dot->texture->pendingDecode());
  // Decoding adds 4 by 2 pixels of 4 bytes each, 32 bytes in all.
  EXPECT_EQ(dot->texture->memoryBytes(), fileSize + 4u * 2 * 4) << "the file's bytes stay, to decode it again";

  // A file cut short is refused when it is loaded, like any unreadable picture.
  LogCapture log;
  Write(dir / "Art/whole.png", Pattern(6, 6));
  const std::string png = ReadBytes(dir / "Art/whole.png");
  // A PNG ends with the 12 bytes of its IEND chunk, so dropping 20 also cuts 8 bytes off the chunk
  // before it.
  WriteBytes(dir / "Art/cut.png", png.substr(0, png.size() - 20));
  EXPECT_FALSE(SpriteLibrary::LoadSprite("Art/cut"));
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Cannot read picture \"Art/cut\""));

  // One whole outside but undecodable inside shows the placeholder's
  // pattern at its own size when drawn, and says so once.
  WriteBytes(dir / "Art/garbled.png", WithGarbledData(png));
  SpritePtr garbled = SpriteLibrary::LoadSprite("Art/garbled");
  ASSERT_TRUE(garbled);
  // The one error is that of the cut file. Loading the garbled one logs nothing, because its
  // damage is found only on decoding.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  const PixelBuffer& shown = garbled->texture->pixels();
  ASSERT_EQ(shown.width, 6);
  ASSERT_EQ(shown.height, 6);
  const PixelBuffer& placeholder = PlaceholderSprite()->texture->pixels();
  // Both pictures are read at the same coordinates, so the garbled one has to show the top left 6
  // by 6 corner of the placeholder, not a scaled copy.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_TRUE(std::equal(shown.At(x, y), shown.At(x, y) + 4, placeholder.At(x, y))) << x << "," << y;
  garbled->texture->VisibleBounds();
  garbled->texture->ReleasePixels();
  EXPECT_EQ(garbled->texture->pixels().rgba, shown.rgba) << "decoded again, the placeholder again";
  // One error for the cut file and one for this picture, which is not reported again after the
  // second decode.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "Cannot read picture \"Art/garbled\""));
}

TEST_F(SpriteLibraryTest, SpritesAndTexturesLoadOnceFromPngAndSvg) {
  Write(dir / "Art/dot.png", Pattern(4, 2));
  WriteText(dir / "Art/box.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect x="0" y="0" width="10" height="10" fill="#ff0000"/></svg>)");
  SpritePtr dot = SpriteLibrary::LoadSprite("Art/dot");
  ASSERT_TRUE(dot);
  // The name is the last part of the path, without folder or extension.
  EXPECT_EQ(dot->name, "dot");
  EXPECT_EQ(dot->rect, (Rect{0, 0, 4, 2}));
  EXPECT_EQ(dot->pivot, (Vec2{0.5f, 0.5f}));
  // Pointers are compared here: a second load hands out the same sprite, and loading the path as a
  // texture gives the one the sprite already uses.
  EXPECT_EQ(SpriteLibrary::LoadSprite("Art/dot"), dot);
  EXPECT_EQ(SpriteLibrary::LoadTexture("Art/dot"), dot->texture);

  SpritePtr box = SpriteLibrary::LoadSprite("Art/box");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->texture->width(), 20);  // the size the file declares
  EXPECT_EQ(box->texture->height(), 10);
  // The red square covers x from 0 to 9, so (5, 5) lies inside it and (15, 5) in the half that
  // stays transparent.
  const uint8_t* red = box->texture->pixels().At(5, 5);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[3], 255);
  EXPECT_EQ(box->texture->pixels().At(15, 5)[3], 0);
}

TEST_F(SpriteLibraryTest, SheetFromAFolderIsOneSpritePerPictureInNameOrder) {
  // b is written before a, so the order of the sheet cannot simply be the order of writing.
  Write(dir / "Sheets/Icons/b.png", Pattern(3, 3));
  Write(dir / "Sheets/Icons/a.png", Pattern(2, 5));
  WriteText(dir / "Sheets/Icons/readme.txt", "not a picture");
  std::vector<SpritePtr> sheet = SpriteLibrary::LoadSheet("Sheets/Icons");
  // Two, not three: the text file in the folder is passed over.
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0]->name, "a");
  EXPECT_EQ(sheet[0]->rect, (Rect{0, 0, 2, 5}));
  EXPECT_EQ(sheet[1]->name, "b");
  EXPECT_EQ(SpriteLibrary::FromSheet("Sheets/Icons", "b"), sheet[1]);
}

TEST_F(SpriteLibraryTest, SheetFromAnAtlasNamesRectanglesOfOnePicture) {
  Write(dir / "Sheets/Atlas.png", Pattern(8, 4));
  // The picture is 8 by 4. "right" ends at 4 + 4 = 8 and just fits, while "outside" would end at 6
  // + 4 = 10.
  WriteText(dir / "Sheets/Atlas.atlas.json", R"({"sprites":[
      {"name":"right","x":4,"y":0,"w":4,"h":4,"pivotX":0,"pivotY":1},
      {"name":"left","x":0,"y":0,"w":4,"h":2,"border":[1,0,1,0]},
      {"name":"outside","x":6,"y":0,"w":4,"h":4},
      {"x":0,"y":0,"w":1,"h":1}]})");
  LogCapture log;
  std::vector<SpritePtr> sheet = SpriteLibrary::LoadSheet("Sheets/Atlas");
  // The two bad entries are logged and dropped without spoiling the sheet. The good ones are
  // sorted by name, although "right" is listed first.
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0]->name, "left");
  EXPECT_EQ(sheet[0]->rect, (Rect{0, 0, 4, 2}));
  EXPECT_EQ(sheet[0]->border[0], 1);
  EXPECT_EQ(sheet[1]->rect, (Rect{4, 0, 4, 4}));
  EXPECT_EQ(sheet[1]->pivot, (Vec2{0, 1}));
  // The sprites share one texture and differ in the part of it they show.
  EXPECT_EQ(sheet[0]->texture, sheet[1]->texture);
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "\"outside\"): rectangle is outside the 8x4 picture"));
  // Entries are counted from 0, so the fourth one is sprite 3.
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "sprite 3: needs a \"name\""));

  // Screen files name a sheet's sprite as "sheet#name".
  FieldInput in;
  in.text = "Sheets/Atlas#right";
  SpritePtr sprite;
  std::string error;
  ASSERT_TRUE(FieldCodec<SpritePtr>::Parse(in, sprite, error)) << error;
  EXPECT_EQ(sprite, sheet[1]);
}

TEST_F(SpriteLibraryTest, MissingPicturesAreLoggedOnceScreensShowThePlaceholderAndPathsOutsideAreRefused) {
  Write(dir / "Sheets/Icons/a.png", Pattern(3, 2));
  WriteText(dir / "Art/broken.png", "not a picture");
  LogCapture log;
  EXPECT_FALSE(SpriteLibrary::LoadSprite("Art/none"));
  EXPECT_FALSE(SpriteLibrary::LoadSprite("Art/none"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);  // once per path
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "No picture at \"Art/none\" (tried .png, .svg)"));
  EXPECT_TRUE(SpriteLibrary::LoadSheet("Sheets/None").empty());
  EXPECT_TRUE(log.HasFragment(LogLevel::Error, "missing sprite sheet \"Sheets/None\""));
  EXPECT_FALSE(SpriteLibrary::FromSheet("Sheets/Icons", "z"));
  EXPECT_FALSE(SpriteLibrary::FromSheet("Sheets/Icons", "z"));
  EXPECT_EQ(log.Count(LogLevel::Error), 3) << "a name a sheet lacks is logged once too";

  // A screen file's sprite that cannot be shown gets the placeholder, and
  // the loader hears why; a path out of the content is a fault, not a gap.
  struct Case {
    const char* text;
    bool ok;
    const char* notice;  // nullptr: no placeholder
  };
  // A sheet that does not exist is called missing, but one that exists and lacks the name, as with
  // Icons#z, cannot be read. The notice comes with each parse, even where the log has already had
  // its one entry, as for Art/none. A text with nothing on one side of the # is refused.
  for (const Case& c : std::vector<Case>{{"", true, nullptr},
                                         {"Sheets/Icons/a", true, nullptr},
                                         {"Art/none", true, "missing picture \"Art/none\": a placeholder is shown"},
                                         {"Sheets/None#x", true, "missing picture \"Sheets/None#x\": a placeholder is shown"},
                                         {"Sheets/Icons#z", true, "picture \"Sheets/Icons#z\" cannot be read: a placeholder is shown"},
                                         {"Art/broken", true, "picture \"Art/broken\" cannot be read: a placeholder is shown"},
                                         {"../outside", false, nullptr},
                                         {"Sheet#", false, nullptr},
                                         {"#name", false, nullptr}}) {
    FieldInput in;
    in.text = c.text;
    std::vector<std::string> notices;
    // in holds only a pointer, so the vector has to live until Parse is done.
    in.notices = &notices;
    SpritePtr sprite;
    std::string error;
    EXPECT_EQ(FieldCodec<SpritePtr>::Parse(in, sprite, error), c.ok) << c.text << ": " << error;
    EXPECT_EQ(IsPlaceholder(sprite), c.notice != nullptr) << c.text;
    EXPECT_EQ(notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{}) << c.text;
  }
  // Three errors from before the loop and two from inside it. The other missing names were logged
  // earlier, and the malformed sheet names add nothing to the log.
  EXPECT_EQ(log.Count(LogLevel::Error), 5) << "the broken picture once, and the path out of the content";

  // The placeholder is plain to see: a checker of two colours in a dark frame.
  const PixelBuffer& pixels = PlaceholderSprite()->texture->pixels();
  ASSERT_EQ(pixels.width, 64);
  // Column 0 belongs to the frame, which is dark but fully opaque.
  EXPECT_EQ(pixels.At(0, 30)[0], 40);
  EXPECT_EQ(pixels.At(0, 30)[3], 255);
  EXPECT_NE(pixels.At(12, 5)[0], pixels.At(20, 5)[0]) << "neighbouring cells differ";

  FieldInput texture;
  texture.text = "/etc/passwd";
  std::shared_ptr<Texture> t;
  std::string error;
  // The texture field refuses an absolute path, just as the sprite field refuses one that climbs
  // out.
  EXPECT_FALSE(FieldCodec<std::shared_ptr<Texture>>::Parse(texture, t, error));
}

namespace {
// Holds pictures as a screen's component would.
class PictureHolder : public Component {
 public:
  // These shared pointers keep the pictures in use until the component is destroyed with its
  // scene.
  std::vector<SpritePtr> sprites;
};

// The sprites are moved into the component, so from then on the screen is what holds them. An
// entry may be null, as it is for a missing picture.
std::vector<std::unique_ptr<Node>> ScreenHolding(std::vector<SpritePtr> sprites) {
  std::vector<std::unique_ptr<Node>> roots;
  roots.push_back(std::make_unique<Node>("Pictures"));
  roots.back()->AddComponent<PictureHolder>()->sprites = std::move(sprites);
  return roots;
}
}  // namespace

TEST_F(SpriteLibraryTest, AScreenChangeFreesThePicturesNobodyHoldsAnyMore) {
  for (const char* name : {"Art/dot", "Art/loose", "Art/kept", "Art/next", "Sheets/Icons/a", "Sheets/Icons/b"})
    Write(dir / (std::string(name) + ".png"), Pattern(3, 2));
  Runtime runtime;
  LogCapture log;
  SceneManager::ReplaceActiveScene(
      "First", ScreenHolding({SpriteLibrary::LoadSprite("Art/dot"), SpriteLibrary::FromSheet("Sheets/Icons", "b"),
                              SpriteLibrary::LoadSprite("Art/none")}));
  // Weak pointers watch the pictures without holding them; a shared one here would keep them alive
  // through the change.
  const std::weak_ptr<Texture> dot = SpriteLibrary::LoadTexture("Art/dot");
  const std::weak_ptr<const Sprite> loose = SpriteLibrary::LoadSprite("Art/loose");
  const std::weak_ptr<const Sprite> iconA = SpriteLibrary::FromSheet("Sheets/Icons", "a");
  // Held on purpose by the test itself, as no screen uses it.
  SpritePtr kept = SpriteLibrary::LoadSprite("Art/kept");
  EXPECT_FALSE(loose.expired()) << "kept until the screen changes";
  // dot, loose, kept and both icons: asking for b read the whole sheet. next has not been asked
  // for yet, and none has no picture.
  EXPECT_EQ(SpriteLibrary::Memory().pictures, 5);

  // Arguments are evaluated before the call, so next is already loaded and held by the new nodes
  // when the unused pictures are dropped.
  SceneManager::ReplaceActiveScene(
      "Second", ScreenHolding({SpriteLibrary::LoadSprite("Art/next"), SpriteLibrary::LoadSprite("Art/none")}));
  EXPECT_TRUE(dot.expired());
  EXPECT_TRUE(loose.expired());
  EXPECT_TRUE(iconA.expired()) << "the sheet went with the last of its sprites in use";
  EXPECT_EQ(SpriteLibrary::LoadSprite("Art/kept"), kept) << "a picture still held is handed out again";
  // Drawn, as the screen would; a picture not drawn yet holds only its file.
  kept->texture->pixels();
  SpriteLibrary::LoadTexture("Art/next")->pixels();
  const PictureMemory memory = SpriteLibrary::Memory();
  EXPECT_EQ(memory.pictures, 2);  // kept and next
  // Each picture has 3 * 2 * 4 = 24 bytes of pixels besides its file. One file size serves for
  // both, because both files were written from the same pattern.
  EXPECT_EQ(memory.bytes, 2u * (3 * 2 * 4 + std::filesystem::file_size(dir / "Art/kept.png")));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a missing picture is reported once, across changes too";
  SpritePtr again = SpriteLibrary::LoadSprite("Art/dot");
  ASSERT_TRUE(again) << "a freed picture is read again when asked for";
  EXPECT_EQ(again->rect, (Rect{0, 0, 3, 2}));
}

TEST(Texture, OpaqueOnlyWhenEveryPixelIsAndAgainAfterAChange) {
  PixelBuffer solid;
  solid.Resize(3, 2);
  for (size_t i = 3; i < solid.rgba.size(); i += 4) solid.rgba[i] = 255;
  Texture texture(solid);
  EXPECT_TRUE(texture.Opaque());
  // The texture works on its own copy, so solid stays opaque and can be used again below.
  texture.mutablePixels().At(2, 1)[3] = 254;  // the very last pixel
  EXPECT_TRUE(texture.Opaque()) << "kept until the change is marked";
  texture.MarkChanged();
  EXPECT_FALSE(texture.Opaque());
  EXPECT_FALSE(Texture(0, 0).Opaque()) << "no pixels";
  // A picture decoded when first drawn is looked at once decoded.
  Texture later(3, 2, [&](PixelBuffer& out) { out = solid; }, 0);
  EXPECT_TRUE(later.Opaque());
}

TEST(Texture, ADecodedPictureLetsGoOfItsPixelsAndDecodesThemAgain) {
  const PixelBuffer pattern = Pattern(5, 3);
  int decodes = 0;
  // The counter shows when the decoder runs. pattern is captured by reference and must outlive the
  // texture, so it is declared first.
  Texture texture(5, 3, [&](PixelBuffer& out) { ++decodes, out = pattern; }, 10);
  EXPECT_EQ(texture.pixels().rgba, pattern.rgba);
  const Rect bounds = texture.VisibleBounds();
  // Alpha along each row is 0, 120, 140, 160, 180, so the bounds start at x = 1 and are 4 wide.
  EXPECT_EQ(bounds, (Rect{1, 0, 4, 3})) << "the first column is transparent";
  texture.ReleasePixels();
  EXPECT_TRUE(texture.pendingDecode());
  EXPECT_EQ(texture.pixelBytes(), 0u);
  EXPECT_EQ(texture.width(), 5);
  // What was worked out from the alpha stays without the pixels.
  EXPECT_EQ(texture.VisibleBounds(), bounds);
  // Together with the next check this puts the threshold of OpaqueAt between 120 and 140.
  EXPECT_FALSE(texture.OpaqueAt(1, 0)) << "alpha 120";
  EXPECT_TRUE(texture.OpaqueAt(2, 0)) << "alpha 140";
  EXPECT_FALSE(texture.Opaque());
  // Still one: size, bounds and opacity were answered without decoding again.
  EXPECT_EQ(decodes, 1);

  // The premultiplied pixels are the straight ones premultiplied in place.
  const Texture copy(pattern);
  EXPECT_EQ(texture.premultipliedPixels().rgba, copy.premultipliedPixels().rgba);
  // The pixels had been released, so the premultiplied form took a second decode.
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(texture.pixelBytes(), pattern.rgba.size()) << "one copy, not two";
  // Premultiplying cannot be undone: in column 0 the alpha of 0 wipes out the blue of 7. The
  // straight pixels therefore have to come from the decoder once more.
  EXPECT_EQ(texture.pixels().rgba, pattern.rgba);
  EXPECT_EQ(decodes, 3);

  // Once written to, the texture is its own pixels.
  texture.mutablePixels().At(1, 0)[0] = 1;
  texture.MarkChanged();
  texture.ReleasePixels();
  EXPECT_EQ(texture.pixels().At(1, 0)[0], 1);
  EXPECT_EQ(decodes, 3);
}

TEST(Texture, TheNullBackendLetsGoOfTheDecodedPixelsOfWhatItIsGivenToDraw) {
  const PixelBuffer pattern = Pattern(5, 3);
  auto decoded = std::make_shared<Texture>(5, 3, [&](PixelBuffer& out) { out = pattern; }, 0);
  auto drawnLine = std::make_shared<Texture>(pattern);  // made in memory: nothing to decode it from
  // Makes the texture decode now; otherwise pendingDecode would be true below without the backend
  // having done anything.
  decoded->VisibleBounds();
  DrawList list;
  list.AddRect({0, 0, 5, 3}, Color{1, 1, 1, 1}, decoded);
  list.AddRect({0, 0, 5, 3}, Color{1, 1, 1, 1}, drawnLine);
  NullBackend().DrawFrame(list, Color{0, 0, 0, 1});
  EXPECT_TRUE(decoded->pendingDecode());
  // This texture has no decoder, so pixels dropped by the backend would be lost for good.
  EXPECT_EQ(drawnLine->pixels().rgba, pattern.rgba);
  // Asking again runs the decoder again, with the same result as before the draw.
  EXPECT_EQ(decoded->pixels().rgba, pattern.rgba);
}
