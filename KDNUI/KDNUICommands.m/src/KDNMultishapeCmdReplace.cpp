// The multishape command: the new documents put into the product structure
// in place of the old path, top-down, with the load registry's links and
// the multishape attributes carried over.

#include "CATDocument.h"
#include "KDNBomType.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmRelNode.h"
#include "KDNLoadManager.h"
#include "KDNMultishapeCmd.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Walks the path from the root down and swaps each element that is not yet a multishape of the
// context for its new document, inside the document of its parent. For each swap
// ReplaceChildInParent notes the PDM relations of the child's own children by instance name,
// replaces the product, and puts the relations and the original data on the new node. The order is
// top-down because a deeper element has to be replaced in the new document of its parent.
// SetNewNodeInfo must have filled the records first. GetPsnPathInstanceToOccurrence finds the
// resulting chain again by instance name.
HRESULT KDNMultishapeCmd::ReplacePathToRoot(CATListValKDNMultishapePathInfo& MultishapePathToOccurrence,
                                            CATIProduct_var* pspIProductOnNewParentWithOccurrence) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::ReplacePathToRoot");
  KDN_CHECK_ASSERT(pspIProductOnNewParentWithOccurrence != NULL);
  KDN_CHECK_ASSERT(MultishapePathToOccurrence.Size() > 0);
  // Record 1 must have a CAD object on the PDM side, or the method stops before any document is
  // changed.
  const KDNIPdmObjNode_var spIPdmObjNodeOnRootCad = MultishapePathToOccurrence[1].GetOrigCadPdmObj();
  KDN_CHECK_VAR(spIPdmObjNodeOnRootCad);
  const KDNIPsnNode_var spIPsnNodeOnContextRoot(MultishapePathToOccurrence[1].GetOrigPsnNode());
  KDN_CHECK_VAR(spIPsnNodeOnContextRoot);
  CATUnicodeString usContextPartNumber;
  KDN_CHECK_HR(spIPsnNodeOnContextRoot->GetCatiaPartNumber(&usContextPartNumber, TRUE),
               "spIPsnNodeOnContextRoot->GetCatiaPartNumber");

  for (int i = 2; i <= MultishapePathToOccurrence.Size(); i++) {
    const KDNMultishapePathInfo& PathInfo = MultishapePathToOccurrence[i];
    const KDNIPsnNode_var spIPsnNodeOnOrig(PathInfo.GetOrigPsnNode());
    KDN_CHECK_VAR(spIPsnNodeOnOrig);
    // The same test as in CreateNewOccurrenceFiles: an element skipped there has no new document,
    // so it must be skipped here too.
    if (spIPsnNodeOnOrig->IsMultishapeNode(usContextPartNumber)) {
      KDN_TRACE("'", PathInfo.ToString(), "' keeps its multishape of the context");
      continue;
    }
    const KDNMultishapePathInfo& ParentPathInfo = MultishapePathToOccurrence[i - 1];
    const KDNIPsnNode_var spIPsnNodeOnParent(ParentPathInfo.GetOrigPsnNode());
    KDN_CHECK_VAR(spIPsnNodeOnParent);
    // Chooses the parent document in which the child is swapped. The root keeps its own document,
    // and so does a parent that was skipped as an existing multishape; a parent replaced in the
    // step before is represented by its new document. For root, A, B, C with A skipped, B is
    // replaced in A's original document and C in B's new one. The replaced flag is needed because
    // the multishape test alone does not tell a skipped parent from one handled in this run.
    const unsigned char bUseNewDocument =
        i == 2 || (spIPsnNodeOnParent->IsMultishapeNode(usContextPartNumber) && !ParentPathInfo.HasJustBeenReplaced())
            ? FALSE
            : TRUE;

    CATIProduct_var spIProductOnParent;
    KDN_CHECK_HR(ReplaceChildInParent(ParentPathInfo, bUseNewDocument, PathInfo, &spIProductOnParent),
                 "ReplaceChildInParent");
    // The next pass reads this mark through its parent record, so it must be set before the loop
    // goes on.
    MultishapePathToOccurrence[i].HasJustBeenReplaced(TRUE);
    CATDocument* pDocument = NULL;
    KDN_CHECK_HR(KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spIProductOnParent, &pDocument, TRUE, TRUE),
                 "KDNPsnTreeUtil::GetDocumentPtrFromPsnNode");
    KDN_CHECK_ASSERT(pDocument != NULL);
    // The parent's document is the one whose structure has changed, so it is the one saved, once
    // per replaced child.
    KDN_CHECK_HR(KDNDocUtil::SaveCatDocInExMap(pDocument), "KDNDocUtil::SaveCatDocInExMap");
    // The caller gets the root product of the document in which the first element below the root
    // was replaced, which is the top of the new structure.
    if (i == 2) {
      *pspIProductOnNewParentWithOccurrence = spIProductOnParent;
      KDN_CHECK_VAR(*pspIProductOnNewParentWithOccurrence);
    }

    const KDNIPsnNode_var spIPsnNodeOnNew(PathInfo.GetNewPsnNode());
    KDN_CHECK_VAR(spIPsnNodeOnNew);
    const KDNIPdmObjNode_var spIPdmObjNodeOnOrigCad = PathInfo.GetOrigCadPdmObj();
    KDN_CHECK_VAR(spIPdmObjNodeOnOrigCad);
    CATUnicodeString usNewType;
    KDN_CHECK_HR(spIPsnNodeOnNew->GetPsnNodeType(&usNewType, NULL, NULL, NULL), "spIPsnNodeOnNew->GetPsnNodeType");
    // For a product, the new node points to the context by the root's part number, and the context
    // root is marked as having its own CAD files. For a part, both attributes go on the new node
    // itself, with its own part number. Other node types get neither attribute.
    if (usNewType == usCATPRODUCT) {
      CATUnicodeString usRootPartNumber;
      KDN_CHECK_HR(spIPsnNodeOnContextRoot->GetCatiaPartNumber(&usRootPartNumber, TRUE),
                   "spIPsnNodeOnContextRoot->GetCatiaPartNumber");
      KDN_CHECK_HR(spIPsnNodeOnNew->SetMultishapeAttr("CorrespondingCadCatiaPartNumber", usRootPartNumber, TRUE),
                   "spIPsnNodeOnNew->SetMultishapeAttr");
      KDN_CHECK_HR(spIPsnNodeOnContextRoot->SetMultishapeAttr("HasSpecificCadFiles", "true", TRUE),
                   "spIPsnNodeOnContextRoot->SetMultishapeAttr");
    } else if (usNewType == usCATPART) {
      CATUnicodeString usNewPartNumber;
      KDN_CHECK_HR(spIPsnNodeOnNew->GetCatiaPartNumber(&usNewPartNumber, TRUE), "spIPsnNodeOnNew->GetCatiaPartNumber");
      KDN_CHECK_HR(spIPsnNodeOnNew->SetMultishapeAttr("CorrespondingCadCatiaPartNumber", usNewPartNumber, TRUE),
                   "spIPsnNodeOnNew->SetMultishapeAttr");
      KDN_CHECK_HR(spIPsnNodeOnNew->SetMultishapeAttr("HasSpecificCadFiles", "true", TRUE),
                   "spIPsnNodeOnNew->SetMultishapeAttr");
    }
  }
  // Nothing was returned in the loop when the element at position 2 was skipped or the path is the
  // root alone. The original root node is then still the right start. The test looks at the
  // caller's handle, so it should be null on entry.
  if (!*pspIProductOnNewParentWithOccurrence) {
    *pspIProductOnNewParentWithOccurrence = MultishapePathToOccurrence[1].GetOrigPsnNode();
    KDN_CHECK_VAR(*pspIProductOnNewParentWithOccurrence);
  }
  KDN_RETURN_OK;
}

// Replaces one child in the parent's document and carries its data over. The sequence matters: the
// relations have to be read from the old child before ReplaceProduct takes it out, and can be set
// only on the node that stands there afterwards. On success the caller gets the root product of
// the parent's document, not the new child.
HRESULT KDNMultishapeCmd::ReplaceChildInParent(const KDNMultishapePathInfo& ParentPathInfo,
                                               unsigned char bUseNewDocument, const KDNMultishapePathInfo& PathInfo,
                                               CATIProduct_var* pspIProductOnParent) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::ReplaceChildInParent");
  KDN_CHECK_ASSERT(pspIProductOnParent);
  CATIProduct_var spIProductOnParentDocRoot;
  KDN_CHECK_HR(GetDocumentPsnNode(ParentPathInfo, bUseNewDocument, &spIProductOnParentDocRoot), "GetDocumentPsnNode");
  CATIProduct_var spIProductOnChild;
  // The child is looked up by its instance name in the chosen parent document, because the
  // record's own node belongs to the original structure and that document may be a new copy.
  KDN_CHECK_HR(GetChildInstance(spIProductOnParentDocRoot, PathInfo, &spIProductOnChild), "GetChildInstance");
  CATIProduct_var spIProductOnInstance;
  KDN_CHECK_HR(KDNPsnTreeUtil::GetInstanceInParentContext(spIProductOnChild, &spIProductOnInstance),
               "KDNPsnTreeUtil::GetInstanceInParentContext");

  CATHashTabKDNHashTableCatBaseUnknownValue InstanceToPdmRelHt(
      KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
      KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE));
  // The table's values go with it on every exit.
  struct FreeValues {
    CATHashTabKDNHashTableCatBaseUnknownValue& Table;
    // Declared after the table, the guard is destroyed before it, so the values are freed while
    // the table still exists, also when a check below leaves the method early.
    ~FreeValues() { KDNHashTableUtil::RemoveAll(&Table, TRUE); }
  } TableGuard{InstanceToPdmRelHt};

  // The table maps the instance name of each child below the old element to its PDM relation. The
  // name is the key because the old and the new document hold different objects for the same
  // child.
  KDN_CHECK_HR(GetDirectChildInstanceToPdmRelInfo(KDNIPsnNode_var(spIProductOnChild), &InstanceToPdmRelHt),
               "GetDirectChildInstanceToPdmRelInfo");
  CATUnicodeString usNewFilePath;
  // TRUE selects the path built from the new file name, so the new document must be available
  // under that path by now.
  KDN_CHECK_HR(PathInfo.GetExMapFilePath(TRUE, &usNewFilePath), "GetExMapFilePath");
  KDN_CHECK_HR(KDNPsnTreeUtil::ReplaceProduct(spIProductOnParentDocRoot, usNewFilePath, &spIProductOnInstance,
                                              PathInfo.GetNewPsnNode()),
               "KDNPsnTreeUtil::ReplaceProduct");
  // The window the new document was opened in for the replacement closes;
  // the document stays in the session, used by the parent's structure now.
  KDN_CHECK_HR(KDNDocUtil::CloseDocumentIfOpenInSession(PathInfo.GetNewFileName()),
               "KDNDocUtil::CloseDocumentIfOpenInSession");
  // Uses the instance handle that was passed by address to ReplaceProduct, and not the old child
  // found above.
  KDN_CHECK_HR(SetOrigInfoToNewlyReplacedNode(PathInfo, &InstanceToPdmRelHt, &spIProductOnInstance),
               "SetOrigInfoToNewlyReplacedNode");
  *pspIProductOnParent = spIProductOnParentDocRoot;
  KDN_CHECK_VAR(*pspIProductOnParent);
  KDN_RETURN_OK;
}

// Finds the document through the path built from the record's file name, not through the node
// stored in the record. The flag chooses between the new and the original file name; the output is
// written only when the document yields a product.
HRESULT KDNMultishapeCmd::GetDocumentPsnNode(const KDNMultishapePathInfo& PathInfo, unsigned char bNewDocument,
                                             CATIProduct_var* pspIProductOfOriginalDocument) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetDocumentPsnNode");
  KDN_CHECK_ASSERT(pspIProductOfOriginalDocument != NULL);
  CATUnicodeString usFilePath;
  KDN_CHECK_HR(PathInfo.GetExMapFilePath(bNewDocument, &usFilePath), "GetExMapFilePath");
  KDNIPsnNode_var spIPsnNodeOnDocRoot;
  KDN_CHECK_HR(KDNDocUtil::GetPsnNodeFromPath(usFilePath, &spIPsnNodeOnDocRoot, FALSE), "KDNDocUtil::GetPsnNodeFromPath");
  const CATIProduct_var spIProductOnOrigDocRoot(spIPsnNodeOnDocRoot);
  KDN_CHECK_VAR(spIProductOnOrigDocRoot);
  *pspIProductOfOriginalDocument = spIProductOnOrigDocRoot;
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeCmd::GetChildInstance(const CATIProduct_var& spIProductOnParent,
                                           const KDNMultishapePathInfo& PathInfo,
                                           CATIProduct_var* pspIProductOnChildInstance) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetChildInstance");
  KDN_CHECK_VAR(spIProductOnParent);
  KDN_CHECK_ASSERT(pspIProductOnChildInstance != NULL);
  unsigned char bInUse = FALSE;
  CATIProduct_var spIProductOnChild;
  KDN_CHECK_HR(KDNPsnTreeUtil::InstanceNameInUse(spIProductOnParent, PathInfo.GetInstanceName(), &bInUse,
                                                 &spIProductOnChild, TRUE, TRUE),
               "KDNPsnTreeUtil::InstanceNameInUse");
  // Both the flag and the handle are required, so a name reported as used without a node also ends
  // in the failure below. The output is then left untouched.
  if (bInUse && !!spIProductOnChild) {
    *pspIProductOnChildInstance = spIProductOnChild;
    KDN_RETURN_OK;
  }
  KDN_TRACE("'", KDNTraceUtil::GetNodeString(spIProductOnParent),
            "' does not seem to have a child node with the instance name '", PathInfo.GetInstanceName(), "'");
  KDN_RETURN_FAIL;
}

namespace {

// The direct children of the node, every BOM type, node behaviours honoured.
HRESULT MsDirectChildren(const KDNIPsnNode_var& spIPsnNodeOnParent, CATListValCATBaseUnknown_var* pChildren) {
  // Reading and restoring the relations share this call so that both see the children under the
  // same filter; a difference would leave some relations without a partner.
  return spIPsnNodeOnParent->GetDirectChildren(pChildren, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                               KDN_CONTEXT_PROCESS_DEFAULT);
}

}  // namespace

// Fills the table with one entry for each named direct child that has a PDM relation. It only adds
// entries and does not clear the table, and the caller frees the values.
HRESULT KDNMultishapeCmd::GetDirectChildInstanceToPdmRelInfo(
    const KDNIPsnNode_var& spIPsnNodeOnParent, CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceToPdmRelHt) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetDirectChildInstanceToPdmRelInfo");
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  KDN_CHECK_ASSERT(pInstanceToPdmRelHt != NULL);
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(MsDirectChildren(spIPsnNodeOnParent, &DirectChildren), "spIPsnNodeOnParent->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    const CATIProduct_var spIProductOnChild(DirectChildren[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(spIProductOnChild->GetPrdInstanceName(usInstanceName), "spIProductOnChild->GetPrdInstanceName");
    // Without an instance name there is no key under which the child could be found again in the
    // new document.
    if (usInstanceName.GetLengthInChar() == 0) continue;
    const KDNILinkToKdn_var spILinkToKdnOnChild(spIProductOnChild);
    KDN_CHECK_VAR(spILinkToKdnOnChild);
    CATBoolean bExists = FALSE;
    KDNIPdmRelNode_var spIPdmRelNodeOnPartRel;
    KDN_CHECK_HR(spILinkToKdnOnChild->CorrespondingPdmNodesExist(&bExists, &spIPdmRelNodeOnPartRel, NULL, NULL),
                 "spILinkToKdnOnChild->CorrespondingPdmNodesExist");
    // A child without PDM nodes has no relation to carry over, which is not an error.
    if (!bExists) continue;
    KDN_CHECK_VAR(spIPdmRelNodeOnPartRel);
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usInstanceName, spIPdmRelNodeOnPartRel);
    // After a successful insert the value is released with the table by the caller's guard. After
    // a failed one nobody else holds it, so it is deleted here before the error is passed on.
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, pInstanceToPdmRelHt, TRUE, FALSE);
    if (FAILED(hr)) {
      delete pValue;
      KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
    }
  }
  KDN_RETURN_OK;
}

// The counterpart of GetDirectChildInstanceToPdmRelInfo: it goes through the children of the new
// node and registers for each the relation stored under its instance name. If the old node had
// "A.1" and "B.1" and the new one has "A.1" and "C.1", only "A.1" gets a relation.
HRESULT KDNMultishapeCmd::SetDirectChildInstanceToPdmRelInfo(
    CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceToPdmRelHt, const KDNIPsnNode_var* pspIPsnNodeOnParent) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::SetDirectChildInstanceToPdmRelInfo");
  KDN_CHECK_ASSERT(pInstanceToPdmRelHt != NULL);
  KDN_CHECK_ASSERT(pspIPsnNodeOnParent != NULL);
  const KDNIPsnNode_var spIPsnNodeOnParent = *pspIPsnNodeOnParent;
  KDN_CHECK_VAR(spIPsnNodeOnParent);
  CATListValCATBaseUnknown_var DirectChildren;
  KDN_CHECK_HR(MsDirectChildren(spIPsnNodeOnParent, &DirectChildren), "spIPsnNodeOnParent->GetDirectChildren");
  for (int i = 1; i <= DirectChildren.Size(); i++) {
    const CATIProduct_var spIProductOnChild(DirectChildren[i]);
    KDN_CHECK_VAR(spIProductOnChild);
    CATUnicodeString usInstanceName;
    KDN_CHECK_HR(spIProductOnChild->GetPrdInstanceName(usInstanceName), "spIProductOnChild->GetPrdInstanceName");
    if (usInstanceName.GetLengthInChar() == 0) continue;
    KDNHashTableValue* pFound = NULL;
    const HRESULT hrFind = KDNHashTableUtil::Find(usInstanceName, pInstanceToPdmRelHt, &pFound, FALSE);
    // A child that is not in the table is a normal case, for instance one that exists only in the
    // new document. The error of the search is dropped so that it does not count as a failure of
    // the command.
    if (FAILED(hrFind) || !pFound) {
      KDNErrorUtil::ForgetError(hrFind);
      continue;
    }
    // The cast holds because GetDirectChildInstanceToPdmRelInfo puts only values of this class
    // into the table. The value stays the property of the table and must not be deleted here.
    const KDNHashTableCatBaseUnknownValue* pRelValue = static_cast<const KDNHashTableCatBaseUnknownValue*>(pFound);
    const KDNIPdmRelNode_var spIPdmRelNode(pRelValue->GetValue());
    if (!spIPdmRelNode) continue;
    KDN_CHECK_HR(g_KDNLoadManager.AddStructurePdmRelation(spIPdmRelNode, spIProductOnChild),
                 "g_KDNLoadManager.AddStructurePdmRelation");
  }
  KDN_RETURN_OK;
}

// Gives the new node the PDM identity of the element it replaces: first the relations of its
// children, then the original part and CAD items in the load registry, and finally the multishape
// marks on the node.
HRESULT KDNMultishapeCmd::SetOrigInfoToNewlyReplacedNode(const KDNMultishapePathInfo& PathInfo,
                                                         CATHashTabKDNHashTableCatBaseUnknownValue* pInstanceToPdmRelHt,
                                                         const CATIProduct_var* pspIProductOnInstance) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::SetOrigInfoToNewlyReplacedNode");
  KDN_CHECK_ASSERT(pspIProductOnInstance != NULL);
  // A local copy of the handle is passed by address to the registry, so the caller's handle stays
  // as it was.
  CATIProduct_var spIProductOnInstance = *pspIProductOnInstance;
  KDN_CHECK_VAR(spIProductOnInstance);
  const KDNIPsnNode_var spIPsnNodeOnInstance(spIProductOnInstance);
  KDN_CHECK_VAR(spIPsnNodeOnInstance);
  KDN_CHECK_HR(SetDirectChildInstanceToPdmRelInfo(pInstanceToPdmRelHt, &spIPsnNodeOnInstance),
               "SetDirectChildInstanceToPdmRelInfo");
  KDN_CHECK_HR(g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(PathInfo.GetOrigPartPdmObj())),
               "g_KDNLoadManager.AddPartPdmItem");
  // The original CAD item is registered together with the part number of the new instance, which
  // ties the new document to the PDM item it was derived from.
  KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(KDNIPdmNode_var(PathInfo.GetOrigCadPdmObj()), &spIProductOnInstance,
                                                    spIProductOnInstance->GetPartNumber(), KDNIPdmNode_var(), NULL),
               "g_KDNLoadManager.AddCatiaFilePdmItem");
  KDN_CHECK_HR(g_KDNLoadManager.SetPsnReferenceIsAuxFile(spIProductOnInstance, FALSE, CATUnicodeString(), FALSE),
               "g_KDNLoadManager.SetPsnReferenceIsAuxFile");
  KDN_CHECK_HR(spIPsnNodeOnInstance->SetIsMultishapeNode(TRUE), "spIPsnNodeOnInstance->SetIsMultishapeNode");
  // The original part number and file name stay readable on the node after the original document
  // has left the structure. ToInfoNode uses the same attribute names "OP" and "OF".
  KDN_CHECK_HR(spIPsnNodeOnInstance->SetMultishapeAttr("OP", PathInfo.GetOrigPartNumber(), TRUE),
               "spIPsnNodeOnInstance->SetMultishapeAttr");
  KDN_CHECK_HR(spIPsnNodeOnInstance->SetMultishapeAttr("OF", PathInfo.GetOrigFileName(), TRUE),
               "spIPsnNodeOnInstance->SetMultishapeAttr");
  KDN_CHECK_HR(spIPsnNodeOnInstance->SaveCurrentChildInstanceInfoStrings(TRUE, FALSE, FALSE,
                                                                         KDN_CONTEXT_PROCESS_DEFAULT, NULL),
               "spIPsnNodeOnInstance->SaveCurrentChildInstanceInfoStrings");
  KDN_RETURN_OK;
}

// Rebuilds the path in the changed structure by going down from the new root, one instance name
// per record. Each step searches below the node found in the step before, so a single name that is
// not found ends the walk with an error and leaves a partial list.
HRESULT KDNMultishapeCmd::GetPsnPathInstanceToOccurrence(
    const CATIProduct_var& spIProductOnNewRootWithOccurrence,
    const CATListValKDNMultishapePathInfo& MultishapePathToOccurrence,
    CATListValCATBaseUnknown_var* pReplacedPsnNodePathToOccurrence) {
  KDN_DEBUG_SCOPE("KDNMultishapeCmd::GetPsnPathInstanceToOccurrence");
  KDN_CHECK_VAR(spIProductOnNewRootWithOccurrence);
  KDN_CHECK_ASSERT(pReplacedPsnNodePathToOccurrence != NULL);
  pReplacedPsnNodePathToOccurrence->RemoveAll();
  pReplacedPsnNodePathToOccurrence->Append(spIProductOnNewRootWithOccurrence);
  CATIProduct_var spIProductOnCurrent = spIProductOnNewRootWithOccurrence;
  for (int i = 2; i <= MultishapePathToOccurrence.Size(); i++) {
    CATIProduct_var spIProductOnInstance;
    KDN_CHECK_HR(GetChildInstance(spIProductOnCurrent, MultishapePathToOccurrence[i], &spIProductOnInstance),
                 "GetChildInstance");
    KDN_CHECK_VAR(spIProductOnInstance);
    pReplacedPsnNodePathToOccurrence->Append(spIProductOnInstance);
    spIProductOnCurrent = spIProductOnInstance;
  }
  // One node per record is the rule callers can rely on when they use both lists with the same
  // index. An empty path fails here, because the list already holds the root: 1 against 0.
  KDN_CHECK_ASSERT(pReplacedPsnNodePathToOccurrence->Size() == MultishapePathToOccurrence.Size());
  KDN_RETURN_OK;
}
