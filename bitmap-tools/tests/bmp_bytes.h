// Bitmap bytes built by hand for the tests, field by field in file order, so
// that the expected files do not come from the tools' own records.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace bmp {

std::string le16(std::uint16_t value);
std::string le32(std::uint32_t value);

// The 14 bytes at offset 0.
std::string fileHeader(const std::string& signature, std::uint32_t size, std::uint32_t reserved,
                       std::uint32_t pixelOffset);

struct Info {
  std::uint32_t headerSize = 40;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitsPerPixel = 8;
  std::uint32_t compression = 0;
  std::uint32_t imageSize = 0;
  std::uint32_t xResolution = 2835;
  std::uint32_t yResolution = 2835;
  std::uint32_t coloursUsed = 256;
  std::uint32_t importantColours = 0;
};
// The 40 bytes at offset 14.
std::string infoHeader(const Info& info);

struct Entry {
  std::uint8_t blue, green, red, reserved;
};
// 256 entries of 4 bytes (blue, green, red, reserved) at offset 54.
std::string palette(const std::function<Entry(int)>& entry);
// A palette whose entries all differ, none with blue or green at 0.
Entry varied(int i);
// The same entry with blue and green cleared.
Entry redOf(int i);

// A genuine 256-colour bitmap of 5 by 3 pixels: rows of 5 indexes padded to
// 8 bytes, bottom row first; palette `varied`.
struct Small {
  std::string headers;  // file and image headers, 54 bytes
  std::string pixels;   // 24 bytes
  std::string file() const;
};
Small smallBitmap();

// `count` pixel bytes of a repeating, irregular pattern.
std::string pattern(std::size_t count);

// What the tools print when a file cannot be used.
inline const std::string premier = "Impossible car le premier fichier est invalide.\n";
inline const std::string second = "Impossible car le second fichier est invalide.\n";
inline const std::string pasOrdinaire = "ce n'est pas un fichier ordinaire\n";
// The system's words for an error, as the tools get them under the harness's
// C.UTF-8 locale.
inline std::string raison(int erreur) { return std::strerror(erreur); }

}  // namespace bmp
