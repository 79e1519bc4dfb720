// Thumbnails of documents for the PDM server's preview.

#include "KDNThumbnailUtil.h"

#include "CATDocument.h"
#include "CATI2DGeoVisu.h"
#include "CATI3DGeoVisu.h"
#include "CATIDftDocumentServices.h"
#include "CATIDftDrawing.h"
#include "CATISheet.h"
#include "CATIDocId.h"
#include "CATIDocRoots.h"
#include "CATIPrtContainer.h"
#include "CATInit.h"
#include "CATOffScreenPicture.h"
#include "CATRep.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"

// Writes a small JPEG preview next to a document, choosing the picture source by document type.
// CreateThumbnail sends drawings to Get2DRepFromDrawing and everything else to Get3DRepFromDoc,
// then renders the returned representation off screen. Both helpers answer NULL when there is
// nothing to picture, which ends the call successfully without a file.
HRESULT KDNThumbnailUtil::CreateThumbnail(CATDocument* pOpenedDoc) {
  KDN_DEBUG_SCOPE("KDNThumbnailUtil::CreateThumbnail");
  KDN_CHECK_ASSERT(pOpenedDoc != NULL);

  CATUnicodeString usDocType;
  CATIDocId* pDocId = NULL;
  if (SUCCEEDED(pOpenedDoc->GetDocId(&pDocId)) && pDocId) {
    pDocId->GetType(usDocType);
    pDocId->Release();
  }
  // The type stays empty when the document gives no identifier, and without it no source can be
  // chosen.
  KDN_CHECK_ASSERT(usDocType != "");

  // The suffix follows the complete name, extension included: Part1.CATPart gives
  // Part1.CATPart_thumb.jpg, so a Part1.CATProduct beside it keeps its own picture.
  const CATUnicodeString usThumbnailPath = pOpenedDoc->StorageName() + "_thumb" + ".jpg";
  KDN_TRACE("document type '", usDocType, "', thumbnail '", usThumbnailPath, "'");

  if (usDocType == "CATDrawing") {
    // The drawing's active sheet, on a white background.
    CATRep* p2DRep = Get2DRepFromDrawing(pOpenedDoc);
    if (!p2DRep) {
      KDN_TRACE("no sheet to picture, no thumbnail written");
      KDN_RETURN_OK;
    }
    const HRESULT hr = CATOffScreenPicture::WriteJpeg(p2DRep, 150, 150, usThumbnailPath);
    if (FAILED(hr)) KDN_TRACE("thumbnail '", usThumbnailPath, "' could not be written");
    KDN_RETURN_OK;
  }
  CAT3DRep* p3DRep = Get3DRepFromDoc(pOpenedDoc, usDocType);
  if (!p3DRep) {
    KDN_TRACE("no 3D representation, no thumbnail written");
    KDN_RETURN_OK;
  }
  const HRESULT hr = CATOffScreenPicture::WriteJpeg(p3DRep, 150, 150, usThumbnailPath);
  // A failed write is only traced; the caller still gets success.
  if (FAILED(hr)) KDN_TRACE("thumbnail '", usThumbnailPath, "' could not be written");
  KDN_RETURN_OK;
}

CATRep* KDNThumbnailUtil::Get2DRepFromDrawing(CATDocument* pOpenedDoc) {
  KDN_DEBUG_SCOPE("KDNThumbnailUtil::Get2DRepFromDrawing");
  if (!pOpenedDoc) return NULL;
  CATIDftDocumentServices_var spIDftDocumentServices(pOpenedDoc);
  if (!spIDftDocumentServices) return NULL;
  CATIDftDrawing* piDftDrawing = NULL;
  if (FAILED(spIDftDocumentServices->GetDrawing(IID_CATIDftDrawing, reinterpret_cast<void**>(&piDftDrawing))) ||
      !piDftDrawing)
    return NULL;
  CATISheet* piActiveSheet = NULL;
  const HRESULT hr = piDftDrawing->GetActiveSheet(&piActiveSheet);
  // Released before the result is tested, so the failure path below gives the drawing back too.
  piDftDrawing->Release();
  if (FAILED(hr) || !piActiveSheet) return NULL;
  CATI2DGeoVisu_var spIGeoVisu(piActiveSheet);
  // The smart pointer holds its own reference, so the raw one can go even if the query failed.
  piActiveSheet->Release();
  if (!spIGeoVisu) return NULL;
  return spIGeoVisu->GiveRep();
}

CAT3DRep* KDNThumbnailUtil::Get3DRepFromDoc(CATDocument* pOpenedDoc, const CATUnicodeString& usDocType) {
  KDN_DEBUG_SCOPE("KDNThumbnailUtil::Get3DRepFromDoc");
  if (!pOpenedDoc) return NULL;
  // This filter lets the last branch below treat whatever is not a CATPart as a model.
  if (usDocType != "cgr" && usDocType != "CATProduct" && usDocType != "CATPart" && usDocType != "model") return NULL;
  // The object that the type pictures: the document itself for "cgr", the
  // first root for "CATProduct", the part for "CATPart", the root container
  // for "model".
  CATBaseUnknown_var spObject;
  if (usDocType == "cgr") {
    spObject = pOpenedDoc;
  } else if (usDocType == "CATProduct") {
    CATIDocRoots_var spIDocRoots(pOpenedDoc);
    CATListValCATBaseUnknown_var* pRoots = !!spIDocRoots ? spIDocRoots->GiveDocRoots() : NULL;
    // CATIA lists count from 1. A product without roots leaves spObject null.
    if (pRoots && pRoots->Size() > 0) spObject = (*pRoots)[1];
    // The list belongs to the caller, while spObject keeps its own hold on the root. Deleting NULL
    // does nothing.
    delete pRoots;
  } else {
    // The root containers come through the document's initialisation
    // interface, asked for the interface each type needs.
    CATInit_var spInit(pOpenedDoc);
    if (!spInit) return NULL;
    if (usDocType == "CATPart") {
      CATIPrtContainer_var spIPrtContainer(spInit->GetRootContainer("CATIPrtContainer"));
      if (!!spIPrtContainer) spObject = spIPrtContainer->GetPart();
    } else {
      spObject = spInit->GetRootContainer("CATBaseUnknown");
    }
  }
  // A null object from any branch gives a null interface here, so one test covers them all.
  CATI3DGeoVisu_var spIGeoVisu(spObject);
  if (!spIGeoVisu) return NULL;
  CATRep* pRep = spIGeoVisu->GiveRep();
  // The kind is checked before the cast, as GiveRep returns only the base type.
  return pRep && pRep->IsAKindOf("CAT3DRep") ? static_cast<CAT3DRep*>(pRep) : NULL;
}
