// The set-configuration-information-on-relations command: the relations of
// the selection, their edit rights, the questions and the server request.

#include "KDNSetCfgInfoOnRelsCmd.h"

#include <new>

#include "CATCommandCreation.h"
#include "CATDlgUtility.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNSelectedNodeInfo.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHashtableSize.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNRelationNodeLine.h"
#include "KDNSchemaRelation.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNSpecialQueryDialog.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

// Applies one configuration action to the relations behind the current selection.
// GetSelectedRelationPdmNodes turns the selection into distinct relations with a label for each,
// and Execute splits them by edit right, asks the user and then acts on the writable ones. Two of
// the actions need a configuration expression and go through the special query dialog, while the
// others are sent straight away. Relations and labels travel as parallel lists, so they must be
// filled in step.
KDNSetCfgInfoOnRelsCmd::KDNSetCfgInfoOnRelsCmd(const CATUnicodeString* pusAction)
    : KDNCmd("KDNSetCfgInfoOnRelsCmd", FALSE, TRUE, FALSE, TRUE) {
  KDN_DEBUG_SCOPE("KDNSetCfgInfoOnRelsCmd::KDNSetCfgInfoOnRelsCmd");
  RequestStatusChange(CATCommandMsgRequestExclusiveMode);
  // The text is copied into the member, so the caller's string need not outlive the constructor. A
  // null argument leaves the member as constructed.
  if (pusAction) m_usAction = *pusAction;
}

KDNSetCfgInfoOnRelsCmd::~KDNSetCfgInfoOnRelsCmd() = default;

CATCommand* fctCreateKDNSetCfgInfoOnRelsCmd(void* pArgument) {
  // The cast is unchecked: the argument must point to a CATUnicodeString or be null.
  return new (std::nothrow) KDNSetCfgInfoOnRelsCmd(static_cast<const CATUnicodeString*>(pArgument));
}
CATImplementCommandCreation(KDNSetCfgInfoOnRelsCmd);

namespace {

// The node set of one run and, by the same keys, each relation's line as
// the PDM window shows it; both empty themselves.
struct SetCfgInfoNodeSet {
  CATHashTabKDNHashTableCatBaseUnknownValue Ht{KDNHashTableCatBaseUnknownValue::Hash,
                                               KDNHashTableCatBaseUnknownValue::Compare,
                                               KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)};
  CATHashTabKDNHashTableStringValue Lines{KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
                                          KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)};
  ~SetCfgInfoNodeSet() {
    KDNHashTableUtil::RemoveAll(&Ht, TRUE);
    KDNHashTableUtil::RemoveAll(&Lines, TRUE);
  }
};

}  // namespace

// Works in two passes. The first maps each selected node to its relation and collects distinct
// relations in a hash set, and the second copies the set into the output. Labels are optional;
// when asked for, label i belongs to relation i. Both outputs are emptied first, so earlier
// contents never mix with the result.
HRESULT KDNSetCfgInfoOnRelsCmd::GetSelectedRelationPdmNodes(CATListValCATBaseUnknown_var* pRelationNodes,
                                                            CATListValCATUnicodeString* pLabels) {
  KDN_DEBUG_SCOPE("KDNSetCfgInfoOnRelsCmd::GetSelectedRelationPdmNodes");
  KDN_CHECK_ASSERT(pRelationNodes != NULL);
  pRelationNodes->RemoveAll();
  if (pLabels) pLabels->RemoveAll();
  CATListValKDNSelectedNodeInfo Selected;
  KDN_CHECK_HR(KDNVisUtil::GetSelectedNodes(&Selected, FALSE, NULL_var), "KDNVisUtil::GetSelectedNodes");
  CATListValCATBaseUnknown_var RepNodes;
  for (int i = 1; i <= Selected.Size(); i++) {
    unsigned char bInKdnWindow = FALSE;
    CATListValCATBaseUnknown_var RecordRepNodes;
    KDN_CHECK_HR(Selected[i].WasSelectedInKdnWindow(&bInKdnWindow, nullptr, &RecordRepNodes),
                 "KDNSelectedNodeInfo::WasSelectedInKdnWindow");
    // One selection record can stand for several nodes, so the records are flattened into one
    // list.
    RepNodes.Append(RecordRepNodes);
  }

  // Each relation once: the set holds them, and its order is the result's.
  SetCfgInfoNodeSet Taken;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    KDN_CHECK_VAR(spIRepNode);
    CATBoolean bIsRelation = FALSE;
    KDN_CHECK_HR(spIRepNode->RepresentsPdmRelNode(&bIsRelation, nullptr), "spIRepNode->RepresentsPdmRelNode");
    if (!bIsRelation) {
      // An object stands for the relation that leads to it; a root for none.
      KDNIRepNode_var spIRepNodeOnParent;
      // A failed call and a null parent are treated alike: the node is taken as a root, the error
      // is forgotten and the loop moves on.
      const HRESULT hrParent = spIRepNode->GetParent(&spIRepNodeOnParent);
      if (FAILED(hrParent) || !spIRepNodeOnParent) {
        KDNErrorUtil::ForgetError(hrParent);
        continue;
      }
      CATBoolean bParentIsRelation = FALSE;
      KDN_CHECK_HR(spIRepNodeOnParent->RepresentsPdmRelNode(&bParentIsRelation, nullptr),
                   "spIRepNodeOnParent->RepresentsPdmRelNode");
      // The tree is expected to alternate between objects and relations, so an object's parent
      // that is not a relation ends the method as an error.
      KDN_CHECK_ASSERT(bParentIsRelation);
      spIRepNode = spIRepNodeOnParent;
    }
    KDNIPdmNode_var spIPdmNode;
    KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
    const KDNIPdmRelNode_var spIPdmRelNode(spIPdmNode);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNSchemaRelation* pSchemaRelation = nullptr;
    KDN_CHECK_HR(spIPdmRelNode->GetSchemaRelationPtr(&pSchemaRelation), "spIPdmRelNode->GetSchemaRelationPtr");
    KDN_CHECK_ASSERT(pSchemaRelation != NULL);
    // The schema decides which relations offer this action; others are left out without a message.
    if (!pSchemaRelation->ShowContextAction("SetConfigInfoOnRelations")) continue;
    CATBoolean bAlreadyTaken = FALSE;
    // Selecting both a relation and the object below it leads here twice with the same PDM node.
    // The second time the flag is set, and no second label is made.
    KDN_CHECK_HR(KDNPdmGraphUtil::SetAdd(spIPdmNode, &Taken.Ht, &bAlreadyTaken), "KDNPdmGraphUtil::SetAdd");
    if (bAlreadyTaken || !pLabels) continue;
    CATUnicodeString usLine;
    KDN_CHECK_HR(KDNRelationNodeLine::Read(spIRepNode, nullptr, nullptr, &usLine), "KDNRelationNodeLine::Read");
    // Stored under the node's PDM key so that the second pass can find the line by the key of the
    // set's entry.
    KDNHashTableStringValue* pLine = new KDNHashTableStringValue(spIPdmNode->GetPdmKey(), usLine);
    const HRESULT hrLine = KDNHashTableUtil::Insert(pLine, &Taken.Lines, TRUE, FALSE);
    if (FAILED(hrLine)) {
      // A refused entry stays here.
      delete pLine;
      KDN_CHECK_HR(hrLine, "KDNHashTableUtil::Insert");
    }
  }
  int iPosition = 0;
  // Relation and label are appended in the same step, which keeps the two lists aligned although
  // the order is the hash table's and not the selection's.
  while (KDNHashTableCatBaseUnknownValue* pEntry = Taken.Ht.Next(iPosition)) {
    const KDNIPdmRelNode_var spIPdmRelNode(pEntry->GetValue());
    KDN_CHECK_VAR(spIPdmRelNode);
    pRelationNodes->Append(spIPdmRelNode);
    if (!pLabels) continue;
    KDNHashTableValue* pLine = nullptr;
    KDN_CHECK_HR(KDNHashTableUtil::Find(pEntry->GetKey(), &Taken.Lines, &pLine, FALSE), "KDNHashTableUtil::Find");
    // Find returns the base type, so the cast confirms that the entry really holds a string.
    const KDNHashTableStringValue* pLineValue = dynamic_cast<const KDNHashTableStringValue*>(pLine);
    KDN_CHECK_ASSERT(pLineValue != NULL);
    pLabels->Append(pLineValue->GetValue());
  }
  KDN_RETURN_OK;
}

HRESULT KDNSetCfgInfoOnRelsCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNSetCfgInfoOnRelsCmd::Execute");
  CATListValCATBaseUnknown_var Relations;
  CATListValCATUnicodeString Labels;
  KDN_CHECK_HR(GetSelectedRelationPdmNodes(&Relations, &Labels), "GetSelectedRelationPdmNodes");
  // The loop below uses one index for both lists, which is valid only if they have the same
  // length.
  KDN_CHECK_ASSERT(Relations.Size() == Labels.Size());

  CATListValCATBaseUnknown_var Writable, ReadOnly;
  CATListValCATUnicodeString WritableLabels, ReadOnlyLabels;
  for (int i = 1; i <= Relations.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(Relations[i]);
    KDN_CHECK_VAR(spIPdmNode);
    // Starts as FALSE, and a failed read ends the command rather than counting the relation as
    // read-only.
    CATBoolean bIsEditAllowed = FALSE;
    KDN_CHECK_HR(spIPdmNode->GetKdnInfoAttr("KdnIsEditAllowed", &bIsEditAllowed, TRUE, nullptr),
                 "spIPdmNode->GetKdnInfoAttr");
    const CATUnicodeString& usLabel = Labels[i];
    if (bIsEditAllowed) {
      Writable.Append(Relations[i]);
      WritableLabels.Append(usLabel);
    } else {
      ReadOnly.Append(Relations[i]);
      ReadOnlyLabels.Append(usLabel);
    }
  }

  // Asked only for a mixed selection. With three writable and two read-only relations, the prompt
  // lists the two, and No ends the command with nothing sent. Otherwise the run goes on with the
  // three. If all are read-only there is nothing to skip to, and the next test handles it.
  if (ReadOnly.Size() > 0 && Writable.Size() > 0) {
    const KDNPromptResult Skip =
        KDNPromptUtil::PromptMessage("ReadOnlyRelationNodesSelected", ReadOnlyLabels, KDN_PROMPT_STYLE_QUESTION_YES_NO,
                                     "SkipReadOnlyRelationsTitle", "SkipReadOnlyRelations");
    if (Skip == KDN_PROMPT_RESULT_NO) {
      KDN_TRACE("read-only relations not skipped: nothing sent");
      RequestDelayedDestruction();
      KDN_RETURN_OK;
    }
  }
  // Must come before the confirmation, which would otherwise have no relations to list.
  if (Writable.Size() == 0) {
    KDNPromptUtil::PromptMessage("OnlyReadOnlyRelationsSelected", KDN_PROMPT_STYLE_INFORMATION, CATUnicodeString(),
                                 CATUnicodeString(), CATUnicodeString());
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  const KDNPromptResult Confirm =
      KDNPromptUtil::PromptMessage("ConfirmSetCfgInfoOnRels", WritableLabels, KDN_PROMPT_STYLE_QUESTION_YES_NO,
                                   "ConfirmSetCfgInfoOnRelsTitle", CATUnicodeString());
  // Nothing has been sent up to this point, so declining leaves the relations as they were.
  if (Confirm == KDN_PROMPT_RESULT_NO) {
    KDN_TRACE("not confirmed: nothing sent");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }

  // Only these two actions take a configuration from the user.
  const bool bNeedsConfiguration = m_usAction == KDNPdmSessionUtil::SetConfigAtInstanceRelationAction() ||
                                   m_usAction == KDNPdmSessionUtil::SetConfigAtReferenceRelationAction();
  if (bNeedsConfiguration) {
    // The configuration expression is picked in the special query dialog,
    // which writes it onto the relations.
    KDNSpecialQueryDialog* pDialog =
        new (std::nothrow) KDNSpecialQueryDialog("QZ_ConfigurationExpression", "KDNSpecialQueryDialog", 0x2040201);
    KDN_CHECK_ASSERT(pDialog != NULL);
    // The dialog gets the writable relations alone, and gets them before Build runs.
    pDialog->SetInputData(Writable, m_usAction);
    // A failed build has been shown by the dialog, which ends itself; the
    // command fails with it.
    if (FAILED(pDialog->Build())) {
      RequestDelayedDestruction();
      KDN_RETURN_FAIL;
    }
    pDialog->SetVisibility(CATDlgShow);
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  // The other actions need no expression, so the configuration argument is a null handle.
  KDN_CHECK_HR(KDNUserInterfaceUtil::SetConfigInfoToRelations(Writable, m_usAction, NULL_var),
               "KDNUserInterfaceUtil::SetConfigInfoToRelations");
  RequestDelayedDestruction();
  KDN_RETURN_OK;
}
