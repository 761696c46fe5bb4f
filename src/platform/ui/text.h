#pragma once
// Text draws lines of already-shaped text (right-to-left text comes in visual
// order and is drawn as given) in its node's rect. Line breaks in the text
// are kept; with wrap on, lines also break between words (and inside a word
// longer than the rect). Lines align left / centre / right and the block
// upper / middle / lower. Best fit picks the largest size between
// resizeTextMinSize and resizeTextMaxSize that fits the rect.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_types.h"

namespace platform {

struct TextLayoutSettings {
  int fontSize = 32;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool truncate = false;  // drop the lines that do not fit the rect's height
  bool bestFit = false;
  int minSize = 10, maxSize = 40;
  friend bool operator==(const TextLayoutSettings&, const TextLayoutSettings&) = default;
};

struct TextLineLayout {
  std::string text;
  size_t sourceStart = 0;  // byte offset of the line in the laid-out text
  float x = 0;    // left edge, in the node's space (y up)
  float top = 0;  // top of the line box
  float width = 0;
};

struct TextLayoutResult {
  int fontSize = 0;
  float lineHeight = 0;
  std::vector<TextLineLayout> lines;
};

// Line widths and heights at a font size.
struct TextMeasure {
  std::function<float(std::string_view line, int size)> width;
  std::function<float(int size)> lineHeight;
};

// Breaks and places the text inside rect (the node's space, y up).
TextLayoutResult LayoutText(std::string_view text, Rect rect, const TextLayoutSettings& settings,
                            const TextMeasure& measure);

class Text : public Graphic {
 public:
  std::string text;
  FontPtr font;  // null: the default font
  int fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  bool truncate = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10, resizeTextMaxSize = 40;

  // Set by an input field that is being edited: a caret after the text.
  bool drawCaret = false;

  // Typing reveals the text without laying it out again: the whole text is
  // laid out once and only its visible characters are drawn, each where it
  // sits in the finished text. -1 shows everything. Characters are code
  // points, and a line break counts as one.
  int visibleCharacters = -1;
  // Right-to-left typing: each line (piece between line breaks) appears from
  // its end, one line after the other; a piece and its break take
  // length + 1 characters of visibleCharacters.
  bool revealFromLineEnd = false;
  // The visible part of the text as a string: the first visibleCharacters,
  // or for right-to-left typing the finished lines and the end of the line
  // being typed.
  std::string VisibleText() const;
  // The number of characters that shows the whole text.
  int RevealLength() const;

  void SetText(const std::string& t) { text = t; }
  const std::string& GetText() const { return text; }
  void SetFontSize(int size) { fontSize = size; }
  void SetItalic(bool italic);

  // The layout in the node's current rect.
  const TextLayoutResult& Layout();
  TextStyle Style(int size) const;
  // The font drawn with (the default one when none is set); may be null.
  FontPtr EffectiveFont() const;

  void Populate(DrawList& list, const UiDrawItem& item) override;
  float PreferredSize(Axis axis) override;

 private:
  const TextLayoutResult& LayoutIn(Rect rect);
  TextMeasure Measure() const;
  struct Cache {
    bool valid = false;
    std::string text;
    Rect rect;
    TextLayoutSettings settings;
    FontStyle style = FontStyle::Normal;
    const Font* font = nullptr;
    TextLayoutResult result;
    // The pictures of result's lines, made when first drawn.
    std::vector<std::shared_ptr<Texture>> lineTextures;
    bool haveTextures = false;
    // The picture of the one line being typed: its piece of the source text.
    size_t partialStart = 0, partialLength = 0;
    std::shared_ptr<Texture> partialTexture;
  };
  // The visible byte range of the source text inside [start, start + length).
  void VisiblePart(size_t start, size_t length, size_t& visibleStart, size_t& visibleLength) const;
  Cache cache_;
  // The last preferred size asked for on each axis and what it depended on
  // (layout groups ask every frame).
  struct PreferredCache {
    bool valid = false;
    std::string text;
    int fontSize = 0;
    FontStyle style = FontStyle::Normal;
    const Font* font = nullptr;
    float width = 0;  // the rect's width; vertical only
    bool wrap = false;
    float lineSpacing = 0;
    float size = 0;
  };
  PreferredCache preferred_[2];
};

}  // namespace platform
