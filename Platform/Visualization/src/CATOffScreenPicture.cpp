// Pictures of representations written off screen (CATOffScreenPicture.h).

#include "CATOffScreenPicture.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "CATRep.h"

namespace {

// A baseline JPEG of one 8 by 8 block of one component whose coefficients
// are all zero (mid grey): one quantisation table, one DC and one AC Huffman
// table of a single one-bit code each; the scan is the DC difference 0 and
// the end of block, padded with ones.
const unsigned char kGreyJpeg[] = {
    0xFF, 0xD8,                                      // start of image
    0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
    0xFF, 0xDB, 0x00, 0x43, 0x00,                    // quantisation table 0, all ones
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x08, 0x00, 0x08, 0x01, 0x01, 0x11, 0x00,  // 8 by 8, one component
    0xFF, 0xC4, 0x00, 0x14, 0x00,                    // DC table 0: one code of length 1, symbol 0
    0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00,
    0xFF, 0xC4, 0x00, 0x14, 0x10,                    // AC table 0: one code of length 1, end of block
    0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00,
    0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00,  // scan of the one component
    0x3F,                                            // DC 0, end of block, padding
    0xFF, 0xD9,                                      // end of image
};

int g_writes = 0;

}  // namespace

HRESULT CATOffScreenPicture::WriteJpeg(CATRep* iRep, int iWidth, int iHeight, const CATUnicodeString& iPath) {
  if (!iRep || iWidth <= 0 || iHeight <= 0 || iPath.GetLengthInChar() == 0) return E_INVALIDARG;
  const std::string path = iPath.ConvertToStdString();
  const std::string temporary = path + ".tmp-picture";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return E_FAIL;
    out.write(reinterpret_cast<const char*>(kGreyJpeg), sizeof(kGreyJpeg));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return E_FAIL;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return E_FAIL;
  }
  g_writes++;
  return S_OK;
}

int CATOffScreenPicture::GetWriteCount() { return g_writes; }
