/*
 * Resolves game-relative names below a root folder and writes whole files there. Text and images
 * both end in the byte-vector form of Write, which creates the folders and replaces an existing
 * file.
 */
#include "tools/lib/GameWriter.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

GameWriter::GameWriter(std::filesystem::path root) : FRoot(std::move(root)) {}

std::filesystem::path GameWriter::PathOf(std::string_view name) const {
  std::filesystem::path path = FRoot;
  std::string part;
  auto flush = [&] {
    // Empty parts are skipped, so leading or doubled separators do not matter.
    if (part.empty()) return;
    if (part == "." || part == "..") throw std::invalid_argument("game file name leaves the folder");
    path /= part;
    part.clear();
  };
  for (char c : name) {
    if (c == '\\' || c == '/') {
      flush();
    } else {
      part += c;
    }
  }
  // The last part has no separator after it to trigger the flush.
  flush();
  return path;
}

void GameWriter::Write(std::string_view name, const std::vector<uint8_t>& bytes) const {
  const std::filesystem::path path = PathOf(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test makes a failed final flush count as an error too.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void GameWriter::Write(std::string_view name, const ByteImage& image) const {
  Write(name, image.Bytes());
}

void GameWriter::WriteText(std::string_view name, std::string_view text) const {
  Write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Digits3(int n) {
  if (n < 0 || n > 999) throw std::out_of_range("file number " + std::to_string(n));
  // Room for three digits and the NUL; the range test above guarantees the fit.
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "%03d", n);
  return buffer;
}
