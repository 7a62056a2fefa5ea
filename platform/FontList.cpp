/*
 * Collects font family names through Fontconfig, giving an empty list when it cannot start.
 */
#include "platform/FontList.h"

#include <fontconfig/fontconfig.h>

#include <set>

std::vector<std::string> ListScreenFonts() {
  std::vector<std::string> names;
  if (!FcInit()) return names;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern, objects) : nullptr;
  std::set<std::string> seen;
  if (fonts) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // Each n asks for the font's next name until there is none.
      for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
        // Copied, because family points into the font set destroyed below.
        std::string name(reinterpret_cast<const char*>(family));
        // The set only detects repeats; names keeps the order.
        if (seen.insert(name).second) names.push_back(name);
      }
    }
    FcFontSetDestroy(fonts);
  }
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return names;
}
