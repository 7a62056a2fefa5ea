#pragma once
// A fresh folder under the temporary folder, removed with everything in it when it goes away.
#include <string>

class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  const std::string& Path() const { return FPath; }
  // Path of a name inside the folder ("a/b.dat"), making the folders on the way.
  std::string File(const std::string& relative) const;
  // Writes bytes to a file inside the folder (folders made as needed).
  void Write(const std::string& relative, const std::string& bytes) const;

 private:
  std::string FPath;
};
