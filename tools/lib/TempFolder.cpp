/*
 * Owns a uniquely named folder from construction to destruction and creates parent folders
 * whenever a path inside it is asked for.
 */
#include "tools/lib/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

TTempFolder::TTempFolder() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/mirelo-XXXXXX";
  // mkdtemp replaces the X characters in place, so pattern holds the real name only after this
  // call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  FPath = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  // With ec, a failed removal is ignored instead of throwing from the destructor.
  std::filesystem::remove_all(FPath, ec);
}

std::string TTempFolder::File(const std::string& relative) const {
  const std::filesystem::path p = std::filesystem::path(FPath) / relative;
  std::filesystem::create_directories(p.parent_path());
  return p.string();
}

void TTempFolder::Write(const std::string& relative, const std::string& bytes) const {
  std::ofstream out(File(relative), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
