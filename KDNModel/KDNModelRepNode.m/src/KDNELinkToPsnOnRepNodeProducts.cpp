// The CATIA products that correspond to a tree node: the loaded product
// document to follow the node's instance path in, and the descent through
// its products by parent part numbers and instance names.

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATListValKDNPartInstanceInfo.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNELinkToPsnOnRepNode.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmSessionUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Whether a failure came with an error object (a document that is not in the
// session is a plain failure).
bool KDNELinkToPsnProductsHasError(HRESULT hr) {
  // The answer steers the document searches below: a failure with an error object ends them, one
  // without it means only that the part has no loaded document.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  pError->Release();
  return true;
}

}  // namespace

// Finds the loaded product document to descend from and the part of the path that is left below
// its root. If no path can be built, the node's own file is tried; otherwise the part numbers
// along the path are tried from the top, and the node's own part number last. For a path A, B, C
// with only B and C loaded, the result is B's root product with the list B, C. In the first and
// last case the list stays empty, which makes the root product itself the end of the path.
HRESULT KDNELinkToPsnOnRepNode::GetMostAppropriatePsnDocumentInSession(
    CATIProduct_var* pspIProductOnDocRootProduct, CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
    CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::GetMostAppropriatePsnDocumentInSession");
  KDN_CHECK_ASSERT(pspIProductOnDocRootProduct != NULL);
  KDN_CHECK_ASSERT(pPathToRootPartInstanceInfoList != NULL);
  // Cleared up front because the loop below only appends, and because an empty list is a valid
  // result that must not contain old entries.
  pPathToRootPartInstanceInfoList->RemoveAll();

  // The full path goes to a local list, since only its tail from the loaded level downwards is
  // handed to the caller.
  CATListValKDNPartInstanceInfo Path;
  CATUnicodeString usStartPartNumber;
  HRESULT hr = GetPathToRootObjInstanceInfo(&Path, &usStartPartNumber, pusFileName);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    // No path: the document of the node's own file, when it is open.
    if (!pusFileName || *pusFileName == "") KDN_RETURN_FAIL;
    CATUnicodeString usExMapFilePath;
    hr = KDNFileUtil::CreateExMapFilePath(*pusFileName, &usExMapFilePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
    CATDocument* pDocument = NULL;
    hr = CATDocumentServices::GetDocumentInSession(usExMapFilePath, pDocument);
    if (FAILED(hr) || !pDocument) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
    hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, pspIProductOnDocRootProduct);
    // The error is forgotten here as well, so the caller sees the same plain failure for a
    // document that is not open and for one without a root product.
    if (FAILED(hr) || !*pspIProductOnDocRootProduct) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
    KDN_RETURN_OK;
  }

  // The top-most level whose part is the root of a loaded product document.
  for (int k = 1; k <= Path.Size(); k++) {
    CATUnicodeString usPartNumber;
    Path[k].GetInstanceInfo(&usPartNumber, (CATUnicodeString*)NULL);
    // An empty part number cannot identify a document. Only this level is skipped, and the levels
    // below it are still tried.
    if (usPartNumber == "") continue;
    CATIProduct_var spIProductOnRoot;
    hr = KDNDocUtil::GetPsnDocumentInSession(usPartNumber, &spIProductOnRoot);
    // This test has to precede the plain continue, or a real error would pass for a level that is
    // not loaded.
    if (FAILED(hr) && KDNELinkToPsnProductsHasError(hr)) KDN_CHECK_HR(hr, "KDNDocUtil::GetPsnDocumentInSession");
    if (FAILED(hr)) continue;
    *pspIProductOnDocRootProduct = spIProductOnRoot;
    KDN_CHECK_VAR(*pspIProductOnDocRootProduct);
    // The found level's own entry is included, because its part number is the first thing the
    // descent compares with the root product. For a path of four entries and k = 3, entries 3 and
    // 4 become entries 1 and 2 of the result.
    for (int j = k; j <= Path.Size(); j++) pPathToRootPartInstanceInfoList->Append(Path[j]);
    KDN_RETURN_OK;
  }
  // No level loaded: the node's own part as the root of a loaded document.
  if (usStartPartNumber == "") KDN_RETURN_FAIL;
  CATIProduct_var spIProductOnRoot;
  hr = KDNDocUtil::GetPsnDocumentInSession(usStartPartNumber, &spIProductOnRoot);
  if (FAILED(hr) && KDNELinkToPsnProductsHasError(hr)) KDN_CHECK_HR(hr, "KDNDocUtil::GetPsnDocumentInSession");
  if (FAILED(hr)) KDN_RETURN_FAIL;
  *pspIProductOnDocRootProduct = spIProductOnRoot;
  KDN_CHECK_VAR(*pspIProductOnDocRootProduct);
  KDN_RETURN_OK;
}

// Follows the path downwards by recursion and appends the products it ends at. A call handles the
// one-based entry InstanceInfoIndex: the current product must have its part number, and each
// direct child with a listed instance name is followed with the next index. For the path (A, {b.1,
// b.2}), (B, {c.1}) the call on A leads to calls on b.1 and b.2 with index 2. These lead to the
// c.1 under each with index 3, which is past the end, so both are taken as targets.
HRESULT KDNELinkToPsnOnRepNode::GetTargetPsnNodes(const CATBaseUnknown_var& spIProductOnCurrentPsnNode,
                                                  const CATListValKDNPartInstanceInfo& PathToRootPartInstanceInfoList,
                                                  int InstanceInfoIndex,
                                                  CATListValCATBaseUnknown_var* pCorrespondingPsnNodes,
                                                  const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::GetTargetPsnNodes");
  KDN_CHECK_VAR(spIProductOnCurrentPsnNode);
  KDN_CHECK_ASSERT(pCorrespondingPsnNodes != NULL);
  HRESULT hr = S_OK;

  // An index past the last entry means that the path is used up. An empty path is used up on the
  // first call, so the start product goes straight to the file name check further down.
  if (PathToRootPartInstanceInfoList.Size() > 0 && InstanceInfoIndex <= PathToRootPartInstanceInfoList.Size()) {
    CATUnicodeString usExpectedParentPartNumber;
    CATListValCATUnicodeString InstanceNames;
    PathToRootPartInstanceInfoList[InstanceInfoIndex].GetInstanceInfo(&usExpectedParentPartNumber, &InstanceNames);
    const CATIProduct_var spIProductOnCurrent(spIProductOnCurrentPsnNode);
    KDN_CHECK_VAR(spIProductOnCurrent);
    const CATUnicodeString usCurrentParentPartNumber = spIProductOnCurrent->GetPartNumber();
    // The instance names of an entry are valid only inside its parent part, so a different part
    // number ends this branch before any child is read.
    if (usCurrentParentPartNumber != usExpectedParentPartNumber) {
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::GetTargetPsnNodes -> InstanceInfoIndex:", InstanceInfoIndex,
                     ", usCurrentParentPartNumber:[", usCurrentParentPartNumber,
                     "] !=  usExpectedParentPartNumber:[", usExpectedParentPartNumber, "] -> returning unsuccessfully");
      KDN_RETURN_FAIL;
    }
    const KDNIPsnNode_var spIPsnNodeOnCurrent(spIProductOnCurrentPsnNode);
    KDN_CHECK_VAR(spIPsnNodeOnCurrent);
    CATListValCATBaseUnknown_var DirectChildren;
    hr = spIPsnNodeOnCurrent->GetDirectChildren(&DirectChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                static_cast<KDNContextProcess>(0));
    KDN_CHECK_HR(hr, "spIPsnNodeOnCurrent->GetDirectChildren");
    CATListValCATBaseUnknown_var Matching;
    for (int i = 1; i <= DirectChildren.Size(); i++) {
      const CATIProduct_var spIProductOnChild(DirectChildren[i]);
      KDN_CHECK_VAR(spIProductOnChild);
      const KDNIPsnNode_var spIPsnNodeOnChild(DirectChildren[i]);
      KDN_CHECK_VAR(spIPsnNodeOnChild);
      CATUnicodeString usPathToPhysicalProduct, usInstanceName;
      CATBoolean bInsideComponents = FALSE;
      hr = spIPsnNodeOnChild->GetInstanceName(&usPathToPhysicalProduct, &usInstanceName, &bInsideComponents, NULL);
      KDN_CHECK_HR(hr, "spIPsnNodeOnChild->GetInstanceName");
      // Locate gives a one-based position, and 0 if the name is not listed. A child inside
      // components also matches by its path to the physical product; for other children that path
      // is not considered.
      if (InstanceNames.Locate(usInstanceName) != 0 ||
          (bInsideComponents && InstanceNames.Locate(usPathToPhysicalProduct) != 0))
        Matching.Append(spIProductOnChild);
    }
    // Finding no child is a failure and not an empty result, because the path could not be
    // followed to its end.
    if (Matching.Size() == 0) {
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::GetTargetPsnNodes -> no PSN child nodes found for these instance names:");
      if (KDNDebugUtil::IsTraceOn()) KDNTraceUtil::PrintStringList(InstanceNames);
      KDN_RETURN_FAIL;
    }
    for (int i = 1; i <= Matching.Size(); i++) {
      // All matching children are followed, and the first one that fails ends the whole descent.
      // If b.1 succeeds and b.2 fails, the call fails, and CorrespondingPsnNodesExist then reports
      // that no products exist.
      hr = GetTargetPsnNodes(Matching[i], PathToRootPartInstanceInfoList, InstanceInfoIndex + 1, pCorrespondingPsnNodes,
                             usFileName);
      KDN_CHECK_HR(hr, "GetTargetPsnNodes");
    }
    KDN_RETURN_OK;
  }

  // The product the path leads to.
  const CATIProduct_var spIProductOnMain(spIProductOnCurrentPsnNode);
  KDN_CHECK_VAR(spIProductOnMain);
  if (usFileName == "") {
    pCorrespondingPsnNodes->Append(spIProductOnMain);
    KDN_RETURN_OK;
  }
  CATUnicodeString usReferenceFileName;
  hr = KDNFileUtil::GetReferenceFileName(spIProductOnMain, &usReferenceFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetReferenceFileName");
  // A match on the product itself ends the search, so products below it with the same file are not
  // added.
  if (usReferenceFileName != "" && usReferenceFileName == usFileName) {
    pCorrespondingPsnNodes->Append(spIProductOnMain);
    KDN_RETURN_OK;
  }
  // Else every product below it whose reference file has the name.
  const KDNIPsnNode_var spIPsnNodeOnMain(spIProductOnMain);
  KDN_CHECK_VAR(spIPsnNodeOnMain);
  CATListValCATBaseUnknown_var AllChildren;
  const CATBoolean bTrue = TRUE, bFalse = FALSE;
  const KDNBomType AllBomTypes = KDN_BOM_TYPE_ALL;
  hr = spIPsnNodeOnMain->GetAllChildren(&AllChildren, bTrue, bTrue, AllBomTypes, bFalse, bFalse, bFalse);
  KDN_CHECK_HR(hr, "spIPsnNodeOnMain->GetAllChildren");
  for (int i = 1; i <= AllChildren.Size(); i++) {
    const CATIProduct_var spIProductOnChild(AllChildren[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    CATUnicodeString usChildFileName;
    hr = KDNFileUtil::GetReferenceFileName(spIProductOnChild, &usChildFileName);
    if (FAILED(hr)) {
      // One child that cannot be read must not hide the others. Its message is fetched and traced
      // before ForgetError, and the loop goes on with the next child.
      CATError* pError = CATError::CATGetLastError(hr);
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::GetTargetPsnNodes -> could not process child node ", i, ":");
      KDN_TRACE_LINE(pError ? pError->GetNLSMessage() : CATUnicodeString("HRESULT FAILED"));
      if (pError) pError->Release();
      KDNErrorUtil::ForgetError(hr);
      continue;
    }
    if (usChildFileName != "" && usChildFileName == usFileName) pCorrespondingPsnNodes->Append(spIProductOnChild);
  }
  // Success does not promise a result: if no reference file had the name, nothing was appended.
  // Callers have to look at the size of the list.
  KDN_RETURN_OK;
}

// Collects the node's products by one of two roads and, on request, the window that shows them. If
// either road fails, the method still succeeds with *pbExist FALSE, so callers must test the flag
// as well as the return value. The caller's product list is then left as it was.
HRESULT KDNELinkToPsnOnRepNode::CorrespondingPsnNodesExist(CATBoolean* pbExist,
                                                           CATListValCATBaseUnknown_var* pCorrespondingPsnNodes,
                                                           CATFrmWindow** ppFrmWindow) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::CorrespondingPsnNodesExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  *pbExist = FALSE;

  CATIProduct_var spIProductOnDocRootProduct;
  CATListValCATBaseUnknown_var Products;
  HRESULT hr = S_OK;
  // The instance path road needs a BOM part structure, or CAD instances that do not have separate
  // relations. With separate relations and no BOM part structure, the file road is taken.
  const bool bInstancePathRoad = KDNPdmSessionUtil::UseBomPartStructure() ||
                                 (KDNPdmSessionUtil::UseCadInstance() &&
                                  !KDNPdmSessionUtil::UseSeparateRelationsForInstances(""));
  if (bInstancePathRoad) {
    CATListValKDNPartInstanceInfo Path;
    CATUnicodeString usFileName;
    hr = GetMostAppropriatePsnDocumentInSession(&spIProductOnDocRootProduct, &Path, &usFileName);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
    // The descent starts with entry 1 because the path was already cut to begin at the root
    // product found here.
    hr = GetTargetPsnNodes(spIProductOnDocRootProduct, Path, 1, &Products, usFileName);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
  } else {
    // The file road follows the instance names of this tree node's path.
    const KDNIRepNode_var spIRepNodeOnThis(GetImpl());
    KDN_CHECK_VAR(spIRepNodeOnThis);
    hr = FollowFileInstanceNames(&spIProductOnDocRootProduct, &Products);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_OK;
    }
  }
  if (Products.Size() == 0) KDN_RETURN_OK;
  *pbExist = TRUE;
  if (pCorrespondingPsnNodes) {
    pCorrespondingPsnNodes->RemoveAll();
    pCorrespondingPsnNodes->Append(Products);
  }
  // A window is looked up only if the caller passed a pointer that is still NULL; one that is
  // already set is kept. Failing to find a window does not change the answer about the products.
  if (ppFrmWindow && *ppFrmWindow == NULL && !!spIProductOnDocRootProduct) {
    hr = GetProductWindow(spIProductOnDocRootProduct->GetPartNumber(), ppFrmWindow);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      *ppFrmWindow = NULL;
    }
  }
  KDN_RETURN_OK;
}

// Reduces the list to its first product. Having several is not an error and is only traced. The
// NULL window argument leaves out the window lookup, and the product pointer may be NULL if only
// existence matters.
HRESULT KDNELinkToPsnOnRepNode::CorrespondingPsnNodeExists(CATBoolean* pbExists,
                                                           CATIProduct_var* pspIProductOnCorrespondingPsnNode) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::CorrespondingPsnNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  CATBoolean bExist = FALSE;
  CATListValCATBaseUnknown_var Products;
  const HRESULT hr = CorrespondingPsnNodesExist(&bExist, &Products, NULL);
  KDN_CHECK_HR(hr, "CorrespondingPsnNodesExist");
  if (!bExist || Products.Size() == 0) {
    *pbExists = FALSE;
    KDN_RETURN_OK;
  }
  *pbExists = TRUE;
  if (Products.Size() > 1)
    KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::CorrespondingPsnNodeExists -> ", Products.Size(),
                   " corresponding PSN nodes exist");
  if (pspIProductOnCorrespondingPsnNode) {
    *pspIProductOnCorrespondingPsnNode = Products[1];
    KDN_CHECK_VAR(*pspIProductOnCorrespondingPsnNode);
  }
  KDN_RETURN_OK;
}
