#include "platform/render/sprite_library.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/io/resources.h"
#include "platform/render/picture_file.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

const std::vector<std::string> kPictureExtensions = {".png", ".svg"};

struct Cache {
  // Keyed by content root and path; a null entry remembers a missing file so
  // it is logged once.
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
  std::map<std::string, SpritePtr, std::less<>> sprites;
  std::map<std::string, std::vector<SpritePtr>, std::less<>> sheets;
};

Cache& C() {
  static Cache cache;
  return cache;
}

std::string Key(std::string_view path) { return Resources::Root().string() + "|" + std::string(path); }

SpritePtr WholeSprite(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::move(name);
  sprite->rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  sprite->texture = std::move(texture);
  return sprite;
}

// The sprite's name: the last path segment without a picture extension.
std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  for (const std::string& ext : kPictureExtensions)
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
      return name.substr(0, name.size() - ext.size());
  return name;
}

bool ReadNumber(const nlohmann::json& entry, const char* field, float& out, bool required) {
  auto it = entry.find(field);
  if (it == entry.end()) return !required;
  if (!it->is_number()) return false;
  out = it->get<float>();
  return true;
}

// A sheet from one picture and its atlas file.
std::vector<SpritePtr> LoadAtlas(std::string_view path, const nlohmann::json& atlas) {
  std::vector<SpritePtr> sprites;
  const std::string where = "SpriteLibrary: atlas \"" + std::string(path) + ".atlas.json\"";
  std::shared_ptr<Texture> texture = SpriteLibrary::LoadTexture(path);
  if (!texture) return sprites;
  if (!atlas.is_object() || !atlas.contains("sprites") || !atlas["sprites"].is_array()) {
    Log::Error(where + " has no \"sprites\" list");
    return sprites;
  }
  float pixelsPerUnit = 100;
  if (atlas.contains("pixelsPerUnit") && atlas["pixelsPerUnit"].is_number() &&
      atlas["pixelsPerUnit"].get<float>() > 0)
    pixelsPerUnit = atlas["pixelsPerUnit"].get<float>();
  int index = 0;
  for (const auto& entry : atlas["sprites"]) {
    const std::string at = where + " sprite " + std::to_string(index++);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      Log::Error(at + ": needs a \"name\"");
      continue;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entry["name"].get<std::string>();
    sprite->texture = texture;
    sprite->pixelsPerUnit = pixelsPerUnit;
    Rect& r = sprite->rect;
    if (!ReadNumber(entry, "x", r.x, true) || !ReadNumber(entry, "y", r.y, true) ||
        !ReadNumber(entry, "w", r.width, true) || !ReadNumber(entry, "h", r.height, true) ||
        !ReadNumber(entry, "pivotX", sprite->pivot.x, false) || !ReadNumber(entry, "pivotY", sprite->pivot.y, false)) {
      Log::Error(at + " (\"" + sprite->name + "\"): x, y, w, h (and pivotX, pivotY) must be numbers");
      continue;
    }
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > texture->width() ||
        r.y + r.height > texture->height()) {
      Log::Error(at + " (\"" + sprite->name + "\"): rectangle is outside the " + std::to_string(texture->width()) +
                 "x" + std::to_string(texture->height()) + " picture");
      continue;
    }
    if (auto b = entry.find("border"); b != entry.end()) {
      if (!b->is_array() || b->size() != 4 || !std::all_of(b->begin(), b->end(), [](const auto& v) { return v.is_number(); })) {
        Log::Error(at + " (\"" + sprite->name + "\"): border must be [left, bottom, right, top]");
        continue;
      }
      for (int i = 0; i < 4; ++i) sprite->border[i] = (*b)[i].get<float>();
    }
    sprites.push_back(std::move(sprite));
  }
  return sprites;
}

// A sheet from a folder of pictures, one sprite per picture.
std::vector<SpritePtr> LoadFolder(std::string_view path, const fs::path& folder) {
  std::map<std::string, std::string> files;  // sprite name -> file name; .png before .svg
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const fs::path name = entry.path().filename();
    std::string ext = name.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png" && ext != ".svg") continue;
    auto [it, added] = files.emplace(name.stem().string(), name.string());
    if (!added && ext == ".png") it->second = name.string();
  }
  std::vector<SpritePtr> sprites;
  for (const auto& [spriteName, file] : files) {
    // Each file goes through Resources again, so a link out of the content is refused.
    std::shared_ptr<Texture> texture = SpriteLibrary::LoadTexture(std::string(path) + "/" + file);
    if (!texture) continue;
    sprites.push_back(WholeSprite(texture, spriteName));
  }
  return sprites;
}

}  // namespace

std::shared_ptr<Texture> SpriteLibrary::LoadTexture(std::string_view path) {
  const std::string key = Key(path);
  if (auto it = C().textures.find(key); it != C().textures.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (Resources::IsSafePath(path)) {
    std::optional<fs::path> file = Resources::Find(path, kPictureExtensions);
    if (!file) {
      Log::Error("SpriteLibrary: missing picture \"" + std::string(path) + "\" (tried .png, .svg)");
    } else {
      PixelBuffer pixels;
      std::string error;
      if (ReadPicture(*file, pixels, error))
        texture = std::make_shared<Texture>(std::move(pixels), std::string(path));
      else
        Log::Error("SpriteLibrary: " + error);
    }
  }
  C().textures[key] = texture;
  return texture;
}

SpritePtr SpriteLibrary::LoadSprite(std::string_view path) {
  const std::string key = Key(path);
  if (auto it = C().sprites.find(key); it != C().sprites.end()) return it->second;
  std::shared_ptr<Texture> texture = LoadTexture(path);
  SpritePtr sprite = texture ? WholeSprite(texture, LastSegment(path)) : nullptr;
  C().sprites[key] = sprite;
  return sprite;
}

std::vector<SpritePtr> SpriteLibrary::LoadSheet(std::string_view path) {
  const std::string key = Key(path);
  if (auto it = C().sheets.find(key); it != C().sheets.end()) return it->second;
  std::vector<SpritePtr> sprites;
  if (Resources::IsSafePath(path)) {
    const std::string atlasPath = std::string(path) + ".atlas";
    if (Resources::Find(atlasPath, {".json"})) {
      if (std::optional<nlohmann::json> atlas = Resources::LoadJson(atlasPath)) sprites = LoadAtlas(path, *atlas);
    } else if (std::optional<fs::path> folder = Resources::FindFolder(path)) {
      sprites = LoadFolder(path, *folder);
    } else {
      Log::Error("SpriteLibrary: missing sprite sheet \"" + std::string(path) + "\" (no folder and no \"" +
                 std::string(path) + ".atlas.json\")");
    }
  }
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpritePtr& a, const SpritePtr& b) { return a->name < b->name; });
  C().sheets[key] = sprites;
  return sprites;
}

SpritePtr SpriteLibrary::FromSheet(std::string_view sheetPath, std::string_view spriteName) {
  LoadSheet(sheetPath);  // fills the cache; read it there rather than copy the list
  const std::vector<SpritePtr>& sheet = C().sheets.find(Key(sheetPath))->second;
  for (const SpritePtr& s : sheet)
    if (s->name == spriteName) return s;
  if (!sheet.empty())
    Log::Error("SpriteLibrary: sheet \"" + std::string(sheetPath) + "\" has no sprite \"" + std::string(spriteName) + "\"");
  return nullptr;
}

void SpriteLibrary::Clear() { C() = Cache{}; }

bool FieldCodec<SpritePtr>::Parse(const FieldInput& in, SpritePtr& out, std::string& error) {
  out = nullptr;
  if (in.text.empty()) return true;  // no sprite
  const size_t hash = in.text.find('#');
  const std::string path = in.text.substr(0, hash);
  if (hash != std::string::npos && (hash == 0 || hash + 1 == in.text.size())) {
    error = "sprite '" + in.text + "' must be 'sheet#name'";
    return false;
  }
  if (!Resources::IsSafePath(path)) {
    error = "sprite path '" + path + "' is refused (it must stay inside the content)";
    return false;
  }
  // A missing picture is logged by the library and leaves the field empty.
  out = hash == std::string::npos ? SpriteLibrary::LoadSprite(path) : SpriteLibrary::FromSheet(path, in.text.substr(hash + 1));
  return true;
}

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
