#ifndef KDNIKdnDocInfo_h
#define KDNIKdnDocInfo_h
// Information of the system's own PDM document: its file path, whether it is
// compressed, its temporary suffix, whether its window was loaded from such a
// document, and the tree-node container of its window. Implemented on the
// document late type KDNDoc.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

class KDNIRepNodeCont_var;

extern ExportedByKDNInterfaces const IID IID_KDNIKdnDocInfo;

class ExportedByKDNInterfaces KDNIKdnDocInfo : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void SetFilePath(const CATUnicodeString& usFilePath) = 0;
  virtual CATUnicodeString GetFilePath() = 0;
  virtual CATBoolean GetCompressFile() = 0;
  virtual void SetCompressFile(CATBoolean bCompressFile) = 0;
  virtual void SetTempSuffix(const CATUnicodeString& usTempSuffix) = 0;
  virtual CATUnicodeString GetTempSuffix() = 0;
  virtual void SetLoadedFromKdnDoc(CATBoolean bLoadedFromKdnDoc) = 0;
  virtual CATBoolean GetLoadedFromKdnDoc() = 0;
  virtual HRESULT GetRepNodeContainer(KDNIRepNodeCont_var* pspIRepNodeCont) = 0;
};

CATDeclareHandler(KDNIKdnDocInfo, CATBaseUnknown);

#endif
