// Helpers of the tree utilities shared by the collectors, the tree copy and
// the comparison: stamping, the relations below an object rep node, set
// insertion, node predicates, relation identifiers and the main and auxiliary
// CATIA file nodes of a part.

#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "KDNCatiaFileClass.h"
#include "KDNDebugUtil.h"
#include "CATError.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNMessageType.h"
#include "KDNNodeRelationInfo.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmRelClass.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaObject.h"
#include "KDNTraceUtil.h"

// Supplies the steps that larger tree operations are built from, each going from a rep node to its
// PDM node or to the rep nodes next to it. GetRelatedRightNodes returns relations and objects as
// two lists that match by position. The three file searches for a part build on each other: the
// auxiliary search runs the main-file search to leave that file out, and the search for all files
// runs both. The main-file search writes marks on PDM nodes, so even a question about existence
// changes data. Inside the other two searches its failure does not end the call.
HRESULT KDNRepTreeUtil::SetCurrentActionIndexToPdmNode(KDNIRepNode_var* pspIRepNode,
                                                       const KDNRepChildren& eRepChildren) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::SetCurrentActionIndexToPdmNode");
  KDN_CHECK_ASSERT(pspIRepNode != NULL);
  KDN_CHECK_VAR(*pspIRepNode);
  KDNIPdmNode_var spIPdmNode;
  HRESULT hr = (*pspIRepNode)->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "(*pspIRepNode)->GetPdmNode");
  hr = KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");

  // For any value other than ALL or DIRECT the list stays empty, and only the node itself is
  // stamped.
  CATListValCATBaseUnknown_var Children;
  if (eRepChildren == KDN_REP_CHILDREN_ALL) {
    hr = (*pspIRepNode)->GetAllChildren(&Children, FALSE);
    KDN_CHECK_HR(hr, "(*pspIRepNode)->GetAllChildren");
  } else if (eRepChildren == KDN_REP_CHILDREN_DIRECT) {
    hr = (*pspIRepNode)->GetDirectChildren(&Children, FALSE);
    KDN_CHECK_HR(hr, "(*pspIRepNode)->GetDirectChildren");
  }
  // Nodes are stamped one by one with no way back: if a child fails, the parent and the children
  // before it keep their new index.
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnChild(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnChild);
    KDNIPdmNode_var spIPdmNodeOnChild;
    hr = spIRepNodeOnChild->GetPdmNode(&spIPdmNodeOnChild, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnChild->GetPdmNode");
    hr = KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNodeOnChild);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::SetCurrentActionIndex");
  }
  KDN_RETURN_OK;
}

// Goes down two levels, from the object to its relation rep nodes and from each of those to the
// one object below. Entry i of the relation list and entry i of the object list belong together.
HRESULT KDNRepTreeUtil::GetRelatedRightNodes(const KDNIRepNode_var& spIRepNodeOnObjNode,
                                             const CATUnicodeString& usRelationClass,
                                             const CATUnicodeString& usDirection,
                                             CATListValCATBaseUnknown_var* pRelationRepNodes,
                                             CATListValCATBaseUnknown_var* pObjectRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRelatedRightNodes");
  KDN_CHECK_ASSERT(pRelationRepNodes != NULL);
  pRelationRepNodes->RemoveAll();
  KDN_CHECK_ASSERT(pObjectRepNodes != NULL);
  pObjectRepNodes->RemoveAll();
  KDN_CHECK_VAR(spIRepNodeOnObjNode);
  CATBoolean bRepresentsPdmObjNode = FALSE;
  HRESULT hr = spIRepNodeOnObjNode->RepresentsPdmObjNode(&bRepresentsPdmObjNode);
  KDN_CHECK_HR(hr, "spIRepNodeOnObjNode->RepresentsPdmObjNode");
  // Relations are expected directly below an object rep node, so a relation passed in by mistake
  // is refused and not answered with an empty result.
  KDN_CHECK_ASSERT(bRepresentsPdmObjNode);

  CATListValCATBaseUnknown_var Children;
  // The class is filtered by the rep node itself; the direction has to be checked for each
  // relation in the loop.
  hr = spIRepNodeOnObjNode->GetFilteredDirectChildren(usRelationClass, &Children);
  KDN_CHECK_HR(hr, "spIRepNodeOnObjNode->GetFilteredDirectChildren");
  // One list for the object child of every relation (each read empties it)
  // and one record for the relation each shows (each read overwrites it).
  CATListValCATBaseUnknown_var RightRepNodes;
  KDNNodeRelationInfo Shown;
  for (int i = 1; i <= Children.Size(); i++) {
    KDNIRepNode_var spIRepNodeOnRelation(Children[i]);
    KDN_CHECK_VAR(spIRepNodeOnRelation);
    CATBoolean bRepresentsPdmRelNode = FALSE;
    hr = spIRepNodeOnRelation->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnRelation->RepresentsPdmRelNode");
    KDN_CHECK_ASSERT(bRepresentsPdmRelNode);
    hr = spIRepNodeOnRelation->GetSinglePdmRelationToBeDisplayed(&Shown);
    KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetSinglePdmRelationToBeDisplayed");
    // Both sides must name the same one of the two known directions. Left to right against a
    // relation shown right to left is not taken, and a usDirection that is neither constant takes
    // nothing, so both lists stay empty without an error.
    const bool bTaken = (usDirection == usLEFT_TO_RIGHT && Shown.GetRelationDirection() == usLEFT_TO_RIGHT) ||
                        (usDirection == usRIGHT_TO_LEFT && Shown.GetRelationDirection() == usRIGHT_TO_LEFT);
    if (!bTaken) continue;
    // The relation is entered before its object is checked. If a check below fails, the lists can
    // differ in length by one, so they are only usable after a success.
    pRelationRepNodes->Append(spIRepNodeOnRelation);
    hr = spIRepNodeOnRelation->GetDirectChildren(&RightRepNodes, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetDirectChildren");
    // The relation's display string is traced before the assertion fails, because the assertion
    // alone would not tell which relation has the wrong number of children.
    if (RightRepNodes.Size() != 1) {
      CATUnicodeString usDisplayString;
      hr = spIRepNodeOnRelation->GetDisplayString(&usDisplayString, FALSE);
      KDN_CHECK_HR(hr, "spIRepNodeOnRelation->GetDisplayString");
      KDN_TRACE_LINE("KDNRepTreeUtil::GetRelatedRightNodes -> relation [", usDisplayString,
                     "]: RightRepNodes.Size() == [", RightRepNodes.Size(), "]");
      KDN_CHECK_ASSERT(RightRepNodes.Size() == 1);
    }
    KDNIRepNode_var spIRepNodeOnObject(RightRepNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnObject);
    CATBoolean bRepresentsPdmObj = FALSE;
    hr = spIRepNodeOnObject->RepresentsPdmObjNode(&bRepresentsPdmObj);
    KDN_CHECK_HR(hr, "spIRepNodeOnObject->RepresentsPdmObjNode");
    KDN_CHECK_ASSERT(bRepresentsPdmObj);
    pObjectRepNodes->Append(spIRepNodeOnObject);
  }
  // Each pass adds to both lists or to neither, so the sizes have to agree here; callers may pair
  // the entries by position.
  KDN_CHECK_ASSERT(pRelationRepNodes->Size() == pObjectRepNodes->Size());
  KDN_RETURN_OK;
}

// Treats the list as a set. With bByPdmNode the test goes by the key of the PDM node, so a second
// rep node for a PDM node already in the list is not added.
HRESULT KDNRepTreeUtil::SetAdd(const KDNIRepNode_var& spIRepNode, CATListValCATBaseUnknown_var* pRepNodeList,
                               const unsigned char& bByPdmNode) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::SetAdd");
  KDN_CHECK_ASSERT(pRepNodeList != NULL);
  unsigned char bExists = FALSE;
  const HRESULT hr = bByPdmNode ? CheckIfExistsInObjListByPdmNodeKey(spIRepNode, *pRepNodeList, &bExists)
                                : CheckIfExistsInObjList(spIRepNode, *pRepNodeList, &bExists);
  KDN_CHECK_HR(hr, bByPdmNode ? "CheckIfExistsInObjListByPdmNodeKey" : "CheckIfExistsInObjList");
  // A node that is already there is a success, and the caller is not told that nothing was added.
  // New nodes go to the end, so the list keeps the order of first insertion.
  if (!bExists) pRepNodeList->Append(spIRepNode);
  KDN_RETURN_OK;
}

HRESULT KDNRepTreeUtil::RemoveDrawingRepNodesFromList(CATListValCATBaseUnknown_var* pCatiaFileRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RemoveDrawingRepNodesFromList");
  KDN_CHECK_ASSERT(pCatiaFileRepNodes != NULL);
  // The loop runs from the end because a removal shifts the later entries down. Going forward over
  // two drawings, removing position 1 would move the second drawing to position 1 while the index
  // goes on to 2, and that drawing would stay in the list.
  for (int i = pCatiaFileRepNodes->Size(); i >= 1; i--) {
    KDNIRepNode_var spIRepNode((*pCatiaFileRepNodes)[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATUnicodeString usClassName;
    HRESULT hr = spIRepNode->GetPdmNodeClassName(&usClassName);
    KDN_CHECK_HR(hr, "spIRepNode->GetPdmNodeClassName");
    unsigned char bIsDrawing = FALSE;
    hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATDRAWING, usClassName, &bIsDrawing);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::IsCatiaFileClass");
    // The list is changed in place, so a failure at an earlier position leaves the drawings behind
    // it already removed.
    if (bIsDrawing) pCatiaFileRepNodes->RemovePosition(i);
  }
  KDN_RETURN_OK;
}

// Tries three sources in order and returns the first that has a text: the instance name on the
// relation, the CATIA file name of the relation's right object, and that object's part number.
HRESULT KDNRepTreeUtil::GetRelationIdVal(const KDNIRepNode_var& spIRepNodeOnRel, CATUnicodeString* pusRelIdVal) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRelationIdVal");
  KDN_CHECK_VAR(spIRepNodeOnRel);
  KDN_CHECK_ASSERT(pusRelIdVal != NULL);
  CATBoolean bRepresentsPdmRelNode = FALSE;
  HRESULT hr = spIRepNodeOnRel->RepresentsPdmRelNode(&bRepresentsPdmRelNode, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRel->RepresentsPdmRelNode");
  KDN_CHECK_ASSERT(bRepresentsPdmRelNode);

  CATUnicodeString usInstanceName;
  CATBoolean bFound = FALSE;
  hr = spIRepNodeOnRel->GetPdmNodeKdnInfoValue(KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr(), &usInstanceName, FALSE,
                                               &bFound, TRUE);
  KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetPdmNodeKdnInfoValue");
  // An attribute that exists but is empty counts as missing; otherwise an empty identifier would
  // be returned although the file name or part number could still supply one.
  if (bFound && usInstanceName != "") {
    *pusRelIdVal = usInstanceName;
    KDN_RETURN_OK;
  }

  KDNIPdmNode_var spIPdmNode;
  hr = spIRepNodeOnRel->GetPdmNode(&spIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnRel->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  // The conversion gives null if the PDM node is not a relation, and the check after it fails
  // before GetRightObject is called.
  const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmRelNode);
  KDNIPdmObjNode_var spIPdmObjNode;
  // The right end is taken in every case; the direction in which the rep tree shows the relation
  // plays no part.
  hr = spIPdmRelNode->GetRightObject(&spIPdmObjNode);
  KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
  KDN_CHECK_VAR(spIPdmObjNode);
  const KDNIPdmNode_var spIPdmNodeOnRight(spIPdmObjNode);
  KDN_CHECK_VAR(spIPdmNodeOnRight);

  CATUnicodeString usFileName;
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnRight, &usFileName, FALSE);
  // Both a failed read and an empty name lead on to the part number. Only the failed read has an
  // error behind it, which is forgotten below so that it does not outlive a call that may still
  // succeed.
  if (SUCCEEDED(hr) && usFileName != "") {
    *pusRelIdVal = usFileName;
    KDN_RETURN_OK;
  }
  KDNErrorUtil::ForgetError(hr);

  CATUnicodeString usClassName;
  // The class name serves only the trace line that records why the file name was not used.
  hr = spIPdmNodeOnRight->GetClassName(&usClassName);
  KDN_CHECK_HR_TRACE(hr, "spIPdmNodeOnRight->GetClassName");
  KDN_TRACE_LINE("KDNRepTreeUtil::GetRelationIdVal -> no CATIA file name for '",
                 KDNTraceUtil::GetNodeString(spIPdmObjNode), "' (", usClassName, ")");
  CATUnicodeString usPartNumber;
  // This is the last source, so its failure is the failure of the call. There is no test for an
  // empty text here, unlike for the two sources before it.
  hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnRight, &usPartNumber, FALSE, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  *pusRelIdVal = usPartNumber;
  KDN_RETURN_OK;
}

// Decides by the kind of the parent which relation classes may appear below it, all of them left
// to right. A node that is neither part nor CATIA file gets an empty list and a success.
HRESULT KDNRepTreeUtil::GetRelationsToBeDisplayed(const KDNIRepNode_var& spIRepNodeOnParent,
                                                  CATListValKDNNodeRelationInfo* pRelationsToBeDisplayed) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetRelationsToBeDisplayed");
  KDN_CHECK_VAR(spIRepNodeOnParent);
  KDN_CHECK_ASSERT(pRelationsToBeDisplayed != NULL);
  pRelationsToBeDisplayed->RemoveAll();
  // Each group of classes is appended as soon as it is read: a later failure
  // leaves the entries appended before it.
  const auto AppendAll = [pRelationsToBeDisplayed](const CATListValCATUnicodeString& ClassNames) {
    // The order of the class names is kept, and each name becomes an entry of its own.
    for (int i = 1; i <= ClassNames.Size(); i++)
      pRelationsToBeDisplayed->Append(KDNNodeRelationInfo(ClassNames[i], usLEFT_TO_RIGHT));
  };
  unsigned char bIsPart = FALSE;
  HRESULT hr = RepresentsPdmPartNode(spIRepNodeOnParent, &bIsPart, NULL);
  KDN_CHECK_HR(hr, "RepresentsPdmPartNode");
  if (bIsPart) {
    CATListValCATUnicodeString PartToPartClassNames;
    hr = KDNPdmSessionUtil::GetPartToPartRelationClassNames(&PartToPartClassNames);
    AppendAll(PartToPartClassNames);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPartToPartRelationClassNames");
    // When this setting is on, a part also lists the part-to-file class and the file-to-file
    // classes. With two part-to-part classes and one file-to-file class the result has four
    // entries in the order part to part, part to part, part to file, file to file; with it off
    // only the first two remain.
    if (KDNPdmSessionUtil::UseNonBom3DCadDocs()) {
      CATUnicodeString usPartToFile;
      hr = KDNPdmSessionUtil::GetPdmRelationType(KDN_PDM_REL_CLASS_PART_TO_FILE, &usPartToFile);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmRelationType");
      pRelationsToBeDisplayed->Append(KDNNodeRelationInfo(usPartToFile, usLEFT_TO_RIGHT));
      CATListValCATUnicodeString FileToFileClassNames;
      hr = KDNPdmSessionUtil::GetFileToFileRelationClassNames(&FileToFileClassNames);
      AppendAll(FileToFileClassNames);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
    }
    // A part is finished here, so the file test below is not made for it and the file-to-file
    // classes cannot be appended twice.
    KDN_RETURN_OK;
  }
  unsigned char bIsFile = FALSE;
  hr = RepresentsCatiaFileNode(spIRepNodeOnParent, &bIsFile);
  KDN_CHECK_HR(hr, "RepresentsCatiaFileNode");
  if (bIsFile) {
    CATListValCATUnicodeString FileToFileClassNames;
    hr = KDNPdmSessionUtil::GetFileToFileRelationClassNames(&FileToFileClassNames);
    AppendAll(FileToFileClassNames);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
  }
  KDN_RETURN_OK;
}

// Removes by key, so the entry that goes is the one stored under that key, even if the value
// passed in is a different object with the same key. The caller must not use the value afterwards
// if it was the stored one.
HRESULT KDNRepTreeUtil::RemoveHashTableEntry(KDNHashTableCatBaseUnknownValue* pHashTableValue,
                                             CATHashTabKDNHashTableCatBaseUnknownValue* pHashTable) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RemoveHashTableEntry");
  KDN_CHECK_ASSERT(pHashTableValue != NULL);
  KDN_CHECK_ASSERT(pHashTable != NULL);
  // The value may be the stored one, which the removal deletes: keep its key.
  const CATUnicodeString usKey = pHashTableValue->GetKey();
  // The two sizes are read only for the trace, where an unchanged number shows that nothing was
  // removed.
  const int iSizeBefore = pHashTable->Size();
  const HRESULT hr = KDNHashTableUtil::Remove(usKey, pHashTable, TRUE);
  const int iSizeAfter = pHashTable->Size();
  // A missing entry is no failure of this call: its error is only traced.
  KDN_CHECK_HR_TRACE_FORGET(hr, "KDNHashTableUtil::Remove");
  // The result code is still readable here although its error has been forgotten, so the trace can
  // tell the two outcomes apart. The caller gets a success in both.
  KDN_TRACE_LINE("KDNRepTreeUtil::RemoveHashTableEntry -> ",
                 FAILED(hr) ? "did not remove hash table entry (size " : "removed hash table entry (size ",
                 iSizeBefore, " -> ", iSizeAfter, ")");
  KDN_RETURN_OK;
}

// ---- main and auxiliary CATIA files of a part ----

namespace {

// The part's PDM object node and its filtered-models PDM tree.
// The main-file search says in the trace when the part's node is no object
// node; the auxiliary search only fails.
HRESULT RepTreeUtilPartTree(const KDNIRepNode_var& spIRepNodeOnPart, KDNIPdmObjNode_var* pspIPdmObjNodeOnPart,
                            KDNPdmTree** ppPdmTree, bool bTraceNoObjectNode) {
  // The trace shows this helper as GetFilteredModelsPdmTree, and both callers use the same name in
  // the text of their checks.
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::GetFilteredModelsPdmTree");
  KDN_CHECK_VAR(spIRepNodeOnPart);
  KDNIPdmNode_var spIPdmNodeOnPart;
  HRESULT hr = spIRepNodeOnPart->GetPdmNode(&spIPdmNodeOnPart, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNodeOnPart->GetPdmNode");
  *pspIPdmObjNodeOnPart = spIPdmNodeOnPart;
  // The trace line has to come before the check on the handle, which ends the call when the PDM
  // node is no object node.
  if (!*pspIPdmObjNodeOnPart && bTraceNoObjectNode)
    KDN_TRACE_LINE("KDNRepTreeUtil::RelatedMainCatiaFileNodeExists -> spIPdmNodeOnPart (",
                   KDNTraceUtil::GetNodeString(spIPdmNodeOnPart), ") is not an object node!");
  // This refers to the caller's handle and is no second copy, so the check and the calls below
  // work on exactly what the caller receives.
  const KDNIPdmObjNode_var& spIPdmObjNodeOnPart = *pspIPdmObjNodeOnPart;
  KDN_CHECK_VAR(spIPdmObjNodeOnPart);
  KDNSchemaObject* pSchemaObject = nullptr;
  hr = spIPdmObjNodeOnPart->GetSchemaObjectPtr(&pSchemaObject);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnPart->GetSchemaObjectPtr");
  KDN_CHECK_ASSERT(pSchemaObject != NULL);
  // The tree is fetched for this particular part and not just for its schema class. Neither the
  // schema object nor the tree is deleted here or by the two callers. The output pointer is
  // written only after the tree has proved to be there.
  KDNPdmTree* pPdmTree = nullptr;
  hr = pSchemaObject->GetFilteredModelsForPartPdmTreePtr(&pPdmTree, spIPdmObjNodeOnPart);
  KDN_CHECK_HR(hr, "pSchemaObject->GetFilteredModelsForPartPdmTreePtr");
  KDN_CHECK_ASSERT(pPdmTree != NULL);
  *ppPdmTree = pPdmTree;
  KDN_RETURN_OK;
}

// The searches of a part's files go on without a main file when the main-file
// search fails. A message for the user (a part with more than one main file,
// where the site checks that) is not lost with it: it stands in the
// information list. Anything else is only traced.
void TellMainFileSearchFailure(HRESULT hr) {
  // The error object is fetched by the result code and has to be dealt with on each path below:
  // the internal case releases it here, the other passes it to the information list.
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return;
  // Internal errors mean nothing to a user, so they go to the trace and not into the information
  // list.
  if (KDNErrorUtil::IsInternalError(pError)) {
    KDN_TRACE_LINE("main file search: internal error: [", pError->GetNLSMessage(), "]");
    pError->Release();
    return;
  }
  // A failure to add the message is itself forgotten: this function reports nothing back, and the
  // search that called it is meant to continue.
  KDNErrorUtil::ForgetError(KDNGlobVarsUtil::AddMessageToInfoListDialog(pError, 1));
}

}  // namespace

// The number of main files decides the answer. None gives FALSE; exactly one gives TRUE, the node
// and the marks; two or more give FALSE with the files in the optional lists, or an error when the
// session asks for that check. FALSE therefore does not prove that the part has no main file.
HRESULT KDNRepTreeUtil::RelatedMainCatiaFileNodeExists(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char* pbExists,
                                                       KDNIRepNode_var* pspIRepNodeOnMainFileNode,
                                                       CATListValCATBaseUnknown_var* pMainFileRepNodes,
                                                       CATListValCATBaseUnknown_var* pMainFileParentRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RelatedMainCatiaFileNodeExists");
  KDN_CHECK_ASSERT(pbExists != NULL);
  // Only the single handle is reset. The two optional lists are not emptied here, and they are
  // filled only when there is more than one main file.
  if (pspIRepNodeOnMainFileNode) *pspIRepNodeOnMainFileNode = NULL_var;
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDNPdmTree* pPdmTree = nullptr;
  HRESULT hr = RepTreeUtilPartTree(spIRepNodeOnPart, &spIPdmObjNodeOnPart, &pPdmTree, true);
  KDN_CHECK_HR(hr, "GetFilteredModelsPdmTree");

  CATListValCATBaseUnknown_var MainFileNodes, MainFileParents;
  // The parents are always collected, because whether there is more than one main file, the only
  // case that needs them, is known only after the search.
  hr = GetCatiaFileNodesFromPartNode(spIRepNodeOnPart, pPdmTree, usMAIN, &MainFileNodes, &MainFileParents, FALSE);
  KDN_CHECK_HR(hr, "GetCatiaFileNodesFromPartNode");
  // No marks are written or taken back on this path, so marks from an earlier run stay as they
  // are.
  if (MainFileNodes.Size() == 0) {
    *pbExists = FALSE;
    KDN_RETURN_OK;
  }
  if (MainFileNodes.Size() == 1) {
    KDNIRepNode_var spIRepNodeOnMainFileNode(MainFileNodes[1]);
    KDN_CHECK_VAR(spIRepNodeOnMainFileNode);
    KDNIPdmNode_var spIPdmNodeOnMainFile;
    hr = spIRepNodeOnMainFileNode->GetPdmNode(&spIPdmNodeOnMainFile, TRUE, NULL);
    KDN_CHECK_HR(hr, "spIRepNodeOnMainFileNode->GetPdmNode");
    // Two marks belong together: this one on the file, and one on the part saying that its main
    // file is marked. The file comes first, so if the second write fails the file stays marked
    // while the part is not, and the call ends without setting the result.
    hr = spIPdmNodeOnMainFile->SetKdnInfoAttr("KdnIsMainCatiaFile", CATUnicodeString("true"));
    KDN_CHECK_HR(hr, "spIPdmNodeOnMainFile->SetKdnInfoAttr");
    const KDNIPdmNode_var spIPdmNodeOnPart(spIPdmObjNodeOnPart);
    KDN_CHECK_VAR(spIPdmNodeOnPart);
    hr = spIPdmNodeOnPart->SetKdnInfoAttr("KdnMainCatiaFileIsMarked", CATUnicodeString("true"));
    KDN_CHECK_HR(hr, "spIPdmNodeOnPart->SetKdnInfoAttr");
    *pbExists = TRUE;
    // The handle is optional, since some callers only want to know whether a main file exists.
    if (pspIRepNodeOnMainFileNode) *pspIRepNodeOnMainFileNode = spIRepNodeOnMainFileNode;
    KDN_RETURN_OK;
  }
  // The files are appended behind whatever the caller's list already holds. This happens before
  // the session check, so the lists are filled even when the call ends with the error.
  if (pMainFileRepNodes) pMainFileRepNodes->Append(MainFileNodes);
  if (pMainFileParentRepNodes) pMainFileParentRepNodes->Append(MainFileParents);
  KDN_TRACE_LINE("KDNRepTreeUtil::RelatedMainCatiaFileNodeExists -> ", "MainFileNodes.Size():", MainFileNodes.Size(),
                 " !");
  KDN_TRACE_LINE("KDNRepTreeUtil::RelatedMainCatiaFileNodeExists -> the part '",
                 KDNTraceUtil::GetNodeString(spIRepNodeOnPart), "' has more than one main file node!");
  // The node strings are put together only while tracing is on, as they serve no other purpose.
  if (KDNDebugUtil::IsTraceOn())
    KDNTraceUtil::PrintNodeStrings(MainFileNodes, "Main file nodes:", FALSE, FALSE, FALSE, FALSE, CATListValCATUnicodeString());
  *pbExists = FALSE;
  CATUnicodeString usCheck;
  // Only the exact text "true" turns the check on. A setting that cannot be read counts as off,
  // and its error is forgotten further down.
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CheckBomCadRepType", &usCheck, FALSE);
  if (SUCCEEDED(hr) && usCheck == "true") {
    KDN_TRACE_LINE("KDNRepTreeUtil::RelatedMainCatiaFileNodeExists -> ",
                   "'CheckBomCadRepType' is 'true' -> returning error !");
    // The existence flag is already FALSE at this point, so a caller that goes on after the error
    // does not read an unset value.
    KDN_RETURN_ERROR(
        KDNMessageUtil::MoreThanOneMainFileRelatedToPart(spIPdmObjNodeOnPart, MainFileNodes, KDN_MESSAGE_TYPE_ERROR));
  }
  KDNErrorUtil::ForgetError(hr);
  KDN_RETURN_OK;
}

// Collects the auxiliary files and takes out the part's main file by comparing PDM node keys. With
// files A, M, B and main file M the result is A, B and TRUE; with M alone it is an empty list and
// FALSE.
HRESULT KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist(const KDNIRepNode_var& spIRepNodeOnPart,
                                                            unsigned char* pbExist,
                                                            CATListValCATBaseUnknown_var* pAuxFileRepNodes,
                                                            CATListValCATBaseUnknown_var* pAuxFileParentRepNodes,
                                                            const unsigned char& bAuxiliaryOnlyForDrawing) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  // Both optional lists are emptied before anything can fail in the search, so entries from an
  // earlier call cannot be mistaken for results of this one.
  if (pAuxFileRepNodes) pAuxFileRepNodes->RemoveAll();
  if (pAuxFileParentRepNodes) pAuxFileParentRepNodes->RemoveAll();
  KDNIPdmObjNode_var spIPdmObjNodeOnPart;
  KDNPdmTree* pPdmTree = nullptr;
  HRESULT hr = RepTreeUtilPartTree(spIRepNodeOnPart, &spIPdmObjNodeOnPart, &pPdmTree, false);
  KDN_CHECK_HR(hr, "GetFilteredModelsPdmTree");

  // This part's own main file is left out, found for the part itself: the
  // mark another part's search wrote on a file that is its main file, or a
  // mark left on this part from an earlier version of its file, decides
  // nothing here. The search still writes the marks.
  CATUnicodeString usMainFileKey;
  unsigned char bMainExists = FALSE;
  KDNIRepNode_var spIRepNodeOnMainFile;
  hr = RelatedMainCatiaFileNodeExists(spIRepNodeOnPart, &bMainExists, &spIRepNodeOnMainFile, NULL, NULL);
  // After a failure the key stays empty and the search goes on, so no file is left out as the main
  // file. The same holds when the main-file search succeeds with FALSE, as it does for several
  // main files without the session check.
  if (FAILED(hr)) {
    KDN_TRACE_LINE("KDNRepTreeUtil::RelatedAuxiliaryCatiaFileNodesExist -> RelatedMainCatiaFileNodeExists !");
    TellMainFileSearchFailure(hr);
  } else if (bMainExists && !!spIRepNodeOnMainFile) {
    // The key is kept rather than the handle, because the auxiliary search may return a different
    // rep node for the same PDM node.
    hr = spIRepNodeOnMainFile->GetPdmNodeKey(&usMainFileKey, FALSE);
    KDN_CHECK_HR(hr, "spIRepNodeOnMainFile->GetPdmNodeKey");
  }
  CATListValCATBaseUnknown_var AuxFileNodes, AuxFileParents;
  // The parents are requested only if the caller wants them; AuxFileParents stays empty otherwise
  // and must not be indexed.
  hr = GetCatiaFileNodesFromPartNode(spIRepNodeOnPart, pPdmTree, usAUXILIARY, &AuxFileNodes,
                                     pAuxFileParentRepNodes ? &AuxFileParents : NULL, bAuxiliaryOnlyForDrawing);
  KDN_CHECK_HR(hr, "GetCatiaFileNodesFromPartNode");
  // Files are counted apart from the lists, so the answer is right even for a caller that passes
  // no list.
  int iFound = 0;
  for (int i = 1; i <= AuxFileNodes.Size(); i++) {
    // An empty key means that there is no main file to leave out, and the key of each file need
    // not be read.
    if (usMainFileKey.GetLengthInChar() > 0) {
      const KDNIRepNode_var spIRepNodeOnFile(AuxFileNodes[i]);
      KDN_CHECK_VAR(spIRepNodeOnFile);
      CATUnicodeString usKey;
      hr = spIRepNodeOnFile->GetPdmNodeKey(&usKey, FALSE);
      KDN_CHECK_HR(hr, "spIRepNodeOnFile->GetPdmNodeKey");
      // Skipping here leaves out the file, its parent and the count together, which keeps the two
      // result lists matched by position.
      if (usKey == usMainFileKey) continue;
    }
    iFound++;
    if (pAuxFileRepNodes) pAuxFileRepNodes->Append(AuxFileNodes[i]);
    // This relies on the search having returned one parent for each file in the same order, so
    // that index i fits both lists.
    if (pAuxFileParentRepNodes) pAuxFileParentRepNodes->Append(AuxFileParents[i]);
  }
  *pbExist = iFound > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Lists the auxiliary files first and the main file last. A part with auxiliary files A and B and
// main file M gives A, B, M; a part with only a main file still gives TRUE.
HRESULT KDNRepTreeUtil::RelatedCatiaFileNodesExist(const KDNIRepNode_var& spIRepNodeOnPart, unsigned char* pbExist,
                                                   CATListValCATBaseUnknown_var* pAllFileRepNodes) {
  KDN_DEBUG_SCOPE("KDNRepTreeUtil::RelatedCatiaFileNodesExist");
  KDN_CHECK_ASSERT(pbExist != NULL);
  KDN_CHECK_ASSERT(pAllFileRepNodes != NULL);
  *pbExist = FALSE;
  pAllFileRepNodes->RemoveAll();
  unsigned char bAuxExist = FALSE;
  // This call has to come before the main file is appended, because it empties the list it is
  // given. It also leaves the part's main file out, so the append below does not enter that file
  // twice.
  HRESULT hr = RelatedAuxiliaryCatiaFileNodesExist(spIRepNodeOnPart, &bAuxExist, pAllFileRepNodes, NULL, FALSE);
  KDN_CHECK_HR(hr, "RelatedAuxiliaryCatiaFileNodesExist");
  if (bAuxExist) *pbExist = TRUE;
  unsigned char bMainExists = FALSE;
  KDNIRepNode_var spIRepNodeOnMainFileNode;
  // The main file is searched for again because the auxiliary search uses it only internally and
  // does not hand it out.
  hr = RelatedMainCatiaFileNodeExists(spIRepNodeOnPart, &bMainExists, &spIRepNodeOnMainFileNode, NULL, NULL);
  // The search of the auxiliary files above ran the same main-file search and
  // told the user what it found wrong; telling it again adds nothing.
  KDNErrorUtil::ForgetError(hr);
  // A failed search, or one that found several main files, adds nothing, and the answer then rests
  // on the auxiliary files alone.
  if (SUCCEEDED(hr) && bMainExists && !!spIRepNodeOnMainFileNode) {
    *pbExist = TRUE;
    pAllFileRepNodes->Append(spIRepNodeOnMainFileNode);
  }
  KDN_RETURN_OK;
}
