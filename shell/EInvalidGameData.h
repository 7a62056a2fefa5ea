#pragma once
// The one exception for missing or damaged game data. The frame loop turns it into a message box
// and the end of the program.
#include <stdexcept>
#include <string>

class EInvalidGameData : public std::runtime_error {
 public:
  EInvalidGameData();
  // The Shift-JIS message shown to the player.
  const std::string& Message() const { return FMessage; }

 private:
  std::string FMessage;
};

[[noreturn]] void RaiseInvalidGameData();
