#ifndef KDNModelCATUExitIO_h
#define KDNModelCATUExitIO_h
// The file-open user exit (CATIUExitIO on the late type "CATUExitIO"): a
// registered placeholder file (empty, KDNPlaceholderFileManager) is completed
// from the PDM server before CATIA reads it, and keeps the placeholder's PDM
// time stamp. A download that fails leaves the placeholder empty (and so
// registered, to be fetched at the next open) rather than a partial file that
// would be read as the real one.

#include "CATIUExitIO.h"
#include "CATMetaClass.h"

class KDNModelCATUExitIO : public CATIUExitIO {
  CATDeclareClass;

 public:
  KDNModelCATUExitIO();
  ~KDNModelCATUExitIO() override;

  // S_OK when there was nothing to do or the download succeeded; E_FAIL
  // (and *oError the system's error number, EIO when it gave none) when the
  // download failed. *oFlag is always 0.
  HRESULT OnOpen(CATUnicodeString* iFileName, int iMode, int* oFlag, int* oError) override;
  // E_NOTIMPL.
  HRESULT OnSave(CATUnicodeString* iFileName, int iMode, int* oFlag, int* oError) override;
  // S_OK.
  HRESULT OnClose(CATUnicodeString* iFileName, int iMode, int* oFlag, int* oError) override;
};

#endif
