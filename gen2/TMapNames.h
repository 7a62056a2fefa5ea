#pragma once
// The names of maps 0 to 999 (mapname.dat).
#include <array>
#include <string>

using TMapNames = std::array<std::string, 1000>;
