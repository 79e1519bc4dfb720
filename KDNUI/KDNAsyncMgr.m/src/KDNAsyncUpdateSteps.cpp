// The steps of other subsystems that the processing of an asynchronous
// update's answers calls, as far as this library can take them.

#include "KDNAsyncUpdateSteps.h"

#include "CATIDOMDocument.h"
#include "KDNCheckInCmd.h"
#include "KDNCmdCreationArgs.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNUpdateParamsDialog.h"
#include "KDNUpdateUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

// Carries the answers of an asynchronous update into the PDM graph, the check-in command and the
// update-parameters dialog. Callers reach the replaceable steps through Get, which yields an
// installed object if there is one and the built-in object otherwise. The dialog steps look the
// current dialog up afresh on each call and do nothing when it is absent or being destroyed. No
// dialog pointer is kept between calls, so the dialog may be closed between two answers.
KDNAsyncUpdateSteps* s_pInstalledSteps = nullptr;

}  // namespace

KDNAsyncUpdateSteps& KDNAsyncUpdateSteps::Get() {
  // Built on the first call of Get, even while an installed object is the one returned.
  static KDNAsyncUpdateSteps s_OwnSteps;
  return s_pInstalledSteps ? *s_pInstalledSteps : s_OwnSteps;
}

// The pointer is stored without ownership: the installed object must outlive its installation, and
// passing null brings the built-in steps back.
void KDNAsyncUpdateSteps::Install(KDNAsyncUpdateSteps* iSteps) { s_pInstalledSteps = iSteps; }

HRESULT KDNAsyncUpdateSteps::UpdatePdmFileDataPostUpd(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                      const CATUnicodeString& usMode,
                                                      CATListValCATBaseUnknown_var* pUpdatedNodes,
                                                      unsigned char bUpdateCatiaFileAttrs,
                                                      unsigned char bAddUpdatedNodeInfo,
                                                      unsigned char bUpdatePdmGraph) {
  KDN_DEBUG_SCOPE("KDNAsyncUpdateSteps::UpdatePdmFileDataPostUpd");
  // Emptied before the work, so that entries from an earlier use of the list cannot be taken for
  // nodes of this answer.
  if (pUpdatedNodes) pUpdatedNodes->RemoveAll();
  KDN_CHECK_HR(KDNUpdateUtil::UpdatePdmFileDataPostUpd(spIDOMDocumentOnResponse, usMode, pUpdatedNodes,
                                                       bUpdateCatiaFileAttrs, bAddUpdatedNodeInfo, bUpdatePdmGraph,
                                                       NULL, NULL),
               "KDNUpdateUtil::UpdatePdmFileDataPostUpd");
  return S_OK;
}

HRESULT KDNAsyncUpdateSteps::ReadAnswerIntoPdmGraph(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                    CATListValCATBaseUnknown_var* pReadNodes) {
  KDN_DEBUG_SCOPE("KDNAsyncUpdateSteps::ReadAnswerIntoPdmGraph");
  // The list is required here, whereas UpdatePdmFileDataPostUpd accepts null for its own.
  KDN_CHECK_ASSERT(pReadNodes != NULL);
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  pReadNodes->RemoveAll();
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pReadNodes, NULL, "function", 0, 1),
               "spIPdmNodeCont->UpdatePdmGraph");
  return S_OK;
}

HRESULT KDNAsyncUpdateSteps::ExecuteCheckIn(const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNAsyncUpdateSteps::ExecuteCheckIn");
  // The check-in command, made by its class name and driven here: it
  // continues the running request, or checks in at once when none runs.
  KDNCmdCreationArgs Args;
  Args.usAction = "CheckIn";
  Args.PdmNodes = PdmNodes;
  Args.bRunAsCommand = false;
  Args.bFromQueryDialog = false;
  Args.bAsyncRequest = KDNUserInterfaceUtil::AsyncPdmRequestIsRunning("KDNAsyncUpdateSteps::ExecuteCheckIn", FALSE);
  Args.bDisableConfirmPrompt = true;
  // The cast gives null both when no command was created and when the created object is not a
  // KDNCmd, so the one assertion covers both cases.
  KDNCmd* pCheckInCmd = dynamic_cast<KDNCmd*>(Args.CreateCommand("KDNCheckInCmd"));
  KDN_CHECK_ASSERT(pCheckInCmd != NULL);
  // The result is held back until the command has been told to go; checking it at once would leave
  // the command behind after a failed check-in.
  const HRESULT hr = pCheckInCmd->Execute();
  // A command that waits for its callback program ends itself.
  if (hr != 1) pCheckInCmd->RequestDelayedDestruction();
  KDN_CHECK_HR(hr, "pCheckInCmd->Execute");
  return S_OK;
}

HRESULT KDNAsyncUpdateSteps::RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNAsyncUpdateSteps::RefreshReadOnlyFlag");
  KDN_CHECK_HR(KDNCheckInCmd::RefreshReadOnlyFlag(PdmNodes), "KDNCheckInCmd::RefreshReadOnlyFlag");
  return S_OK;
}

// The update-parameters dialog steps act on the current dialog.
namespace {

KDNUpdateParamsDialog* AsyncStepsOpenDialog() {
  KDNUpdateParamsDialog* pDialog = nullptr;
  if (FAILED(KDNUpdateParamsDialog::GetUpdateParamsDialogPtr(&pDialog)) || !pDialog || pDialog->IsBeingDestroyed())
    return nullptr;
  return pDialog;
}

}  // namespace

bool KDNAsyncUpdateSteps::UpdateParamsDialogIsOpen() { return AsyncStepsOpenDialog() != nullptr; }

HRESULT KDNAsyncUpdateSteps::AddMessagesToUpdateParamsDialog(CATListValKDNPdmMessage* pMessages, bool* pbHasWarnings,
                                                             bool* pbHasErrors) {
  // Cleared before the early return: without a dialog or messages the caller reads no warnings, no
  // errors and S_OK.
  if (pbHasWarnings) *pbHasWarnings = false;
  if (pbHasErrors) *pbHasErrors = false;
  KDNUpdateParamsDialog* pDialog = AsyncStepsOpenDialog();
  if (!pDialog || !pMessages) return S_OK;
  CATBoolean bHasWarnings = FALSE, bHasErrors = FALSE;
  const HRESULT hr = pDialog->AddMessages(*pMessages, &bHasWarnings, &bHasErrors);
  // The flags are handed out even if AddMessages failed, so the caller has to look at the returned
  // result as well.
  if (pbHasWarnings) *pbHasWarnings = bHasWarnings != 0;
  if (pbHasErrors) *pbHasErrors = bHasErrors != 0;
  return hr;
}

void KDNAsyncUpdateSteps::SetUpdateParamsDialogResult(int iResultState, bool bForceSetResult,
                                                      bool bSetFromDestructingContext) {
  if (KDNUpdateParamsDialog* pDialog = AsyncStepsOpenDialog())
    pDialog->SetResultIcon(iResultState, bForceSetResult ? TRUE : FALSE, bSetFromDestructingContext ? TRUE : FALSE);
}

HRESULT KDNAsyncUpdateSteps::UpdateUpdateParamsDialog(bool* pbHasWarning, bool* pbHasError, bool* pbSyncPerformed,
                                                      bool bFlag, bool bRefreshOutputText) {
  KDNUpdateParamsDialog* pDialog = AsyncStepsOpenDialog();
  // Unlike AddMessagesToUpdateParamsDialog, this leaves all three outputs untouched without a
  // dialog, so the caller's initial values stand.
  if (!pDialog) return S_OK;
  CATBoolean bHasWarning = FALSE, bHasError = FALSE;
  // The dialog tells from its update run whether synchronise operations were
  // performed; without a run it leaves the caller's value as it is.
  CATBoolean bSyncPerformed = pbSyncPerformed && *pbSyncPerformed ? TRUE : FALSE;
  const HRESULT hr = pDialog->UpdateDialog(&bHasWarning, &bHasError, pbSyncPerformed ? &bSyncPerformed : nullptr,
                                           bFlag ? TRUE : FALSE, bRefreshOutputText ? TRUE : FALSE);
  if (pbHasWarning) *pbHasWarning = bHasWarning != 0;
  if (pbHasError) *pbHasError = bHasError != 0;
  // Seeded from the caller's value above, so a run that does not set it hands the same answer
  // back: true stays true, false stays false.
  if (pbSyncPerformed) *pbSyncPerformed = bSyncPerformed != 0;
  return hr;
}

void KDNAsyncUpdateSteps::ShowUpdateParamsDialog() {
  if (KDNUpdateParamsDialog* pDialog = AsyncStepsOpenDialog()) pDialog->SetVisibility(CATDlgShow);
}

// Destruction is requested, not carried out here, since the dialog's own code may still be on the
// call stack.
void KDNAsyncUpdateSteps::EndUpdateParamsDialog() {
  if (KDNUpdateParamsDialog* pDialog = AsyncStepsOpenDialog()) pDialog->RequestDelayedDestruction();
}
