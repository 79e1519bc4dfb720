// Services on the CATIA product structure: what kind of node a product is
// (shape nodes by the file type of their default representation, embedded
// components, the root of a CATPart, restricted standard parts and template
// files) and whether a PDM node's CATIA file is loaded in the right version.

#include "CATDocument.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPsnNode.h"
#include "KDNMessageType.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNPsnTreeUtilLocal.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The generic shape predicates: FALSE without looking at the product when
// the type is not configured.
HRESULT PsnKindIsGenericShape(const CATIProduct_var& spIProduct, const CATUnicodeString& usGenericShapeType,
                              unsigned char* pbIsGenericShapeNode) {
  KDN_CHECK_ASSERT(pbIsGenericShapeNode != NULL);
  *pbIsGenericShapeNode = FALSE;
  if (usGenericShapeType.GetLengthInChar() == 0) KDN_RETURN_OK;
  KDN_CHECK_HR(KDNPsnTreeUtil::IsShapeNode(spIProduct, usGenericShapeType, pbIsGenericShapeNode),
               "KDNPsnTreeUtil::IsShapeNode");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNPsnTreeUtil::IsShapeNode(const CATIProduct_var& spIProduct, const CATUnicodeString& usFileType,
                                    unsigned char* pbIsShapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsShapeNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsShapeNode != NULL);
  *pbIsShapeNode = FALSE;
  HRESULT hr = spIProduct->IsAssociatedToShape("Default", MfDefault3DRep, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  // The product's own representation, not its reference's.
  CATDocument* pShapeDocument = NULL;
  hr = GetShapeRepDocumentPtrFromPsnNode(spIProduct, &pShapeDocument, FALSE);
  if (FAILED(hr) || pShapeDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("no document of the default shape representation of '", KDNTraceUtil::GetNodeString(spIProduct), "'");
    KDN_RETURN_OK;
  }
  CATUnicodeString usShapeFileType;
  KDN_CHECK_HR(KDNFileUtil::GetFileType(pShapeDocument, &usShapeFileType), "KDNFileUtil::GetFileType");
  if (usShapeFileType == usFileType) *pbIsShapeNode = TRUE;
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::IsCgrNode(const CATIProduct_var& spIProduct, unsigned char* pbIsCgrNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsCgrNode");
  KDN_CHECK_ASSERT(pbIsCgrNode != NULL);
  *pbIsCgrNode = FALSE;
  KDN_CHECK_HR(IsShapeNode(spIProduct, usCGR, pbIsCgrNode), "KDNPsnTreeUtil::IsShapeNode");
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::IsV4ModelNode(const CATIProduct_var& spIProduct, unsigned char* pbIsV4ModelNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsV4ModelNode");
  KDN_CHECK_ASSERT(pbIsV4ModelNode != NULL);
  *pbIsV4ModelNode = FALSE;
  KDN_CHECK_HR(IsShapeNode(spIProduct, usV4MODEL, pbIsV4ModelNode), "KDNPsnTreeUtil::IsShapeNode");
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::IsGenericShape1Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsGenericShape1Node");
  return PsnKindIsGenericShape(spIProduct, usGENERICSHAPE_1, pbIsGenericShapeNode);
}

HRESULT KDNPsnTreeUtil::IsGenericShape2Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsGenericShape2Node");
  return PsnKindIsGenericShape(spIProduct, usGENERICSHAPE_2, pbIsGenericShapeNode);
}

HRESULT KDNPsnTreeUtil::IsGenericShape3Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsGenericShape3Node");
  return PsnKindIsGenericShape(spIProduct, usGENERICSHAPE_3, pbIsGenericShapeNode);
}

HRESULT KDNPsnTreeUtil::IsGenericShape4Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsGenericShape4Node");
  return PsnKindIsGenericShape(spIProduct, usGENERICSHAPE_4, pbIsGenericShapeNode);
}

HRESULT KDNPsnTreeUtil::IsGenericShape5Node(const CATIProduct_var& spIProduct, unsigned char* pbIsGenericShapeNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsGenericShape5Node");
  return PsnKindIsGenericShape(spIProduct, usGENERICSHAPE_5, pbIsGenericShapeNode);
}

HRESULT KDNPsnTreeUtil::IsEmbeddedComponentNode(const CATIProduct_var& spIProduct,
                                                unsigned char* pbIsEmbeddedComponentNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsEmbeddedComponentNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsEmbeddedComponentNode != NULL);

  const CATIProduct_var spIProductOnFather = spIProduct->GetFatherProduct();
  if (!spIProductOnFather) {
    *pbIsEmbeddedComponentNode = FALSE;
    KDN_RETURN_OK;
  }
  const CATIProduct_var spIProductOnReference = spIProduct->GetReferenceProduct();
  const CATILinkableObject_var spILinkableObjectOnReference(spIProductOnReference);
  if (!spILinkableObjectOnReference) {
    *pbIsEmbeddedComponentNode = FALSE;
    KDN_RETURN_OK;
  }
  CATDocument* pDoc = spILinkableObjectOnReference->GetDocument();
  if (pDoc == NULL) {
    KDN_TRACE_LINE("KDNPsnTreeUtil::IsEmbeddedComponentNode -> pDoc == NULL !");
    *pbIsEmbeddedComponentNode = FALSE;
    KDN_RETURN_OK;
  }
  const CATILinkableObject_var spILinkableObjectOnFather(spIProductOnFather->GetReferenceProduct());
  if (!spILinkableObjectOnFather) {
    KDN_TRACE_LINE("spILinkableObjectOnFather == NULL_var seems to be a broken link under ('",
                   KDNTraceUtil::GetNodeString(spIProductOnFather), "') !");
    KDN_TRACE_LINE(KDNTraceUtil::GetPsnPathToRootString(spIProductOnFather, 1));
    *pbIsEmbeddedComponentNode = TRUE;
    KDN_RETURN_OK;
  }
  CATDocument* pFatherDoc = spILinkableObjectOnFather->GetDocument();
  KDN_CHECK_ASSERT(pFatherDoc != NULL);
  // The documents themselves are compared: two documents of one storage
  // name (never-saved documents, say) are still two documents.
  *pbIsEmbeddedComponentNode = pDoc == pFatherDoc ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::IsRootCatPartNode(const CATIProduct_var& spIProduct, unsigned char* pbIsRootCatPartNode) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsRootCatPartNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsRootCatPartNode != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);

  // "No father" is a plain failure; an error (a father whose behaviour is
  // neither passed over nor plain) is no answer and is passed on.
  CATIProduct_var spIProductOnFather;
  HRESULT hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  if (KDNPsnTreeUtilIsError(hr)) KDN_CHECK_HR(hr, "spIPsnNode->GetFatherProduct");
  const bool bFatherless = FAILED(hr) || !spIProductOnFather;
  KDNErrorUtil::ForgetError(hr);
  CATUnicodeString usPsnNodeType;
  KDN_CHECK_HR(spIPsnNode->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL), "spIPsnNode->GetPsnNodeType");
  *pbIsRootCatPartNode = bFatherless && usPsnNodeType == usCATPART ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::IsRestrictedAccessNode(const CATIProduct_var& spIProduct, KDNRestrictedAccessNodeType Kind,
                                               unsigned char* pbIsRestrictedAccessNode,
                                               unsigned char* pbUpdatePossible) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::IsRestrictedAccessNode");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsRestrictedAccessNode != NULL);
  KDN_CHECK_ASSERT(pbUpdatePossible != NULL);
  *pbIsRestrictedAccessNode = FALSE;
  *pbUpdatePossible = TRUE;
  // A product without a structure node is no restricted node.
  const KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spILinkToKdn->ProdStrucPdmNodeExists(&bExists, &spIPdmNode, NULL), "spILinkToKdn->ProdStrucPdmNodeExists");
  if (!bExists || !spIPdmNode) KDN_RETURN_OK;

  if (KDNPdmSessionUtil::MultishapeSpecialPermissions()) {
    const KDNIPsnNode_var spPsnNode(spIProduct);
    KDN_CHECK_VAR(spPsnNode);
    if (spPsnNode->IsMultishapeNode(CATUnicodeString())) KDN_RETURN_OK;
  }
  const bool bStandardPart = Kind == KDN_RESTRICTED_ACCESS_STANDARD_PART;
  if (bStandardPart ? !KDNPdmGraphUtil::IsStandardPart(spIPdmNode) : !KDNPdmGraphUtil::IsTemplateFile(spIPdmNode))
    KDN_RETURN_OK;

  *pbIsRestrictedAccessNode = TRUE;
  *pbUpdatePossible = FALSE;

  // Whether the user changed the document in this session: only then an
  // update is attempted and the user is told why it cannot be.
  unsigned char bIsModified = FALSE;
  KDN_CHECK_HR(ReferenceDocumentIsModifiedInSession(spIProduct, &bIsModified),
               "ReferenceDocumentIsModifiedInSession");

  const CATUnicodeString usNode = KDNTraceUtil::GetNodeString(spIProduct);
  const CATUnicodeString usPdmNode = KDNTraceUtil::GetNodeString(spIPdmNode);
  CATError* pWarning = NULL;
  if (bStandardPart) {
    if (KDNPdmSessionUtil::UserIsStandardPartAdmin()) {
      if (KDNSchemaUtil::DownloadStandardParts()) {
        *pbUpdatePossible = TRUE;
      } else {
        KDN_TRACE("standard part update is not possible for '", usNode, "' ('", usPdmNode,
                  "') because standard part files are not downloaded.");
        if (bIsModified) pWarning = KDNMessageUtil::StandardPartsAreNotDownloadedWarning();
      }
    } else {
      KDN_TRACE("standard part update is not possible for '", usNode, "' ('", usPdmNode, "')");
      if (bIsModified) pWarning = KDNMessageUtil::NoStandardPartAdminWarning();
    }
  } else if (KDNPdmSessionUtil::UserIsTemplateFileAdmin()) {
    *pbUpdatePossible = TRUE;
  } else {
    KDN_TRACE("template file update is not possible for '", usNode, "' ('", usPdmNode, "')");
    if (bIsModified) pWarning = KDNMessageUtil::NoTemplateFileAdminWarning();
  }
  if (pWarning != NULL)
    KDN_CHECK_HR(KDNGlobVarsUtil::AddMessageToInfoListDialog(pWarning, TRUE),
                 "KDNGlobVarsUtil::AddMessageToInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::ReferenceDocumentIsModifiedInSession(const CATIProduct_var& spIProduct,
                                                             unsigned char* pbIsModified) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ReferenceDocumentIsModifiedInSession");
  KDN_CHECK_ASSERT(pbIsModified != NULL);
  *pbIsModified = FALSE;
  CATIProduct_var spIProductOnReference;
  HRESULT hr = !spIProduct ? E_FAIL : GetReferencePsnNode(spIProduct, &spIProductOnReference, FALSE, FALSE, FALSE);
  CATDocument* pDocument = NULL;
  if (SUCCEEDED(hr)) hr = GetDocumentPtrFromPsnNode(spIProductOnReference, &pDocument, FALSE, FALSE);
  if (FAILED(hr) || pDocument == NULL) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  const CATUnicodeString usStorageName = pDocument->StorageName();
  if (usStorageName.GetLengthInChar() == 0) KDN_RETURN_OK;
  hr = KDNDocUtil::DocumentIsModifiedInSession(usStorageName, pbIsModified);
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::DocumentIsModifiedInSession");
    KDNErrorUtil::ForgetError(hr);
    *pbIsModified = FALSE;
  }
  KDN_RETURN_OK;
}

HRESULT KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion(
    const KDNIPdmObjNode_var& spIPdmObjNodeToBeLoaded, unsigned char* pbIsLoaded,
    CATIProduct_var* pspIProductOnLoadedRoot, CATDocument** ppLoadedDocument, unsigned char bCheckNodeKind,
    unsigned char bCheckVersion, KDNIPdmObjNode_var* pspIPdmObjNodeOnRelatedMainFile,
    CATListValCATBaseUnknown_var* pRelatedAuxDrwFilePdmNodes, CATListPtrCATDocument* pCorrespondingDrwDocList) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::PsnNodeIsLoadedInCorrectVersion");
  KDN_TRACE("performing check and load process:");
  KDN_CHECK_VAR(spIPdmObjNodeToBeLoaded);
  KDN_CHECK_ASSERT(pbIsLoaded != NULL);
  *pbIsLoaded = FALSE;

  const unsigned char bUseBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure();
  if (bCheckNodeKind) {
    CATBoolean bRightKind = FALSE;
    if (bUseBomPartStructure) {
      KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeToBeLoaded, &bRightKind), "KDNPdmGraphUtil::IsPartNode");
      if (!bRightKind) KDN_RETURN_ERROR(KDNMessageUtil::ActionPossibleOnlyForParts());
    } else {
      KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeToBeLoaded, &bRightKind),
                   "KDNPdmGraphUtil::IsCatiaFileNode");
      if (!bRightKind) KDN_RETURN_ERROR(KDNMessageUtil::ActionPossibleOnlyForFiles());
    }
  }

  unsigned char bLoaded = FALSE;
  CATIProduct_var spIProductOnLoadedRoot;
  CATDocument* pLoadedDocument = NULL;
  KDNIPdmObjNode_var spIPdmObjNodeOnLinkedFile, spIPdmObjNodeOnLinkedPart, spIPdmObjNodeOnRelatedMainFile;
  KDN_CHECK_HR(KDNDocUtil::CorrespondingFileIsLoadedInSession(
                   spIPdmObjNodeToBeLoaded, &bLoaded, &spIProductOnLoadedRoot, &pLoadedDocument,
                   &spIPdmObjNodeOnLinkedFile, &spIPdmObjNodeOnLinkedPart, &spIPdmObjNodeOnRelatedMainFile,
                   pRelatedAuxDrwFilePdmNodes, pCorrespondingDrwDocList),
               "KDNDocUtil::CorrespondingFileIsLoadedInSession");
  if (pspIPdmObjNodeOnRelatedMainFile) *pspIPdmObjNodeOnRelatedMainFile = spIPdmObjNodeOnRelatedMainFile;
  if (pRelatedAuxDrwFilePdmNodes && pCorrespondingDrwDocList)
    KDN_CHECK_ASSERT(pRelatedAuxDrwFilePdmNodes->Size() == pCorrespondingDrwDocList->Size());
  if (pspIProductOnLoadedRoot) *pspIProductOnLoadedRoot = spIProductOnLoadedRoot;
  if (ppLoadedDocument) *ppLoadedDocument = pLoadedDocument;

  KDNIPdmObjNode_var spIPdmObjNodeOnExpectedFile = spIPdmObjNodeToBeLoaded;
  if (bUseBomPartStructure) {
    spIPdmObjNodeOnExpectedFile = spIPdmObjNodeOnRelatedMainFile;
    if (!spIPdmObjNodeOnExpectedFile) KDN_TRACE("no related main file");
  }
  if (!bLoaded) KDN_RETURN_OK;

  if (bCheckVersion) {
    if (!!spIPdmObjNodeOnExpectedFile) {
      CATBoolean bKeysAreEqual = FALSE;
      KDN_CHECK_HR(KDNPdmGraphUtil::KeysAreEqual(spIPdmObjNodeOnExpectedFile, spIPdmObjNodeOnLinkedFile,
                                                 &bKeysAreEqual),
                   "KDNPdmGraphUtil::KeysAreEqual");
      if (!bKeysAreEqual)
        KDN_RETURN_ERROR(KDNMessageUtil::LoadedInDifferentVersion(spIPdmObjNodeOnExpectedFile,
                                                                   spIPdmObjNodeOnLinkedFile,
                                                                   KDN_MESSAGE_TYPE_WARNING));
    }
    if (bUseBomPartStructure) {
      CATBoolean bIsPartNode = FALSE;
      KDN_CHECK_HR(KDNPdmGraphUtil::IsPartNode(spIPdmObjNodeToBeLoaded, &bIsPartNode), "KDNPdmGraphUtil::IsPartNode");
      if (bIsPartNode && !!spIPdmObjNodeOnLinkedPart) {
        CATBoolean bKeysAreEqual = FALSE;
        const HRESULT hr =
            KDNPdmGraphUtil::KeysAreEqual(spIPdmObjNodeToBeLoaded, spIPdmObjNodeOnLinkedPart, &bKeysAreEqual);
        if (FAILED(hr)) {
          KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::KeysAreEqual");
        } else if (!bKeysAreEqual) {
          KDN_RETURN_ERROR(KDNMessageUtil::LoadedInDifferentVersion(spIPdmObjNodeToBeLoaded,
                                                                     spIPdmObjNodeOnLinkedPart,
                                                                     KDN_MESSAGE_TYPE_WARNING));
        }
      }
    }
  }
  *pbIsLoaded = TRUE;
  KDN_RETURN_OK;
}
