// Thumbnails of documents for the PDM server's preview.

#include "KDNThumbnailUtil.h"

#include "CATDocument.h"
#include "CATIDocId.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

HRESULT KDNThumbnailUtil::CreateThumbnail(CATDocument* pOpenedDoc) {
  KDN_DEBUG_SCOPE("KDNThumbnailUtil::CreateThumbnail");
  KDN_CHECK_ASSERT(pOpenedDoc != NULL);

  CATUnicodeString usDocType;
  CATIDocId* pDocId = NULL;
  if (SUCCEEDED(pOpenedDoc->GetDocId(&pDocId)) && pDocId) {
    pDocId->GetType(usDocType);
    pDocId->Release();
  }
  KDN_CHECK_ASSERT(usDocType != "");

  const CATUnicodeString usThumbnailPath = pOpenedDoc->StorageName() + "_thumb" + ".jpg";
  KDN_TRACE("document type '", usDocType, "', thumbnail '", usThumbnailPath, "'");

  if (usDocType == "CATDrawing") {
    // The active sheet of the drawing is what would be pictured; this platform
    // draws no sheets.
    KDN_TRACE("no 2D picture of the drawing on this platform, no thumbnail written");
    KDN_RETURN_OK;
  }
  CAT3DRep* p3DRep = Get3DRepFromDoc(pOpenedDoc, usDocType);
  if (!p3DRep) {
    KDN_TRACE("no 3D representation, no thumbnail written");
    KDN_RETURN_OK;
  }
  // A representation would be pictured at 150 by 150 pixels into the file;
  // none is ever handed out here (see Get3DRepFromDoc).
  KDN_RETURN_OK;
}

CAT3DRep* KDNThumbnailUtil::Get3DRepFromDoc(CATDocument* pOpenedDoc, const CATUnicodeString& usDocType) {
  KDN_DEBUG_SCOPE("KDNThumbnailUtil::Get3DRepFromDoc");
  if (!pOpenedDoc) return NULL;
  if (usDocType != "cgr" && usDocType != "CATProduct" && usDocType != "CATPart" && usDocType != "model") return NULL;
  // The object of the type (the document, its first root object, its part, its
  // root container) would give its 3D visualisation; the documents of this
  // platform have no visualisation, so there is no representation.
  return NULL;
}
