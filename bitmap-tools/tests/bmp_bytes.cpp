/*
 * Bitmap files are built here as byte strings: le16 and le32 lay numbers down lowest byte first,
 * the header functions chain them in file order, and palette asks a function for each entry.
 * smallBitmap joins fixed headers and pixels, and file() puts the palette between them. Sizes and
 * offsets are passed in, not computed, so they must agree by hand.
 */
#include "bmp_bytes.h"

namespace bmp {

std::string le16(std::uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string le32(std::uint32_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
          static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
}

std::string fileHeader(const std::string& signature, std::uint32_t size, std::uint32_t reserved,
                       std::uint32_t pixelOffset) {
  return signature.substr(0, 2) + le32(size) + le32(reserved) + le32(pixelOffset);
}

std::string infoHeader(const Info& i) {
  return le32(i.headerSize) + le32(i.width) + le32(i.height) + le16(i.planes) +
         le16(i.bitsPerPixel) + le32(i.compression) + le32(i.imageSize) + le32(i.xResolution) +
         le32(i.yResolution) + le32(i.coloursUsed) + le32(i.importantColours);
}

std::string palette(const std::function<Entry(int)>& entry) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    const Entry e = entry(i);
    bytes += static_cast<char>(e.blue);
    bytes += static_cast<char>(e.green);
    bytes += static_cast<char>(e.red);
    bytes += static_cast<char>(e.reserved);
  }
  return bytes;
}

// Blue and green repeat after 255 entries (0 and 255 both give 1 and 255), but 7 is odd, so i * 7
// % 256 takes each value once and red alone tells the entries apart.
Entry varied(int i) {
  return {static_cast<std::uint8_t>(i % 255 + 1), static_cast<std::uint8_t>(255 - i % 255),
          static_cast<std::uint8_t>(i * 7 % 256), static_cast<std::uint8_t>(i % 3)};
}

Entry redOf(int i) {
  const Entry e = varied(i);
  return {0, 0, e.red, e.reserved};
}

std::string Small::file() const { return headers + palette(varied) + pixels; }

Small smallBitmap() {
  Info info;
  info.width = 5;
  info.height = 3;
  info.imageSize = 24;
  std::string pixels;
  for (int row = 0; row < 3; ++row) {
    for (int x = 0; x < 5; ++x) pixels += static_cast<char>(10 * row + x);
    pixels += std::string(3, '\0');
  }
  // 1078 is 14 + 40 + 256 * 4, and 1102 adds the 24 pixel bytes.
  return {fileHeader("BM", 1102, 0, 1078) + infoHeader(info), pixels};
}

std::string pattern(std::size_t count) {
  std::string bytes(count, '\0');
  for (std::size_t k = 0; k < count; ++k) bytes[k] = static_cast<char>((k * 31 + k / 7) % 251);
  return bytes;
}

}  // namespace bmp
