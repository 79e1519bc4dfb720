/*
 * Draws a UUID from the system's random source and writes it as lowercase hexadecimal text with
 * dashes.
 */
#include "CATUuid.h"

#include <cstdio>
#include <random>

CATUuid::CATUuid() {
  std::random_device Device;
  for (size_t i = 0; i < sizeof(_bytes); i += 4) {
    const unsigned int uValue = Device();
    for (size_t b = 0; b < 4; b++) _bytes[i + b] = static_cast<unsigned char>(uValue >> (8 * b));
  }
  // Marks the random version (4) in the high nibble: 0xFF becomes 0x4F.
  _bytes[6] = static_cast<unsigned char>((_bytes[6] & 0x0F) | 0x40);
  _bytes[8] = static_cast<unsigned char>((_bytes[8] & 0x3F) | 0x80);
}

void CATUuid::get_text(char* oText, size_t iSize) const {
  if (!oText || iSize == 0) return;
  char Text[37];
  size_t n = 0;
  for (size_t i = 0; i < sizeof(_bytes); i++) {
    if (i == 4 || i == 6 || i == 8 || i == 10) Text[n++] = '-';
    std::snprintf(Text + n, 3, "%02x", _bytes[i]);
    n += 2;
  }
  Text[n] = 0;
  // A short buffer gets a cut but terminated text: size 9 keeps eight digits.
  std::snprintf(oText, iSize, "%s", Text);
}
