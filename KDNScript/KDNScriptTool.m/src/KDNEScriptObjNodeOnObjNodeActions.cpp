// The object node a macro holds: claim, unclaim and load.

#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMsgCatalog.h"
#include "ExpandMode.h"
#include "KDNCmd.h"
#include "KDNCommUtil.h"
#include "KDNContextUtil.h"
#include "KDNDebugUtil.h"
#include "KDNEScriptApiOnScriptTool.h"
#include "KDNEScriptObjNodeOnObjNode.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILoadCtx.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNInfoUtil.h"
#include "KDNLoadAllStructureCmd.h"
#include "KDNLoadMode.h"
#include "KDNMessage.h"
#include "KDNNodeRelationInfo.h"
#include "KDNOpenCmd.h"
#include "KDNOpenFileData.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSchemaNode.h"
#include "KDNScriptUtil.h"
#include "KDNSyncUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNVisUtil.h"

namespace {

// Files a load set aside under "KDNBACKUP_" get their names back on every
// exit of the macro's load, as the interactive load gives them back.
struct ScriptBackupRestore {
  // Stays false until LoadStructure turns the renaming on, so a load that set no files aside also
  // restores none.
  bool bArmed = false;
  // Runs at each return of LoadStructure after the object is declared, which is why the restore is
  // tied to scope and not written out at the exits. A destructor has no way to return an HRESULT,
  // so a failed restore is passed to ForgetError and the load's own result stands.
  ~ScriptBackupRestore() {
    if (!bArmed) return;
    const HRESULT hr = KDNFileUtil::RemovePrefixFromFilesInExMap();
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
};

// On a failed call the three outputs keep whatever the macro passed in. Claim and Unclaim
// therefore pass S_OK in place of their real result once messages have been gathered, while Load
// passes its result as it is.
void ScriptWriteResult(HRESULT hr, const CATUnicodeString& usMessages, bool bHasWarning, bool bHasError,
                       CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) {
  if (FAILED(hr)) return;
  oMessages = KDNScriptUtil::ToBSTR(usMessages);
  oHasWarning = KDNScriptUtil::ToVariantBool(bHasWarning);
  oHasError = KDNScriptUtil::ToVariantBool(bHasError);
}

// The guarded part of a macro's structure load: the documents linked to the
// structure (when links are wanted and the user opens linked documents),
// each loaded as a structure of its own, then the structure itself, all in
// the load context. A load that fails with a user message raises it.
HRESULT ScriptLinkedRootsAndStructure(const KDNILoadCtx_var& spILoadCtx, const KDNIRepNode_var& spIRepNode,
                                      const CATListValCATBaseUnknown_var& ExpandedRelRepNodes,
                                      const CATListValCATBaseUnknown_var& RelatedWithFile, bool bWithLinks,
                                      bool bWithDrawing, KDNLoadMode StructureMode, CATUnicodeString* pusMessages,
                                      bool* pbHasWarning, bool* pbHasError);

// One load-all-structure command of a macro's load, for the rep node, with
// the load options when given; its messages and flags join the caller's.
HRESULT ScriptRunStructureLoad(const KDNIRepNode_var& spIRepNode, const KDNILoadCtx_var& spILoadCtx,
                               const KDNOpenFileData* pLinksData, bool bWithDrawing, CATUnicodeString* pusMessages,
                               bool* pbHasWarning, bool* pbHasError);

}  // namespace

// Claim and Unclaim share this body, and only the server call differs: CheckOut to claim, CheckIn
// to unclaim. The server's response then goes into the PDM graph, the read-only flags and windows
// follow, and the member node is swapped for its refreshed form. pbCombined tells the caller
// whether the messages and flags were gathered, which is a separate question from whether the
// method succeeded.
HRESULT KDNEScriptObjNodeOnObjNode::ClaimOrUnclaim(bool bClaim, CATUnicodeString* pusMessages, bool* pbHasWarning,
                                                   bool* pbHasError, bool* pbCombined) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::ClaimOrUnclaim");
  KDN_CHECK_VAR(m_spPdmNodeOnRef);
  (void)KDNUserInterfaceUtil::EmptyInfoListDialog();
  // Clears any earlier error, so that CATGetLastError after a failed server call does not pick up
  // one left by an unrelated step.
  CATError::CATCleanLastError();
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(CATBaseUnknown_var(m_spPdmNodeOnRef));
  KDNICommunicationServices_var spComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spComm);
  CATIDOMDocument_var spResponse;
  // The result is kept rather than checked at once, because the messages have to be gathered on
  // failure too. A check here would leave the method before the macro could learn the reason.
  const HRESULT hrCall = bClaim ? spComm->CheckOut(Nodes, &spResponse, CATUnicodeString())
                                : spComm->CheckIn(Nodes, &spResponse, CATUnicodeString(), FALSE);
  // The error object is fetched straight after the call, before GetCombinedMessage and the steps
  // after it can replace the last error.
  CATError* pCallError = FAILED(hrCall) ? CATError::CATGetLastError(hrCall) : nullptr;
  KDN_CHECK_HR(KDNEScriptApiOnScriptTool::GetCombinedMessage(pusMessages, pbHasError, pbHasWarning),
               "KDNEScriptApiOnScriptTool::GetCombinedMessage");
  // From here on the macro gets the server's messages and flags, also when a
  // later step fails.
  *pbCombined = true;
  // A failure with a warning or error flag set counts as a call that worked: the macro sees S_OK
  // and must look at the flags. For example, a refused check-out that left an error message gives
  // a success code with oHasError true. Only a failure that left neither flag set is returned as a
  // failure.
  if (FAILED(hrCall)) {
    if (*pbHasWarning || *pbHasError) {
      KDN_TRACE("the server refused; the macro reads why from the messages");
      if (pCallError) pCallError->Release();
      KDN_RETURN_OK;
    }
    // The error object is handed on through GetReturn, so it is not released here, unlike in the
    // branch above where it goes no further.
    if (pCallError) return CATError::GetReturn(2, pCallError, nullptr, __FILE__, __LINE__);
    KDN_CHECK_HR(hrCall, bClaim ? "spICommunicationServicesOnComm->CheckOut" : "spICommunicationServicesOnComm->CheckIn");
  }
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjects;
  // The response brings the graph in line with the server, and ReadObjects receives the nodes the
  // loop below works on. The window updates and the node refresh come later because they build on
  // the updated graph.
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spResponse, &ReadObjects, nullptr, "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  // CATIA lists count from 1, hence the start at 1 and the inclusive end. Entries that do not
  // offer the object node interface are skipped, as the read-only flag is set per object node.
  for (int i = 1; i <= ReadObjects.Size(); i++) {
    KDNIPdmObjNode_var spRead(ReadObjects[i]);
    if (!spRead) continue;
    KDN_CHECK_HR_TRACE(KDNSyncUtil::UpdateCatDocReadOnlyFlag(spRead, nullptr), "KDNSyncUtil::UpdateCatDocReadOnlyFlag");
  }
  KDN_CHECK_HR(KDNUserInterfaceUtil::UpdateAllKdnWindows(true, false, CATUnicodeString()),
               "KDNUserInterfaceUtil::UpdateAllKdnWindows");
  KDN_CHECK_HR_TRACE(KDNVisUtil::RefreshAllCatProductWindows(), "KDNVisUtil::RefreshAllCatProductWindows");
  KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
  // Works on a local handle, so the member keeps its former node if the refresh fails or the
  // result is not an object node. The member is replaced only after both checks.
  KDNIPdmNode_var spRefreshed(m_spPdmNodeOnRef);
  KDN_CHECK_HR(KDNGlobVarsUtil::RefreshPdmNode(&spRefreshed), "KDNGlobVarsUtil::RefreshPdmNode");
  KDNIPdmObjNode_var spRefreshedObj(spRefreshed);
  KDN_CHECK_VAR(spRefreshedObj);
  m_spPdmNodeOnRef = spRefreshedObj;
  // Follows the swap of the node, so later calls on this object do not go on with relations kept
  // from before the claim or unclaim.
  DropKeptRelations();
  // The list is emptied at the start and again here, so the messages of one macro call do not turn
  // up in the next.
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
  KDN_RETURN_OK;
}

HRESULT KDNEScriptObjNodeOnObjNode::Claim(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning,
                                          CAT_VARIANT_BOOL& oHasError) {
  CATUnicodeString usMessages;
  bool bWarning = false, bError = false, bCombined = false;
  // The lambda writes into the locals above by reference, so text and flags survive a failure
  // inside Boundary and can still be written out below.
  const HRESULT hr = KDNScriptUtil::Boundary(
      "Claim", [&] { return ClaimOrUnclaim(true, &usMessages, &bWarning, &bError, &bCombined); });
  // Once bCombined is set the outputs are written even when hr is a failure. If the check-out
  // succeeds but the graph update then fails, the macro gets a failed result and also the server's
  // messages.
  ScriptWriteResult(bCombined ? S_OK : hr, usMessages, bWarning, bError, oMessages, oHasWarning, oHasError);
  return hr;
}

HRESULT KDNEScriptObjNodeOnObjNode::Unclaim(CATBSTR& oMessages, CAT_VARIANT_BOOL& oHasWarning,
                                            CAT_VARIANT_BOOL& oHasError) {
  CATUnicodeString usMessages;
  bool bWarning = false, bError = false, bCombined = false;
  // Same course as Claim with the flag turned round, including the rule that gathered messages are
  // written out even when a later step fails.
  const HRESULT hr = KDNScriptUtil::Boundary(
      "Unclaim", [&] { return ClaimOrUnclaim(false, &usMessages, &bWarning, &bError, &bCombined); });
  ScriptWriteResult(bCombined ? S_OK : hr, usMessages, bWarning, bError, oMessages, oHasWarning, oHasError);
  return hr;
}

// Checks the rule, then sends the node down one of two paths: a drawing goes to LoadDrawing, a
// product or part to LoadStructure. A node of any other file class fails. iWithDrawing has no
// effect on the drawing path.
HRESULT KDNEScriptObjNodeOnObjNode::Load(const CATBSTR& iRevisionRule, CAT_VARIANT_BOOL iWithLinks,
                                         CAT_VARIANT_BOOL iWithDrawing, CATBSTR& oMessages,
                                         CAT_VARIANT_BOOL& oHasWarning, CAT_VARIANT_BOOL& oHasError) {
  CATUnicodeString usMessages;
  bool bWarning = false, bError = false;
  const HRESULT hr = KDNScriptUtil::Boundary(
      "Load",
      [&]() -> HRESULT {
        KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::Load");
        KDN_CHECK_VAR(m_spPdmNodeOnRef);
        (void)KDNUserInterfaceUtil::EmptyInfoListDialog();
        CATError::CATCleanLastError();
        // Tests against zero and not against one, since a true variant boolean is normally -1.
        const bool bWithLinks = iWithLinks != 0, bWithDrawing = iWithDrawing != 0;
        const CATUnicodeString usRule = CATBuildFromBSTR(iRevisionRule);
        // The comparison is exact, so "current" is turned away as well as an empty rule. The two
        // load methods rely on this: LoadDrawing treats whatever is neither "AsSaved" nor
        // "Current" as "Released".
        if (usRule != "Current" && usRule != "AsSaved" && usRule != "Released") KDN_RETURN_FAIL;
        bool bIs = false;
        KDN_CHECK_HR(IsFileClass(3, &bIs), "KDNPdmSessionUtil::IsCatiaFileClass");
        HRESULT hrLoad = S_OK;
        if (bIs) {
          hrLoad = LoadDrawing(usRule, bWithLinks, &usMessages, &bWarning, &bError);
        } else {
          bool bProduct = false, bPart = false;
          KDN_CHECK_HR(IsFileClass(1, &bProduct), "KDNPdmSessionUtil::IsCatiaFileClass");
          KDN_CHECK_HR(IsFileClass(2, &bPart), "KDNPdmSessionUtil::IsCatiaFileClass");
          if (!bProduct && !bPart) KDN_RETURN_FAIL;
          hrLoad = LoadStructure(usRule, bWithLinks, bWithDrawing, &usMessages, &bWarning, &bError);
        }
        KDN_CHECK_HR(hrLoad, bIs ? "LoadDrawing" : "LoadStructure");
        KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::EmptyInfoListDialog(), "KDNUserInterfaceUtil::EmptyInfoListDialog");
        KDN_RETURN_OK;
      },
      true);
  // There is no counterpart to bCombined here, so a load that fails leaves the outputs untouched,
  // and text gathered before the failure is dropped. Failures meant to reach the macro as messages
  // have to come back from the load methods as success with a flag set.
  ScriptWriteResult(hr, usMessages, bWarning, bError, oMessages, oHasWarning, oHasError);
  return hr;
}

// Opens the drawing through the open command as a script call. A class without the "Open" action,
// or a failure that left a message, is reported through text and flags with a success code; a
// failure with no message is returned as one.
HRESULT KDNEScriptObjNodeOnObjNode::LoadDrawing(const CATUnicodeString& usRule, bool bWithLinks,
                                                CATUnicodeString* pusMessages, bool* pbHasWarning, bool* pbHasError) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::LoadDrawing");
  KDN_CHECK_ASSERT(pusMessages != NULL);
  KDN_CHECK_ASSERT(pbHasWarning != NULL);
  KDN_CHECK_ASSERT(pbHasError != NULL);
  CATBaseUnknown_var spFirst;
  KDN_CHECK_HR(FirstRepNode(true, &spFirst), "FirstRepNode");
  KDNIRepNode_var spIRepNode(spFirst);
  KDN_CHECK_VAR(spIRepNode);
  // The open command opens only a drawing whose class offers "Open"; any
  // other would come back having loaded nothing. The macro is told.
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNode->GetPdmNode(&spIPdmNode, TRUE, nullptr), "spIRepNode->GetPdmNode");
  KDN_CHECK_VAR(spIPdmNode);
  KDNSchemaNode* pSchemaNode = nullptr;
  KDN_CHECK_HR(spIPdmNode->GetSchemaNodePtr(&pSchemaNode), "spIPdmNode->GetSchemaNodePtr");
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  // The refusal is put in the info list and then read back with GetCombinedMessage, so the macro
  // receives it by the same route as the other messages, and the method can return success.
  if (!pSchemaNode->IsContextAction("Open")) {
    CATUnicodeString usClass;
    KDN_CHECK_HR(spIPdmNode->GetClassName(&usClass), "spIPdmNode->GetClassName");
    CATUnicodeString Parameters[2] = {KDNTraceUtil::GetNodeString(spIPdmNode), usClass};
    KDN_CHECK_HR(KDNGlobVarsUtil::AddErrorToInfoListDialog(CATMsgCatalog::BuildMessage(
                     "KDNUserMessages", "KDNEScriptObjNodeOnObjNode.ClassNotOpened", Parameters, 2,
                     "KDNEScriptObjNodeOnObjNode.ClassNotOpened")),
                 "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    KDN_CHECK_HR(KDNEScriptApiOnScriptTool::GetCombinedMessage(pusMessages, pbHasError, pbHasWarning),
                 "KDNEScriptApiOnScriptTool::GetCombinedMessage");
    KDN_RETURN_OK;
  }
  KDNOpenFileData OpenFileData;
  OpenFileData.bLoadFileWithLinks = FALSE;
  // Without links the mode stays OPEN_FILE and the revision rule plays no part. With links the
  // rule picks the mode: "AsSaved" gives OPEN_DRAWING_WITH_RELATED_ASSAVED, for example.
  OpenFileData.LoadMode = OPEN_FILE;
  if (bWithLinks)
    OpenFileData.LoadMode = usRule == "AsSaved"   ? OPEN_DRAWING_WITH_RELATED_ASSAVED
                            : usRule == "Current" ? OPEN_DRAWING_WITH_RELATED_CURRENT
                                                  : OPEN_DRAWING_WITH_RELATED_RELEASED;
  KDNOpenCmd* pOpenCmd = new KDNOpenCmd(spIRepNode, FALSE, &OpenFileData, nullptr, "KDNOpenCmd", KDNILoadCtx_var(),
                                        FALSE, FALSE);
  KDN_CHECK_ASSERT(pOpenCmd != NULL);
  pOpenCmd->SetCalledByScript(TRUE);
  // The result and its error object are taken first, then the command is given up, and only then
  // are the checks made. A check placed earlier could leave the method with the command still
  // alive.
  const HRESULT hrExecute = pOpenCmd->Execute();
  CATError* pExecuteError = FAILED(hrExecute) ? CATError::CATGetLastError(hrExecute) : nullptr;
  // A CATIA command is not deleted directly; it asks for its own destruction, which takes place
  // later.
  pOpenCmd->RequestDelayedDestruction();
  KDN_CHECK_HR(KDNEScriptApiOnScriptTool::GetCombinedMessage(pusMessages, pbHasError, pbHasWarning),
               "KDNEScriptApiOnScriptTool::GetCombinedMessage");
  if (FAILED(hrExecute)) {
    if (*pbHasWarning || *pbHasError) {
      if (pExecuteError) pExecuteError->Release();
      KDN_RETURN_OK;
    }
    if (pExecuteError) return CATError::GetReturn(2, pExecuteError, nullptr, __FILE__, __LINE__);
    KDN_CHECK_HR(hrExecute, "pOpenCmd->Execute");
  }
  KDN_RETURN_OK;
}

// Works in three stages: expand the structure under the chosen rule, set aside local files that
// related documents would clash with when that setting is on, then run the loads under a guard.
// The stages share one load context, and pusMessages collects the text of the expansion and of
// each load.
HRESULT KDNEScriptObjNodeOnObjNode::LoadStructure(const CATUnicodeString& usRule, bool bWithLinks, bool bWithDrawing,
                                                  CATUnicodeString* pusMessages, bool* pbHasWarning,
                                                  bool* pbHasError) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::LoadStructure");
  KDN_CHECK_ASSERT(pusMessages != NULL);
  KDN_CHECK_ASSERT(pbHasWarning != NULL);
  KDN_CHECK_ASSERT(pbHasError != NULL);
  // The rule sets three values that belong together: the expand mode, the action name for the
  // context and the load mode. "Released" gives ExpandModeReleased, "LoadStructureReleased" and
  // OPEN_WITH_RELATED_RELEASED, while "AsSaved" keeps the plain "LoadStructure" as its action
  // name.
  ExpandMode Mode = ExpandModeSessionDefault;
  CATUnicodeString usAction = "LoadStructure";
  KDNLoadMode StructureMode = OPEN_FILE;
  if (usRule == "AsSaved") {
    Mode = ExpandModeAsSaved;
    StructureMode = OPEN_WITH_RELATED_ASSAVED;
  } else if (usRule == "Current") {
    Mode = ExpandModeCurrent;
    usAction = "LoadStructureCurrent";
    StructureMode = OPEN_WITH_RELATED_CURRENT;
  } else if (usRule == "Released") {
    Mode = ExpandModeReleased;
    usAction = "LoadStructureReleased";
    StructureMode = OPEN_WITH_RELATED_RELEASED;
  }
  KDNILoadCtx_var spILoadCtx;
  // The context name is built from the action, so "Current" yields
  // "KDNQueryDialog::OnContextMenuActionClicked/LoadStructureCurrent(Load)". A change to the
  // action names changes this string too.
  KDN_CHECK_HR(KDNContextUtil::CreateContext("KDNQueryDialog::OnContextMenuActionClicked/" + usAction + "(Load)",
                                             &spILoadCtx),
               "KDNContextUtil::CreateContext");
  KDN_CHECK_VAR(spILoadCtx);
  CATBaseUnknown_var spFirst;
  KDN_CHECK_HR(FirstRepNode(true, &spFirst), "FirstRepNode");
  KDNIRepNode_var spIRepNode(spFirst);
  KDN_CHECK_VAR(spIRepNode);

  CATListValCATBaseUnknown_var ToExpand;
  ToExpand.Append(spFirst);
  CATListValCATBaseUnknown_var ExpandedRelRepNodes;
  const HRESULT hrExpand =
      KDNUserInterfaceUtil::ExpandIfNeeded(ToExpand, TRUE, Mode, bWithLinks ? TRUE : FALSE, &ExpandedRelRepNodes,
                                           nullptr);
  CATError* pExpandError = FAILED(hrExpand) ? CATError::CATGetLastError(hrExpand) : nullptr;
  KDN_CHECK_HR(KDNEScriptApiOnScriptTool::GetCombinedMessage(pusMessages, pbHasError, pbHasWarning),
               "KDNEScriptApiOnScriptTool::GetCombinedMessage");
  // An expansion that failed with a message ends the load here with a success code, before any
  // file is renamed or loaded. Warnings from an expansion that succeeded do not stop it.
  if (FAILED(hrExpand)) {
    if (*pbHasWarning || *pbHasError) {
      if (pExpandError) pExpandError->Release();
      KDN_RETURN_OK;
    }
    if (pExpandError) return CATError::GetReturn(2, pExpandError, nullptr, __FILE__, __LINE__);
    KDN_CHECK_HR(hrExpand, "KDNUserInterfaceUtil::ExpandIfNeeded");
  }
  CATListValCATBaseUnknown_var ConnectedRelations;
  // The count passed on follows the size of the expansion: 5 expanded relations give 20. With none
  // expanded a null pointer is passed instead of a zero.
  const int iVisited = 4 * ExpandedRelRepNodes.Size();
  KDN_CHECK_HR(KDNPdmGraphUtil::FilterConnectedRelations(m_spPdmNodeOnRef, &ConnectedRelations,
                                                         bWithLinks ? TRUE : FALSE, iVisited > 0 ? &iVisited : nullptr),
               "KDNPdmGraphUtil::FilterConnectedRelations");
  CATListValCATBaseUnknown_var RelatedObjects, WithFile;
  KDN_CHECK_HR(KDNPdmGraphUtil::GetRelatedPdmObjNodes(ConnectedRelations, &RelatedObjects),
               "KDNPdmGraphUtil::GetRelatedPdmObjNodes");
  // Only related documents that have a file are kept. This list serves twice: for the renaming
  // below, and as the additional downloads when links are loaded.
  for (int i = 1; i <= RelatedObjects.Size(); i++) {
    KDNIPdmNode_var spRelated(RelatedObjects[i]);
    KDN_CHECK_VAR(spRelated);
    unsigned char bHasFile = FALSE;
    KDN_CHECK_HR(KDNInfoUtil::PdmDocumentHasFile(spRelated, &bHasFile), "KDNInfoUtil::PdmDocumentHasFile");
    if (bHasFile) WithFile.Append(RelatedObjects[i]);
  }
  ScriptBackupRestore Restore;
  if (KDNSchemaUtil::RenameExistingExMapFilesAtLoad()) {
    // Armed before the renaming starts, so that if AddPrefixToFilesInExMap fails halfway, the
    // files already renamed get their names back.
    Restore.bArmed = true;
    KDN_CHECK_HR(KDNFileUtil::AddPrefixToFilesInExMap(WithFile), "KDNFileUtil::AddPrefixToFilesInExMap");
  }
  // From here on a user message that ends a load ends the macro's load
  // with what it gathered so far; any other error is the call's failure.
  CATError* pGuardedError = nullptr;
  HRESULT hrGuarded = S_OK;
  // The guarded steps sit in a function of their own, so their early returns leave that function
  // and do not jump out of the CATTry block. The caught error is only stored here and is dealt
  // with after CATEndTry.
  CATTry {
    hrGuarded = ScriptLinkedRootsAndStructure(spILoadCtx, spIRepNode, ExpandedRelRepNodes, WithFile, bWithLinks,
                                              bWithDrawing, StructureMode, pusMessages, pbHasWarning, pbHasError);
  }
  CATCatch(CATError, pError) { pGuardedError = pError; }
  CATEndTry;
  if (pGuardedError) {
    // ScriptRunStructureLoad has already added the text of such a message and set the error flag
    // before raising it, so success is returned and Load writes both out. An error of another type
    // becomes a failed result, and Load then leaves the outputs alone.
    if (dynamic_cast<KDNMessage*>(pGuardedError)) {
      pGuardedError->Release();
      KDN_RETURN_OK;
    }
    return CATError::GetReturn(2, pGuardedError, nullptr, __FILE__, __LINE__);
  }
  return hrGuarded;
}

namespace {

HRESULT ScriptLinkedRootsAndStructure(const KDNILoadCtx_var& spILoadCtx, const KDNIRepNode_var& spIRepNode,
                                      const CATListValCATBaseUnknown_var& ExpandedRelRepNodes,
                                      const CATListValCATBaseUnknown_var& RelatedWithFile, bool bWithLinks,
                                      bool bWithDrawing, KDNLoadMode StructureMode, CATUnicodeString* pusMessages,
                                      bool* pbHasWarning, bool* pbHasError) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::LoadStructure");
  // This whole block is passed over when links are not wanted or the BOM part structure is in use.
  // The load of the structure itself at the end runs in either case.
  if (bWithLinks && !KDNPdmSessionUtil::UseBomPartStructure()) {
    KDN_CHECK_HR(spILoadCtx->SetAttr("LinksHandledInQuery", CATUnicodeString("true")), "spILoadCtx->SetAttr");
    // Must come before the loads below, since they run in this context and the extra files have to
    // be known to it by then.
    KDN_CHECK_HR(spILoadCtx->AddToAdditionalFilesToBeDownloaded(RelatedWithFile),
                 "spILoadCtx->AddToAdditionalFilesToBeDownloaded");
    CATBoolean bOpenLinked = FALSE;
    KDN_CHECK_HR_THROW(KDNGlobVarsUtil::GetOpenLinkedDocuments(&bOpenLinked),
                       "KDNGlobVarsUtil::GetOpenLinkedDocuments");
    if (bOpenLinked) {
      // The documents linked to the structure that it does not hold itself
      // load first, each as a structure of its own, in the same context.
      CATListValCATUnicodeString RelationClasses;
      KDN_CHECK_HR(KDNPdmSessionUtil::GetFileToFileRelationClassNames(&RelationClasses, FALSE),
                   "KDNPdmSessionUtil::GetFileToFileRelationClassNames");
      // One entry per file-to-file relation class, each followed from left to right. The same list
      // is used to update the tree of every link root.
      CATListValKDNNodeRelationInfo RelationInfos;
      for (int i = 1; i <= RelationClasses.Size(); i++)
        RelationInfos.Append(KDNNodeRelationInfo(RelationClasses[i], usLEFT_TO_RIGHT));
      CATListValCATBaseUnknown_var RelationPdmNodes;
      for (int i = 1; i <= ExpandedRelRepNodes.Size(); i++) {
        KDNIRepNode_var spRepNodeOnRel(ExpandedRelRepNodes[i]);
        KDN_CHECK_VAR(spRepNodeOnRel);
        KDNIPdmNode_var spPdmNodeOnRel;
        KDN_CHECK_HR(spRepNodeOnRel->GetPdmNode(&spPdmNodeOnRel, TRUE, nullptr), "spRepNodeOnRel->GetPdmNode");
        KDN_CHECK_VAR(spPdmNodeOnRel);
        RelationPdmNodes.Append(spPdmNodeOnRel);
      }
      CATListValCATBaseUnknown_var StartRepNodes, LinkRoots;
      StartRepNodes.Append(CATBaseUnknown_var(spIRepNode));
      // The structure's own rep node is given as the starting point, and the roots that come back
      // are the linked documents to load ahead of it.
      KDN_CHECK_HR_THROW(KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen(RelationPdmNodes, StartRepNodes, &LinkRoots),
                         "KDNRepTreeUtil::GetRootRepNodesOfLinksToOpen");
      for (int i = 1; i <= LinkRoots.Size(); i++) {
        KDNIRepNode_var spIRepNodeOnRoot(LinkRoots[i]);
        KDN_CHECK_VAR(spIRepNodeOnRoot);
        KDNIRepNodeCont_var spIRepNodeCont;
        KDN_CHECK_HR(spIRepNodeOnRoot->GetRepNodeContainer(&spIRepNodeCont), "spIRepNode->GetRepNodeContainer");
        KDN_CHECK_VAR(spIRepNodeCont);
        // The root's tree is brought up to date along the link relations before its load, because
        // the load command starts from that rep node.
        KDN_CHECK_HR(spIRepNodeCont->UpdateRepTree(spIRepNodeOnRoot, &RelationInfos, FALSE, nullptr, nullptr, TRUE, TRUE,
                                                   FALSE, 0, nullptr),
                     "spIRepNodeCont->UpdateRepTree");
        // Link roots load without link options and without drawings, whatever the macro asked for;
        // those choices apply only to the structure itself. A failure here ends the loop, and the
        // structure is then not loaded.
        KDN_CHECK_HR(ScriptRunStructureLoad(spIRepNodeOnRoot, spILoadCtx, nullptr, false, pusMessages,
                                            pbHasWarning, pbHasError),
                     "ScriptRunStructureLoad");
      }
    }
  }
  KDNOpenFileData LinksData;
  LinksData.bLoadFileWithLinks = TRUE;
  LinksData.LoadMode = StructureMode;
  // The options are filled in either way but passed only when links are wanted, so without links
  // the load mode chosen from the rule does not reach the command.
  KDN_CHECK_HR(ScriptRunStructureLoad(spIRepNode, spILoadCtx, bWithLinks ? &LinksData : nullptr, bWithDrawing,
                                      pusMessages, pbHasWarning, pbHasError),
               "ScriptRunStructureLoad");
  KDN_RETURN_OK;
}

// A failed load leaves by one of two ways: with an error object it is thrown, to be caught in
// LoadStructure, and without one it comes back as a plain failed HRESULT. Callers therefore have
// to run inside a CATTry block.
HRESULT ScriptRunStructureLoad(const KDNIRepNode_var& spIRepNode, const KDNILoadCtx_var& spILoadCtx,
                               const KDNOpenFileData* pLinksData, bool bWithDrawing, CATUnicodeString* pusMessages,
                               bool* pbHasWarning, bool* pbHasError) {
  KDN_DEBUG_SCOPE("KDNEScriptObjNodeOnObjNode::LoadStructure");
  KDNLoadAllStructureCmd* pLoadCmd = new KDNLoadAllStructureCmd(spIRepNode, FALSE, TRUE, "KDNLoadAllStructureCmd",
                                                                nullptr, spILoadCtx, TRUE, TRUE);
  KDN_CHECK_ASSERT_THROW(pLoadCmd != NULL);
  pLoadCmd->SetCalledByScript(TRUE);
  if (pLinksData) pLoadCmd->LoadWithLinks(pLinksData);
  if (bWithDrawing) pLoadCmd->LoadWithDrawing(TRUE);
  HRESULT hrExecute = E_FAIL;
  CATError* pRaised = nullptr;
  // An error raised by the command is caught here and thrown again at the end, so that the command
  // is still given up and its messages are still collected in between.
  CATTry { hrExecute = pLoadCmd->Execute(); }
  CATCatch(CATError, pError) { pRaised = pError; }
  CATEndTry;
  // A raised error takes precedence; the last error is looked up only when Execute returned a
  // failure without raising.
  CATError* pExecuteError = pRaised ? pRaised : (FAILED(hrExecute) ? CATError::CATGetLastError(hrExecute) : nullptr);
  if (pRaised) hrExecute = E_FAIL;
  pLoadCmd->RequestDelayedDestruction();
  // Each load's messages follow those before it; its flags only set the
  // caller's, never clear them.
  CATUnicodeString usLocal;
  bool bLocalError = false, bLocalWarning = false;
  // Gathered into locals because the caller's text and flags already hold the results of earlier
  // loads. If the first load left only a warning and the second only an error, the macro ends up
  // with both flags set and the two texts in order.
  KDN_CHECK_HR(KDNEScriptApiOnScriptTool::GetCombinedMessage(&usLocal, &bLocalError, &bLocalWarning),
               "KDNEScriptApiOnScriptTool::GetCombinedMessage");
  if (bLocalError) *pbHasError = true;
  if (bLocalWarning) *pbHasWarning = true;
  if (usLocal.GetLengthInChar() > 0) *pusMessages += usLocal;
  if (SUCCEEDED(hrExecute)) KDN_RETURN_OK;
  if (pExecuteError) {
    *pusMessages += pExecuteError->GetNLSMessage() + "\n";
    // A user message ends the macro's load with its text, the loads after
    // this one not run.
    if (dynamic_cast<KDNMessage*>(pExecuteError)) *pbHasError = true;
    // The error object travels with the throw and must not be released here; LoadStructure either
    // releases it or hands it to GetReturn.
    CATThrow(pExecuteError);
  }
  // A failure that left no message object fails the macro's load, whatever
  // the loads before it reported.
  KDN_CHECK_HR(hrExecute, "pLoadAllStructureCmd->Execute");
  KDN_RETURN_OK;
}

}  // namespace
