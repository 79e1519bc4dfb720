#ifndef KDNEDrawingOnDrawing_h
#define KDNEDrawingOnDrawing_h
// Data extension of CATIA's drawing documents (documents of the type
// "CATDrawing"; the object modeler's documents share the late type
// "CATDocument") implementing KDNIDrawing: the drawing's document and file name, the PDM
// file-object information that names it in the load registry, the PDM file
// node it was loaded from, whether it must be saved to PDM, and the
// originated-from pair of a duplicated drawing (kept in memory only, as long
// as the document's object).

#include "CATMetaClass.h"
#include "CATUnicodeString.h"
#include "KDNIDrawing.h"

class KDNEDrawingOnDrawing : public KDNIDrawing {
  CATDeclareClass;

 public:
  KDNEDrawingOnDrawing();
  ~KDNEDrawingOnDrawing() override;

  // The document of the drawing's editor (no reference added).
  HRESULT GetDocumentPtr(CATDocument** ppDocument) override;
  // The file name of the document's storage name, with its extension.
  HRESULT GetFileName(CATUnicodeString* pusFileName) override;
  // Whether the load registry knows the drawing's PDM file node; a drawing
  // it does not know answers FALSE with success.
  HRESULT CatiaFilePdmNodeExists(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbExists,
                                 KDNIPdmNode_var* pspIPdmNode) override;
  HRESULT SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad,
                            const CATUnicodeString& usOriginatedFromPart) override;
  HRESULT GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad, CATUnicodeString* pusOriginatedFromPart) override;
  HRESULT GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) override;
  // TRUE without a PDM file node or when that node has no file yet; else
  // whether the document needs to be saved in PDM.
  HRESULT DocumentIsDirty(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbIsDirty) override;

 private:
  KDNEDrawingOnDrawing(const KDNEDrawingOnDrawing&) = delete;
  KDNEDrawingOnDrawing& operator=(const KDNEDrawingOnDrawing&) = delete;

  CATUnicodeString m_usOriginatedFromCad;
  CATUnicodeString m_usOriginatedFromPart;
};

#endif
