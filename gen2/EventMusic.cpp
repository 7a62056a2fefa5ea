// The field music that event scripts choose, with the previous BGM kept for a return.
#include <algorithm>

#include "gen2/TOrvane2.h"
#include "screen/Helpers.h"

void TOrvane2::PlayEventBGM(std::span<const uint8_t> nameBytes) {
  const std::string name =
      UpperCaseSJIS(BufToStr(nameBytes.data(), static_cast<int>(std::min<std::size_t>(nameBytes.size(), 8))));
  PreviousBGM = CurrentBGM;
  CurrentBGM = name;
  PlayEventBGM(CurrentBGM, false);
}

void TOrvane2::SetBGM(const std::string& name) {
  const std::string copy = name;  // the caller may pass PreviousBGM itself
  CurrentBGM = copy;
  PreviousBGM = copy;
  PlayEventBGM(copy, false);
}
