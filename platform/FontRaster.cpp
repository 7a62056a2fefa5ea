#include "platform/FontRaster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/Encoding.h"

namespace {

// The kit's pictures put the baseline of a 16-pixel font at row 14 (ascent 14, descent 2).
constexpr int kBaseline = 14;
constexpr int kPixelSize = 16;

bool IsLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF);
}

// The JIS X 0208 code (row and cell, 0x2121..0x7E7E) of a double-byte Shift-JIS character; 0 when
// the bytes are not one.
unsigned SjisToJis(unsigned char lead, unsigned char trail) {
  if (!IsLeadByte(lead) || trail < 0x40 || trail == 0x7F || trail > 0xFC) return 0;
  unsigned row = lead <= 0x9F ? (lead - 0x70u) << 1 : (lead - 0xB0u) << 1;
  unsigned cell;
  if (trail >= 0x9F) {
    cell = trail - 0x7Eu;
  } else {
    row -= 1;
    cell = trail - (trail > 0x7F ? 0x20u : 0x1Fu);
  }
  return (row << 8) | cell;
}

// The Unicode code point of one Shift-JIS character (CP932), 0 when it has none.
char32_t SjisToCodePoint(std::string_view sjisChar) {
  const std::string utf8 = SjisToUtf8(sjisChar);
  if (utf8.empty()) return 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  char32_t cp;
  size_t len;
  if (s[0] < 0x80) {
    cp = s[0];
    len = 1;
  } else if ((s[0] & 0xE0) == 0xC0) {
    cp = s[0] & 0x1F;
    len = 2;
  } else if ((s[0] & 0xF0) == 0xE0) {
    cp = s[0] & 0x0F;
    len = 3;
  } else if ((s[0] & 0xF8) == 0xF0) {
    cp = s[0] & 0x07;
    len = 4;
  } else {
    return 0;
  }
  if (len > n) return 0;
  for (size_t i = 1; i < len; ++i) cp = (cp << 6) | (s[i] & 0x3F);
  return cp == 0xFFFD ? 0 : cp;
}

// Blanks (ASCII and ideographic) removed, full-width ASCII made half-width, letters upper-cased:
// the spellings of one font name compare equal.
std::string NormaliseName(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // U+3000 ideographic space: E3 80 80. U+FF01..U+FF5E: EF BC 81..EF BD 9E.
    if (c == 0xE3 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
        static_cast<unsigned char>(utf8[i + 2]) == 0x80) {
      i += 3;
      continue;
    }
    if (c == 0xEF && i + 2 < utf8.size()) {
      const unsigned char b1 = static_cast<unsigned char>(utf8[i + 1]);
      const unsigned char b2 = static_cast<unsigned char>(utf8[i + 2]);
      const unsigned cp = ((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      if (cp >= 0xFF01 && cp <= 0xFF5E) {
        char a = static_cast<char>(cp - 0xFF01 + 0x21);
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        out += a;
        i += 3;
        continue;
      }
    }
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    ++i;
  }
  return out;
}

enum class TFontStyle { Other, Mincho, Gothic };

// The kit's usual font names, normalised, and the style that serves them here.
struct TAlias {
  const char8_t* Name;
  TFontStyle Style;
};
constexpr TAlias kAliases[] = {
    {u8"MS明朝", TFontStyle::Mincho},      {u8"MSMINCHO", TFontStyle::Mincho},
    {u8"MSP明朝", TFontStyle::Mincho},     {u8"MSPMINCHO", TFontStyle::Mincho},
    {u8"明朝", TFontStyle::Mincho},        {u8"MINCHO", TFontStyle::Mincho},
    {u8"MSゴシック", TFontStyle::Gothic},  {u8"MSGOTHIC", TFontStyle::Gothic},
    {u8"MSPゴシック", TFontStyle::Gothic}, {u8"MSPGOTHIC", TFontStyle::Gothic},
    {u8"MSUIGOTHIC", TFontStyle::Gothic},  {u8"ゴシック", TFontStyle::Gothic},
    {u8"GOTHIC", TFontStyle::Gothic},
};

TFontStyle AliasStyle(const std::string& utf8Name) {
  const std::string n = NormaliseName(utf8Name);
  for (const TAlias& a : kAliases)
    if (n == reinterpret_cast<const char*>(a.Name)) return a.Style;
  return TFontStyle::Other;
}

// Copies a rendered FreeType glyph into the picture, its origin at column 0 of the baseline row.
void BlitGlyph(const FT_GlyphSlot slot, TGlyphBitmap& glyph) {
  const FT_Bitmap& bm = slot->bitmap;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const int row = kBaseline - slot->bitmap_top + static_cast<int>(y);
    if (row < 0 || row >= 16) continue;
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      const int col = slot->bitmap_left + static_cast<int>(x);
      if (col < 0 || col >= 16) continue;
      bool ink;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        ink = (src[x >> 3] >> (7 - (x & 7))) & 1;
      else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
        ink = src[x] >= 128;
      else
        ink = false;
      if (ink) glyph.Rows[row] |= static_cast<uint16_t>(0x8000u >> col);
    }
  }
}

// The kit draws its text bold; GDI's synthetic bold overstrikes each pixel one to the right.
void Embolden(TGlyphBitmap& glyph) {
  for (uint16_t& r : glyph.Rows) r = static_cast<uint16_t>(r | (r >> 1));
}

class TFreeTypeLibrary {
 public:
  TFreeTypeLibrary() {
    if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
  }
  ~TFreeTypeLibrary() {
    if (FLibrary) FT_Done_FreeType(FLibrary);
  }
  TFreeTypeLibrary(const TFreeTypeLibrary&) = delete;
  TFreeTypeLibrary& operator=(const TFreeTypeLibrary&) = delete;
  FT_Library Get() const { return FLibrary; }

 private:
  FT_Library FLibrary = nullptr;
};

// One font file opened at 16 pixels.
class TFace {
 public:
  TFace(std::shared_ptr<TFreeTypeLibrary> library, FT_Face face)
      : FLibrary(std::move(library)), FFace(face) {}
  ~TFace() { FT_Done_Face(FFace); }
  TFace(const TFace&) = delete;
  TFace& operator=(const TFace&) = delete;

  // Opens a scalable font with a Unicode map, or a bitmap font of 16 pixels whose BDF registry
  // starts with registry (then its map is the font's own encoding).
  static std::unique_ptr<TFace> Open(const std::shared_ptr<TFreeTypeLibrary>& library,
                                     const std::string& path, int faceIndex, const char* registry) {
    if (!library->Get()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->Get(), path.c_str(), faceIndex, &face) != 0) return nullptr;
    std::unique_ptr<TFace> result(new TFace(library, face));
    if (registry) {
      const char* encoding = nullptr;
      const char* reg = nullptr;
      if (FT_Get_BDF_Charset_ID(face, &encoding, &reg) != 0 || !reg ||
          strncasecmp(reg, registry, std::strlen(registry)) != 0 || face->num_charmaps < 1)
        return nullptr;
      if (FT_Set_Charmap(face, face->charmaps[0]) != 0) return nullptr;
      int size = -1;
      for (int i = 0; i < face->num_fixed_sizes; ++i)
        if (face->available_sizes[i].height == kPixelSize) size = i;
      if (size < 0 || FT_Select_Size(face, size) != 0) return nullptr;
    } else {
      if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return nullptr;
      if (FT_IS_SCALABLE(face)) {
        if (FT_Set_Pixel_Sizes(face, 0, kPixelSize) != 0) return nullptr;
      } else {
        int size = -1;
        for (int i = 0; i < face->num_fixed_sizes; ++i)
          if (face->available_sizes[i].height == kPixelSize) size = i;
        if (size < 0 || FT_Select_Size(face, size) != 0) return nullptr;
      }
    }
    return result;
  }

  // Renders the character of that code in the face's map; false when the face lacks it.
  bool Render(unsigned long code, TGlyphBitmap& glyph) {
    const FT_UInt index = FT_Get_Char_Index(FFace, code);
    if (index == 0) return false;
    if (FT_Load_Glyph(FFace, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
      return false;
    glyph = TGlyphBitmap{};
    BlitGlyph(FFace->glyph, glyph);
    glyph.Width = static_cast<int>((FFace->glyph->advance.x + 32) >> 6);
    glyph.Height = kPixelSize;
    Embolden(glyph);
    return true;
  }

 private:
  std::shared_ptr<TFreeTypeLibrary> FLibrary;  // outlives the face
  FT_Face FFace;
};

// A glyph source that may lack characters, so sources can be chained.
class TPartialRaster {
 public:
  virtual ~TPartialRaster() = default;
  virtual bool TryRender(std::string_view sjisChar, TGlyphBitmap& glyph) = 0;
  virtual std::string Name() const = 0;
};

// Shinonome's 16-dot bitmap fonts, looked up by JIS code: JIS X 0208 for double bytes, JIS X 0201
// (the Shift-JIS byte itself) for single bytes.
class TJisBitmapRaster : public TPartialRaster {
 public:
  TJisBitmapRaster(std::unique_ptr<TFace> kanji, std::unique_ptr<TFace> roman, std::string name)
      : FKanji(std::move(kanji)), FRoman(std::move(roman)), FName(std::move(name)) {}
  std::string Name() const override { return FName; }
  bool TryRender(std::string_view c, TGlyphBitmap& glyph) override {
    const unsigned char b0 = static_cast<unsigned char>(c[0]);
    if (c.size() >= 2 && IsLeadByte(b0)) {
      const unsigned jis = SjisToJis(b0, static_cast<unsigned char>(c[1]));
      return jis != 0 && FKanji && FKanji->Render(jis, glyph);
    }
    if (c.size() == 1 && !IsLeadByte(b0) && b0 >= 0x20) return FRoman && FRoman->Render(b0, glyph);
    return false;
  }

 private:
  std::unique_ptr<TFace> FKanji;
  std::unique_ptr<TFace> FRoman;
  std::string FName;
};

// Any FreeType font with a Unicode map, the character converted from CP932.
class TUnicodeRaster : public TPartialRaster {
 public:
  TUnicodeRaster(std::unique_ptr<TFace> face, std::string name)
      : FFace(std::move(face)), FName(std::move(name)) {}
  std::string Name() const override { return FName; }
  bool TryRender(std::string_view c, TGlyphBitmap& glyph) override {
    const unsigned char b0 = static_cast<unsigned char>(c[0]);
    if (b0 < 0x20 || (c.size() == 1 && IsLeadByte(b0))) return false;
    const char32_t cp = SjisToCodePoint(c);
    return cp != 0 && FFace->Render(cp, glyph);
  }

 private:
  std::unique_ptr<TFace> FFace;
  std::string FName;
};

// The first source that has the character draws it; none leaves the picture empty. Glyphs are
// kept once drawn: a compressed bitmap font decompresses from its start on every lookup.
class TChainRaster : public TGlyphRaster {
 public:
  explicit TChainRaster(std::vector<std::unique_ptr<TPartialRaster>> sources)
      : FSources(std::move(sources)) {}
  void Render(std::string_view text, TGlyphBitmap& glyph) override {
    glyph = TGlyphBitmap{};
    if (text.empty()) return;
    const uint8_t lead = static_cast<uint8_t>(text[0]);
    const std::string_view c = text.substr(0, IsLeadByte(lead) && text.size() >= 2 ? 2 : 1);
    const uint16_t key =
        static_cast<uint16_t>(c.size() == 2 ? (lead << 8) | static_cast<uint8_t>(c[1]) : lead);
    auto cached = FCache.find(key);
    if (cached != FCache.end()) {
      glyph = cached->second;
      return;
    }
    bool found = false;
    for (auto& s : FSources)
      if ((found = s->TryRender(c, glyph))) break;
    if (!found) {
      glyph = TGlyphBitmap{};
      glyph.Width = IsLeadByte(lead) ? 16 : 8;
    }
    FCache.emplace(key, glyph);
  }
  std::string Description() const override {
    std::string d;
    for (const auto& s : FSources) d += (d.empty() ? "" : " + ") + s->Name();
    return d.empty() ? "none" : d;
  }

 private:
  std::vector<std::unique_ptr<TPartialRaster>> FSources;
  std::unordered_map<uint16_t, TGlyphBitmap> FCache;
};

const char* const kShinonomeFolders[] = {"/usr/share/fonts/X11/misc/", "/usr/local/share/fonts/X11/misc/"};

std::unique_ptr<TPartialRaster> OpenShinonome(const std::shared_ptr<TFreeTypeLibrary>& library,
                                              TFontStyle style) {
  const char* kanjiFile = style == TFontStyle::Gothic ? "shnmk16.pcf.gz" : "shnmk16min.pcf.gz";
  for (const char* folder : kShinonomeFolders) {
    auto kanji = TFace::Open(library, std::string(folder) + kanjiFile, 0, "JISX0208");
    if (!kanji) continue;
    auto roman = TFace::Open(library, std::string(folder) + "shnm8x16r.pcf.gz", 0, "JISX0201");
    return std::make_unique<TJisBitmapRaster>(std::move(kanji), std::move(roman),
                                              std::string(folder) + kanjiFile);
  }
  return nullptr;
}

struct TFontFile {
  std::string Path;
  int Index = 0;
};

bool FontconfigReady() {
  static const bool ready = FcInit() == FcTrue;
  return ready;
}

// The file of an installed family whose name (any of its names) is exactly family.
std::optional<TFontFile> FindFamily(const std::string& utf8Family) {
  if (!FontconfigReady() || utf8Family.empty()) return std::nullopt;
  std::optional<TFontFile> result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Family.c_str()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_STYLE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  if (set) {
    // Prefer the regular face of the family; the kit's bold is made by overstriking.
    int best = -1;
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* style = nullptr;
      const bool regular = FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch &&
                           (FcStrCmpIgnoreCase(style, reinterpret_cast<const FcChar8*>("Regular")) == 0 ||
                            FcStrCmpIgnoreCase(style, reinterpret_cast<const FcChar8*>("Book")) == 0);
      if (best < 0 || regular) best = i;
      if (regular) break;
    }
    FcChar8* file = nullptr;
    int index = 0;
    if (best >= 0 && FcPatternGetString(set->fonts[best], FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(set->fonts[best], FC_INDEX, 0, &index);
      result = TFontFile{reinterpret_cast<const char*>(file), index};
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return result;
}

// The best installed font that covers Japanese, if any does.
std::optional<TFontFile> FindJapanese(TFontStyle style) {
  if (!FontconfigReady()) return std::nullopt;
  std::optional<TFontFile> result;
  FcPattern* pattern = FcPatternCreate();
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcPatternAddString(pattern, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(style == TFontStyle::Gothic ? "sans-serif" : "serif"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult r;
  FcPattern* match = FcFontMatch(nullptr, pattern, &r);
  if (match) {
    FcLangSet* has = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetLangSet(match, FC_LANG, 0, &has) == FcResultMatch &&
        FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      result = TFontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
  }
  FcLangSetDestroy(langs);
  FcPatternDestroy(pattern);
  return result;
}

std::unique_ptr<TPartialRaster> OpenUnicode(const std::shared_ptr<TFreeTypeLibrary>& library,
                                            const std::optional<TFontFile>& file) {
  if (!file) return nullptr;
  auto face = TFace::Open(library, file->Path, file->Index, nullptr);
  if (!face) return nullptr;
  return std::make_unique<TUnicodeRaster>(std::move(face), file->Path);
}

}  // namespace

std::unique_ptr<TGlyphRaster> CreateFontRaster(const std::string& sjisFontName) {
  auto library = std::make_shared<TFreeTypeLibrary>();
  const std::string utf8Name = SjisToUtf8(sjisFontName);
  TFontStyle style = AliasStyle(utf8Name);
  std::vector<std::unique_ptr<TPartialRaster>> sources;
  if (style == TFontStyle::Other) {
    if (auto named = OpenUnicode(library, FindFamily(utf8Name))) sources.push_back(std::move(named));
    // A Western font lacks the kana and kanji; the Japanese default fills them in.
    style = TFontStyle::Mincho;
  }
  if (auto shinonome = OpenShinonome(library, style)) sources.push_back(std::move(shinonome));
  // Behind the bitmaps, an outline font draws what JIS X 0208 lacks (the CP932 extensions).
  const char* ipa = style == TFontStyle::Gothic ? "IPAGothic" : "IPAMincho";
  if (auto outline = OpenUnicode(library, FindFamily(ipa))) {
    sources.push_back(std::move(outline));
  } else if (auto any = OpenUnicode(library, FindJapanese(style))) {
    sources.push_back(std::move(any));
  }
  if (sources.empty())
    std::fprintf(stderr, "mirelo: no Japanese font found; text is not drawn (install xfonts-shinonome)\n");
  return std::make_unique<TChainRaster>(std::move(sources));
}
