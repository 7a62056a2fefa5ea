#pragma once
// Which generation of the kit a folder holds.
#include <cstdint>
#include <string>

class TMessageWindow;

constexpr uint8_t KFirstGeneration = 0;
constexpr uint8_t KSecondGeneration = 1;
constexpr uint8_t KNoGame = 2;

uint8_t DetectGameType(const std::string& folder);

// The notice window shown before a first-generation game while it is open, else none.
extern TMessageWindow* FirstGenerationNotice;

// The text of the notice shown before a first-generation game, with its message codes.
const std::string& FirstGenerationNoticeText();
