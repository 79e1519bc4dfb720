// The PDM data of a CATIA drawing document.

#include "KDNEDrawingOnDrawing.h"

#include "CATDocument.h"
#include "CATFrmEditor.h"
#include "CATIEditor.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"

CATImplementClass(KDNEDrawingOnDrawing, DataExtension, CATBaseUnknown, CATDrawing);
CATImplementBOA(KDNIDrawing, KDNEDrawingOnDrawing);

KDNEDrawingOnDrawing::KDNEDrawingOnDrawing() {}
KDNEDrawingOnDrawing::~KDNEDrawingOnDrawing() {}

HRESULT KDNEDrawingOnDrawing::GetDocumentPtr(CATDocument** ppDocument) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::GetDocumentPtr");
  KDN_CHECK_ASSERT(ppDocument != NULL);
  CATIEditor_var spIEditor(GetImpl());
  KDN_CHECK_VAR(spIEditor);
  CATFrmEditor* pEditor = spIEditor->GetEditor();
  KDN_CHECK_ASSERT(pEditor != NULL);
  CATDocument* pDocument = pEditor->GetDocument();
  KDN_CHECK_ASSERT(pDocument != NULL);
  *ppDocument = pDocument;
  KDN_RETURN_OK;
}

HRESULT KDNEDrawingOnDrawing::GetFileName(CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::GetFileName");
  KDN_CHECK_ASSERT(pusFileName != NULL);
  CATDocument* pDocument = NULL;
  HRESULT hr = GetDocumentPtr(&pDocument);
  KDN_CHECK_HR(hr, "GetDocumentPtr");
  KDN_CHECK_ASSERT(pDocument != NULL);
  hr = KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), pusFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
  KDN_RETURN_OK;
}

HRESULT KDNEDrawingOnDrawing::GetPdmFileObjInfo(CATUnicodeString* pusPdmFileObjInfo) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::GetPdmFileObjInfo");
  KDN_CHECK_ASSERT(pusPdmFileObjInfo != NULL);
  CATUnicodeString usFileName;
  HRESULT hr = GetFileName(&usFileName);
  KDN_CHECK_HR(hr, "GetFileName");
  hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, pusPdmFileObjInfo);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
  KDN_RETURN_OK;
}

HRESULT KDNEDrawingOnDrawing::CatiaFilePdmNodeExists(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbExists,
                                                     KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::CatiaFilePdmNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  CATUnicodeString usPdmFileObjInfo;
  HRESULT hr = GetPdmFileObjInfo(&usPdmFileObjInfo);
  KDN_CHECK_HR(hr, "GetPdmFileObjInfo");
  KDNIPdmNode_var spIPdmNodeOnFile;
  hr = g_KDNLoadManager.GetPdmFileForPdmObjName(spIPdmUpdCtx, usPdmFileObjInfo, &spIPdmNodeOnFile, 0,
                                                LINK_INFO_DEFAULT);
  if (FAILED(hr) || !spIPdmNodeOnFile) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE_LINE("KDNEDrawingOnDrawing::CatiaFilePdmNodeExists -> ", "no PDM object for CATDrawing '",
                   usPdmFileObjInfo, "'");
    KDN_RETURN_OK;
  }
  *pbExists = TRUE;
  if (pspIPdmNode) *pspIPdmNode = spIPdmNodeOnFile;
  KDN_RETURN_OK;
}

HRESULT KDNEDrawingOnDrawing::DocumentIsDirty(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, CATBoolean* pbIsDirty) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::DocumentIsDirty");
  KDN_CHECK_ASSERT(pbIsDirty != NULL);
  *pbIsDirty = FALSE;
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr = CatiaFilePdmNodeExists(spIPdmUpdCtx, &bExists, &spIPdmNodeOnFile);
  KDN_CHECK_HR(hr, "CatiaFilePdmNodeExists");
  if (!bExists) {
    *pbIsDirty = TRUE;
    KDN_RETURN_OK;
  }
  unsigned char bHasFile = FALSE;
  hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnFile, &bHasFile);
  KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
  if (!bHasFile) {
    *pbIsDirty = TRUE;
    KDN_RETURN_OK;
  }
  CATDocument* pDocument = NULL;
  hr = GetDocumentPtr(&pDocument);
  KDN_CHECK_HR(hr, "GetDocumentPtr");
  unsigned char bNeedsToBeSaved = FALSE;
  const unsigned char bFalse = FALSE;
  hr = KDNDocUtil::DocumentNeedsToBeSavedInPdm(pDocument->StorageName(), &bNeedsToBeSaved, bFalse, bFalse);
  KDN_CHECK_HR(hr, "KDNDocUtil::DocumentNeedsToBeSavedInPdm");
  *pbIsDirty = bNeedsToBeSaved ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNEDrawingOnDrawing::SetOriginatedFrom(const CATUnicodeString& usOriginatedFromCad,
                                                const CATUnicodeString& usOriginatedFromPart) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::SetOriginatedFrom");
  KDN_TRACE_LINE("KDNEDrawingOnDrawing::SetOriginatedFrom -> (CAD/Part): '", m_usOriginatedFromCad, "' / '",
                 m_usOriginatedFromPart, "' -> '", usOriginatedFromCad, "' / '", usOriginatedFromPart, "'");
  m_usOriginatedFromCad = usOriginatedFromCad;
  m_usOriginatedFromPart = usOriginatedFromPart;
  KDN_RETURN_OK;
}

HRESULT KDNEDrawingOnDrawing::GetOriginatedFrom(CATUnicodeString* pusOriginatedFromCad,
                                                CATUnicodeString* pusOriginatedFromPart) {
  KDN_DEBUG_SCOPE("KDNEDrawingOnDrawing::GetOriginatedFrom");
  if (pusOriginatedFromCad) *pusOriginatedFromCad = m_usOriginatedFromCad;
  if (pusOriginatedFromPart) *pusOriginatedFromPart = m_usOriginatedFromPart;
  KDN_TRACE_LINE("KDNEDrawingOnDrawing::GetOriginatedFrom -> (CAD/Part): '", m_usOriginatedFromCad, "' / '",
                 m_usOriginatedFromPart, "'");
  KDN_RETURN_OK;
}
