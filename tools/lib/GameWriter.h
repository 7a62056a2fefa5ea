#pragma once
// Writes files into a game folder under the kit's relative names ("dat_rpg\word.dat"), creating
// the folders on the way. Every write is exact: the file holds the image's bytes and nothing else.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/ByteImage.h"

class GameWriter {
 public:
  explicit GameWriter(std::filesystem::path root);

  const std::filesystem::path& Root() const { return FRoot; }
  // The real path of a game-relative name ("\" or "/" separate folders).
  std::filesystem::path PathOf(std::string_view name) const;

  void Write(std::string_view name, const ByteImage& image) const;
  void Write(std::string_view name, const std::vector<uint8_t>& bytes) const;
  void WriteText(std::string_view name, std::string_view text) const;

 private:
  std::filesystem::path FRoot;
};

// Three decimal digits with leading zeros, as in mapNNN.dat.
std::string Digits3(int n);
