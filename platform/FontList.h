#pragma once
// The list of installed screen fonts, as the settings file's font name is matched against it.
#include <string>
#include <vector>

// Every family name of every installed font (a font may have several, one per language),
// in UTF-8, in the font system's order, without repeats.
std::vector<std::string> ListScreenFonts();
