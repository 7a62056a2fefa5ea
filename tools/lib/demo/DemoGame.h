#pragma once
// Mirelo's own small second-generation demo game: a village, a field and a cave, with people who
// talk, a choice, a shop, an inn, treasure, random battles and a guardian, music and effects.
// Every byte of it is made here.
#include <filesystem>

void WriteDemoGame(const std::filesystem::path& folder);
