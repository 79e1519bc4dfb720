// The steps of other subsystems that the processing of an asynchronous
// update's answers calls, as far as this library can take them.

#include "KDNAsyncUpdateSteps.h"

#include "CATIDOMDocument.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNUpdateUtil.h"

namespace {

KDNAsyncUpdateSteps* s_pInstalledSteps = nullptr;

}  // namespace

KDNAsyncUpdateSteps& KDNAsyncUpdateSteps::Get() {
  static KDNAsyncUpdateSteps s_OwnSteps;
  return s_pInstalledSteps ? *s_pInstalledSteps : s_OwnSteps;
}

void KDNAsyncUpdateSteps::Install(KDNAsyncUpdateSteps* iSteps) { s_pInstalledSteps = iSteps; }

HRESULT KDNAsyncUpdateSteps::UpdatePdmFileDataPostUpd(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                                      const CATUnicodeString& usMode,
                                                      CATListValCATBaseUnknown_var* pUpdatedNodes,
                                                      unsigned char bUpdateCatiaFileAttrs,
                                                      unsigned char bAddUpdatedNodeInfo,
                                                      unsigned char bUpdatePdmGraph) {
  KDN_DEBUG_SCOPE("KDNAsyncUpdateSteps::UpdatePdmFileDataPostUpd");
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
  KDN_TRACE(PdmNodes.Size(), " nodes to check in; the check-in command is not offered");
  return KDNErrorUtil::AssertionFailedReturn("KDNCheckInCmd != NULL", __FILE__, __LINE__);
}

HRESULT KDNAsyncUpdateSteps::RefreshReadOnlyFlag(const CATListValCATBaseUnknown_var& PdmNodes) {
  KDN_DEBUG_SCOPE("KDNAsyncUpdateSteps::RefreshReadOnlyFlag");
  KDN_TRACE(PdmNodes.Size(), " nodes checked in; no PDM window shows them");
  return S_OK;
}

bool KDNAsyncUpdateSteps::UpdateParamsDialogIsOpen() { return false; }

HRESULT KDNAsyncUpdateSteps::AddMessagesToUpdateParamsDialog(CATListValKDNPdmMessage*, bool* pbHasWarnings,
                                                             bool* pbHasErrors) {
  if (pbHasWarnings) *pbHasWarnings = false;
  if (pbHasErrors) *pbHasErrors = false;
  return S_OK;
}

void KDNAsyncUpdateSteps::SetUpdateParamsDialogResult(int, bool, bool) {}

HRESULT KDNAsyncUpdateSteps::UpdateUpdateParamsDialog(bool*, bool*, bool*, bool, bool) { return S_OK; }

void KDNAsyncUpdateSteps::ShowUpdateParamsDialog() {}

void KDNAsyncUpdateSteps::EndUpdateParamsDialog() {}
