// The PDM properties dialog: its main frame for a given tree node or the
// current selection, the title of its mode, OK and Cancel.

#include "KDNPdmPropertiesDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgUtility.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNContextProcess.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIGlobal.h"
#include "KDNIPsnNode.h"
#include "KDNInfoListDialog.h"
#include "KDNPdmPropertiesMainFrame.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSelectedNodeInfo.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNPdmPropertiesDialog, Implementation, KDNAttrsBaseDialog, CATNull);

namespace {

const char* const PdmPropertiesDialogReviseMode = "ReviseBeforeUpdate";

CATDialog* PdmPropertiesParentWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : NULL;
}

}  // namespace

KDNPdmPropertiesDialog::KDNPdmPropertiesDialog(const KDNIRepNode_var& iRepNode, const unsigned char& iRefreshQueryList)
    : KDNAttrsBaseDialog(PdmPropertiesParentWindow(), "KDNPdmPropertiesDialog", 0x2040001ULL, NULL_var),
      m_pPdmPropertiesMainFrame(NULL),
      m_spIGivenRepNode(iRepNode),
      m_bRefreshQueryList(iRefreshQueryList != 0),
      m_bUseActiveNode(false) {}

KDNPdmPropertiesDialog::~KDNPdmPropertiesDialog() { m_pPdmPropertiesMainFrame = NULL; }

CATString KDNPdmPropertiesDialog::GetResourceFilename(int iLevel) const {
  // Its own texts first, then the attribute dialog base's, then the toolkit's.
  if (iLevel <= 0) return "KDNPdmPropertiesDialog";
  if (iLevel == 1) return "KDNAttrsBaseDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNPdmPropertiesDialog::SetModeTitle(const unsigned char& iUpdateItem, const CATUnicodeString& iMode) {
  if (!iUpdateItem)
    SetTitle(CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.PropertiesTitle", NULL, 0,
                                         ""));
  else if (iMode == PdmPropertiesDialogReviseMode)
    SetTitle(CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.ReviseTitle", NULL, 0, ""));
  else
    SetTitle(CATMsgCatalog::BuildMessage("KDNPdmPropertiesDialog", "KDNPdmPropertiesDialog.UpdateItemTitle", NULL, 0,
                                         ""));
}

void KDNPdmPropertiesDialog::Build(const unsigned char& iUpdateItem,
                                   const CATListValCATUnicodeString& iEditableAttrNames,
                                   const CATUnicodeString& iMode) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesDialog::Build");
  CATTry {
    m_usMode = iMode;
    m_pPdmPropertiesMainFrame = new KDNPdmPropertiesMainFrame(this);
    m_pPdmPropertiesMainFrame->SetGridConstraints(0, 0, 1, 1, CATGRID_4SIDES);
    if (!!m_spIGivenRepNode) {
      const unsigned char bWithoutRelation = m_bRefreshQueryList ? TRUE : FALSE;
      KDN_CHECK_HR_THROW(m_pPdmPropertiesMainFrame->Build(iUpdateItem, m_spIGivenRepNode, iEditableAttrNames, iMode,
                                                          bWithoutRelation),
                         "m_pPdmPropertiesMainFrame->Build");
      SetModeTitle(iUpdateItem, iMode);
    } else {
      KDNSelectedNodeInfo SelectedNodeInfo;
      KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetSelectedNode(&SelectedNodeInfo, m_bUseActiveNode, NULL_var),
                         "KDNUserInterfaceUtil::GetSelectedNode");
      unsigned char bInKdnWindow = FALSE;
      CATListValCATBaseUnknown_var RepNodes;
      KDN_CHECK_HR_THROW(SelectedNodeInfo.WasSelectedInKdnWindow(&bInKdnWindow, NULL, &RepNodes),
                         "SelectedNodeInfo.WasSelectedInKdnWindow");
      if (bInKdnWindow) {
        KDN_CHECK_ASSERT_THROW(RepNodes.Size() > 0);
        KDNIRepNode_var spIRepNode(RepNodes[1]);
        KDN_CHECK_VAR_THROW(spIRepNode);
        KDN_CHECK_HR_THROW(m_pPdmPropertiesMainFrame->Build(iUpdateItem, spIRepNode, CATListValCATUnicodeString(),
                                                            CATUnicodeString(), FALSE),
                           "m_pPdmPropertiesMainFrame->Build");
        SetModeTitle(iUpdateItem, iMode);
      } else {
        unsigned char bInCatiaWindow = FALSE;
        CATIProduct_var spIProduct;
        KDNIPdmRelNode_var spIPartRelNode;
        KDNIPdmObjNode_var spIPartObjNode, spIFileObjNode;
        KDN_CHECK_HR_THROW(SelectedNodeInfo.WasSelectedInCatiaWindow(&bInCatiaWindow, &spIProduct, &spIPartRelNode,
                                                                     &spIPartObjNode, &spIFileObjNode),
                           "SelectedNodeInfo.WasSelectedInCatiaWindow");
        KDN_CHECK_HR_THROW(m_pPdmPropertiesMainFrame->Build(iUpdateItem, &spIProduct, &spIPartRelNode,
                                                            &spIPartObjNode, &spIFileObjNode),
                           "m_pPdmPropertiesMainFrame->Build");
        CATUnicodeString usTitle;
        if (!spIProduct) {
          // Nothing of a product structure: the drawing's PDM class.
          CATUnicodeString usDrawingClass;
          KDN_CHECK_HR_THROW(KDNPdmSessionUtil::GetCatiaFileClassInfo(KDN_CATIAFILECLASS_CATDRAWING, &usDrawingClass,
                                                                      NULL, NULL, KDN_BOM_TYPE_NONBOM),
                             "KDNPdmSessionUtil::GetCatiaFileClassInfo");
          const HRESULT hr = KDNSchemaUtil::GetPdmNodeTypeNlsString(FALSE, usDrawingClass, &usTitle, TRUE);
          if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
        } else {
          KDNIPsnNode_var spIPsnNode(spIProduct);
          KDN_CHECK_VAR_THROW(spIPsnNode);
          CATUnicodeString usPdmNodeType;
          const HRESULT hr = spIPsnNode->GetPdmNodeType(&usPdmNodeType, &usTitle, NULL, NULL, FALSE,
                                                        KDN_CONTEXT_PROCESS_DEFAULT);
          if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
        }
        if (usTitle.GetLengthInChar() > 0) SetTitle(usTitle);
      }
    }
    AddCallbackId(AddAnalyseNotificationCB(this, GetDiaOKNotification(),
                                           static_cast<CATCommandMethod>(&KDNPdmPropertiesDialog::OnOK), NULL));
    for (CATNotification* pNotification :
         {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
      AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                             static_cast<CATCommandMethod>(&KDNPdmPropertiesDialog::OnCancel), NULL));
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    RequestDelayedDestruction();
  }
  CATEndTry;
}

void KDNPdmPropertiesDialog::OnOK(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesDialog::OnOK");
  if (IsBeingDestroyed()) return;
  const bool bBomPartStructure = KDNPdmSessionUtil::UseBomPartStructure() != 0;
  bool bClose = true;
  unsigned char bValuesAccepted = TRUE;
  // Only the messages of this OK decide: what an earlier OK collected has
  // been shown already.
  HRESULT hr = KDNUserInterfaceUtil::EmptyInfoListDialog();
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (bBomPartStructure) KDNGlobVarsUtil::SetIgnoreLinksForDrawing(TRUE);
  CATTry {
    unsigned char bUnused = FALSE;
    const unsigned char bRefreshQueryList = m_bRefreshQueryList ? TRUE : FALSE;
    KDN_CHECK_HR_THROW(PressOK(&bUnused, bRefreshQueryList, &bValuesAccepted), "PressOK");
    bClose = bValuesAccepted != 0;
    if (UpdateHasError(FALSE)) bClose = bValuesAccepted && m_usMode == PdmPropertiesDialogReviseMode;
  }
  CATCatch(CATError, pError) {
    if (UpdateHasError(FALSE)) {
      bClose = m_usMode == PdmPropertiesDialogReviseMode;
      pError->Release();
      CATError::CATCleanLastError();
    } else {
      PromptCaughtDialogError(pError);
    }
  }
  CATEndTry;
  // OK and Cancel are the user's again, whatever happened.
  SetOKSensitivity(CATDlgEnable);
  SetCANCELSensitivity(CATDlgEnable);
  if (bBomPartStructure) KDNGlobVarsUtil::SetIgnoreLinksForDrawing(FALSE);
  hr = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  KDN_CHECK_HR_TRACE(hr, "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  if (bClose) RequestDelayedDestruction();
}

HRESULT KDNPdmPropertiesDialog::PressOK(unsigned char*, const unsigned char&, unsigned char* opValuesAccepted) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesDialog::PressOK");
  SetOKSensitivity(CATDlgDisable);
  SetCANCELSensitivity(CATDlgDisable);
  KDN_CHECK_ASSERT_THROW(m_pPdmPropertiesMainFrame);
  const unsigned char bRefreshQueryList = m_bRefreshQueryList ? TRUE : FALSE;
  KDN_CHECK_HR_THROW(m_pPdmPropertiesMainFrame->OK(bRefreshQueryList, opValuesAccepted),
                     "m_pPdmPropertiesMainFrame->OK");
  SetOKSensitivity(CATDlgEnable);
  SetCANCELSensitivity(CATDlgEnable);
  KDN_RETURN_OK;
}

void KDNPdmPropertiesDialog::OnCancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesDialog::OnCancel");
  if (IsBeingDestroyed()) return;
  if (m_pPdmPropertiesMainFrame) {
    const HRESULT hr = m_pPdmPropertiesMainFrame->Cancel();
    KDN_CHECK_HR_TRACE(hr, "m_pPdmPropertiesMainFrame->Cancel");
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
  }
  RequestDelayedDestruction();
}

unsigned char KDNPdmPropertiesDialog::UpdateHasError(unsigned char iAlsoWarnings) {
  KDN_DEBUG_SCOPE("KDNPdmPropertiesDialog::UpdateHasError");
  KDNIGlobal_var spIGlobal;
  HRESULT hr = KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal);
  if (FAILED(hr) || !spIGlobal) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    KDN_TRACE("Cannot get spIGlobal");
    return FALSE;
  }
  // The session's information list, made when there is none yet: a list
  // made now holds nothing.
  KDNInfoListDialog* pInfoListDialog = NULL;
  hr = spIGlobal->GetInfoListDialogPtr(&pInfoListDialog, TRUE);
  if (FAILED(hr) || !pInfoListDialog) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  bool bErrors = false, bWarnings = false;
  hr = pInfoListDialog->GetMessages(NULL, NULL, NULL, NULL, &bWarnings, &bErrors);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return FALSE;
  }
  return bErrors || (iAlsoWarnings && bWarnings) ? TRUE : FALSE;
}
