/*
 * Reads numbers, colours, enum positions, vectors and node references from text, and turns method
 * arguments into text or nodes. Decimal numbers go through ParseNumber, so the vector, colour and
 * enum readers share its trimming and its refusal of trailing characters. LazyNode puts off
 * building a prefab until get() is called; its copies share one Deferred record, so the attempt,
 * its result and its fault are common to them all.
 */
#include "platform/core/field_codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"

namespace platform::codec {
namespace {
// Returns a view into the same characters, so the result lives no longer than the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool ParseNumber(std::string_view text, double& out) {
  text = Trim(text);
  // from_chars accepts no leading '+', so one is removed here. "+-5" keeps its plus and is thereby
  // refused, as is a lone "+".
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  double value = 0;
  // from_chars stops at the first character it cannot use, so ptr must reach the end: "12px" stops
  // at 'p' and fails. A value too large for a double, such as "1e999", comes back as an error in
  // ec.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "inf" and "nan" parse, but no author means them.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

bool ParseBool(std::string_view text, bool& out) {
  text = Trim(text);
  // Only these spellings count, so "TRUE" is refused; out changes only on success.
  if (text == "true" || text == "True" || text == "1") return out = true, true;
  if (text == "false" || text == "False" || text == "0") return out = false, true;
  return false;
}

// out needs room for maxCount floats. Numbers read before a failure stay in it, and count tells
// how many there are.
bool ParseFloats(std::string_view text, float* out, int minCount, int maxCount, int& count) {
  count = 0;
  while (true) {
    const size_t comma = text.find(',');
    double d;
    float f = 0;
    // With maxCount 2, "1,2,3" fails when the third number is reached. An empty part, as in "1,,2"
    // or after a trailing comma, fails in ParseNumber, and "1e300" fails because a float cannot
    // hold it.
    if (count >= maxCount || !ParseNumber(text.substr(0, comma), d) || FitNumber(d, f) != NumberFit::Ok) return false;
    out[count++] = f;
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
  }
  return count >= minCount;
}

bool ParseColor(std::string_view text, Color& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    // The short form "#fff" is not accepted.
    if (text.size() != 6 && text.size() != 8) return false;
    float v[4] = {1, 1, 1, 1};
    // Each pair of digits is one channel: "#ff8000" gives 1, 128/255 (about 0.502) and 0, and
    // alpha keeps its initial 1 because only three pairs are read.
    for (size_t i = 0; i < text.size() / 2; ++i) {
      const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  // Alpha defaults to 1 when three numbers are given. Values are not clamped, so a channel may lie
  // outside 0 to 1.
  float v[4] = {1, 1, 1, 1};
  int n;
  if (!ParseFloats(text, v, 3, 4, n)) return false;
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

Node* ResolveNode(const FieldInput& in, std::string& error) {
  if (!in.resolver) {
    error = "references cannot be resolved here";
    return nullptr;
  }
  Node* n = nullptr;
  if (in.isPrefab) {
    if (!in.resolver->prefab) {
      error = "prefabs cannot be resolved here";
      return nullptr;
    }
    // The prefab function writes its own error, whereas the node function only returns null and
    // gets its message below.
    n = in.resolver->prefab(in.text, error);
  } else if (in.resolver->node) {
    n = in.resolver->node(in.text, in.holder);
    if (!n) error = "no node at path '" + in.text + "'";
  }
  return n;
}

// Names are tried before numbers. With a table of three names, "2" and "2.0" both give 2, while
// "3", "-1" and "1.5" are refused.
bool ParseEnumName(std::string_view text, EnumNameTable names, int& out, std::string& error) {
  if (const int i = enum_names::Find(names, text); i >= 0) {
    out = i;
    return true;
  }
  double d;
  // The range is checked before the cast, which is undefined for far-off values.
  if (ParseNumber(text, d) && d >= 0 && d < static_cast<double>(names.size()) && d == std::trunc(d)) {
    out = static_cast<int>(d);
    return true;
  }
  error = "'" + std::string(text) + "' is not one of " + enum_names::List(names, ", ");
  return false;
}
}  // namespace platform::codec

namespace platform {

// A non-null deferred_ is what marks a prefab field; node_ stays empty for it.
LazyNode::LazyNode(std::string prefabPath, std::weak_ptr<DeferredPrefabs> prefabs)
    : deferred_(std::make_shared<Deferred>()) {
  deferred_->path = std::move(prefabPath);
  deferred_->prefabs = std::move(prefabs);
}

Node* LazyNode::get() const {
  if (!deferred_) return node_.get();
  Deferred& d = *deferred_;
  if (!d.tried) {
    // Set before building, so a failed build is not repeated or logged again, and a get() reached
    // from within Build returns null instead of building once more.
    d.tried = true;
    // Holding the lock keeps the loader alive until the build is done.
    if (const std::shared_ptr<DeferredPrefabs> prefabs = d.prefabs.lock()) {
      std::string error;
      d.node = prefabs->Build(d.path, error);
      if (!d.node) d.fault = error;
    } else {
      d.fault = "the loader of prefab " + d.path + " is gone";
    }
    if (!d.fault.empty()) Log::Error("prefab " + d.path + " cannot be built: " + d.fault);
  }
  return d.node.get();
}

std::string LazyNode::name() const {
  // Once the prefab is built, this branch is skipped and the name is read from the node itself.
  if (deferred_ && !deferred_->node) {
    Deferred& d = *deferred_;
    if (!d.topName) {
      const std::shared_ptr<DeferredPrefabs> prefabs = d.prefabs.lock();
      // emplace fills the outer optional even when no name was found, so the file is asked at most
      // once.
      d.topName.emplace(prefabs ? prefabs->TopName(d.path) : std::nullopt);
    }
    if (*d.topName) return **d.topName;
  }
  // For an unbuilt prefab whose file states no name, this builds it.
  const Node* node = get();
  return node ? node->name() : std::string();
}

std::string LazyNode::prefabPath() const { return deferred_ ? deferred_->path : std::string(); }

// A referenced node counts as built even after it is gone.
bool LazyNode::built() const { return !deferred_ || deferred_->node; }

const std::string& LazyNode::fault() const {
  // Gives a referenced node an empty string to return by reference.
  static const std::string none;
  return deferred_ ? deferred_->fault : none;
}

// For a prefab field node_ is null, and RemapRef returns at once.
void LazyNode::Remap(const RefRemap& map) { RemapRef(node_, map); }

bool FieldCodec<LazyNode>::Parse(const FieldInput& in, LazyNode& out, std::string& error) {
  if (!in.isPrefab) {
    Node* node = codec::ResolveNode(in, error);
    out = LazyNode(node);
    return node != nullptr;
  }
  const std::shared_ptr<DeferredPrefabs> prefabs = in.resolver ? in.resolver->deferred.lock() : nullptr;
  if (!prefabs) {
    error = "prefabs cannot be resolved here";
    return false;
  }
  // Only the file's existence is tested. A prefab that exists but cannot be built passes here and
  // shows its fault at the first get().
  if (!prefabs->Exists(in.text)) {
    error = "no prefab file " + in.text;
    return false;
  }
  out = LazyNode(in.text, prefabs);
  return true;
}

bool FieldCodec<Vec2>::Parse(const FieldInput& in, Vec2& out, std::string& error) {
  float v[2];
  int n;
  if (!codec::ParseFloats(in.text, v, 2, 2, n)) {
    error = "not an x,y pair: '" + in.text + "'";
    return false;
  }
  out = {v[0], v[1]};
  return true;
}

bool FieldCodec<Vec3>::Parse(const FieldInput& in, Vec3& out, std::string& error) {
  // A missing z stays 0, so "1,2" becomes (1, 2, 0).
  float v[3] = {0, 0, 0};
  int n;
  if (!codec::ParseFloats(in.text, v, 2, 3, n)) {
    error = "not an x,y[,z] triple: '" + in.text + "'";
    return false;
  }
  out = {v[0], v[1], v[2]};
  return true;
}

bool FieldCodec<Color>::Parse(const FieldInput& in, Color& out, std::string& error) {
  if (codec::ParseColor(in.text, out)) return true;
  error = "not a colour (r,g,b[,a] or #rrggbb[aa]): '" + in.text + "'";
  return false;
}

bool ArgCodec<std::string>::From(const Value& v, std::string& out, std::string& error) {
  if (auto* s = std::get_if<std::string>(&v)) {
    out = *s;
  } else if (auto* d = std::get_if<double>(&v)) {
    char buf[32];
    // "%g" keeps six significant digits and drops trailing zeros: 3.0 becomes "3" and 1234567
    // becomes "1.23457e+06".
    std::snprintf(buf, sizeof buf, "%g", *d);
    out = buf;
  } else if (auto* b = std::get_if<bool>(&v)) {
    out = *b ? "true" : "false";
  } else if (std::holds_alternative<std::monostate>(v)) {
    // A Value holding nothing becomes empty text and is no error.
    out.clear();
  } else {
    error = "argument is not a text";
    return false;
  }
  return true;
}

bool ArgCodec<Node*>::From(const Value& v, Node*& out, std::string& error) {
  out = nullptr;
  if (auto* n = std::get_if<Ref<Node>>(&v)) out = n->get();
  // A component may stand in for a node: the node it sits on is passed.
  if (auto* c = std::get_if<Ref<Component>>(&v); c && c->get()) out = (*c)->node();
  if (!out) error = "argument is not a node";
  return out != nullptr;
}

}  // namespace platform
