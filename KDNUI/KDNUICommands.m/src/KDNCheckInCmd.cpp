// The check-in command: construction, creation by name, the choice and
// qualification of the objects, the prompts and the three roads of the
// check-in (before-callback, asynchronous request, at once).

#include "KDNCheckInCmd.h"

#include <new>

#include "CATApplication.h"
#include "CATCommandCreation.h"
#include "CATDocument.h"
#include "CATError.h"
#include "KDNCheckInOutSupport.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIAsyncPdmRequest.h"
#include "KDNIGlobal.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSystemUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

// Checks in PDM objects that come either from the creator or from the selection in CATIA. Execute
// sorts the candidates into accepted and refused ones, asks the user where needed, and then takes
// one of three roads: it starts the before-callback and waits, starts an asynchronous request, or
// checks in at once. The accepted objects stay in a member list that the later steps share. A
// command object executes once, and it requests its own end when its work is done or the user
// declines.
CATImplementClass(KDNCheckInCmd, Implementation, CATCommand, CATNull);

CATCommand* fctCreateKDNCheckInCmd(void* pArgument) {
  // A creation record marks a call from a dialog. Any other argument is passed on as header
  // options.
  if (const KDNCmdCreationArgs* pArgs = KDNCmdCreationArgs::FromArgument(pArgument))
    return KDNCheckInCmd::MadeByDialog(*pArgs);
  return KDNCheckInCmd::MadeByHeader(pArgument);
}
CATImplementCommandCreation(KDNCheckInCmd);

// No nodes are handed over, so Execute collects them from the selection, guided by the option
// flags. These are read after construction because the constructor sets them all to FALSE.
KDNCheckInCmd* KDNCheckInCmd::MadeByHeader(const void* pOptions) {
  KDNCheckInCmd* pCmd = new (std::nothrow) KDNCheckInCmd(nullptr, TRUE, FALSE);
  if (pCmd)
    KDNCheckInOutSupport::ReadOptions(pOptions, &pCmd->m_bCheckInAll, &pCmd->m_bSingleNode,
                                      &pCmd->m_bSelectionOrCurrentNode);
  return pCmd;
}

KDNCheckInCmd* KDNCheckInCmd::MadeByDialog(const KDNCmdCreationArgs& Args) {
  KDNCheckInCmd* pCmd = new (std::nothrow)
      KDNCheckInCmd(&Args.PdmNodes, Args.bRunAsCommand ? TRUE : FALSE, Args.bAsyncRequest ? TRUE : FALSE);
  // The record can switch the prompt off but not on: the constructor may already have disabled it
  // from the setting, and passing FALSE here would undo that.
  if (pCmd && Args.bDisableConfirmPrompt) pCmd->SetDisableConfirmPrompt(TRUE);
  return pCmd;
}

KDNCheckInCmd::KDNCheckInCmd(const CATListValCATBaseUnknown_var* pNodes, unsigned char bRequestExclusiveMode,
                             unsigned char bAsyncRequest)
    // A command its creator drives leaves the creator's information list alone.
    : KDNCmd("KDNCheckInCmd", FALSE, bRequestExclusiveMode ? TRUE : FALSE, FALSE, TRUE),
      m_bCheckInAll(FALSE),
      m_bDisableConfirmPrompt(FALSE),
      m_bSingleNode(FALSE),
      m_bSelectionOrCurrentNode(FALSE),
      m_bAsyncRequest(bAsyncRequest),
      m_bExecuted(false),
      m_bWaitingForCallback(false) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::KDNCheckInCmd");
  if (pNodes) m_NodesToCheckIn.Append(*pNodes);
  if (KDNCheckInOutSupport::ConfirmPromptDisabled()) m_bDisableConfirmPrompt = TRUE;
  // Clearing the script attributes may fail without harm to the command: the failure is traced and
  // its error removed.
  KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::ClearScriptInfoAttrs(), "KDNGlobVarsUtil::ClearScriptInfoAttrs");
  CATError::CATCleanLastError();
  if (bRequestExclusiveMode) RequestStatusChange(CATCommandMsgRequestExclusiveMode);
}

KDNCheckInCmd::~KDNCheckInCmd() { KDN_DEBUG_SCOPE("KDNCheckInCmd::~KDNCheckInCmd"); }

void KDNCheckInCmd::SetDisableConfirmPrompt(const unsigned char bDisableConfirmPrompt) {
  m_bDisableConfirmPrompt = bDisableConfirmPrompt;
}

// Sorts one node into the accepted lists, the refused lists or neither. Object and description are
// appended together, so each pair of lists stays parallel, and an error return comes before
// anything is appended. Execute relies on this when it compares list sizes.
HRESULT KDNCheckInCmd::AppendNodeIfCheckInAllowed(const KDNIPdmNode_var& spIPdmNode, unsigned char bCheckModified,
                                                  CATListValCATBaseUnknown_var* pFilteredObjectsToBeCheckedIn,
                                                  CATListValCATUnicodeString* pNodeStrings,
                                                  CATListValCATBaseUnknown_var* pFilteredObjectsToBeNotCheckedIn,
                                                  CATListValCATUnicodeString* pNotAllowedNodeStrings,
                                                  CATListValCATUnicodeString* pModifiedNodeStrings) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::AppendNodeIfCheckInAllowed");
  KDN_CHECK_ASSERT(pFilteredObjectsToBeCheckedIn != NULL);
  KDN_CHECK_ASSERT(pNodeStrings != NULL);
  KDN_CHECK_ASSERT(pFilteredObjectsToBeNotCheckedIn != NULL);
  KDN_CHECK_ASSERT(pNotAllowedNodeStrings != NULL);
  if (!spIPdmNode) KDN_RETURN_OK;
  unsigned char bIsCheckInAllowed = FALSE;
  KDN_CHECK_HR(KDNInfoUtil::PdmObjectIsCheckInAllowed(spIPdmNode, &bIsCheckInAllowed),
               "KDNInfoUtil::PdmObjectIsCheckInAllowed");
  CATUnicodeString usDescription;
  KDN_CHECK_HR(spIPdmNode->GetDescriptionString(&usDescription, 0), "spIPdmNode->GetDescriptionString");
  CATUnicodeString usCheckedOutBy;
  // A failed read is forgotten and leaves the name empty, so the node then counts as not checked
  // out.
  KDNErrorUtil::ForgetError(spIPdmNode->GetKdnInfoAttr("KdnIsCheckedOutBy", &usCheckedOutBy, FALSE, nullptr, TRUE));
  // This test comes before the permission test: a node nobody has checked out is dropped silently,
  // not reported as refused.
  if (usCheckedOutBy.GetLengthInChar() == 0) {
    KDN_TRACE("'", usDescription, "' is not checked out");
    KDN_RETURN_OK;
  }
  if (!bIsCheckInAllowed) {
    pFilteredObjectsToBeNotCheckedIn->Append(CATBaseUnknown_var(spIPdmNode));
    pNotAllowedNodeStrings->Append(usDescription);
    KDN_RETURN_OK;
  }
  pFilteredObjectsToBeCheckedIn->Append(CATBaseUnknown_var(spIPdmNode));
  pNodeStrings->Append(usDescription);
  const KDNIPdmObjNode_var spIPdmObjNode(spIPdmNode);
  // The modified test needs an object node, because a session document is looked up for it. Other
  // nodes stay accepted without it.
  if (!bCheckModified || !pModifiedNodeStrings || !spIPdmObjNode) KDN_RETURN_OK;
  CATDocument* pDocument = nullptr;
  KDNErrorUtil::ForgetError(KDNDocUtil::GetDocumentPtrInSession(spIPdmObjNode, &pDocument));
  unsigned char bModified = FALSE;
  if (pDocument && SUCCEEDED(KDNDocUtil::DocumentIsModifiedInSession(pDocument, &bModified)) && bModified)
    pModifiedNodeStrings->Append(usDescription);
  // The document look-ups are optional, so their errors must not outlive this successful return.
  CATError::CATCleanLastError();
  KDN_RETURN_OK;
}

// Asks up to two questions, first about the refused objects and then about those to be checked in.
// The second appears only if the first was answered with yes or not asked.
HRESULT KDNCheckInCmd::Confirm(const CATListValCATUnicodeString& NodeStrings,
                               const CATListValCATUnicodeString& ModifiedStrings,
                               const CATListValCATBaseUnknown_var& Refused,
                               const CATListValCATUnicodeString& RefusedStrings,
                               const CATListValCATBaseUnknown_var& ProductsCheckedIn,
                               const CATListValCATBaseUnknown_var& ProductsRefused, bool* pbGoAhead) {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::Confirm");
  const bool bClaim = KDNSystemUtil::UseClaimUnclaim() ? true : false;
  const int iYes = 3;
  // Starting from yes lets the check-in go ahead when no question is needed.
  int iAnswer = iYes;
  // Modified files override a disabled prompt: with the prompt off and one modified file, the user
  // is still asked.
  if (!m_bDisableConfirmPrompt || ModifiedStrings.Size() > 0) {
    if (m_bCheckInAll && RefusedStrings.Size() > 0) {
      KDNCheckInOutSupport::Highlight(ProductsRefused, Refused);
      KDN_CHECK_HR(KDNPromptUtil::ConfirmActionOnObjectList(
                       bClaim ? "ConfirmUnclaimErrorTitle" : "ConfirmCheckInErrorTitle",
                       bClaim ? "ConfirmUnclaimErrorMessage" : "ConfirmCheckInErrorMessage", RefusedStrings, &iAnswer,
                       CATUnicodeString(), CATListValCATUnicodeString(), 0x02000000),
                   "KDNPromptUtil::ConfirmActionOnObjectList");
    }
    if (iAnswer == iYes) {
      if (m_bCheckInAll) KDNCheckInOutSupport::Highlight(ProductsCheckedIn, m_FilteredObjectsToBeCheckedIn);
      const bool bAskAlways = KDNCheckInOutSupport::Setting("ClaimUnclaimAskUser") == "true";
      // The two settings have opposite defaults. A check-in of all asks unless its setting is
      // exactly "false", while the general one asks just for "true". A single check-in with
      // neither value set and no modified files therefore goes ahead unasked.
      const bool bAskAll = m_bCheckInAll && KDNCheckInOutSupport::Setting("ClaimUnclaimAllAskUser") != "false";
      const bool bModified = ModifiedStrings.Size() > 0;
      if (bAskAlways || bAskAll || bModified)
        KDN_CHECK_HR(KDNPromptUtil::ConfirmActionOnObjectList(
                         bClaim ? "ConfirmUnclaimTitle" : "ConfirmCheckInTitle",
                         bClaim ? "ConfirmUnclaimMessage" : "ConfirmCheckInMessage", NodeStrings, &iAnswer,
                         bModified ? "ModifiedNodesMessage" : "", ModifiedStrings,
                         bModified ? 0x08000000 : 0x02000000),
                     "KDNPromptUtil::ConfirmActionOnObjectList");
    }
  }
  // Returns the highlighting to the selection roots whatever the answer was, since the questions
  // may have moved it to the refused or accepted products.
  if (m_bCheckInAll) KDNCheckInOutSupport::Highlight(m_SelectionRoots, CATListValCATBaseUnknown_var());
  *pbGoAhead = iAnswer == iYes;
  KDN_RETURN_OK;
}

HRESULT KDNCheckInCmd::Execute() {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::Execute");
  // A second run would append the same objects to the member lists again.
  if (m_bExecuted) {
    KDN_TRACE("executed already: nothing to do");
    KDN_RETURN_OK;
  }
  m_bExecuted = true;
  const bool bCheckModified = KDNCheckInOutSupport::Setting("ModifiedFilesAtCheckInWarning") == "true";

  KDNCheckCandidates Candidates;
  const bool bFromCreator = m_NodesToCheckIn.Size() > 0;
  if (bFromCreator) {
    for (int i = 1; i <= m_NodesToCheckIn.Size(); i++) {
      const KDNIPdmNode_var spIPdmNode(m_NodesToCheckIn[i]);
      // A null node from the creator fails the whole command, unlike an unreadable candidate in
      // the loop further down, which is left out.
      KDN_CHECK_VAR(spIPdmNode);
      // These nodes have no product. The null entry keeps the products readable at the same index
      // as the nodes.
      Candidates.Add(m_NodesToCheckIn[i], NULL_var);
    }
  } else {
    KDN_CHECK_HR(KDNCheckInOutSupport::CollectFromSelection(m_bCheckInAll, m_bSingleNode, m_bSelectionOrCurrentNode,
                                                            &Candidates),
                 "KDNCheckInOutSupport::CollectFromSelection");
    m_SelectionRoots = Candidates.SelectionRoots;
  }

  CATListValCATUnicodeString NodeStrings, RefusedStrings, ModifiedStrings;
  CATListValCATBaseUnknown_var Refused, ProductsCheckedIn, ProductsRefused;
  for (int i = 1; i <= Candidates.Nodes.Size(); i++) {
    // The sizes before the call show afterwards where the candidate went. If the accepted list
    // grows from 2 to 3, it was accepted; if neither list grows, it was not checked out or could
    // not be read, and its product is ignored.
    const int iCheckedIn = m_FilteredObjectsToBeCheckedIn.Size();
    const int iRefused = Refused.Size();
    const HRESULT hr =
        AppendNodeIfCheckInAllowed(KDNIPdmNode_var(Candidates.Nodes[i]), bCheckModified ? TRUE : FALSE,
                                   &m_FilteredObjectsToBeCheckedIn, &NodeStrings, &Refused, &RefusedStrings,
                                   &ModifiedStrings);
    if (FAILED(hr)) {
      KDN_TRACE("the candidate ", i, " is left out: its permissions cannot be read");
      KDNErrorUtil::ForgetError(hr);
    }
    const CATBaseUnknown_var& spProduct = Candidates.Products[i];
    if (m_FilteredObjectsToBeCheckedIn.Size() > iCheckedIn) {
      // Null products are kept here, so that this list matches the accepted objects by position.
      // The list used for highlighting leaves them out.
      m_ProductsOfObjects.Append(spProduct);
      if (!!spProduct) ProductsCheckedIn.Append(spProduct);
    } else if (Refused.Size() > iRefused && !!spProduct) {
      ProductsRefused.Append(spProduct);
    }
  }
  // Refusals are not reported for nodes that the creator chose.
  if (bFromCreator) {
    Refused.RemoveAll();
    RefusedStrings.RemoveAll();
  }
  KDN_CHECK_ASSERT((m_FilteredObjectsToBeCheckedIn.Size()) == (NodeStrings.Size()));
  // This error also covers the case where no candidate is checked out at all, not just refused
  // permissions.
  if (m_FilteredObjectsToBeCheckedIn.Size() == 0) KDN_RETURN_ERROR(KDNMessageUtil::UnlockNotAllowedError());

  bool bGoAhead = true;
  KDN_CHECK_HR(Confirm(NodeStrings, ModifiedStrings, Refused, RefusedStrings, ProductsCheckedIn, ProductsRefused,
                       &bGoAhead),
               "Confirm");
  // Declining is no failure: the command cleans up and returns success.
  if (!bGoAhead) {
    KDN_TRACE("not confirmed: nothing is checked in");
    EndExecute();
    KDN_RETURN_OK;
  }

  const CATUnicodeString usBefore = KDNCheckInOutSupport::Setting("OnBeforeUnclaimCB");
  if (usBefore.GetLengthInChar() > 0) {
    CATUnicodeString usCommandLine;
    KDN_CHECK_HR(KDNCheckInOutSupport::PrepareCallback(usBefore, "OnBeforeUnclaimCB", "OnBeforeUnlaimCB.txt",
                                                       m_FilteredObjectsToBeCheckedIn, nullptr, &usCommandLine),
                 "KDNCheckInOutSupport::PrepareCallback");
    // The program runs on its own and ContinueExecute is called as its continuation, so this
    // command has to stay alive. That is why this road requests no destruction.
    KDN_CHECK_HR(KDNSystemUtil::SystemCallAsync(
                     usCommandLine, this, static_cast<KDNSystemUtil::Continuation>(&KDNCheckInCmd::ContinueExecute),
                     TRUE),
                 "KDNSystemUtil::SystemCallAsync");
    // Set after the program has been started, so a failed start does not leave the command marked
    // as waiting.
    m_bWaitingForCallback = true;
    // Limits the wait: OnCallbackLimit is registered for the case that the time runs out.
    CATApplication::MainApplication()->AddTimeOut(KDNCheckInOutSupport::CallbackLimitMilliseconds(), this, nullptr,
                                                  &KDNCheckInCmd::OnCallbackLimit);
    KDN_TRACE("waiting for OnBeforeUnclaimCB");
    // The value 1 is a success code different from S_OK. It passes a FAILED test as success, yet
    // tells the caller that the check-in is still pending.
    return 1;
  }
  // Reached only when no before-callback is configured. The request is merely started here, so the
  // command ends without the toolbar update of EndExecute.
  if (m_bAsyncRequest) {
    KDN_CHECK_HR(StartAsyncCheckIn(), "StartAsyncCheckIn");
    RequestDelayedDestruction();
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR(RunCheckIn(), "RunCheckIn");
  EndExecute();
  KDN_RETURN_OK;
}

// Uses the asynchronous request the user interface supplies and sets its action to check-in. If
// there is none, the global interface creates one for the same action. Either way the accepted
// objects go out in one call.
HRESULT KDNCheckInCmd::StartAsyncCheckIn() {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::StartAsyncCheckIn");
  KDNIAsyncPdmRequest_var spIAsyncPdmRequest = KDNUserInterfaceUtil::GetAsyncPdmRequest("KDNCheckInCmd::Execute");
  if (!!spIAsyncPdmRequest) {
    KDN_CHECK_HR(spIAsyncPdmRequest->SetAction("CheckIn"), "spIAsyncPdmRequest->SetAction");
  } else {
    KDNIGlobal_var spIGlobal;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal), "KDNGlobVarsUtil::GetGlobalInterface");
    KDN_CHECK_VAR(spIGlobal);
    KDN_CHECK_HR(spIGlobal->CreateAsyncMgr("CheckIn", KDNIPdmUpdCtx_var(), &spIAsyncPdmRequest),
                 "spIGlobal->CreateAsyncMgr");
    KDN_CHECK_VAR(spIAsyncPdmRequest);
  }
  KDN_CHECK_HR(spIAsyncPdmRequest->CheckInAsync(m_FilteredObjectsToBeCheckedIn), "spIAsyncPdmRequest->CheckInAsync");
  KDN_RETURN_OK;
}

// Common end of a declined and of a completed immediate check-in. A toolbar that cannot be updated
// is traced and its error cleared, so it does not turn the finished command into a failed one.
void KDNCheckInCmd::EndExecute() {
  KDN_DEBUG_SCOPE("KDNCheckInCmd::EndExecute");
  KDN_CHECK_HR_TRACE(KDNCmd::UpdateCatPartToolbar(), "KDNCmd::UpdateCatPartToolbar");
  CATError::CATCleanLastError();
  KDNCheckInOutSupport::EmptyQuietInfoList();
  RequestDelayedDestruction();
}
