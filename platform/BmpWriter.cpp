/*
 * Builds a bitmap in memory and hands it to the file writer, which replaces the target only after
 * every byte is stored.
 */
#include "platform/BmpWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const void* data, size_t size) {
  // The process id keeps two processes from sharing a temporary file.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const uint8_t* p = static_cast<const uint8_t*>(data);
  size_t left = size;
  bool ok = true;
  while (left > 0) {
    const ssize_t n = write(fd, p, left);
    if (n <= 0) {
      ok = false;
      break;
    }
    // A write may take only part of the bytes; the loop goes on from there.
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the new name on incomplete data.
  if (ok && fsync(fd) != 0) ok = false;
  // Closed even after a failure, so the descriptor does not leak.
  if (close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) unlink(temp.c_str());
  return ok;
}

bool WriteBmp8(const std::string& path, const TSurface& picture, const TPaletteTable& palette) {
  const int w = picture.Width(), h = picture.Height();
  // Rows are padded to a multiple of four bytes: width 5 takes 8.
  const int stride = (w + 3) & ~3;
  // File header, info header and 256 colours of four bytes put the pixels at 1078.
  const uint32_t offset = 14 + 40 + 256 * 4;
  std::vector<uint8_t> b;
  b.reserve(offset + static_cast<size_t>(stride) * h);
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + stride * h);
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);  // bottom-up rows
  Put16(b, 1);
  Put16(b, 8);
  Put32(b, 0);
  Put32(b, stride * h);
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, 256);
  Put32(b, 0);
  for (const TRGBQuad& q : palette) {
    b.push_back(q.Blue);
    b.push_back(q.Green);
    b.push_back(q.Red);
    b.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    const uint8_t* row = picture.Row(y);
    b.insert(b.end(), row, row + w);
    for (int i = w; i < stride; ++i) b.push_back(0);
  }
  return WriteFileAtomically(path, b.data(), b.size());
}
