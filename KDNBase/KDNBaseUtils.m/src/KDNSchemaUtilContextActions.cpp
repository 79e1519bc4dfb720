// The actions and context actions the schema enables for a PDM class: which
// of them CATIA's windows offer, whether a class has one, and the class's
// default context action. Everything is read from the class's schema node;
// the current schema is not needed.

#include "KDNSchemaUtil.h"

#include "CATListPtrKDNSchemaElementBase.h"
#include "KDNContextAction.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaNode.h"

namespace {

// The context action started when a class marks none as its default.
const char* const DefaultContextActionName = "OpenInNewPdmWindow";

// The context actions with a switch of their own for CATIA's windows, in the
// order of the switches.
const int CatiaWindowSwitchCount = 12;
// Each row number is also an index into Switches in GetContextActionsEnabled, so both arrays must
// keep the same order: "CheckOut" is row 2 here and pbCheckOut is entry 2 there. Inserting a name
// means adding its switch at the same place, raising CatiaWindowSwitchCount, and moving
// DuplicateSupersedeRow if the insertion is above it.
const char* const CatiaWindowContextActions[CatiaWindowSwitchCount] = {
    "Properties",         "CheckIn",       "CheckOut",           "Duplicate",
    "DuplicateStructure", "DuplicateDelete", "DuplicateSupersede", "CheckCadLinks",
    "OpenRelatedDrawings", "SetSyncInfoToNode", "OpenInAras",       "SetPdmType"};
// The one among them that the PDM session must enable as well.
const int DuplicateSupersedeRow = 6;

// The schema node of the PDM node's class (never null on success).
HRESULT GetSchemaNodeOfPdmNode(const KDNIPdmNode_var& spIPdmNode, KDNSchemaNode** ppSchemaNode) {
  // *ppSchemaNode is written on success alone, so callers start with a NULL pointer and must test
  // the result before they use it.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetSchemaNodeOfPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = spIPdmNode->GetSchemaNodePtr(&pSchemaNode);
  KDN_CHECK_HR(hr, "spIPdmNode->GetSchemaNodePtr");
  // A call that succeeds but yields no node is turned into a failure here. The callers dereference
  // the node without a check of their own and depend on this.
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  *ppSchemaNode = pSchemaNode;
  KDN_RETURN_OK;
}

// Whether one of the schema node's context actions has that name.
HRESULT SchemaNodeHasContextAction(const KDNSchemaNode& rSchemaNode, const CATUnicodeString& usContextActionName,
                                   unsigned char* pbHasContextAction) {
  // Writes TRUE on a match and nothing otherwise. The caller must have set the flag to FALSE, or a
  // missing action would leave the old value standing.
  KDN_DEBUG_SCOPE("KDNSchemaUtil::SchemaNodeHasContextAction");
  CATListPtrKDNSchemaElementBase ContextActions;
  HRESULT hr = rSchemaNode.GetFullContextActions(&ContextActions);
  KDN_CHECK_HR(hr, "pSchemaNode->GetFullContextActions");
  // CATIA lists count from 1, so the loop runs from 1 up to and including Size().
  for (int i = 1; i <= ContextActions.Size(); i++) {
    // The list is typed for the schema elements' base class and the cast is unchecked: it relies
    // on GetFullContextActions filling the list with context actions.
    const KDNContextAction* pContextAction = static_cast<const KDNContextAction*>(ContextActions[i]);
    if (pContextAction && pContextAction->GetName() == usContextActionName) {
      *pbHasContextAction = TRUE;
      break;
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

// Each switch pointer may be NULL when the caller has no interest in it. A switch ends up TRUE if
// the class declares the action, the schema node does not remove it from CATIA's window and, for
// DuplicateSupersede, the PDM session enables it.
HRESULT KDNSchemaUtil::GetContextActionsEnabled(KDNSchemaNode* pSchemaNode, unsigned char* pbProperties,
                                                unsigned char* pbCheckIn, unsigned char* pbCheckOut,
                                                unsigned char* pbDuplicate, unsigned char* pbDuplicateStructure,
                                                unsigned char* pbDuplicateDelete, unsigned char* pbDuplicateSupersede,
                                                unsigned char* pbCheckCadLinks, unsigned char* pbOpenRelatedDrawings,
                                                unsigned char* pbSetSyncInfoToNode, unsigned char* pbOpenInAras,
                                                unsigned char* pbSetPdmType) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetContextActionsEnabled");
  unsigned char* const Switches[CatiaWindowSwitchCount] = {
      pbProperties,         pbCheckIn,          pbCheckOut,         pbDuplicate,
      pbDuplicateStructure, pbDuplicateDelete,  pbDuplicateSupersede, pbCheckCadLinks,
      pbOpenRelatedDrawings, pbSetSyncInfoToNode, pbOpenInAras,      pbSetPdmType};
  // The switches are cleared before the node is checked, so a call with a NULL node fails with
  // every supplied switch at FALSE.
  for (unsigned char* pbSwitch : Switches)
    if (pbSwitch) *pbSwitch = FALSE;
  KDN_CHECK_ASSERT(pSchemaNode != NULL);

  const CATListValCATUnicodeString ContextActionNames = pSchemaNode->GetContextActions();
  for (int i = 1; i <= ContextActionNames.Size(); i++) {
    const CATUnicodeString& usName = ContextActionNames[i];
    // Linear search for the name's row. "CheckOut" stops at row 2; a name without a switch, such
    // as "OpenInNewPdmWindow", runs on to 12, which equals CatiaWindowSwitchCount and means not
    // found.
    int iRow = 0;
    while (iRow < CatiaWindowSwitchCount && usName != CatiaWindowContextActions[iRow]) iRow++;
    // The order of the two tests matters: row 12 is past the end of Switches, so it must be ruled
    // out before the entry is read.
    if (iRow == CatiaWindowSwitchCount || !Switches[iRow]) continue;
    // The session is asked just when the class declares the action and the caller wants the
    // switch. If it refuses, the switch keeps the FALSE from the start.
    if (iRow == DuplicateSupersedeRow && !KDNPdmSessionUtil::EnableDuplicateSupersede()) continue;
    // The first declaration of the name decides.
    *Switches[iRow] = pSchemaNode->RemoveContextActionFromCatiaWindow(usName) ? FALSE : TRUE;
  }
  KDN_RETURN_OK;
}

// Searches the names from GetActions, a different list from the context actions that the
// HasContextAction overloads search.
HRESULT KDNSchemaUtil::HasAction(const KDNSchemaNode* pSchemaNode, const CATUnicodeString& usActionName,
                                 unsigned char* pbHasAction) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::HasAction");
  KDN_CHECK_ASSERT(pbHasAction != NULL);
  *pbHasAction = FALSE;
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  // An empty name is refused as a caller's error. The answer has already been set to FALSE by
  // then.
  KDN_CHECK_ASSERT(usActionName != "");

  const CATListValCATUnicodeString Actions = pSchemaNode->GetActions();
  for (int i = 1; i <= Actions.Size(); i++)
    if (Actions[i] == usActionName) {
      *pbHasAction = TRUE;
      break;
    }
  KDN_RETURN_OK;
}

// For callers that already hold the schema node. Both overloads end in SchemaNodeHasContextAction,
// so they give the same answer for the same class.
HRESULT KDNSchemaUtil::HasContextAction(const KDNSchemaNode* pSchemaNode, const CATUnicodeString& usContextActionName,
                                        unsigned char* pbHasContextAction) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::HasContextAction");
  KDN_CHECK_ASSERT(pbHasContextAction != NULL);
  *pbHasContextAction = FALSE;
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  KDN_CHECK_ASSERT(usContextActionName != "");

  HRESULT hr = SchemaNodeHasContextAction(*pSchemaNode, usContextActionName, pbHasContextAction);
  KDN_CHECK_HR(hr, "SchemaNodeHasContextAction");
  KDN_RETURN_OK;
}

// Finds the schema node through the PDM node first, then asks the same question as the overload
// above.
HRESULT KDNSchemaUtil::HasContextAction(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usContextActionName,
                                        unsigned char* pbHasContextAction) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::HasContextAction");
  KDN_CHECK_ASSERT(pbHasContextAction != NULL);
  *pbHasContextAction = FALSE;
  KDN_CHECK_ASSERT(usContextActionName != "");

  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = GetSchemaNodeOfPdmNode(spIPdmNode, &pSchemaNode);
  // Must return before the dereference below, because pSchemaNode is still NULL after a failure.
  if (FAILED(hr)) return hr;
  hr = SchemaNodeHasContextAction(*pSchemaNode, usContextActionName, pbHasContextAction);
  KDN_CHECK_HR(hr, "SchemaNodeHasContextAction");
  KDN_RETURN_OK;
}

// Compares with the declared names alone. Neither the removal from CATIA's window nor the
// session's say on DuplicateSupersede counts here, so for a declared action this can answer TRUE
// while GetContextActionsEnabled reports FALSE.
HRESULT KDNSchemaUtil::IsContextActionEnabled(const KDNIPdmNode_var& spIPdmNode,
                                              const CATUnicodeString& usContextActionName,
                                              unsigned char* pbIsContextActionEnabled) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::IsContextActionEnabled");
  KDN_CHECK_ASSERT(pbIsContextActionEnabled != NULL);
  *pbIsContextActionEnabled = FALSE;

  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = GetSchemaNodeOfPdmNode(spIPdmNode, &pSchemaNode);
  if (FAILED(hr)) return hr;
  // Context-action names are never empty, so an empty name answers false.
  const CATListValCATUnicodeString ContextActionNames = pSchemaNode->GetContextActions();
  for (int i = 1; i <= ContextActionNames.Size(); i++)
    if (ContextActionNames[i] == usContextActionName) {
      *pbIsContextActionEnabled = TRUE;
      break;
    }
  KDN_RETURN_OK;
}

// The fallback name is written before the schema node is looked up, so it is also what the caller
// finds when that look-up fails. It is not compared with the class's own context actions: a class
// that does not declare it can still get it as the answer.
HRESULT KDNSchemaUtil::GetDefaultContextAction(const KDNIPdmNode_var& spIPdmNode,
                                               CATUnicodeString* pusDefaultContextAction) {
  KDN_DEBUG_SCOPE("KDNSchemaUtil::GetDefaultContextAction");
  KDN_CHECK_ASSERT(pusDefaultContextAction != NULL);
  *pusDefaultContextAction = DefaultContextActionName;

  KDNSchemaNode* pSchemaNode = NULL;
  HRESULT hr = GetSchemaNodeOfPdmNode(spIPdmNode, &pSchemaNode);
  if (FAILED(hr)) return hr;
  CATListPtrKDNSchemaElementBase ContextActions;
  hr = pSchemaNode->GetFullContextActions(&ContextActions);
  KDN_CHECK_HR(hr, "pSchemaNode->GetFullContextActions");
  // The first action marked as default wins: if the second and the fourth are marked, the second
  // one's name is returned and the fourth is not looked at.
  for (int i = 1; i <= ContextActions.Size(); i++) {
    const KDNContextAction* pContextAction = static_cast<const KDNContextAction*>(ContextActions[i]);
    if (pContextAction && pContextAction->IsDefaultAction()) {
      *pusDefaultContextAction = pContextAction->GetName();
      break;
    }
  }
  KDN_RETURN_OK;
}
