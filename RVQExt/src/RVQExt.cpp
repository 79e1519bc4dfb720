// The full path of the document an external link points to, copied into the
// caller's character buffer.

#include <cstdio>
#include <cstring>

#include "CATExternalLinkObject.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATIExternalLink;

namespace {

// The link view of this library; it adds nothing.
class RVQExtLinkObject : public CATExternalLinkObject {
 public:
  explicit RVQExtLinkObject(CATIExternalLink* iLink) : CATExternalLinkObject(iLink) {}
};

}  // namespace

// Copies the path, with its terminating zero, into the buffer when its
// converted form fits (its byte length below iBufferSize); the buffer is
// written only then. E_FAIL otherwise, and for any failure on the way.
extern "C" __attribute__((visibility("default"))) HRESULT RVQGetFullPath(CATIExternalLink* iLink, char* oBuffer,
                                                                        int iBufferSize) {
  try {
    CATUnicodeString usPath;
    {
      RVQExtLinkObject LinkObject(iLink);
      usPath = LinkObject.GetPointedDocPathName();
    }
    // The character form, measured in bytes with its terminating zero.
    const char* pcPath = usPath.ConvertToChar();
    const size_t uiLength = std::strlen(pcPath);
    if (oBuffer == nullptr || iBufferSize <= 0 || uiLength >= static_cast<size_t>(iBufferSize)) {
      std::fputs("Buffer to small\n", stdout);
      return E_FAIL;
    }
    std::memcpy(oBuffer, pcPath, uiLength + 1);
    return S_OK;
  } catch (...) {
    std::fputs("Catch (...)\n", stdout);
    return E_FAIL;
  }
}
