/*
 * Turns content paths into shared sprites, sheets and textures, and reads the sprite and texture
 * fields of screen files through the same caches. A request goes down a chain: a named sheet
 * sprite asks for its sheet, and a sheet or a single sprite asks for textures. Each step has its
 * own cache in Caches, so requests with the same key share one object, and no loader asks the
 * cache it is filling. A load that fails gives null or an empty list; Parse returns false only for
 * malformed text or a refused path.
 */
#include "platform/render/sprite_library.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/resource_cache.h"
#include "platform/io/resources.h"
#include "platform/render/picture_file.h"
#include "platform/render/placeholder_picture.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".svg"};

// A sheet's sprites, in name order. The sprites handed out share the
// sheet's ownership, so a sheet lives while any of its sprites is used.
struct Sheet {
  std::vector<Sprite> sprites;
};

// Keyed by content root and path; a null entry remembers a missing file so
// it is logged once. Pictures are kept while used: after a screen change,
// those only the screen that was left used are freed. Listed users first, so
// one release lets go of a picture and of what it alone held.
struct Caches {
  ResourceCache<const Sprite> sheetSprites{CacheKeep::WhileUsed};
  ResourceCache<const Sheet> sheets{CacheKeep::WhileUsed};
  ResourceCache<const Sprite> sprites{CacheKeep::WhileUsed};
  ResourceCache<Texture> textures{CacheKeep::WhileUsed};
};

// Built on first use, so the caches are ready even when another static object's constructor loads
// a picture.
Caches& C() {
  static Caches caches;
  return caches;
}

Sprite WholeSprite(std::shared_ptr<Texture> texture, std::string name) {
  Sprite sprite;
  sprite.name = std::move(name);
  // Measured before the texture pointer is moved into the sprite, since texture is null
  // afterwards; it must not be null on entry, which both callers check. Pivot and pixels per unit
  // keep Sprite's defaults, the centre and 100.
  sprite.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite.texture = std::move(texture);
  return sprite;
}

// The sprite's name: the last path segment without a picture extension.
std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  // The name must be longer than the extension, so "ui/hero.png" gives "hero" while a segment that
  // is just ".png" stays whole.
  for (const std::string& ext : kPictureExtensions)
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      return name.substr(0, name.size() - ext.size());
  return name;
}

// False only for a faulty field: not a number, or absent though required. An absent optional field
// leaves out as it was, so a pivot keeps its default of 0.5.
bool ReadNumber(const nlohmann::json& entry, const char* field, float& out, bool required) {
  auto it = entry.find(field);
  if (it == entry.end()) return !required;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// A sheet from one picture and its atlas file.
std::vector<Sprite> LoadAtlas(std::string_view path, const nlohmann::json& atlas) {
  std::vector<Sprite> sprites;
  const std::string where = "SpriteLibrary: atlas \"" + std::string(path) + ".atlas.json\"";
  // All sprites of the atlas share this one texture, and the bounds check below needs its size, so
  // without it the sheet stays empty.
  std::shared_ptr<Texture> texture = SpriteLibrary::LoadTexture(path);
  if (!texture) return sprites;
  if (!atlas.is_object() || !atlas.contains("sprites") || !atlas["sprites"].is_array()) {
    Log::Error(where + " has no \"sprites\" list");
    return sprites;
  }
  float pixelsPerUnit = 100;
  // Zero, a negative number or anything but a number is passed over without a log line, and 100
  // stays.
  if (atlas.contains("pixelsPerUnit") && atlas["pixelsPerUnit"].is_number() &&
      atlas["pixelsPerUnit"].get<float>() > 0)
    pixelsPerUnit = atlas["pixelsPerUnit"].get<float>();
  int index = 0;
  for (const auto& entry : atlas["sprites"]) {
    // Counted before the checks, so a skipped entry still uses up its number and the log gives the
    // position in the list, from 0. A faulty entry costs only itself; the others still load.
    const std::string at = where + " sprite " + std::to_string(index++);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      Log::Error(at + ": needs a \"name\"");
      continue;
    }
    Sprite sprite;
    sprite.name = entry["name"].get<std::string>();
    sprite.texture = texture;
    sprite.pixelsPerUnit = pixelsPerUnit;
    Rect& r = sprite.rect;
    if (!ReadNumber(entry, "x", r.x, true) || !ReadNumber(entry, "y", r.y, true) ||
        !ReadNumber(entry, "w", r.width, true) || !ReadNumber(entry, "h", r.height, true) ||
        !ReadNumber(entry, "pivotX", sprite.pivot.x, false) || !ReadNumber(entry, "pivotY", sprite.pivot.y, false)) {
      Log::Error(at + " (\"" + sprite.name + "\"): x, y, w, h (and pivotX, pivotY) must be numbers");
      continue;
    }
    // Touching the far edge is allowed: in a picture 64 wide, x 48 with w 16 ends at 64 and
    // passes, w 17 ends at 65 and is skipped. An empty rectangle is skipped too.
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > texture->width() ||
        r.y + r.height > texture->height()) {
      Log::Error(at + " (\"" + sprite.name + "\"): rectangle is outside the " + std::to_string(texture->width()) +
                 "x" + std::to_string(texture->height()) + " picture");
      continue;
    }
    // A border may be left out, but one that is present and malformed drops the whole sprite.
    if (auto b = entry.find("border"); b != entry.end()) {
      if (!b->is_array() || b->size() != 4 || !std::all_of(b->begin(), b->end(), [](const auto& v) { return v.is_number(); })) {
        Log::Error(at + " (\"" + sprite.name + "\"): border must be [left, bottom, right, top]");
        continue;
      }
      for (int i = 0; i < 4; ++i) sprite.border[i] = (*b)[i].get<float>();
    }
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

// A sheet from a folder of pictures, one sprite per picture.
std::vector<Sprite> LoadFolder(std::string_view path, const fs::path& folder) {
  std::map<std::string, std::string> files;  // sprite name -> file name; .png before .svg
  std::error_code ec;
  // A folder that cannot be opened sets ec and gives an empty loop, so the sheet ends up without
  // sprites.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path name = entry.path().filename();
    std::string ext = name.extension().string();
    // Lower-cased for the comparison only: "Icon.PNG" is accepted and its file name is kept as
    // spelled. The cast matters because tolower is undefined for negative char values.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png" && ext != ".svg") continue;
    // Directory order is unspecified and emplace leaves an existing entry alone. If star.svg is
    // met first, star.png then replaces it; if star.png is met first, star.svg is not added and is
    // ignored.
    auto [it, added] = files.emplace(name.stem().string(), name.string());
    if (!added && ext == ".png") it->second = name.string();
  }
  std::vector<Sprite> sprites;
  for (const auto& [spriteName, file] : files) {
    // Each file goes through Resources again, so a link out of the content is refused.
    std::shared_ptr<Texture> texture = SpriteLibrary::LoadTexture(std::string(path) + "/" + file);
    if (!texture) continue;
    sprites.push_back(WholeSprite(texture, spriteName));
  }
  return sprites;
}

std::shared_ptr<const Sheet> LoadSheetOnce(std::string_view path) {
  return C().sheets.Get(Resources::CacheKey(path), [&]() -> std::shared_ptr<const Sheet> {
    if (!Resources::IsSafePath(path)) return nullptr;
    auto sheet = std::make_shared<Sheet>();
    const std::string atlasPath = std::string(path) + ".atlas";
    // An atlas wins over a folder at the same path, and one that cannot be parsed does not fall
    // back to the folder.
    if (Resources::Find(atlasPath, {".json"})) {
      if (std::optional<nlohmann::json> atlas = Resources::LoadJson(atlasPath)) sheet->sprites = LoadAtlas(path, *atlas);
    } else if (std::optional<fs::path> folder = Resources::FindFolder(path)) {
      sheet->sprites = LoadFolder(path, *folder);
    } else {
      Log::Error("SpriteLibrary: missing sprite sheet \"" + std::string(path) + "\" (no folder and no \"" +
                 std::string(path) + ".atlas.json\")");
    }
    // Faults of a sheet without sprites were logged; it stays a remembered failure.
    if (sheet->sprites.empty()) return nullptr;
    // Sprites with equal names keep the atlas's order, so FromSheet finds the one listed first.
    // The sort has to be done before the sheet is handed out, because callers then hold pointers
    // into this vector.
    std::stable_sort(sheet->sprites.begin(), sheet->sprites.end(),
                     [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    return sheet;
  });
}

}  // namespace

// Single sprites, atlases, folder sheets and texture fields all get their pictures here, so this
// cache sees each of them.
std::shared_ptr<Texture> SpriteLibrary::LoadTexture(std::string_view path) {
  return Resources::Load(C().textures, path, kPictureExtensions, "picture",
                         [&](const fs::path& file, std::string& error) {
                           return LoadPicture(file, std::string(path), error);
                         });
}

SpritePtr SpriteLibrary::LoadSprite(std::string_view path) {
  return C().sprites.Get(Resources::CacheKey(path), [&]() -> SpritePtr {
    std::shared_ptr<Texture> texture = LoadTexture(path);
    // The cached sprite owns a share of the texture, so the texture stays in use as long as the
    // sprite does.
    return texture ? std::make_shared<const Sprite>(WholeSprite(texture, LastSegment(path))) : nullptr;
  });
}

std::vector<SpritePtr> SpriteLibrary::LoadSheet(std::string_view path) {
  std::vector<SpritePtr> sprites;
  // Each pointer uses shared_ptr's aliasing constructor: it points at one sprite but counts as an
  // owner of the sheet. Nothing is copied, and the vector cannot go away while a sprite is held. A
  // sheet that failed gives an empty list.
  if (std::shared_ptr<const Sheet> sheet = LoadSheetOnce(path))
    for (const Sprite& s : sheet->sprites) sprites.emplace_back(sheet, &s);
  return sprites;
}

SpritePtr SpriteLibrary::FromSheet(std::string_view sheetPath, std::string_view spriteName) {
  // Kept by sheet and name, so a name the sheet lacks is logged once.
  const std::string key = std::string(sheetPath) + "#" + std::string(spriteName);
  return C().sheetSprites.Get(Resources::CacheKey(key), [&]() -> SpritePtr {
    // The pointer cached below owns the whole sheet, so asking for one name keeps all the sheet's
    // pictures in memory.
    std::shared_ptr<const Sheet> sheet = LoadSheetOnce(sheetPath);
    if (!sheet) return nullptr;  // its faults were logged when it was read
    for (const Sprite& s : sheet->sprites)
      if (s.name == spriteName) return SpritePtr(sheet, &s);
    Log::Error("SpriteLibrary: sheet \"" + std::string(sheetPath) + "\" has no sprite \"" + std::string(spriteName) + "\"");
    return nullptr;
  });
}

// Counts textures, not sprites: an atlas of twenty sprites adds one picture.
PictureMemory SpriteLibrary::Memory() {
  PictureMemory m;
  C().textures.ForEachLive([&m](const std::string&, const std::shared_ptr<Texture>& t) {
    ++m.pictures;
    m.bytes += t->memoryBytes();
  });
  return m;
}

bool FieldCodec<SpritePtr>::Parse(const FieldInput& in, SpritePtr& out, std::string& error) {
  out = nullptr;
  if (in.text.empty()) return true;  // no sprite
  const size_t hash = in.text.find('#');
  // "ui/icons#star" has its hash at 8, giving the path "ui/icons" and the name "star". Without a
  // hash, npos makes substr take the whole text. Only the first hash splits, so a sprite name may
  // contain another.
  const std::string path = in.text.substr(0, hash);
  // Both halves are required once there is a hash: "#star" and "ui/icons#" are errors.
  if (hash != std::string::npos && (hash == 0 || hash + 1 == in.text.size())) {
    error = "sprite '" + in.text + "' must be 'sheet#name'";
    return false;
  }
  if (!Resources::IsSafePath(path)) {
    error = "sprite path '" + path + "' is refused (it must stay inside the content)";
    return false;
  }
  // A missing picture is logged by the library; the field shows the placeholder.
  out = hash == std::string::npos ? SpriteLibrary::LoadSprite(path) : SpriteLibrary::FromSheet(path, in.text.substr(hash + 1));
  // Still a success, so one missing picture does not make the field fail to parse.
  if (!out) {
    out = PlaceholderSprite();
    if (in.notices) {
      // Looks the file up again only to choose the wording. A sheet that exists but lacks the name
      // counts as there.
      const bool there = hash == std::string::npos ? Resources::Find(path, kPictureExtensions).has_value()
                                                   : Resources::FindFolder(path) || Resources::Find(path + ".atlas", {".json"});
      in.notices->push_back((there ? "picture \"" + in.text + "\" cannot be read" : "missing picture \"" + in.text + "\"") +
                            ": a placeholder is shown");
    }
  }
  return true;
}

// Unlike a sprite field, a missing picture here leaves null, with no placeholder and no notice,
// and still succeeds. No hash is split off: the whole text is the path.
bool FieldCodec<std::shared_ptr<Texture>>::Parse(const FieldInput& in, std::shared_ptr<Texture>& out,
                                                 std::string& error) {
  out = nullptr;
  if (in.text.empty()) return true;
  if (!Resources::IsSafePath(in.text)) {
    error = "texture path '" + in.text + "' is refused (it must stay inside the content)";
    return false;
  }
  out = SpriteLibrary::LoadTexture(in.text);
  return true;
}

}  // namespace platform
