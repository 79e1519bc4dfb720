#ifndef CATOffScreenPicture_h
#define CATOffScreenPicture_h
// A picture of a representation, taken off screen and written to a file.
//
// Stand-in rules: nothing is rendered. The picture is a uniform grey image
// of 8 by 8 pixels, written as a baseline JPEG file (one component),
// whatever the representation and the size asked for. The file is written
// to a temporary file beside the target that is renamed over it, so a
// failed write leaves an old file as it was. E_INVALIDARG for a null
// representation, a size that is not positive or an empty path; E_FAIL when
// the file cannot be written. GetWriteCount tells how many pictures were
// written (for tests).

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"

class CATRep;

class CATOffScreenPicture {
 public:
  static HRESULT WriteJpeg(CATRep* iRep, int iWidth, int iHeight, const CATUnicodeString& iPath);
  static int GetWriteCount();

  CATOffScreenPicture() = delete;
};

#endif
