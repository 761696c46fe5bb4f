/*
 * Breaks UTF-8 text into lines, places them in a rect, and draws them whole or partly revealed.
 * BreakLines yields byte spans of the source, LayoutText picks the size and positions them, and
 * LayoutIn caches the result together with the line textures. Populate takes that layout and asks
 * VisiblePart how much of each line to show, so a typing effect changes neither the line breaks
 * nor the positions. Fonts are reached through TextMeasure during layout, which keeps LayoutText
 * free of any node or font. PreferredSize measures with the same line breaking but has its own
 * cache.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/core/registry.h"

namespace platform {

namespace {
// Byte length of the UTF-8 sequence starting with c.
size_t Utf8Length(unsigned char c) {
  // The lead byte's high bits give the length. A stray continuation byte or an invalid lead counts
  // as 1, so loops over damaged text still move forward.
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Code points of text[start, end).
int CountCodePoints(std::string_view text, size_t start, size_t end) {
  int count = 0;
  // The min keeps a sequence cut off at the end from stepping past it; such a remnant counts as
  // one code point.
  for (size_t i = start; i < end; i += std::min(Utf8Length(static_cast<unsigned char>(text[i])), end - i)) ++count;
  return count;
}

// The byte offset after `count` code points from start, at most end.
size_t AdvanceCodePoints(std::string_view text, size_t start, size_t end, int count) {
  size_t i = start;
  for (; i < end && count > 0; --count) i += std::min(Utf8Length(static_cast<unsigned char>(text[i])), end - i);
  return i;
}

// A piece of the text: byte offset and length.
struct Span {
  size_t start = 0, length = 0;
};

// Breaks the paragraph text[start, end) (no line breaks in it) into lines no
// wider than maxWidth. Words are separated by single spaces, so every line is
// a contiguous piece of the text.
void WrapParagraph(std::string_view text, size_t start, size_t end, float maxWidth, int size, const TextMeasure& m,
                   std::vector<Span>& out) {
  // Measures the whole piece each time instead of adding up word widths, so the result is the
  // width the font gives that piece.
  auto width = [&](size_t from, size_t to) { return m.width(text.substr(from, to - from), size); };
  size_t lineStart = start, lineEnd = start;
  auto breakLongWord = [&](size_t wordStart, size_t wordEnd) {
    // Puts as many characters as fit on each line; the rest starts the line.
    size_t pieceStart = wordStart, pieceEnd = wordStart;
    for (size_t i = wordStart; i < wordEnd;) {
      const size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), wordEnd - i);
      // A piece holds at least one character even if that alone is wider than maxWidth; otherwise
      // the loop would emit empty lines.
      if (pieceEnd > pieceStart && width(pieceStart, i + n) > maxWidth) {
        out.push_back({pieceStart, pieceEnd - pieceStart});
        pieceStart = i;
      }
      pieceEnd = i + n;
      i += n;
    }
    // The tail stays open as the current line, so the next word can still join it.
    lineStart = pieceStart;
    lineEnd = pieceEnd;
  };
  size_t wordStart = start;
  bool first = true;
  // The <= lets an empty paragraph through once, giving it one empty line, and treats a trailing
  // space as followed by an empty word.
  while (wordStart <= end) {
    // Cutting the view at end confines the search to this paragraph while offsets stay relative to
    // the whole text.
    size_t space = text.substr(0, end).find(' ', wordStart);
    if (space == std::string_view::npos) space = end;
    if (first) {
      if (width(wordStart, space) > maxWidth)
        breakLongWord(wordStart, space);
      else
        lineStart = wordStart, lineEnd = space;
      first = false;
    } else if (width(lineStart, space) <= maxWidth) {
      lineEnd = space;  // the line, its space and the word
    } else {
      // The space at the break belongs to neither line. With room for six equal characters, "aa
      // bbb c" gives spans 0 to 6 and 7 to 8, and byte 6 is in no line.
      out.push_back({lineStart, lineEnd - lineStart});
      if (width(wordStart, space) > maxWidth)
        breakLongWord(wordStart, space);
      else
        lineStart = wordStart, lineEnd = space;
    }
    wordStart = space + 1;
  }
  out.push_back({lineStart, lineEnd - lineStart});
}

// Returns at least one span, even for empty text, and a final line break adds an empty last line.
// A carriage return before the break is left out of the span, so "a\r\nb" gives "a" at 0 and "b"
// at 3. A maxWidth of 0 or less turns wrapping off.
std::vector<Span> BreakLines(std::string_view text, float maxWidth, bool wrap, int size, const TextMeasure& m) {
  std::vector<Span> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    if (end > start && text[end - 1] == '\r') --end;
    if (wrap && maxWidth > 0)
      WrapParagraph(text, start, end, maxWidth, size, m, lines);
    else
      lines.push_back({start, end - start});
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// Spacing stretches the steps between lines but not the first line: three lines of height 40 at
// spacing 1.5 take 40 + 2 * 60 = 160.
float BlockHeight(size_t lines, float lineHeight, float spacing) {
  if (lines == 0) return 0;
  return lineHeight + static_cast<float>(lines - 1) * lineHeight * spacing;
}
}  // namespace

// Chooses a size, breaks the lines, drops those that do not fit if truncating, then aligns the
// block vertically and each line horizontally. The rect is y up, so tops decrease from line to
// line.
TextLayoutResult LayoutText(std::string_view text, Rect rect, const TextLayoutSettings& s, const TextMeasure& m) {
  TextLayoutResult result;
  int size = std::max(1, s.fontSize);
  std::vector<Span> lines;
  auto lineText = [&](const Span& l) { return text.substr(l.start, l.length); };
  if (s.bestFit) {
    // Both limits are at least 1 and lo never exceeds hi, so the loop below runs at least once and
    // fills lines.
    const int hi = std::max(1, s.maxSize), lo = std::max(1, std::min(s.minSize, hi));
    // Goes down from the largest size and takes the first that fits both ways. Lines are broken
    // anew for each size because the wrapping changes with it. If none fits, the loop ends one
    // below lo, hence the max afterwards.
    for (size = hi; size >= lo; --size) {
      lines = BreakLines(text, rect.width, s.wrap, size, m);
      bool fits = BlockHeight(lines.size(), m.lineHeight(size), s.lineSpacing) <= rect.height;
      for (const auto& l : lines) fits = fits && m.width(lineText(l), size) <= rect.width;
      if (fits) break;
    }
    // The lines of the last size tried are those of the size taken.
    size = std::max(size, lo);
  } else {
    lines = BreakLines(text, rect.width, s.wrap, size, m);
  }
  const float lineHeight = m.lineHeight(size);
  const float advance = lineHeight * s.lineSpacing;
  if (s.truncate) {
    // The first line needs its full height and each further one an advance. Height 100 with line
    // height and advance 40 gives floor(1.5) + 1 = 2 lines. The small addend keeps rounding from
    // losing a line that fits exactly.
    size_t fit = rect.height >= lineHeight && advance > 0
                     ? static_cast<size_t>(std::floor((rect.height - lineHeight) / advance + 1e-4f)) + 1
                     : 0;
    if (lines.size() > fit) lines.resize(fit);
  }
  result.fontSize = size;
  result.lineHeight = lineHeight;
  const float block = BlockHeight(lines.size(), lineHeight, s.lineSpacing);
  const float ay = AnchorY(s.alignment), ax = AnchorX(s.alignment);
  // ay: 1 upper, 0.5 middle, 0 lower.
  const float top = rect.y + block + (rect.height - block) * ay;
  for (size_t i = 0; i < lines.size(); ++i) {
    TextLineLayout l;
    l.text = std::string(lineText(lines[i]));
    // Byte offset into the source text, which VisiblePart needs to match this line with the reveal
    // count.
    l.sourceStart = lines[i].start;
    l.width = m.width(l.text, size);
    l.x = rect.x + (rect.width - l.width) * ax;
    l.top = top - static_cast<float>(i) * advance;
    result.lines.push_back(std::move(l));
  }
  return result;
}

void Text::SetItalic(bool italic) {
  // Bold and italic share one enum, so the bold half is read first and carried over.
  const bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  fontStyle = italic ? (bold ? FontStyle::BoldAndItalic : FontStyle::Italic) : (bold ? FontStyle::Bold : FontStyle::Normal);
}

TextStyle Text::Style(int size) const {
  TextStyle st;
  st.size = size;
  st.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  st.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  return st;
}

FontPtr Text::EffectiveFont() const { return font ? font : Font::Default(); }

TextMeasure Text::Measure() const {
  FontPtr f = EffectiveFont();
  TextMeasure m;
  // The functions share ownership of the font but hold a plain `this`, so they must not outlive
  // the Text. Without a font, widths are 0 and a line is as high as its size.
  m.width = [f, this](std::string_view line, int size) {
    return f ? f->MeasureWidth(line, Style(size)) : 0.0f;
  };
  m.lineHeight = [f, this](int size) { return f ? f->LineHeight(Style(size)) : static_cast<float>(size); };
  return m;
}

// The returned reference points into cache_, and a later call with other inputs overwrites it.
// Anything new that affects line breaks or positions must join the comparison below. Colour and
// visibleCharacters are left out on purpose of neither affecting the layout.
const TextLayoutResult& Text::LayoutIn(Rect rect) {
  TextLayoutSettings s;
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = wrap;
  s.truncate = truncate;
  s.bestFit = resizeTextForBestFit;
  s.minSize = resizeTextMinSize;
  s.maxSize = resizeTextMaxSize;
  const FontPtr f = EffectiveFont();
  if (cache_.valid && cache_.text == text && cache_.rect == rect && cache_.settings == s && cache_.style == fontStyle &&
      cache_.font == f.get())
    return cache_.result;
  cache_.result = LayoutText(text, rect, s, Measure());
  // The textures show the old lines, so they must go along with the old layout.
  cache_.lineTextures.clear();
  cache_.haveTextures = false;
  cache_.partialTexture.reset();
  cache_.valid = true;
  cache_.text = text;
  cache_.rect = rect;
  cache_.settings = s;
  cache_.style = fontStyle;
  cache_.font = f.get();
  return cache_.result;
}

int Text::RevealLength() const {
  // Right to left, every piece between line breaks takes one step more than its
  // characters: the break after it, the last piece's too.
  return CountCodePoints(text, 0, text.size()) + (revealFromLineEnd ? 1 : 0);
}

// Narrows one laid-out line to its revealed bytes; a negative visibleCharacters shows everything.
// Line breaks use up a step too. For "ab\ncd" at 4, the normal direction shows "ab" and "c"; with
// revealFromLineEnd it shows "ab" and "d", as the first piece and its break use 3 steps and leave
// 1.
void Text::VisiblePart(size_t start, size_t length, size_t& visibleStart, size_t& visibleLength) const {
  visibleStart = start;
  visibleLength = length;
  if (visibleCharacters < 0) return;
  if (!revealFromLineEnd) {
    const size_t cut = AdvanceCodePoints(text, 0, text.size(), visibleCharacters);
    visibleLength = cut <= start ? 0 : std::min(length, cut - start);
    return;
  }
  int remaining = visibleCharacters;
  for (size_t piece = 0;;) {
    const size_t nl = text.find('\n', piece);
    const size_t end = nl == std::string::npos ? text.size() : nl;
    const int pieceLength = CountCodePoints(text, piece, end);
    // Finds the piece between line breaks that holds this line. Wrapped lines share a piece, so
    // revealing from its end uncovers the lowest of them first. The <= also catches an empty line
    // at the piece's end.
    if (start >= piece && start <= end) {
      if (remaining >= pieceLength) return;
      const size_t from = remaining <= 0 ? end : AdvanceCodePoints(text, piece, end, pieceLength - remaining);
      visibleStart = std::max(from, start);
      visibleLength = visibleStart >= start + length ? 0 : start + length - visibleStart;
      return;
    }
    remaining -= pieceLength + 1;
    if (nl == std::string::npos) break;
    piece = nl + 1;
  }
  visibleLength = 0;
}

// Applies the same step counting as VisiblePart, but to the source text, so the line breaks made
// by wrapping do not appear in it.
std::string Text::VisibleText() const {
  if (visibleCharacters < 0) return text;
  if (!revealFromLineEnd) return text.substr(0, AdvanceCodePoints(text, 0, text.size(), visibleCharacters));
  std::string shown;
  int remaining = visibleCharacters;
  for (size_t piece = 0; remaining > 0;) {
    const size_t nl = text.find('\n', piece);
    const size_t end = nl == std::string::npos ? text.size() : nl;
    const int pieceLength = CountCodePoints(text, piece, end);
    const size_t from = remaining >= pieceLength ? piece : AdvanceCodePoints(text, piece, end, pieceLength - remaining);
    shown.append(text, from, end - from);
    remaining -= pieceLength + 1;
    // A piece's break takes a step of its own: "ab\ncd" from the line end gives "ab" at 2 and
    // "ab\n" at 3.
    if (remaining < 0 || nl == std::string::npos) break;
    shown += '\n';
    piece = nl + 1;
  }
  return shown;
}

const TextLayoutResult& Text::Layout() {
  return LayoutIn(node() ? RectTransformUtil::GetRect(*node()) : Rect{});
}

void Text::Populate(DrawList& list, const UiDrawItem& item) {
  const Color c = DrawColor(item);
  if (c.a <= 0) return;
  const FontPtr f = EffectiveFont();
  if (!f) return;
  const TextLayoutResult& layout = LayoutIn(item.layout.rect);
  if (!cache_.haveTextures) {
    // Kept with the layout, so a frame that changes nothing asks the font for nothing.
    const TextStyle style = Style(layout.fontSize);
    // Empty lines get a null entry so that indices match layout.lines.
    for (const TextLineLayout& line : layout.lines)
      cache_.lineTextures.push_back(line.text.empty() ? nullptr : f->RenderLine(line.text, style));
    cache_.haveTextures = true;
  }
  const Affine2& m = item.layout.toScreen;
  // Unrotated, unscaled text is put on whole pixels so glyphs stay sharp.
  const bool snap = m.b == 0 && m.c == 0 && m.a == 1 && m.d == -1;
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLineLayout& line = layout.lines[i];
    size_t shownStart = 0, shownLength = 0;
    VisiblePart(line.sourceStart, line.text.size(), shownStart, shownLength);
    if (shownLength == 0) continue;
    std::shared_ptr<Texture> texture = cache_.lineTextures[i];
    float x = line.x, top = line.top;
    if (shownLength < line.text.size()) {
      // The line being typed: only its shown piece, where it sits in the whole line.
      const TextStyle style = Style(layout.fontSize);
      // One slot is enough, since the edge of the reveal falls inside at most one line at a time.
      // It is redrawn only when the shown piece changes.
      if (!cache_.partialTexture || cache_.partialStart != shownStart || cache_.partialLength != shownLength) {
        cache_.partialTexture = f->RenderLine(text.substr(shownStart, shownLength), style);
        cache_.partialStart = shownStart;
        cache_.partialLength = shownLength;
      }
      texture = cache_.partialTexture;
      // Shifts by the width of the hidden head, which is empty unless the line is revealed from
      // its end.
      x += f->MeasureWidth(std::string_view(text).substr(line.sourceStart, shownStart - line.sourceStart), style);
    }
    if (!texture) continue;
    if (snap) {
      // Screen y runs down, so the vertical correction is subtracted: a point at 20.6 rounds to
      // 21, and lowering top by 0.4 moves it there.
      const Vec2 p = m.Apply({x, top});
      x += std::round(p.x) - p.x;
      top -= std::round(p.y) - p.y;
    }
    const Rect r{x, top - static_cast<float>(texture->height()), static_cast<float>(texture->width()),
                 static_cast<float>(texture->height())};
    AddLocalRect(list, item, texture, c, r, {0, 0}, {1, 1});
  }
  if (drawCaret) {
    // After the last line, or where an empty text would start.
    float x, top;
    // BreakLines gives at least one line, so the list is empty only when truncation has dropped
    // them all. The caret follows the full last line, whatever part of it is revealed.
    if (!layout.lines.empty()) {
      const TextLineLayout& last = layout.lines.back();
      x = last.x + last.width;
      top = last.top;
    } else {
      const Rect r = item.layout.rect;
      x = r.x + r.width * AnchorX(alignment);
      top = r.y + r.height - (r.height - layout.lineHeight) * (1 - AnchorY(alignment));
    }
    // A sixteenth of the font size but at least 2: size 64 gives 4, and 32 or less gives 2.
    const float w = std::max(2.0f, layout.fontSize / 16.0f);
    AddLocalRect(list, item, nullptr, c, {x, top - layout.lineHeight, w, layout.lineHeight}, {0, 0}, {1, 1});
  }
}

// Measures at fontSize, even when best fit would choose another size. The height depends on the
// node's current width, so that width must be settled before the vertical size is asked for.
// Without a font the answer is 0.
float Text::PreferredSize(Axis axis) {
  const FontPtr f = EffectiveFont();
  if (!f) return 0;
  const bool horizontal = axis == Axis::Horizontal;
  // The width does not depend on the rect, the wrap or the spacing.
  const float width = horizontal || !node() ? 0 : RectTransformUtil::GetSize(*node()).x;
  PreferredCache& c = preferred_[horizontal ? 0 : 1];
  // Each axis has its own slot, and the width, wrap and spacing count only for the height.
  if (c.valid && c.text == text && c.fontSize == fontSize && c.style == fontStyle && c.font == f.get() &&
      (horizontal || (c.width == width && c.wrap == wrap && c.lineSpacing == lineSpacing)))
    return c.size;
  const TextMeasure m = Measure();
  float size = 0;
  if (horizontal) {
    for (const auto& line : BreakLines(text, 0, false, fontSize, m))
      size = std::max(size, m.width(std::string_view(text).substr(line.start, line.length), fontSize));
  } else {
    // Without a node the width is 0, which BreakLines takes as no wrapping.
    const auto lines = BreakLines(text, width, wrap, fontSize, m);
    size = BlockHeight(lines.size(), m.lineHeight(fontSize), lineSpacing);
  }
  c = PreferredCache{true, text, fontSize, fontStyle, f.get(), width, wrap, lineSpacing, size};
  return size;
}

namespace {
// Registered during static initialisation. The reveal settings and the caret flag are not among
// the registered fields.
const bool registered = RegisterType<Text>("Text", [](TypeBuilder<Text>& t) {
  t.Field<Color>("color", &Text::color);
  t.Field<bool>("raycastTarget", &Text::raycastTarget);
  t.Field("text", &Text::text);
  t.Field("font", &Text::font);
  t.Field("fontSize", &Text::fontSize);
  t.Field("fontStyle", &Text::fontStyle);
  t.Field("alignment", &Text::alignment);
  t.Field("lineSpacing", &Text::lineSpacing);
  t.Field("wrap", &Text::wrap);
  t.Field("truncate", &Text::truncate);
  t.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
  t.Field("resizeTextMinSize", &Text::resizeTextMinSize);
  t.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
  t.Method("SetText", &Text::SetText);
  t.Method("SetFontSize", &Text::SetFontSize);
  t.Method("SetItalic", &Text::SetItalic);
  t.Method<void, bool>("SetEnabled", &Text::SetEnabled);
});
}  // namespace

}  // namespace platform
