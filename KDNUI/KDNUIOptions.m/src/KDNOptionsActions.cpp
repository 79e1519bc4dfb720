// Keeping or dropping the changes of the options page.

#include "KDNOptionsActions.h"

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPropertyPageDlg.h"
#include "KDNSessionDialog.h"
#include "KDNSettingsUtil.h"

namespace {

// Every tree node of the session is drawn anew at the next redraw: what a
// navigator shows under a node and as its text depends on whether the
// relations are shown, which no PDM node's change tells it.
HRESULT OptionsForgetDrawnTrees(const KDNIPdmNodeCont_var& spIPdmNodeCont) {
  KDN_DEBUG_SCOPE("KDNOptionsActions::OptionsForgetDrawnTrees");
  CATListValCATBaseUnknown_var PdmNodes;
  KDN_CHECK_HR(spIPdmNodeCont->GetAllPdmNodes(&PdmNodes), "spIPdmNodeCont->GetAllPdmNodes");
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNode(PdmNodes[i]);
    if (!spIPdmNode) continue;
    CATListValCATBaseUnknown_var RepNodes;
    KDN_CHECK_HR(spIPdmNode->GetRepNodes(&RepNodes, KDNIRepNodeCont_var()), "spIPdmNode->GetRepNodes");
    for (int j = 1; j <= RepNodes.Size(); j++) {
      const KDNIRepNode_var spIRepNode(RepNodes[j]);
      if (!!spIRepNode) KDN_CHECK_HR(spIRepNode->UseCachedDataAtUpdate(0), "spIRepNode->UseCachedDataAtUpdate");
    }
  }
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNOptionsActions::Commit(CATIIniSettingManagment* pController, KDNPropertyPageDlg* pPage,
                                  unsigned char* pbShowRelationsShown, bool bReadThePage) {
  KDN_DEBUG_SCOPE("KDNOptionsActions::Commit");
  KDN_CHECK_ASSERT(pbShowRelationsShown != NULL);
  unsigned char bShowRelations = *pbShowRelationsShown;
  const bool bFromPage = bReadThePage && pPage;
  if (bFromPage) {
    pPage->ValueSettings(0);
    const HRESULT hr = pPage->GetShowRelationsState(&bShowRelations);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      KDN_TRACE_LINE("! ", pError ? pError->GetNLSMessage() : CATUnicodeString("GetShowRelationsState"));
      if (pError) pError->Release();
      CATError::CATCleanLastError();
    }
  }
  // Without a setting controller nothing is stored or saved.
  if (pController) {
    // The list views go with the options; the options are saved also when
    // the list views cannot be stored, and the user is told what was not.
    const unsigned char bListViewsStored = KDNSessionDialog::PutListViewCollectionToCATSettings();
    // The controller writes the repository, whose values are then the
    // committed ones. A save that fails is told, with the file and why; the
    // options chosen hold for the session all the same.
    if (FAILED(pController->SaveRepository())) {
      CATError::CATCleanLastError();
      KDNSettingsUtil::TellNotSaved(KDNSettingsUtil::GetOptionsRepository());
    }
    if (!bListViewsStored) KDNSessionDialog::PromptListViewsNotStored();
  }
  if (!bFromPage) {
    // The session's option, which each change on the page has already set.
    CATBoolean bSession = TRUE;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetShowRelations(&bSession));
    bShowRelations = bSession ? 1 : 0;
  }
  if (bShowRelations != *pbShowRelationsShown) {
    KDN_TRACE_LINE("KDNOptionsActions::Commit -> show relations changed: the PDM windows are redrawn");
    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                 "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
    // Nodes whose drawing cannot be forgotten are still redrawn.
    KDN_CHECK_HR_TRACE_FORGET(OptionsForgetDrawnTrees(spIPdmNodeCont), "OptionsForgetDrawnTrees");
    KDN_CHECK_HR(spIPdmNodeCont->UpdateAllRepNodeContainers(TRUE, FALSE), "spIPdmNodeCont->UpdateAllRepNodeContainers");
    // The windows show the new state: a later commit without a change
    // redraws nothing.
    *pbShowRelationsShown = bShowRelations;
  }
  KDN_RETURN_OK;
}

void KDNOptionsActions::Cancel(CATIIniSettingManagment* pController, KDNPropertyPageDlg* pPage) {
  KDN_DEBUG_SCOPE("KDNOptionsActions::Cancel");
  if (pController) {
    KDN_CHECK_HR_TRACE(pController->Rollback(), "pController->Rollback");
    KDN_CHECK_HR_TRACE(pController->Commit(), "pController->Commit");
    if (pPage) {
      pPage->ValueSettings(1);
      // List-view changes not stored are dropped: the stored ones are read
      // again when next needed.
      KDNSessionDialog::ResetListViewObjectCollection(TRUE);
    }
  }
  CATError::CATCleanLastError();
}
