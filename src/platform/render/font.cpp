// Fonts on SDL_ttf. A font is a chain of faces: its own, then the system
// fallbacks (DejaVu Sans for Latin, Cyrillic and Greek; Noto Sans Arabic and
// Noto Naskh Arabic; Noto Sans CJK for Chinese, Japanese and Korean). A line
// is split into runs of codepoints drawn by the same face.
#include "platform/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/resource_cache.h"
#include "platform/io/resources.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

const char* const kSystemFontRoot = "/usr/share/fonts";
constexpr size_t kCacheEntries = 512;
// A window keeps a texture for every line kept here: 8 MB of RGBA a font.
constexpr size_t kCachePixels = 2u << 20;
// Widths kept per font before they are all let go (a few hundred kB).
constexpr size_t kWidthEntries = 8192;

enum class Script { Any, Arabic, Cjk };

struct FaceFile {
  std::string path;
  long index = 0;
  bool empty() const { return path.empty(); }
};

// One typeface in up to four styles; a missing style is synthesized from regular.
struct FaceSet {
  std::string name;
  FaceFile regular, bold, italic, boldItalic;
  Script script = Script::Any;
  // A general face that lets the Arabic faces draw Arabic letters it also has.
  bool yieldsArabic = false;
  // The regular face opened once for glyph queries (asked per character).
  mutable TTF_Font* probe = nullptr;
  mutable bool probed = false;
};

bool IsArabic(uint32_t cp) {
  return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
         (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

// Characters that continue the run they are in when its face has them.
bool IsNeutral(uint32_t cp) {
  if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670 ||
         (cp >= 0x06D6 && cp <= 0x06ED) || (cp >= 0xFE20 && cp <= 0xFE2F) || cp == 0x00A0 ||
         (cp >= 0x2000 && cp <= 0x206F);
}

// Next codepoint of UTF-8 text; malformed bytes become U+FFFD one byte at a time.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  i += len;
  return cp;
}

bool EnsureTtf() {
  static int state = 0;  // 0 not tried, 1 ready, -1 failed
  if (state == 0) {
    state = TTF_Init() == 0 ? 1 : -1;
    if (state < 0) Log::Error(std::string("Font: cannot start the font renderer: ") + TTF_GetError());
  }
  return state > 0;
}

// A font file mapped into memory: FreeType reads a face glyph by glyph as
// they are first drawn, and from a file each of those reads is a seek and a
// read. Null data when the file cannot be mapped (it is then opened as a file).
struct MappedFile {
  void* data = nullptr;
  size_t size = 0;
};

MappedFile MapFile(const std::string& path) {
  MappedFile m;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return m;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<uint64_t>(st.st_size) <= INT32_MAX) {
    void* data = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) m = {data, static_cast<size_t>(st.st_size)};
  }
  ::close(fd);
  return m;
}

// Open faces by file, index, size and synthesized style, and the files they
// read from; kept for the run, and closed at exit before their files go.
struct OpenFaces {
  std::map<std::tuple<std::string, long, int, int>, TTF_Font*> fonts;
  std::map<std::string, MappedFile> files;
  ~OpenFaces() {
    for (auto& [key, font] : fonts)
      if (font) TTF_CloseFont(font);
    if (TTF_WasInit()) TTF_Quit();
    for (auto& [path, file] : files)
      if (file.data) ::munmap(file.data, file.size);
  }
};

TTF_Font* OpenFace(const FaceFile& file, int size, int style) {
  static OpenFaces faces;
  auto& open = faces.fonts;
  auto key = std::make_tuple(file.path, file.index, size, style);
  if (auto it = open.find(key); it != open.end()) return it->second;
  TTF_Font* font = nullptr;
  if (EnsureTtf()) {
    auto mapped = faces.files.find(file.path);
    if (mapped == faces.files.end()) mapped = faces.files.emplace(file.path, MapFile(file.path)).first;
    if (mapped->second.data) {
      SDL_RWops* rw = SDL_RWFromConstMem(mapped->second.data, static_cast<int>(mapped->second.size));
      font = rw ? TTF_OpenFontIndexRW(rw, 1, size, file.index) : nullptr;
    } else {
      font = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    }
    if (!font) Log::Error("Font: cannot open " + file.path + ": " + TTF_GetError());
  }
  if (font) TTF_SetFontStyle(font, style);
  open[key] = font;
  return font;
}

// A face in the style asked for, synthesizing what the family lacks.
TTF_Font* FaceFor(const FaceSet& set, const TextStyle& style) {
  const int size = std::clamp(style.size, 1, 1000);
  const FaceFile* file = &set.regular;
  int synth = 0;
  if (style.bold && style.italic) {
    if (!set.boldItalic.empty())
      file = &set.boldItalic;
    else if (!set.bold.empty())
      file = &set.bold, synth = TTF_STYLE_ITALIC;
    else if (!set.italic.empty())
      file = &set.italic, synth = TTF_STYLE_BOLD;
    else
      synth = TTF_STYLE_BOLD | TTF_STYLE_ITALIC;
  } else if (style.bold) {
    if (!set.bold.empty())
      file = &set.bold;
    else
      synth = TTF_STYLE_BOLD;
  } else if (style.italic) {
    if (!set.italic.empty())
      file = &set.italic;
    else
      synth = TTF_STYLE_ITALIC;
  }
  return OpenFace(*file, size, synth);
}

bool Provides(const FaceSet& set, uint32_t cp) {
  if (!set.probed) {
    set.probe = OpenFace(set.regular, 16, 0);
    set.probed = true;
  }
  return set.probe && TTF_GlyphIsProvided32(set.probe, cp);
}

std::string Normalize(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Font files under the system font folder by normalized file stem, found once.
const std::map<std::string, std::string>& SystemFonts() {
  static const std::map<std::string, std::string> fonts = [] {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(kSystemFontRoot, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string ext = it->path().extension().string();
      for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") continue;
      out.emplace(Normalize(it->path().stem().string()), it->path().string());
    }
    return out;
  }();
  return fonts;
}

std::optional<FaceSet> SystemFamily(std::string_view family) {
  const auto& fonts = SystemFonts();
  const std::string key = Normalize(family);
  auto find = [&](std::initializer_list<const char*> suffixes) -> FaceFile {
    for (const char* suffix : suffixes)
      if (auto it = fonts.find(key + suffix); it != fonts.end()) return {it->second, 0};
    return {};
  };
  FaceSet set;
  set.name = std::string(family);
  set.regular = find({"", "regular", "book"});
  if (set.regular.empty()) return std::nullopt;
  set.bold = find({"bold"});
  set.italic = find({"italic", "oblique"});
  set.boldItalic = find({"bolditalic", "boldoblique"});
  if (key.find("arabic") != std::string::npos || key.find("naskh") != std::string::npos)
    set.script = Script::Arabic;
  else if (key.find("cjk") != std::string::npos)
    set.script = Script::Cjk;
  else
    set.yieldsArabic = true;
  return set;
}

const std::vector<FaceSet>& Fallbacks() {
  static const std::vector<FaceSet> fallbacks = [] {
    std::vector<FaceSet> out;
    for (const char* family : {"DejaVu Sans", "Noto Sans Arabic", "Noto Naskh Arabic", "Noto Sans CJK"})
      if (auto set = SystemFamily(family)) out.push_back(*set);
    if (out.empty())
      Log::Error(std::string("Font: no fallback fonts under ") + kSystemFontRoot +
                 " (install fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk)");
    return out;
  }();
  return fallbacks;
}

// A font file of the content, with its sibling styles ("-Bold", "-Italic" ...).
std::optional<FaceSet> ContentFace(std::string_view path) {
  const std::vector<std::string> extensions = {".ttf", ".otf", ".ttc"};
  if (!Resources::IsSafePath(path)) return std::nullopt;
  auto file = Resources::Find(path, extensions);
  if (!file) return std::nullopt;
  FaceSet set;
  set.name = std::string(path);
  set.regular = {file->string(), 0};
  std::string base(path);
  if (base.size() > 8 && base.compare(base.size() - 8, 8, "-Regular") == 0) base.resize(base.size() - 8);
  auto sibling = [&](std::initializer_list<const char*> suffixes) -> FaceFile {
    for (const char* suffix : suffixes)
      if (auto f = Resources::Find(base + suffix, extensions)) return {f->string(), 0};
    return {};
  };
  set.bold = sibling({"-Bold"});
  set.italic = sibling({"-Italic", "-Oblique"});
  set.boldItalic = sibling({"-BoldItalic", "-BoldOblique"});
  return set;
}

}  // namespace

struct Font::Impl {
  std::vector<FaceSet> chain;  // [0] is the font's own face

  struct Run {
    size_t face;
    std::string text;
  };

  struct CacheEntry {
    std::string key;
    std::shared_ptr<Texture> texture;
  };
  std::list<CacheEntry> lru;  // most recent first
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> index;
  size_t cachedPixels = 0;

  // Measured widths by style and text: laying out and typing ask for the
  // same lines again and again, and each measure shapes its text anew.
  std::unordered_map<std::string, float> widths;

  size_t ChooseFace(uint32_t cp) const {
    const bool arabic = IsArabic(cp);
    if (!(arabic && chain[0].yieldsArabic) && Provides(chain[0], cp)) return 0;
    if (arabic)
      for (size_t i = 1; i < chain.size(); ++i)
        if (chain[i].script == Script::Arabic && Provides(chain[i], cp)) return i;
    for (size_t i = 0; i < chain.size(); ++i)
      if (Provides(chain[i], cp)) return i;
    return 0;  // nobody has it: the own face draws its missing-glyph box
  }

  std::vector<Run> Runs(std::string_view utf8) const {
    std::vector<Run> runs;
    size_t i = 0;
    while (i < utf8.size()) {
      const size_t start = i;
      const uint32_t cp = NextCodepoint(utf8, i);
      size_t face;
      if (!runs.empty() && IsNeutral(cp) && Provides(chain[runs.back().face], cp))
        face = runs.back().face;
      else
        face = ChooseFace(cp);
      if (runs.empty() || runs.back().face != face) runs.push_back({face, ""});
      runs.back().text.append(utf8.substr(start, i - start));
    }
    return runs;
  }

  // The width of a line, kept (see widths).
  float Width(std::string_view utf8, const TextStyle& style);

  int RunWidth(const Run& run, const TextStyle& style) const {
    TTF_Font* font = FaceFor(chain[run.face], style);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  // The line drawn into a texture that can draw it again, so a window or the
  // rasteriser that took its pixels lets them go (self: this, not kept alive).
  std::shared_ptr<Texture> Render(std::string_view utf8, const TextStyle& style, const std::weak_ptr<Impl>& self) {
    PixelBuffer pixels;
    if (!Draw(utf8, style, pixels)) return nullptr;
    std::string text(utf8);
    const size_t held = text.size();
    auto again = [self, text, style](PixelBuffer& out) {
      if (std::shared_ptr<Impl> impl = self.lock()) impl->Draw(text, style, out);
    };
    return std::make_shared<Texture>(std::move(pixels), std::move(again), held, std::string(utf8));
  }

  // False when there is nothing to draw.
  bool Draw(std::string_view utf8, const TextStyle& style, PixelBuffer& pixels) {
    TTF_Font* primary = FaceFor(chain[0], style);
    if (!primary) return false;
    const int ascent = TTF_FontAscent(primary);
    std::vector<Run> runs = Runs(utf8);
    std::vector<int> widths;
    int width = 0;
    // A line of one run was most likely measured when it was laid out.
    for (const Run& r : runs)
      width += widths.emplace_back(runs.size() == 1 ? static_cast<int>(Width(utf8, style)) : RunWidth(r, style));
    // Each run is drawn first so the picture can grow below the line box: a
    // fallback face may reach deeper than the primary one (the dots under
    // Arabic letters), and cutting it off would change the letters.
    struct Drawn {
      SDL_Surface* surface;
      int dy;  // every face sits on the primary face's baseline
    };
    std::vector<Drawn> drawn;
    int height = TTF_FontHeight(primary);
    for (const Run& run : runs) {
      TTF_Font* font = FaceFor(chain[run.face], style);
      SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
      SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
      if (s) SDL_FreeSurface(s);
      const int dy = font ? ascent - TTF_FontAscent(font) : 0;
      if (argb) height = std::max(height, dy + argb->h);
      drawn.push_back({argb, dy});
    }
    if (width <= 0 || height <= 0) {
      for (const Drawn& d : drawn)
        if (d.surface) SDL_FreeSurface(d.surface);
      return false;
    }
    pixels.Resize(width, height);
    for (size_t i = 0; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = pixels.rgba[i + 1] = pixels.rgba[i + 2] = 255;
    int x = 0;
    for (size_t r = 0; r < runs.size(); ++r) {
      if (SDL_Surface* argb = drawn[r].surface) {
        SDL_LockSurface(argb);
        for (int sy = 0; sy < argb->h; ++sy) {
          const int ty = sy + drawn[r].dy;
          if (ty < 0 || ty >= height) continue;
          const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                              static_cast<size_t>(sy) * argb->pitch);
          for (int sx = 0; sx < argb->w; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width) continue;
            const uint8_t a = static_cast<uint8_t>(row[sx] >> 24);
            uint8_t* d = pixels.At(tx, ty);
            d[3] = std::max(d[3], a);
          }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
      }
      x += widths[r];
    }
    return true;
  }
};

Font::Font(std::string name, std::shared_ptr<Impl> impl) : name_(std::move(name)), impl_(std::move(impl)) {}

namespace {
std::shared_ptr<Font> MakeFont(std::string name, FaceSet own) {
  auto impl = std::make_shared<Font::Impl>();
  impl->chain.push_back(std::move(own));
  for (const FaceSet& f : Fallbacks())
    if (f.regular.path != impl->chain[0].regular.path) impl->chain.push_back(f);
  return std::make_shared<Font>(std::move(name), std::move(impl));
}

// A font by content path, system file path or family; null (logged) when there is none.
std::shared_ptr<Font> OpenFont(std::string_view pathOrFamily) {
  std::optional<FaceSet> face;
  if (pathOrFamily.front() == '/') {
    // A system font file by its path; only under the system font folder.
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::path(std::string(pathOrFamily)), ec);
    const fs::path rel = file.lexically_relative(kSystemFontRoot);
    if (!ec && !rel.empty() && *rel.begin() != ".." && fs::is_regular_file(file, ec)) {
      face = FaceSet{};
      face->name = file.stem().string();
      face->regular = {file.string(), 0};
      const std::string stem = Normalize(face->name);
      if (stem.find("arabic") != std::string::npos || stem.find("naskh") != std::string::npos)
        face->script = Script::Arabic;
      else if (stem.find("cjk") != std::string::npos)
        face->script = Script::Cjk;
      else
        face->yieldsArabic = true;
    } else {
      Log::Error("Font: \"" + std::string(pathOrFamily) + "\" is not a font file under " + kSystemFontRoot);
      return nullptr;
    }
  } else if (pathOrFamily.find('/') != std::string_view::npos) {
    face = ContentFace(pathOrFamily);
  } else {
    face = SystemFamily(pathOrFamily);
  }
  std::shared_ptr<Font> font;
  if (face)
    font = MakeFont(std::string(pathOrFamily), std::move(*face));
  else
    Log::Error("Font: no font \"" + std::string(pathOrFamily) + "\" (a content path such as Fonts/Name, or a system family)");
  return font;
}
}  // namespace

namespace {
// Fonts are small beside the faces they open, which stay open anyway: always kept.
ResourceCache<Font>& Fonts() {
  static ResourceCache<Font> cache;
  return cache;
}
}  // namespace

std::shared_ptr<Font> Font::Load(std::string_view pathOrFamily) {
  if (pathOrFamily.empty()) return nullptr;
  return Fonts().Get(Resources::CacheKey(pathOrFamily), [&] { return OpenFont(pathOrFamily); });
}

PictureMemory Font::CachedLines() {
  PictureMemory m;
  std::unordered_set<const Impl*> counted;
  auto add = [&](const Font& font) {
    if (!counted.insert(font.impl_.get()).second) return;
    for (const Impl::CacheEntry& e : font.impl_->lru) {
      ++m.pictures;
      m.bytes += e.texture->pixelBytes();
    }
  };
  add(*Default());
  Fonts().ForEachLive([&](const std::string&, const std::shared_ptr<Font>& font) { add(*font); });
  return m;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    const auto& fallbacks = Fallbacks();
    if (fallbacks.empty()) return std::make_shared<Font>("none", std::make_shared<Impl>());
    return MakeFont(fallbacks.front().name, fallbacks.front());
  }();
  return font;
}

namespace {
// The key of a line in a font's caches: its style, then its text.
std::string LineKey(std::string_view utf8, const TextStyle& style) {
  std::string key = std::to_string(style.size) + (style.bold ? "b" : "") + (style.italic ? "i" : "") + "|";
  key.append(utf8);
  return key;
}
}  // namespace

float Font::Impl::Width(std::string_view utf8, const TextStyle& style) {
  std::string key = LineKey(utf8, style);
  if (auto it = widths.find(key); it != widths.end()) return it->second;
  int width = 0;
  for (const auto& run : Runs(utf8)) width += RunWidth(run, style);
  if (widths.size() >= kWidthEntries) widths.clear();
  widths.emplace(std::move(key), static_cast<float>(width));
  return static_cast<float>(width);
}

float Font::MeasureWidth(std::string_view utf8, const TextStyle& style) {
  if (impl_->chain.empty() || utf8.empty()) return 0;
  return impl_->Width(utf8, style);
}

float Font::LineHeight(const TextStyle& style) {
  TTF_Font* f = impl_->chain.empty() ? nullptr : FaceFor(impl_->chain[0], style);
  return f ? static_cast<float>(TTF_FontHeight(f)) : static_cast<float>(style.size);
}

float Font::Ascent(const TextStyle& style) {
  TTF_Font* f = impl_->chain.empty() ? nullptr : FaceFor(impl_->chain[0], style);
  return f ? static_cast<float>(TTF_FontAscent(f)) : static_cast<float>(style.size);
}

std::shared_ptr<Texture> Font::RenderLine(std::string_view utf8, const TextStyle& style) {
  if (impl_->chain.empty() || utf8.empty()) return nullptr;
  std::string key = LineKey(utf8, style);
  Impl& m = *impl_;
  if (auto it = m.index.find(key); it != m.index.end()) {
    m.lru.splice(m.lru.begin(), m.lru, it->second);
    return it->second->texture;
  }
  std::shared_ptr<Texture> texture = m.Render(utf8, style, impl_);
  if (!texture) return nullptr;
  m.lru.push_front({key, texture});
  m.index[key] = m.lru.begin();
  m.cachedPixels += static_cast<size_t>(texture->width()) * texture->height();
  while (m.lru.size() > 1 && (m.lru.size() > kCacheEntries || m.cachedPixels > kCachePixels)) {
    const Impl::CacheEntry& old = m.lru.back();
    m.cachedPixels -= static_cast<size_t>(old.texture->width()) * old.texture->height();
    m.index.erase(old.key);
    m.lru.pop_back();
  }
  return texture;
}

bool FieldCodec<FontPtr>::Parse(const FieldInput& in, FontPtr& out, std::string& error) {
  out = nullptr;
  if (in.text.empty()) return true;  // the default font
  if (in.text.find('/') != std::string::npos && in.text.front() != '/' && !Resources::IsSafePath(in.text)) {
    error = "font path '" + in.text + "' is refused (it must stay inside the content)";
    return false;
  }
  // A missing font is logged and leaves the field empty (texts then use the default font).
  out = Font::Load(in.text);
  return true;
}

}  // namespace platform
