// The files an update renames when it saves documents under their PDM file
// names, and the documents whose links point to them (saved once more after
// every rename so that their links follow).

#include "CATDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNCatiaAPI.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNPsnNodeForUpdate.h"
#include "KDNUpdateUtil.h"

namespace {

// The file-name part of a path; empty when it cannot be taken.
CATUnicodeString RnFileName(const CATUnicodeString& usPath) {
  CATUnicodeString usFileName;
  const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileNameFromPathString");
  // A failed call is traced and turned into an empty string, so callers compare or look up the
  // result without a status of their own to test.
  return SUCCEEDED(hr) ? usFileName : CATUnicodeString();
}

}  // namespace

// Compares, node by node, the file name the session document has now with the one its PDM file
// object prescribes, and enters the current name when they differ.
// HasExternalReferencesToBeRenamed later looks link targets up in the same table. Nodes that
// cannot be resolved are skipped, so S_OK does not mean that all nodes were compared.
HRESULT KDNUpdateUtil::GetFilesToBeRenamed(CATListValKDNPsnNodeForUpdate* pSortedWritablePsnNodesForUpdate,
                                           CATHashTabKDNHashTableStringValue* pFilesToBeRenamedHT) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::GetFilesToBeRenamed");
  KDN_CHECK_ASSERT(pSortedWritablePsnNodesForUpdate != NULL);
  KDN_CHECK_ASSERT(pFilesToBeRenamedHT != NULL);
  for (int i = 1; i <= pSortedWritablePsnNodesForUpdate->Size(); i++) {
    const KDNPsnNodeForUpdate& PsnNodeForUpdate = (*pSortedWritablePsnNodesForUpdate)[i];
    CATDocument* pDocument = NULL;
    HRESULT hr = PsnNodeForUpdate.GetCatDocPtrInSession(&pDocument);
    KDN_CHECK_HR_TRACE(hr, "PsnNodeForUpdate.GetCatDocPtrInSession");
    // One node without a session document must not stop the others: the error is dropped and the
    // loop goes on with the next node.
    if (FAILED(hr) || pDocument == NULL) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    KDNIPdmNode_var spIPdmNodeOnFile;
    hr = PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode(&spIPdmNodeOnFile);
    KDN_CHECK_HR_TRACE(hr, "PsnNodeForUpdate.GetCorrespondingCatiaFilePdmNode");
    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnFile);
    if (FAILED(hr) || spIPdmObjNodeOnFile == NULL_var) {
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    // A path that cannot be read leaves the to-be name empty: the document
    // counts as renamed (one save more, nothing lost).
    CATUnicodeString usToBePath;
    hr = KDNFileUtil::GetCatiaFileExMapPath(CATBaseUnknown_var(spIPdmObjNodeOnFile), &usToBePath);
    KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetCatiaFileExMapPath");
    const CATUnicodeString usToBeFileName = SUCCEEDED(hr) ? RnFileName(usToBePath) : CATUnicodeString();
    const CATUnicodeString usCurrentFileName = RnFileName(pDocument->StorageName());
    // Bare file names are compared, so a different folder alone is no rename. With "A.CATPart" in
    // the session and a PDM path ending in "B.CATPart", "A.CATPart" is entered; with "A.CATPart"
    // on both sides nothing is. Two empty names are equal as well and enter nothing.
    if (usCurrentFileName == usToBeFileName) continue;
    CATUnicodeString usPsnPartNumber, usDocumentFileName, usPdmPartNumber, usPdmFileNameAtLoad;
    // These four strings serve the trace below alone; if they cannot be read, the file is still
    // entered.
    KDN_CHECK_HR_TRACE(PsnNodeForUpdate.GetKeyStringInfo(&usPsnPartNumber, &usDocumentFileName, &usPdmPartNumber,
                                                         &usPdmFileNameAtLoad),
                       "PsnNodeForUpdate.GetKeyStringInfo");
    KDN_TRACE("usCurrentFileName != usToBeFileName ('", usCurrentFileName, "' != '", usToBeFileName, "') -> PSN:'",
              usPsnPartNumber, "'/doc:'", usDocumentFileName, "'/PDM:'", usPdmPartNumber, "' -> at load:'",
              usPdmFileNameAtLoad, "'");
    // Key and value are both the current name, not the future one, because links in other
    // documents still carry the current name when they are looked up.
    KDN_CHECK_HR_TRACE(
        KDNHashTableUtil::Insert(new KDNHashTableStringValue(usCurrentFileName, usCurrentFileName),
                                 pFilesToBeRenamedHT, TRUE, FALSE),
        "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// Tells whether the node's reference document points to a file listed by GetFilesToBeRenamed. The
// output is written on a hit alone, so the caller sets it to FALSE beforehand; a node without
// reference product, document or readable links returns S_OK and leaves it as it was.
HRESULT KDNUpdateUtil::HasExternalReferencesToBeRenamed(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                        const CATHashTabKDNHashTableStringValue& FilesToBeRenamedHT,
                                                        KDNCatiaAPI& CatiaAPI,
                                                        unsigned char* pbHasExternalToBeRenamed) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::HasExternalReferencesToBeRenamed");
  KDN_CHECK_ASSERT(pbHasExternalToBeRenamed != NULL);
  CATIProduct_var spIProductOnReference;
  HRESULT hr = PsnNodeForUpdate.GetReferenceNode(&spIProductOnReference);
  KDN_CHECK_HR_TRACE(hr, "PsnNodeForUpdate.GetReferenceNode");
  if (FAILED(hr) || spIProductOnReference == NULL_var) KDN_RETURN_OK;
  CATDocument* pDocument = NULL;
  hr = KDNDocUtil::RvqGetDocForProduct(spIProductOnReference, spIProductOnReference->GetPartNumber(), &pDocument);
  KDN_CHECK_HR_TRACE(hr, "KDNDocUtil::RvqGetDocForProduct");
  if (FAILED(hr) || pDocument == NULL) KDN_RETURN_OK;
  CATListValCATUnicodeString LinkTypes, LinkPaths;
  hr = CatiaAPI.GetAllPointedTypeAndPath(pDocument, &LinkTypes, &LinkPaths);
  KDN_CHECK_HR_TRACE(hr, "CatiaAPI.GetAllPointedTypeAndPath");
  if (FAILED(hr)) KDN_RETURN_OK;
  for (int i = 1; i <= LinkPaths.Size(); i++) {
    KDNHashTableValue* pFound = NULL;
    // The link path is cut down to its file name because the table's keys are bare names: a link
    // to "A.CATPart" in whatever folder matches the key "A.CATPart".
    const HRESULT hrFind =
        KDNHashTableUtil::Find(RnFileName(LinkPaths[i]),
                               &FilesToBeRenamedHT, &pFound, 0);
    if (SUCCEEDED(hrFind) && pFound != NULL) {
      *pbHasExternalToBeRenamed = TRUE;
      // One hit settles the answer, so the remaining links need no lookup.
      break;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNUpdateUtil::GetMostAppropriatePsnNode(const KDNPsnNodeForUpdate& PsnNodeForUpdate,
                                                 CATIProduct_var* pspIProduct) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::GetMostAppropriatePsnNode");
  KDN_CHECK_ASSERT(pspIProduct != NULL);
  CATListValCATBaseUnknown_var InstanceNodes;
  KDN_CHECK_HR(PsnNodeForUpdate.GetInstanceNodeList(&InstanceNodes), "PsnNodeForUpdate.GetInstanceNodeList");
  CATIProduct_var spIProduct;
  KDN_CHECK_HR_TRACE(PsnNodeForUpdate.GetFirstInstanceNode(&spIProduct), "PsnNodeForUpdate.GetFirstInstanceNode");
  // An instance in the product structure is preferred; the reference product stands in when there
  // is none or it cannot be fetched.
  if (spIProduct == NULL_var)
    KDN_CHECK_HR_TRACE(PsnNodeForUpdate.GetReferenceNode(&spIProduct), "PsnNodeForUpdate.GetReferenceNode");
  *pspIProduct = spIProduct;
  // The output is assigned before this check, so after a failure here it holds a null handle and
  // not the caller's former value.
  KDN_CHECK_VAR(*pspIProduct);
  KDN_RETURN_OK;
}
