#pragma once
// The game's terms and message templates (word.dat), used by their index.
#include <array>
#include <string>

using TMsgDatas = std::array<std::string, 80>;
