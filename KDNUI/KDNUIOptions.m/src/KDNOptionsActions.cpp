// Keeping or dropping the changes of the options page.

#include "KDNOptionsActions.h"

#include "CATError.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNPromptUtil.h"
#include "KDNPropertyPageDlg.h"
#include "KDNSessionDialog.h"
#include "KDNSettingsUtil.h"

HRESULT KDNOptionsActions::Commit(CATIIniSettingManagment* pController, KDNPropertyPageDlg* pPage,
                                  unsigned char* pbShowRelationsShown) {
  KDN_DEBUG_SCOPE("KDNOptionsActions::Commit");
  KDN_CHECK_ASSERT(pbShowRelationsShown != NULL);
  unsigned char bShowRelations = *pbShowRelationsShown;
  if (pPage) {
    KDN_CHECK_HR(pPage->ValueSettings(0), "pPage->ValueSettings");
    const HRESULT hr = pPage->GetShowRelationsState(&bShowRelations);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      KDN_TRACE_LINE("! ", pError ? pError->GetNLSMessage() : CATUnicodeString("GetShowRelationsState"));
      if (pError) pError->Release();
      CATError::CATCleanLastError();
    }
  } else {
    CATBoolean bSession = TRUE;
    KDNErrorUtil::ForgetError(KDNGlobVarsUtil::GetShowRelations(&bSession));
    bShowRelations = bSession ? 1 : 0;
  }
  // The list views go with the options; the options are saved also when
  // the list views cannot be stored, and the user is told what was not.
  const unsigned char bListViewsStored = KDNSessionDialog::PutListViewCollectionToCATSettings();
  // A save that fails is told, with the file and why; the options chosen
  // hold for the session all the same.
  if (pController) pController->Commit();
  KDNSettingsUtil::SaveRepository(KDNSettingsUtil::GetOptionsRepository());
  if (!bListViewsStored) {
    CATError* pNotStored = KDNSessionDialog::ListViewsNotStoredMessage();
    if (pNotStored) {
      KDN_CHECK_HR_TRACE(KDNPromptUtil::PromptKdnMessage(pNotStored), "KDNPromptUtil::PromptKdnMessage");
      pNotStored->Release();
    }
    CATError::CATCleanLastError();
  }
  if (bShowRelations != *pbShowRelationsShown) {
    KDN_TRACE_LINE("KDNOptionsActions::Commit -> show relations changed: the PDM windows are redrawn");
    KDNIPdmNodeCont_var spIPdmNodeCont;
    KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                 "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
    KDN_CHECK_VAR(spIPdmNodeCont);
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
    if (pPage) KDN_CHECK_HR_TRACE(pPage->ValueSettings(1), "pPage->ValueSettings");
  }
  // List-view changes not stored are dropped: the stored ones are read
  // again when next needed.
  KDNSessionDialog::ResetListViewObjectCollection(TRUE);
  CATError::CATCleanLastError();
}
