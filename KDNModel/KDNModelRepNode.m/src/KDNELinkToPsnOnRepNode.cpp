// The link from a tree node of a PDM window to the CATIA products: the data
// extension and the instance path of a tree node (the parent part numbers
// and the CATIA instance names of the relations above it).

#include "KDNELinkToPsnOnRepNode.h"

#include "CATListValKDNPartInstanceInfo.h"
#include "CATError.h"
#include "KDNArchiveUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNPartInstanceInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNTraceUtil.h"

// Turns a tree node into a path of steps, each made of a parent part number and the instance names
// used under that parent. The overload without a start node begins at the extended object itself,
// settles which node the path should start from, and hands that node to the overload that climbs
// the tree. GetCorrespondingPdmPartNode supplies the nearest part above when the node is neither a
// part nor a CATIA file. Nothing is kept between calls here: results travel through the output
// parameters, and the path list is only ever appended to.
CATImplementClass(KDNELinkToPsnOnRepNode, DataExtension, CATBaseUnknown, KDNRepNode);
CATImplementBOA(KDNILinkToPsn, KDNELinkToPsnOnRepNode);

namespace {

// Whether a failure came with an error object (a plain failure has none).
bool KDNELinkToPsnHasError(HRESULT hr) {
  // The error object is only probed for, so its reference is released at once. Forgetting the
  // failure or passing it on stays with the caller.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  pError->Release();
  return true;
}

}  // namespace

KDNELinkToPsnOnRepNode::KDNELinkToPsnOnRepNode() = default;

KDNELinkToPsnOnRepNode::~KDNELinkToPsnOnRepNode() = default;

// Climbs from the given node to the root and appends one entry for each relation that defines
// instance names, top-most first. Take a start below relation R2, which is below part B, relation
// R1 and part A: the loop collects (B, names of R2) and then (A, names of R1), and appends them in
// reverse. An entry so pairs a parent with the names by which the next level sits in it, the form
// GetTargetPsnNodes consumes. On failure the list has not been touched, because appending is the
// last step.
HRESULT KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo(
    const KDNILinkToPsn_var& spILinkToPsnOnPartNode, CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
    CATUnicodeString* pusStartPartNumber) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo");
  KDN_CHECK_VAR(spILinkToPsnOnPartNode);
  const KDNIRepNode_var spIRepNodeOnStart(spILinkToPsnOnPartNode);
  KDN_CHECK_VAR(spIRepNodeOnStart);
  KDN_CHECK_ASSERT(pPathToRootPartInstanceInfoList);

  HRESULT hr = S_OK;
  if (pusStartPartNumber) {
    const CATUnicodeString usAttrName = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
    // The value is read into a local string so that a failed read cannot disturb the caller's.
    // GetMostAppropriatePsnDocumentInSession passes a fresh string, finds it still empty and then
    // leaves out its search by the node's own part.
    CATUnicodeString usValue;
    hr = spIRepNodeOnStart->GetPdmNodeKdnInfoValue(usAttrName, &usValue, TRUE, NULL, TRUE);
    if (FAILED(hr)) {
      // The start part number stays as the caller passed it.
      KDN_CHECK_HR_TRACE(hr, "spIRepNodeOnStart->GetPdmNodeKdnInfoValue");
      KDNErrorUtil::ForgetError(hr);
    } else {
      *pusStartPartNumber = usValue;
    }
    KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo -> ",
                   KDNTraceUtil::GetNodeString(spIRepNodeOnStart), ": KdnInfo attribute:[", usAttrName, "] -> [",
                   *pusStartPartNumber, "]");
  }

  // Bottom-up; handed over top-down.
  CATListValKDNPartInstanceInfo Collected;
  KDNIRepNode_var spIRepNodeOnCurrent = spIRepNodeOnStart;
  for (;;) {
    // Each round climbs two tree levels, from an object to the relation above it and on to that
    // relation's parent. The start must therefore be an object node; from a relation the two roles
    // would be swapped.
    KDNIRepNode_var spIRepNodeOnParentRelation;
    hr = spIRepNodeOnCurrent->GetParent(&spIRepNodeOnParentRelation);
    // Having no parent ends the climb with success, and a failing GetParent is treated the same
    // way. A start node that is itself the root gives an empty path and still succeeds.
    if (FAILED(hr) || !spIRepNodeOnParentRelation) {
      KDNErrorUtil::ForgetError(hr);
      for (int i = Collected.Size(); i >= 1; i--) pPathToRootPartInstanceInfoList->Append(Collected[i]);
      KDN_RETURN_OK;
    }
    KDNIRepNode_var spIRepNodeOnParentObject;
    hr = spIRepNodeOnParentRelation->GetParent(&spIRepNodeOnParentObject);
    KDN_CHECK_HR(hr, "spIRepNodeOnParentRelation->GetParent");
    // A missing parent is the normal end only for an object. A relation must have an object above
    // it, or the path fails.
    KDN_CHECK_VAR(spIRepNodeOnParentObject);
    unsigned char bIsPart = FALSE, bIsCatiaFile = FALSE;
    hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnParentObject, &bIsPart, NULL);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
    hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNodeOnParentObject, &bIsCatiaFile);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
    // Any other kind of object on the way up fails the whole path instead of leaving a gap in it.
    if (!bIsPart && !bIsCatiaFile) KDN_RETURN_FAIL;

    KDNIPdmNode_var spIPdmNodeOnRelation;
    hr = spIRepNodeOnParentRelation->GetPdmNode(&spIPdmNodeOnRelation, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnParentRelation->GetPdmNode");
    unsigned char bInstanceNameDefined = FALSE;
    hr = KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined(spIPdmNodeOnRelation, &bInstanceNameDefined);
    KDN_CHECK_HR(hr, "KDNInfoUtil::CatiaInstanceNameFromPdmIsDefined");
    // A relation without instance names adds no entry, but the climb goes on through it. The list
    // can so be shorter than the number of relations passed.
    if (bInstanceNameDefined) {
      CATListValCATUnicodeString InstanceNames;
      hr = KDNInfoUtil::GetCatiaInstanceNameListFromPdm(spIPdmNodeOnRelation, &InstanceNames);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameListFromPdm");
      KDNIPdmNode_var spIPdmNodeOnParentObject;
      hr = spIRepNodeOnParentObject->GetPdmNode(&spIPdmNodeOnParentObject, TRUE, NULL);
      KDN_CHECK_HR(hr, "spIRepNodeOnParentObject->GetPdmNode");
      unsigned char bPartNumberDefined = FALSE;
      hr = KDNInfoUtil::CatiaPartNumberFromPdmIsDefined(spIPdmNodeOnParentObject, &bPartNumberDefined);
      KDN_CHECK_HR(hr, "KDNInfoUtil::CatiaPartNumberFromPdmIsDefined");
      // Once the relation names instances, the parent's part number is required, because the
      // descent compares it with the product it stands on.
      if (!bPartNumberDefined) KDN_RETURN_FAIL;
      CATUnicodeString usParentPartNumber;
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnParentObject, &usParentPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      KDNPartInstanceInfo Entry;
      Entry.SetInstanceInfo(usParentPartNumber, InstanceNames);
      Collected.Append(Entry);
    }
    spIRepNodeOnCurrent = spIRepNodeOnParentObject;
  }
}

// Chooses the start node and delegates the climb. A part-to-part relation is replaced by its
// child, a part or CATIA file is taken as it is, and any other node first yields a file name and
// then the nearest part above it. Only that last route writes pusFileName; an empty name later
// tells GetTargetPsnNodes to accept the product at the end of the path whatever its file is.
HRESULT KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo(CATListValKDNPartInstanceInfo* pPathToRootPartInstanceInfoList,
                                                             CATUnicodeString* pusStartPartNumber,
                                                             CATUnicodeString* pusFileName) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo");
  KDN_CHECK_ASSERT(pPathToRootPartInstanceInfoList != NULL);
  KDNIRepNode_var spIRepNodeOnThis(GetImpl());
  KDN_CHECK_VAR(spIRepNodeOnThis);

  // A part-to-part relation stands for the part below it.
  unsigned char bIsPartPartRelation = FALSE;
  HRESULT hr = KDNRepTreeUtil::RepresentsPdmPartPartRelationNode(spIRepNodeOnThis, &bIsPartPartRelation);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartPartRelationNode");
  KDNIRepNode_var spIRepNode = spIRepNodeOnThis;
  if (bIsPartPartRelation) {
    CATListValCATBaseUnknown_var Children;
    hr = spIRepNodeOnThis->GetDirectChildren(&Children, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnThis->GetDirectChildren");
    // The relation can stand for the part below it only if there is exactly one child. With none
    // or several the choice would be undefined.
    if (Children.Size() != 1) KDN_RETURN_FAIL;
    spIRepNode = Children[1];
    KDN_CHECK_VAR(spIRepNode);
  }

  unsigned char bIsPart = FALSE, bIsCatiaFile = FALSE;
  hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNode, &bIsPart, NULL);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
  hr = KDNRepTreeUtil::RepresentsCatiaFileNode(spIRepNode, &bIsCatiaFile);
  KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsCatiaFileNode");
  const KDNILinkToPsn_var spILinkToPsnOnNode(spIRepNode);
  KDN_CHECK_VAR(spILinkToPsnOnNode);
  if (bIsPart || bIsCatiaFile) return GetPathToRootObjInstanceInfo(spILinkToPsnOnNode, pPathToRootPartInstanceInfoList,
                                                                   pusStartPartNumber);

  // Any other node: the file it stands for narrows the search.
  if (pusFileName) {
    KDNIPdmNode_var spIPdmNodeOnCatiaFileNode;
    hr = spIRepNode->GetPdmNode(&spIPdmNodeOnCatiaFileNode, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
    const KDNIPdmObjNode_var spIPdmObjNodeOnFile(spIPdmNodeOnCatiaFileNode);
    // Without an object node there is no file to name, so this branch fails in any case. The left
    // and right objects are fetched for the trace alone, which is why their errors are forgotten.
    if (!spIPdmObjNodeOnFile) {
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo -> ",
                     "'spIPdmNodeOnCatiaFileNode' is a relation node:'",
                     KDNTraceUtil::GetNodeString(spIPdmNodeOnCatiaFileNode), "' !");
      const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNodeOnCatiaFileNode);
      KDNIPdmObjNode_var spLeft, spRight;
      if (!!spIPdmRelNode) {
        hr = spIPdmRelNode->GetLeftObject(&spLeft);
        KDN_CHECK_HR_TRACE(hr, "spIPdmRelNode->GetLeftObject");
        KDNErrorUtil::ForgetError(hr);
        hr = spIPdmRelNode->GetRightObject(&spRight);
        KDN_CHECK_HR_TRACE(hr, "spIPdmRelNode->GetRightObject");
        KDNErrorUtil::ForgetError(hr);
      }
      KDN_TRACE_LINE("KDNELinkToPsnOnRepNode::GetPathToRootObjInstanceInfo -> 'spIPdmNodeOnCatiaFileNode' -> ",
                     "left object:'", KDNTraceUtil::GetNodeString(spLeft), "', right object:'",
                     KDNTraceUtil::GetNodeString(spRight), "'");
      KDN_RETURN_FAIL;
    }
    CATUnicodeString usDocType;
    hr = KDNPdmGraphUtil::GetCatiaFileNodeInformation(spIPdmObjNodeOnFile, NULL, &usDocType, NULL, NULL, NULL, FALSE,
                                                      NULL);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetCatiaFileNodeInformation");
    // An archive is searched for by the name of its root file, any other document type by the
    // node's own file name.
    if (usDocType == usRVQARCHIVE) {
      hr = KDNArchiveUtil::GetRootFileName(spIPdmNodeOnCatiaFileNode, pusFileName);
      KDN_CHECK_HR(hr, "KDNArchiveUtil::GetRootFileName");
    } else {
      hr = KDNFileUtil::GetFileName(spIRepNode, pusFileName);
      KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
    }
  }

  KDNILinkToPsn_var spILinkToPsnOnPdmPartNode;
  hr = GetCorrespondingPdmPartNode(spILinkToPsnOnNode, &spILinkToPsnOnPdmPartNode);
  // Only a top reached without a part node means "none"; a tree that cannot
  // be read is the failure it is.
  if (FAILED(hr) && KDNELinkToPsnHasError(hr)) KDN_CHECK_HR(hr, "GetCorrespondingPdmPartNode");
  if (FAILED(hr) || !spILinkToPsnOnPdmPartNode) {
    KDNErrorUtil::ForgetError(hr);
    // With no part above, the node itself may serve as the start only when CAD instances are in
    // use. Otherwise there is no path.
    if (!KDNPdmSessionUtil::UseCadInstance()) KDN_RETURN_FAIL;
    spILinkToPsnOnPdmPartNode = spILinkToPsnOnNode;
  }
  return GetPathToRootObjInstanceInfo(spILinkToPsnOnPdmPartNode, pPathToRootPartInstanceInfoList, pusStartPartNumber);
}

// Tests the ancestors one by one, beginning with the parent, so the given node itself is not a
// candidate. Running out of parents forgets the error and gives a plain failure, while a failing
// part test is passed on with its error. The caller tells the two apart with
// KDNELinkToPsnHasError, so forgetting the error at the top is part of the contract.
HRESULT KDNELinkToPsnOnRepNode::GetCorrespondingPdmPartNode(const KDNILinkToPsn_var& spILinkToPsnOnCatiaFileNode,
                                                            KDNILinkToPsn_var* pspILinkToPsnOnPdmPartNode) {
  KDN_DEBUG_SCOPE("KDNELinkToPsnOnRepNode::GetCorrespondingPdmPartNode");
  KDN_CHECK_VAR(spILinkToPsnOnCatiaFileNode);
  KDN_CHECK_ASSERT(pspILinkToPsnOnPdmPartNode);
  KDNIRepNode_var spIRepNodeOnCurrent(spILinkToPsnOnCatiaFileNode);
  KDN_CHECK_VAR(spIRepNodeOnCurrent);
  for (;;) {
    KDNIRepNode_var spIRepNodeOnParent;
    HRESULT hr = spIRepNodeOnCurrent->GetParent(&spIRepNodeOnParent);
    if (FAILED(hr) || !spIRepNodeOnParent) {
      KDNErrorUtil::ForgetError(hr);
      KDN_RETURN_FAIL;
    }
    unsigned char bIsPart = FALSE;
    hr = KDNRepTreeUtil::RepresentsPdmPartNode(spIRepNodeOnParent, &bIsPart, NULL);
    KDN_CHECK_HR(hr, "KDNRepTreeUtil::RepresentsPdmPartNode");
    if (bIsPart) {
      *pspILinkToPsnOnPdmPartNode = spIRepNodeOnParent;
      // Assigning between handles of different interfaces queries for the target interface and
      // leaves a null handle if the node does not support it.
      KDN_CHECK_VAR(*pspILinkToPsnOnPdmPartNode);
      KDN_RETURN_OK;
    }
    spIRepNodeOnCurrent = spIRepNodeOnParent;
  }
}
