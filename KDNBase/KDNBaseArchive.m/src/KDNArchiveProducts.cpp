// Archives seen from the product structure: archive roots and their content,
// the document behind a product, and the position of an instance.

#include "KDNArchiveUtil.h"

#include "CATDocument.h"
#include "CATIDocId.h"
#include "CATILinkableObject.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "CATSettingRepository.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNSettingsUtil.h"

namespace {

// CATIA's cache (visualisation) mode, read once per process.
bool s_bArcCacheActivationKnown = false;
// Has a meaning only once s_bArcCacheActivationKnown is set.
bool s_bArcCacheActivationOn = false;

// Reads the setting at the first call and answers from the two statics afterwards, so a change of
// the setting during the session is not noticed.
bool ArcPrdCacheIsOn() {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetProductFullPathAndType");
  if (!s_bArcCacheActivationKnown) {
    int iValue = 0;
    CATSettingRepository* pRepository = KDNSettingsUtil::GetRepository("CATIAV5Cache");
    const int iRead = pRepository ? pRepository->ReadSetting("CacheActivation", &iValue) : 0;
    // Covers a missing repository as well as a failed read; both count as off.
    if (iRead <= 0) {
      KDN_TRACE("KDN: Could not get CacheActivation, assuming Cache Activation is off");
      s_bArcCacheActivationOn = false;
    } else if (iValue == 1) {
      KDN_TRACE("KDN: CacheActivation is on");
      s_bArcCacheActivationOn = true;
    } else {
      KDN_TRACE("KDN: CacheActivation is off");
      s_bArcCacheActivationOn = false;
    }
    // Set after a failed read too, so the assumed "off" also stays for the rest of the process.
    s_bArcCacheActivationKnown = true;
  }
  return s_bArcCacheActivationOn;
}

// The type and identifier of a document; each empty when its call fails,
// both when it has no identifier. True when the identifier gave its type
// (which may be empty).
bool ArcPrdDocIdOf(CATDocument* pDocument, CATUnicodeString* pusType, CATUnicodeString* pusIdentifier) {
  *pusType = CATUnicodeString();
  if (pusIdentifier) *pusIdentifier = CATUnicodeString();
  CATIDocId* pDocId = NULL;
  if (!pDocument || FAILED(pDocument->GetDocId(&pDocId)) || !pDocId) return false;
  bool bTypeRead = true;
  // A failed call may have written to its output, so the text is cleared again.
  if (FAILED(pDocId->GetType(*pusType))) {
    *pusType = CATUnicodeString();
    bTypeRead = false;
  }
  if (pusIdentifier && FAILED(pDocId->GetIdentifier(*pusIdentifier))) *pusIdentifier = CATUnicodeString();
  pDocId->Release();
  // Reports on the type alone: with a readable type and a failed identifier the result is true and
  // the identifier empty.
  return bTypeRead;
}

// The document of the product's "Default" shape representation (its
// reference's, for an instance); null when it has none in the session.
CATDocument* ArcPrdDefaultShapeDocument(const CATIProduct_var& spProduct) {
  CATILinkableObject_var spShape;
  if (FAILED(spProduct->GetShapeRep(spShape, "Default", MfDefault3DRep, TRUE, FALSE)) || !spShape) return NULL;
  return spShape->GetDocument();
}

}  // namespace

// Makes the next query read the setting afresh.
void KDNArchiveUtil::ResetCacheActivationForTests() {
  s_bArcCacheActivationKnown = false;
  s_bArcCacheActivationOn = false;
}

// Tries up to three sources: with the cache on and no part number, a CATPart shape; otherwise the
// product's own document; and if that is not found, the default shape whatever its type. A null
// product, or one for which nothing is found, gives S_OK with empty strings, so callers must test
// the path and not just the result.
HRESULT KDNArchiveUtil::GetProductFullPathAndType(const CATIProduct_var& spProduct, CATUnicodeString* pusFullPath,
                                                  CATUnicodeString* pusType) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetProductFullPathAndType");
  if (pusFullPath == NULL) {
    KDN_TRACE("(pusFullPath == NULL)");
    return E_FAIL;
  }
  CATUnicodeString usPath, usType;
  const bool bCacheOn = ArcPrdCacheIsOn();
  if (!!spProduct) {
    const CATUnicodeString usPartNumber = spProduct->GetPartNumber();
    bool bDone = false;
    // Both conditions are needed for the short cut. A shape that is not a CATPart leaves bDone
    // false, and the ordinary document lookup follows.
    if (bCacheOn && usPartNumber.GetLengthInChar() == 0) {
      // A product of the cache: its CATPart shape.
      CATUnicodeString usShapeType, usShapePath;
      ArcPrdDocIdOf(ArcPrdDefaultShapeDocument(spProduct), &usShapeType, &usShapePath);
      if (usShapeType == "CATPart") {
        usPath = usShapePath;
        usType = usShapeType;
        bDone = true;
      }
    }
    if (!bDone) {
      CATDocument* pDocument = NULL;
      HRESULT hr = KDNDocUtil::RvqGetDocForProduct(spProduct, usPartNumber, &pDocument);
      KDNErrorUtil::ForgetError(hr);
      if (FAILED(hr) || !pDocument) {
        // Without a document, type and path both come from the shape.
        ArcPrdDocIdOf(ArcPrdDefaultShapeDocument(spProduct), &usType, &usPath);
      } else {
        // Without an identifier or its type, path and type stay empty.
        if (ArcPrdDocIdOf(pDocument, &usType, NULL)) {
          // Here only the path comes from the shape: the reported type stays "cgr", while the
          // shape's own type is read into a local and dropped.
          if (usType == "cgr") {
            // A visualisation: the path of the shape it shows.
            CATUnicodeString usShapeType;
            ArcPrdDocIdOf(ArcPrdDefaultShapeDocument(spProduct), &usShapeType, &usPath);
          } else {
            usPath = pDocument->StorageName();
          }
        }
      }
    }
  }
  // The outputs are written from locals at the end, so both are set on each successful return.
  // pusType may be null.
  if (pusType) *pusType = usType;
  *pusFullPath = usPath;
  KDN_RETURN_OK;
}

// Fills pCoefficients with the twelve values of the transformation, so the caller must supply room
// for twelve doubles. On each failure exit shown here the array is left unwritten.
HRESULT KDNArchiveUtil::GetProductPosition(CATIProduct_var spInstance, CATIProduct_var spContext,
                                           double* const pCoefficients) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::GetProductPosition");
  if (!spInstance || !spContext || pCoefficients == NULL) return E_FAIL;
  const CATIProduct_var spReference = spInstance->GetReferenceProduct();
  if (!spReference) return E_FAIL;
  // The instance itself when it stands directly in the context: two
  // instances of one reference there each keep their own position. Else the
  // context's instance of the reference.
  CATIProduct_var spPlaced;
  const CATIProduct_var spFather = spInstance->GetFatherProduct();
  const CATIProduct_var spContextReference = spContext->GetReferenceProduct();
  // The context may itself be an instance, so its reference is what the father is compared with.
  if (!!spFather && !!spContextReference && spFather == spContextReference)
    spPlaced = spInstance;
  else
    spPlaced = spReference->FindInstance(spContext);
  if (!spPlaced) return E_FAIL;
  CATIMovable_var spMovable(spPlaced);
  if (!spMovable) return E_FAIL;
  const CATMathTransformation Position = spMovable->GetPosition(CATIMovable_var(), TRUE);
  Position.GetCoef(pCoefficients);
  KDN_RETURN_OK;
}

// Answers E_NOTIMPL and leaves the lists as they were; a caller must not take unchanged lists for
// an empty result.
HRESULT KDNArchiveUtil::GetModelInfoFromPsnNode(const CATIProduct_var&, CATListValCATString&,
                                                CATListValCATString&) {
  return E_NOTIMPL;
}

// As with the model infos, none of the five lists is touched.
HRESULT KDNArchiveUtil::GetFeatureExtentionsFromPsnNode(const CATIProduct_var&, CATListValCATString&,
                                                        CATListValCATString&, CATListValCATString&,
                                                        CATListValCATString&, CATListValCATString&) {
  return E_NOTIMPL;
}

// A product is the root when its reference file name equals the root file name recorded for its
// archive node. A node that is no archive, or a file name that is missing on either side, gives
// S_OK with 0: the answer is then "no" and not an error.
HRESULT KDNArchiveUtil::IsArchiveRoot(CATIProduct_var& spProduct, unsigned char* pbIsArchiveRoot) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::IsArchiveRoot");
  if (pbIsArchiveRoot == NULL) {
    KDN_TRACE("(pbIsArchiveRoot == NULL)");
    return E_FAIL;
  }
  *pbIsArchiveRoot = 0;
  KDNIPdmNode_var spFileNode;
  HRESULT hr = GetPdmObjectForPsn(spProduct, &spFileNode);
  // A failed lookup is not returned; the node goes on to IsArchiveNode as it is.
  KDNErrorUtil::ForgetError(hr);
  unsigned char bIsArchive = 0;
  KDN_CHECK_HR(IsArchiveNode(spFileNode, &bIsArchive), "IsArchiveNode");
  if (!bIsArchive) KDN_RETURN_OK;
  CATUnicodeString usRootFileName;
  hr = GetRootFileName(spFileNode, &usRootFileName);
  KDNErrorUtil::ForgetError(hr);
  if (FAILED(hr) || usRootFileName.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATUnicodeString usReferenceFileName;
  hr = KDNFileUtil::GetReferenceFileName(spProduct, &usReferenceFileName, NULL);
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && usReferenceFileName.GetLengthInChar() > 0 && usReferenceFileName == usRootFileName) {
    KDN_TRACE("found root: ", usRootFileName);
    *pbIsArchiveRoot = 1;
  }
  KDN_RETURN_OK;
}

// A product is content when it or one of its ancestors is an archive root; the optional second
// flag is set only when it is the root itself. For Root > Sub > Part, Part gives content 1 and
// root 0, and Root gives 1 and 1.
HRESULT KDNArchiveUtil::IsArchiveContent(CATIProduct_var& spProduct, unsigned char* pbIsArchiveContent,
                                         unsigned char* pbIsArchiveRoot) {
  KDN_DEBUG_SCOPE("KDNArchiveUtil::IsArchiveContent");
  if (pbIsArchiveContent == NULL) {
    KDN_TRACE("(pbIsArchiveContent == NULL)");
    return E_FAIL;
  }
  *pbIsArchiveContent = 0;
  if (pbIsArchiveRoot) *pbIsArchiveRoot = 0;
  CATIProduct_var spCurrent = spProduct;
  if (!spCurrent) KDN_RETURN_OK;
  unsigned char bIsRoot = 0;
  HRESULT hr = IsArchiveRoot(spCurrent, &bIsRoot);
  // A failure at one level counts as "not a root", so it does not stop the climb to the fathers.
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && bIsRoot) {
    *pbIsArchiveContent = 1;
    if (pbIsArchiveRoot) *pbIsArchiveRoot = 1;
    KDN_RETURN_OK;
  }
  // Starts at the father, since the product itself was tested above, and ends at a null father.
  // One root on the way up is enough.
  for (spCurrent = spCurrent->GetFatherProduct(); !!spCurrent; spCurrent = spCurrent->GetFatherProduct()) {
    bIsRoot = 0;
    hr = IsArchiveRoot(spCurrent, &bIsRoot);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && bIsRoot) {
      *pbIsArchiveContent = 1;
      break;
    }
  }
  KDN_RETURN_OK;
}
