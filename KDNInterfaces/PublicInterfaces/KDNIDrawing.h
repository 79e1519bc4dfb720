#ifndef KDNIDrawing_h
#define KDNIDrawing_h
// PDM data of a CATIA drawing: its document and file name, its CATIA file PDM node,
// origin, PDM file object information and dirty state.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

class CATDocument;
class CATUnicodeString;
class KDNIPdmNode_var;
class KDNIPdmUpdCtx_var;

extern ExportedByKDNInterfaces const IID IID_KDNIDrawing;

class ExportedByKDNInterfaces KDNIDrawing : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetDocumentPtr(CATDocument** ppDocument) = 0;
  virtual HRESULT GetFileName(CATUnicodeString* pusFileName) = 0;
  virtual HRESULT CatiaFilePdmNodeExists(const KDNIPdmUpdCtx_var& spIPdmUpdCtx,
                                         CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode) = 0;
  virtual HRESULT SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad,
                                    const CATUnicodeString& usOriginatedFromPart) = 0;
  virtual HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad,
                                    CATUnicodeString* pusOriginatedFromPart) = 0;
  virtual HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) = 0;
  virtual HRESULT DocumentIsDirty(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbIsDirty) = 0;
};

CATDeclareHandler(KDNIDrawing, CATBaseUnknown);

#endif
