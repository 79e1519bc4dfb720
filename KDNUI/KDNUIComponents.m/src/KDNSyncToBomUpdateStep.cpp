// The sync-to-BOM request after an update's upload.

#include "KDNSyncToBomUpdateStep.h"

#include "CATDocument.h"
#include "CATError.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPsnNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPromptUtil.h"
#include "KDNSyncToBom.h"

HRESULT KDNSyncToBomUpdateStep::SendAfterUpload() {
  KDN_DEBUG_SCOPE("KDNEUpdatePdmMgrOnUpdPdmMgr::PerformTask");
  const CATUnicodeString usMethod = KDNPdmSessionUtil::SyncToBomOnUpdateMethod();
  if (usMethod.GetLengthInChar() == 0) KDN_RETURN_OK;
  CATFrmLayout* pFrmLayout = CATFrmLayout::GetCurrentLayout();
  CATFrmWindow* pFrmWindow = pFrmLayout ? pFrmLayout->GetCurrentWindow() : NULL;
  CATDocument* pDocument = NULL;
  CATIProduct_var spIProductOnRoot;
  if (pFrmWindow == NULL || FAILED(KDNDocUtil::GetDocumentPtrFromWindow(pFrmWindow, &pDocument)) || !pDocument) {
    CATError::CATCleanLastError();
    KDN_TRACE("no current window");
  } else {
    const HRESULT hr = KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProductOnRoot);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) spIProductOnRoot = NULL_var;
  }
  // A window without product in front (the PDM window a part created
  // during the mapping opened): the mapping is this update's own.
  if (!spIProductOnRoot && g_KDNSyncToBom.GetSyncToBomVisible()) spIProductOnRoot = g_KDNSyncToBom.GetMappingRoot();
  if (!spIProductOnRoot) {
    KDN_TRACE("no product in front: no sync to BOM");
    KDN_RETURN_OK;
  }
  const KDNIPsnNode_var spPsnNodeOnRoot(spIProductOnRoot);
  KDN_CHECK_VAR_THROW(spPsnNodeOnRoot);
  CATUnicodeString usType, usFileName;
  KDN_CHECK_HR_THROW(spPsnNodeOnRoot->GetPsnNodeType(&usType, &usFileName, NULL, NULL),
                     "spPsnNodeOnRoot->GetPsnNodeType");
  if (usType != usCATPRODUCT) KDN_RETURN_OK;

  // A mapping made for another assembly writes none of its records for
  // this root (KDNSyncToBom::ToXml).
  if (g_KDNSyncToBom.GetSyncToBomVisible()) {
    KDN_CHECK_HR_THROW(g_KDNSyncToBom.RefreshCadIds(), "g_KDNSyncToBom.RefreshCadIds");
    CATUnicodeString usXml;
    KDN_CHECK_HR_THROW(g_KDNSyncToBom.ToXml(spIProductOnRoot, &usXml), "g_KDNSyncToBom.ToXml");
    const CATUnicodeString usBody = CATUnicodeString("<syncToBom>") + usXml + "</syncToBom>";
    KDNICommunicationServices_var spICommunicationServices;
    KDN_CHECK_HR_THROW(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
    KDN_CHECK_VAR_THROW(spICommunicationServices);
    CATIDOMDocument_var spIDOMDocumentOnResponse;
    KDN_CHECK_HR_THROW(spICommunicationServices->ExecuteServerMethod(usMethod, usBody, "", &spIDOMDocumentOnResponse,
                                                                     FALSE, NULL),
                       "spICommunicationServices->ExecuteServerMethod");
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNErrorUtil::ForgetError(
        KDNSyncToBom::GetSyncToBomResult(spIDOMDocumentOnResponse, &Errors, &Warnings, &Infos));
    for (int i = 1; i <= Errors.Size(); i++)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddErrorToInfoListDialog(Errors[i]),
                         "KDNGlobVarsUtil::AddErrorToInfoListDialog");
    for (int i = 1; i <= Warnings.Size(); i++)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddWarningToInfoListDialog(Warnings[i]),
                         "KDNGlobVarsUtil::AddWarningToInfoListDialog");
    for (int i = 1; i <= Infos.Size(); i++)
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(Infos[i]),
                         "KDNGlobVarsUtil::AddInformationToInfoListDialog");
    if (g_KDNSyncToBom.GetNewElementsDetected())
      (void)KDNPromptUtil::PromptMessage("SyncToBomNewElementsDetectedMessage", KDN_PROMPT_STYLE_INFORMATION,
                                         "SyncToBomNewElementsDetectedTitle", "", "");
  }
  KDNErrorUtil::ForgetError(g_KDNSyncToBom.Clear());
  KDN_RETURN_OK;
}
