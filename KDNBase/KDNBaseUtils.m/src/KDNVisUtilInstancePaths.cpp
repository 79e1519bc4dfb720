// From a node of one tree to the nodes that stand for the same thing in the
// other tree: the product tree of CATIA and the tree of a PDM window. The way
// up records per level an instance name and a part number, up to the highest
// level whose file is a root of the other tree; the way down follows them.


#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmWindow.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNArchiveUtil.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"

namespace {

// Whether the failure carries an error object (a plain failure does not).
bool VisPathsHasError(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (pError == NULL) return false;
  pError->Release();
  return true;
}

// The CATIA part number of a PDM node, without falling back to a file name.
HRESULT VisPathsPartNumber(const KDNIPdmNode_var& spIPdmNode, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathToRootInstanceNames");
  const HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNode, pusPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

// The file name of a CATIA-file rep node; any other node is an assertion.
HRESULT VisPathsFileName(const KDNIRepNode_var& spIRepNode, CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathToRootInstanceNames");
  unsigned char bRepresentsCatiaFileNode = FALSE;
  const HRESULT hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bRepresentsCatiaFileNode, pusFileName);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  KDN_CHECK_ASSERT(bRepresentsCatiaFileNode);
  KDN_RETURN_OK;
}

// The right object of a relation as a PDM node and its CATIA part number.
HRESULT VisPathsRightPartNumber(const KDNIPdmRelNode_var& spIPdmRelNode, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetDirectChildNodesHavingInstanceName");
  KDNIPdmObjNode_var spIPdmObjNodeOnRight;
  HRESULT hr = spIPdmRelNode->GetRightObject(&spIPdmObjNodeOnRight);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
  const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNodeOnRight);
  KDN_CHECK_VAR(spIPdmNodeOnRight);
  hr = VisPathsPartNumber(spIPdmNodeOnRight, pusPartNumber);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  KDN_RETURN_OK;
}

// A part number filter that only excludes when both sides have one.
bool VisPathsPartNumberPasses(const CATUnicodeString& usWanted, const CATUnicodeString& usChild) {
  return usWanted.IsNull() || usChild.IsNull() || usWanted == usChild;
}

// The rep node above a rep node in the PDM window; null at the top, where a
// failure counts as no parent.
KDNIRepNode_var VisPathsParentOrNull(const KDNIRepNode_var& spIRepNode) {
  KDNIRepNode_var spIRepNodeOnParent;
  const HRESULT hr = spIRepNode->GetParent(&spIRepNodeOnParent);
  if (FAILED(hr) || !spIRepNodeOnParent) {
    KDNErrorUtil::ForgetError(hr);
    spIRepNodeOnParent = NULL_var;
  }
  return spIRepNodeOnParent;
}

// The index of a step down the path checked against both paths, and its
// trace line in the caller's scope.
HRESULT VisPathsCheckIndex(const KDNDebugUtil& iScope, const CATListValCATUnicodeString& PathToRootInstanceNames,
                           const CATListValCATUnicodeString& PathToRootPartNumbers, int CurrentIndex) {
  const int SizeOfList = PathToRootInstanceNames.Size();
  KDN_CHECK_ASSERT(CurrentIndex > 0);
  KDN_CHECK_ASSERT(CurrentIndex <= SizeOfList);
  KDN_CHECK_ASSERT(PathToRootPartNumbers.Size() == SizeOfList);
  KDN_TRACE_IN(iScope, "index ", CurrentIndex, ", instance name '", PathToRootInstanceNames[CurrentIndex], "'");
  KDN_RETURN_OK;
}

// One step down the path, in either tree: the direct children named at the
// next index are the targets one level above the end, otherwise the walk
// goes on below each of them.
template <class NodeVar>
HRESULT VisPathsStepDown(const NodeVar& spNode, const CATListValCATUnicodeString& PathToRootInstanceNames,
                         const CATListValCATUnicodeString& PathToRootPartNumbers, int CurrentIndex,
                         CATListValCATBaseUnknown_var* pTargetChildNodes) {
  CATListValCATBaseUnknown_var ChildNodes;
  HRESULT hr = KDNVisUtil::GetDirectChildNodesHavingInstanceName(spNode, PathToRootInstanceNames[CurrentIndex - 1],
                                                                 PathToRootPartNumbers[CurrentIndex - 1], &ChildNodes);
  KDN_CHECK_HR(hr, "GetDirectChildNodesHavingInstanceName");
  for (int i = 1; i <= ChildNodes.Size(); i++) {
    if (CurrentIndex == 2) {
      pTargetChildNodes->Append(ChildNodes[i]);
      continue;
    }
    const NodeVar spNodeOnChild(ChildNodes[i]);
    KDN_CHECK_VAR(spNodeOnChild);
    hr = KDNVisUtil::GetTargetChildFileNodes(spNodeOnChild, PathToRootInstanceNames, PathToRootPartNumbers,
                                             CurrentIndex - 1, pTargetChildNodes);
    KDN_CHECK_HR(hr, "GetTargetChildFileNodes");
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNVisUtil::PopFromStack(CATListValCATUnicodeString* pStack, CATUnicodeString* pPoppedString) {
  KDN_DEBUG_SCOPE("KDNVisUtil::PopFromStack");
  KDN_CHECK_ASSERT(pStack != NULL);
  KDN_CHECK_ASSERT(pPoppedString != NULL);
  const int Size = pStack->Size();
  KDN_CHECK_ASSERT(Size > 0);
  *pPoppedString = (*pStack)[Size];
  pStack->RemovePosition(Size);
  KDN_RETURN_OK;
}

HRESULT KDNVisUtil::GetPathToRootInstanceNames(const CATIProduct_var& spIProductOnStart,
                                               CATListValCATUnicodeString* pPathToRootInstanceNames,
                                               CATListValCATUnicodeString* pPathToRootPartNumbers,
                                               KDNIRepNode_var* pspIRepNodeOnRootNode) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathToRootInstanceNames");
  const CATIProduct_var& spIProduct = spIProductOnStart;
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pPathToRootInstanceNames != NULL);
  KDN_CHECK_ASSERT(pPathToRootPartNumbers != NULL);
  KDN_CHECK_ASSERT(pspIRepNodeOnRootNode != NULL);
  pPathToRootInstanceNames->RemoveAll();
  pPathToRootPartNumbers->RemoveAll();

  // Up the product's fathers, those the connector passes over left out.
  CATListValCATUnicodeString PathToRootFileNames;
  CATIProduct_var spIProductOnCurrent = spIProduct;
  HRESULT hr = S_OK;
  while (true) {
    CATUnicodeString usFileName;
    hr = KDNFileUtil::GetReferenceFileName(spIProductOnCurrent, &usFileName, NULL);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetReferenceFileName");
    PathToRootFileNames.Append(usFileName);
    const CATUnicodeString usPartNumber = spIProductOnCurrent->GetPartNumber();
    CATUnicodeString usInstanceName;
    hr = spIProductOnCurrent->GetPrdInstanceName(usInstanceName);
    if (FAILED(hr) || usInstanceName.IsNull()) {
      KDNErrorUtil::ForgetError(hr);
      usInstanceName = usPartNumber;
    }
    pPathToRootInstanceNames->Append(usInstanceName);
    pPathToRootPartNumbers->Append(usPartNumber);

    const KDNIPsnNode_var spIPsnNode(spIProductOnCurrent);
    KDN_CHECK_VAR(spIPsnNode);
    CATIProduct_var spIProductOnFather;
    hr = spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
    if (FAILED(hr)) {
      // A plain failure is how a product without a father answers; an error
      // is handed on rather than taken for the top.
      if (VisPathsHasError(hr)) KDN_CHECK_HR(hr, "spIPsnNode->GetFatherProduct");
      break;
    }
    KDN_CHECK_VAR(spIProductOnFather);
    spIProductOnCurrent = spIProductOnFather;
  }
  KDN_CHECK_ASSERT(pPathToRootInstanceNames->Size() == PathToRootFileNames.Size());

  // The highest level whose file is the CATIA-file root of a PDM window.
  for (int k = pPathToRootInstanceNames->Size(); k >= 1; k--) {
    CATFrmWindow* pKdnFrmWindow = NULL;
    CATListValCATBaseUnknown_var RootRepNodes;
    hr = GetKdnWindowForHighlight(KDN_ROOT_REP_NODE_TYPE_CATIA_FILE, PathToRootFileNames[k], &pKdnFrmWindow,
                                  &RootRepNodes);
    if (SUCCEEDED(hr) && pKdnFrmWindow != NULL && RootRepNodes.Size() > 0) {
      *pspIRepNodeOnRootNode = RootRepNodes[1];
      KDN_CHECK_VAR(*pspIRepNodeOnRootNode);
      KDN_RETURN_OK;
    }
    if (FAILED(hr) && VisPathsHasError(hr)) KDN_CHECK_HR(hr, "KDNVisUtil::GetKdnWindowForHighlight");
    CATUnicodeString usDropped;
    KDN_CHECK_HR(PopFromStack(pPathToRootInstanceNames, &usDropped), "PopFromStack");
    KDN_CHECK_HR(PopFromStack(pPathToRootPartNumbers, &usDropped), "PopFromStack");
    KDN_CHECK_HR(PopFromStack(&PathToRootFileNames, &usDropped), "PopFromStack");
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNVisUtil::GetPathToRootInstanceNames(const KDNIRepNode_var& spIRepNodeOnStart,
                                               CATListValCATUnicodeString* pPathToRootInstanceNames,
                                               CATListValCATUnicodeString* pPathToRootPartNumbers,
                                               CATIProduct_var* pspIProductOnRootNode) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetPathToRootInstanceNames");
  const KDNIRepNode_var& spIRepNodeOnFileObj = spIRepNodeOnStart;
  KDN_CHECK_VAR(spIRepNodeOnFileObj);
  KDN_CHECK_ASSERT(pPathToRootInstanceNames != NULL);
  KDN_CHECK_ASSERT(pPathToRootPartNumbers != NULL);
  KDN_CHECK_ASSERT(pspIProductOnRootNode != NULL);
  pPathToRootInstanceNames->RemoveAll();
  pPathToRootPartNumbers->RemoveAll();

  // Up the PDM window: each level is a CATIA-file rep node, named by the
  // relation rep node above it.
  CATListValCATUnicodeString PathToRootFileNames;
  KDNIRepNode_var spIRepNodeOnCurrent = spIRepNodeOnFileObj;
  KDNIRepNode_var spIRepNodeOnParentRel = VisPathsParentOrNull(spIRepNodeOnCurrent);
  HRESULT hr = S_OK;
  while (!!spIRepNodeOnParentRel) {
    CATUnicodeString usFileName;
    hr = VisPathsFileName(spIRepNodeOnCurrent, &usFileName);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
    KDNIPdmNode_var spIPdmNodeOnRel;
    hr = spIRepNodeOnParentRel->GetPdmNode(&spIPdmNodeOnRel, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnParentRel->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNodeOnRel);
    CATUnicodeString usInstanceName;
    hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(spIPdmNodeOnRel, &usInstanceName, FALSE,
                                                  KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
    if (FAILED(hr)) {
      // A relation without a name cannot lead further up: the current node
      // is the top level.
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE_LINE("KDNVisUtil::GetPathToRootInstanceNames -> no instance name in relation ",
                     KDNTraceUtil::GetNodeString(spIRepNodeOnParentRel), ", continuing.");
      break;
    }
    // The level's file and name are kept as soon as the name is read, so a
    // failure on the relation's right object leaves them in the path.
    PathToRootFileNames.Append(usFileName);
    pPathToRootInstanceNames->Append(usInstanceName);
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRel);
    KDN_CHECK_VAR(spIPdmRelNode);
    CATUnicodeString usPartNumber;
    hr = VisPathsRightPartNumber(spIPdmRelNode, &usPartNumber);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    pPathToRootPartNumbers->Append(usPartNumber);

    KDNIRepNode_var spIRepNodeOnParentObj;
    hr = spIRepNodeOnParentRel->GetParent(&spIRepNodeOnParentObj);
    KDN_CHECK_HR(hr, "spIRepNodeOnParentRel->GetParent");
    KDN_CHECK_VAR(spIRepNodeOnParentObj);
    spIRepNodeOnCurrent = spIRepNodeOnParentObj;
    spIRepNodeOnParentRel = VisPathsParentOrNull(spIRepNodeOnCurrent);
  }
  KDN_TRACE("levels below the top: ", PathToRootFileNames.Size(), " file names, ", pPathToRootInstanceNames->Size(),
            " instance names");
  KDN_CHECK_ASSERT(pPathToRootInstanceNames->Size() == PathToRootFileNames.Size());

  // The top level: its part number stands for its instance name too.
  CATUnicodeString usTopFileName;
  hr = VisPathsFileName(spIRepNodeOnCurrent, &usTopFileName);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  PathToRootFileNames.Append(usTopFileName);
  KDNIPdmNode_var spIPdmNodeOnTop;
  hr = spIRepNodeOnCurrent->GetPdmNode(&spIPdmNodeOnTop, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnCurrent->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNodeOnTop);
  CATUnicodeString usTopPartNumber;
  hr = VisPathsPartNumber(spIPdmNodeOnTop, &usTopPartNumber);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  pPathToRootInstanceNames->Append(usTopPartNumber);
  pPathToRootPartNumbers->Append(usTopPartNumber);

  // A structure archive at the top: only its root file is ever opened.
  unsigned char bIsArchive = FALSE;
  hr = KDNArchiveUtil::IsArchiveNode(spIPdmNodeOnTop, &bIsArchive);
  KDN_CHECK_HR(hr, "KDNArchiveUtil::IsArchiveNode");
  CATUnicodeString usArchiveRootFileName;
  if (bIsArchive) {
    hr = KDNArchiveUtil::GetRootFileName(spIPdmNodeOnTop, &usArchiveRootFileName);
    KDN_CHECK_HR(hr, "KDNArchiveUtil::GetRootFileName");
  }

  // The highest level whose file is open from the exchange folder.
  for (int k = pPathToRootInstanceNames->Size(); k >= 1; k--) {
    const CATUnicodeString usFileName = bIsArchive ? usArchiveRootFileName : PathToRootFileNames[k];
    CATUnicodeString usExMapFilePath;
    hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usExMapFilePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
    CATDocument* pDocument = NULL;
    hr = CATDocumentServices::GetDocumentInSession(usExMapFilePath, pDocument);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && pDocument != NULL) {
      CATIProduct_var spIProductOnRoot;
      hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
      KDNErrorUtil::ForgetError(hr);
      if (SUCCEEDED(hr) && !!spIProductOnRoot) {
        *pspIProductOnRootNode = spIProductOnRoot;
        KDN_RETURN_OK;
      }
    }
    CATUnicodeString usDropped;
    KDN_CHECK_HR(PopFromStack(pPathToRootInstanceNames, &usDropped), "PopFromStack");
    KDN_CHECK_HR(PopFromStack(pPathToRootPartNumbers, &usDropped), "PopFromStack");
    KDN_CHECK_HR(PopFromStack(&PathToRootFileNames, &usDropped), "PopFromStack");
  }
  KDN_RETURN_FAIL;
}

HRESULT KDNVisUtil::GetTargetChildFileNodes(const CATIProduct_var& spIProduct,
                                            const CATListValCATUnicodeString& PathToRootInstanceNames,
                                            const CATListValCATUnicodeString& PathToRootPartNumbers, int CurrentIndex,
                                            CATListValCATBaseUnknown_var* pTargetPsnChildNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetTargetChildFileNodes");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pTargetPsnChildNodes != NULL);
  HRESULT hr = VisPathsCheckIndex(kdnDebugScope, PathToRootInstanceNames, PathToRootPartNumbers, CurrentIndex);
  if (FAILED(hr)) return hr;
  if (KDNDebugUtil::IsTraceOn()) {
    hr = KDNTraceUtil::PrintPsnAttributes(spIProduct);
    KDN_CHECK_HR(hr, "KDNTraceUtil::PrintPsnAttributes");
  }
  if (CurrentIndex == 1) {
    CATUnicodeString usThisInstanceName;
    hr = spIProduct->GetPrdInstanceName(usThisInstanceName);
    KDN_CHECK_HR(hr, "spIProduct->GetPrdInstanceName");
    KDN_CHECK_ASSERT(!usThisInstanceName.IsNull());
    if (usThisInstanceName == PathToRootInstanceNames[1]) pTargetPsnChildNodes->Append(spIProduct);
    KDN_RETURN_OK;
  }
  return VisPathsStepDown(spIProduct, PathToRootInstanceNames, PathToRootPartNumbers, CurrentIndex,
                          pTargetPsnChildNodes);
}

HRESULT KDNVisUtil::GetTargetChildFileNodes(const KDNIRepNode_var& spIRepNodeOnFileObj,
                                            const CATListValCATUnicodeString& PathToRootInstanceNames,
                                            const CATListValCATUnicodeString& PathToRootPartNumbers, int CurrentIndex,
                                            CATListValCATBaseUnknown_var* pTargetKdnRepChildNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetTargetChildFileNodes");
  KDN_CHECK_VAR(spIRepNodeOnFileObj);
  KDN_CHECK_ASSERT(pTargetKdnRepChildNodes != NULL);
  HRESULT hr = VisPathsCheckIndex(kdnDebugScope, PathToRootInstanceNames, PathToRootPartNumbers, CurrentIndex);
  if (FAILED(hr)) return hr;
  if (KDNDebugUtil::IsTraceOn()) {
    hr = KDNTraceUtil::PrintDisplayString(spIRepNodeOnFileObj, FALSE);
    KDN_CHECK_HR(hr, "KDNTraceUtil::PrintDisplayString");
  }
  if (CurrentIndex == 1) {
    KDNIPdmNode_var spIPdmNode;
    hr = spIRepNodeOnFileObj->GetPdmNode(&spIPdmNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnFileObj->GetPdmNode");
    KDN_CHECK_VAR(spIPdmNode);
    CATUnicodeString usPartNumber;
    hr = VisPathsPartNumber(spIPdmNode, &usPartNumber);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    if (usPartNumber == PathToRootInstanceNames[1]) pTargetKdnRepChildNodes->Append(spIRepNodeOnFileObj);
    KDN_RETURN_OK;
  }
  return VisPathsStepDown(spIRepNodeOnFileObj, PathToRootInstanceNames, PathToRootPartNumbers, CurrentIndex,
                          pTargetKdnRepChildNodes);
}

HRESULT KDNVisUtil::GetDirectChildNodesHavingInstanceName(const CATIProduct_var& spIProduct,
                                                          const CATUnicodeString& usInstanceName,
                                                          const CATUnicodeString& usPartNumber,
                                                          CATListValCATBaseUnknown_var* pDirectPsnChildNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetDirectChildNodesHavingInstanceName");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pDirectPsnChildNodes != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATListValCATBaseUnknown_var ChildNodes;
  HRESULT hr = spIPsnNode->GetDirectChildren(&ChildNodes, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                             KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNode->GetDirectChildren");
  for (int i = 1; i <= ChildNodes.Size(); i++) {
    const CATIProduct_var spIProductOnChild(ChildNodes[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    const KDNIPsnNode_var spIPsnNodeOnChild(ChildNodes[i]);
    KDN_CHECK_VAR(spIPsnNodeOnChild);
    CATUnicodeString usCurrentInstanceName, usPlainInstanceName;
    CATBoolean bPlainNameApplies = FALSE;
    hr = spIPsnNodeOnChild->GetInstanceName(&usCurrentInstanceName, &usPlainInstanceName, &bPlainNameApplies, NULL);
    KDN_CHECK_HR(hr, "spIPsnNodeOnChild->GetInstanceName");
    KDN_CHECK_ASSERT(!usCurrentInstanceName.IsNull());
    const bool bNameMatches =
        usCurrentInstanceName == usInstanceName || (bPlainNameApplies && usPlainInstanceName == usInstanceName);
    if (!bNameMatches) continue;
    if (!VisPathsPartNumberPasses(usPartNumber, spIProductOnChild->GetPartNumber())) continue;
    pDirectPsnChildNodes->Append(spIProductOnChild);
  }
  KDN_RETURN_OK;
}

HRESULT KDNVisUtil::GetDirectChildNodesHavingInstanceName(const KDNIRepNode_var& spIRepNodeOnFileObj,
                                                          const CATUnicodeString& usInstanceName,
                                                          const CATUnicodeString& usPartNumber,
                                                          CATListValCATBaseUnknown_var* pDirectRepChildNodes) {
  KDN_DEBUG_SCOPE("KDNVisUtil::GetDirectChildNodesHavingInstanceName");
  KDN_CHECK_VAR(spIRepNodeOnFileObj);
  KDN_CHECK_ASSERT(pDirectRepChildNodes != NULL);
  CATListValCATBaseUnknown_var RelRepNodes, ObjRepNodes;
  HRESULT hr = spIRepNodeOnFileObj->GetDirectChildren(&RelRepNodes, &ObjRepNodes, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnFileObj->GetDirectChildren");
  KDN_CHECK_ASSERT(RelRepNodes.Size() >= ObjRepNodes.Size());
  const unsigned char bSeparateRelations = KDNPdmSessionUtil::UseSeparateRelationsForInstances(CATUnicodeString());
  for (int i = 1; i <= ObjRepNodes.Size(); i++) {
    const KDNIRepNode_var spIRepNodeOnRel(RelRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnRel);
    const KDNIRepNode_var spIRepNodeOnObj(ObjRepNodes[i]);
    KDN_CHECK_VAR(spIRepNodeOnObj);
    KDNIPdmNode_var spIPdmNodeOnRel;
    hr = spIRepNodeOnRel->GetPdmNode(&spIPdmNodeOnRel, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetPdmNode");
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnRel);
    KDN_CHECK_VAR(spIPdmRelNode);

    CATListValCATUnicodeString InstanceNames;
    unsigned char bIsMultiQuantity = FALSE;
    // A relation whose name and index lists do not pair up is not usable:
    // the search fails rather than reading it as a relation of one instance.
    hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
    if (bIsMultiQuantity && !bSeparateRelations) {
      hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNodeOnRel, &InstanceNames);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
    } else {
      CATUnicodeString usRelInstanceName;
      hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(spIPdmNodeOnRel, &usRelInstanceName, FALSE,
                                                    KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
      if (FAILED(hr)) {
        KDNErrorUtil::ForgetError(hr);
        KDN_TRACE("relation without instance name passed over: ", KDNTraceUtil::GetNodeString(spIRepNodeOnRel));
        continue;
      }
      InstanceNames.Append(usRelInstanceName);
    }
    // One relation gives its object once, however often it lists the name:
    // a repeated name must not multiply the walk further down.
    bool bNameFound = false;
    for (int j = 1; j <= InstanceNames.Size() && !bNameFound; j++) bNameFound = InstanceNames[j] == usInstanceName;
    if (!bNameFound) continue;
    CATUnicodeString usChildPartNumber;
    hr = VisPathsRightPartNumber(spIPdmRelNode, &usChildPartNumber);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    if (!VisPathsPartNumberPasses(usPartNumber, usChildPartNumber)) continue;
    pDirectRepChildNodes->Append(spIRepNodeOnObj);
  }
  KDN_RETURN_OK;
}
