#pragma once
// A file image built byte by byte: fixed offsets, little-endian numbers, fixed-width text fields.
// Writes outside the image or texts wider than their field are mistakes of the caller and throw,
// so a fixture can never silently produce a file other than the one it describes.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class ByteImage {
 public:
  ByteImage() = default;
  explicit ByteImage(std::size_t size) : FBytes(size, 0) {}

  std::size_t Size() const { return FBytes.size(); }
  const std::vector<uint8_t>& Bytes() const { return FBytes; }
  // Grows with zeros or cuts the image (short-file fixtures).
  void Resize(std::size_t size) { FBytes.resize(size, 0); }

  ByteImage& U8(std::size_t offset, unsigned value);
  ByteImage& U16(std::size_t offset, unsigned value);
  ByteImage& I16(std::size_t offset, int value);
  ByteImage& I32(std::size_t offset, int64_t value);
  // Copies the text into a field of width bytes; the rest of the field becomes NUL.
  ByteImage& Text(std::size_t offset, std::size_t width, std::string_view text);
  ByteImage& Raw(std::size_t offset, const std::vector<uint8_t>& bytes);
  ByteImage& Raw(std::size_t offset, std::string_view bytes);
  ByteImage& Fill(std::size_t offset, std::size_t count, uint8_t value);

  // Appends at the end and returns the offset where the bytes went.
  std::size_t Append(const std::vector<uint8_t>& bytes);
  std::size_t AppendU16(unsigned value);

  uint8_t At(std::size_t offset) const;

 private:
  void Check(std::size_t offset, std::size_t count) const;
  std::vector<uint8_t> FBytes;
};
