// The parts of the query dialog that its compact variants share: the short
// build, the one picked object and Apply following the selection.

#include "CATDlgCombo.h"
#include "CATDlgMultiList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNQueryDialog.h"
#include "KDNQueryDialogColumns.h"
#include "KDNRepTreeUtil.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"

HRESULT KDNQueryDialog::BuildCompactQueryDialog(const char* pcClassName, const char* pcTitleCatalog,
                                                const CATListValCATUnicodeString& ClassNames, bool bCallbacksFirst,
                                                CATCommandMethod pApply, CATCommandMethod pCancel,
                                                bool bInstalledFormWidth, CompactClassBuilder pBuildClass) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildCompactQueryDialog");
  KDN_TRACE("building ", pcClassName);
  HRESULT hrBuild = S_OK;
  CATTry {
    CATUnicodeString usTitle = CATMsgCatalog::BuildMessage(pcTitleCatalog, "QueryDialogLabel");
    CATUnicodeString usUser;
    KDN_CHECK_HR_TRACE(KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, nullptr, nullptr, nullptr, nullptr, TRUE),
                       "KDNPdmSessionUtil::GetSessionLoginInformation");
    if (usUser != "") usTitle += " (" + CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.LoggedInAs") + " " + usUser + ")";
    m_usDialogTitle = usTitle;
    SetTitle(m_usDialogTitle);
    m_usBusyTitle = usTitle + " " + CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.PleaseWait");

    BuildQueryFrameWidgets(false);
    int iAttrHeight = 0, iAttrWidth = 0, iListHeight = 0, iListWidth = 0;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetQryDlgDimensions(&iAttrHeight, &iAttrWidth, &iListHeight, &iListWidth),
                       "KDNSchemaUtil::GetQryDlgDimensions");
    if (bInstalledFormWidth) {
      // The installation may give these dialogs a form width of their own.
      const CATUnicodeString usWidth = KDNQueryDialogColumns::GetInstalledValue("QueryAttributeFrameWidth");
      int iWidth = 0;
      if (usWidth != "" && usWidth.ConvertToNum(&iWidth) == 1) {
        KDN_TRACE("QueryAttributeFrameWidth: ", iWidth);
        iAttrWidth = iWidth;
      } else if (usWidth != "") {
        KDN_TRACE("QueryAttributeFrameWidth '", usWidth, "' is no number: the schema's width stays");
      }
    }
    KDN_CHECK_ASSERT_THROW(pBuildClass != nullptr);
    for (int i = 1; i <= ClassNames.Size(); ++i) {
      KDNSchemaObject* pSchemaObject = nullptr;
      KDN_CHECK_HR_THROW(KDNSchemaUtil::GetSchemaObjectPtr(ClassNames[i], &pSchemaObject),
                         "KDNSchemaUtil::GetSchemaObjectPtr");
      // The variant's own class builder, as its class defines it.
      KDN_CHECK_HR_THROW((this->*pBuildClass)(pSchemaObject, iAttrHeight, iAttrWidth, i == 1),
                         "BuildQueryDialogWidgets");
    }
    m_pQueryList->SetVisibleTextWidth(20);

    auto Register = [this, pApply, pCancel]() {
      AddDialogCallback(m_pQueryList, m_pQueryList->GetComboSelectNotification(),
                        (CATCommandMethod)&KDNQueryDialog::OnListSelection, reinterpret_cast<CATCommandClientData>(0));
      AddDialogCallback(this, GetDiaOKNotification(), (CATCommandMethod)&KDNQueryDialog::OnQueryPressed, nullptr);
      AddDialogCallback(this, GetDiaAPPLYNotification(), pApply, nullptr);
      AddDialogCallback(this, GetDiaCANCELNotification(), pCancel, nullptr);
      AddDialogCallback(this, GetDiaCLOSENotification(), pCancel, nullptr);
      AddDialogCallback(this, GetWindCloseNotification(), pCancel, nullptr);
    };
    auto SelectFirstClass = [this]() {
      m_pQueryList->ClearSelect();
      KDN_CHECK_HR_TRACE(KDNDialogUtil::SetSelect("KDNQueryDialog::BuildCompactQueryDialog", 0, m_pQueryList, 1, FALSE),
                         "KDNDialogUtil::SetSelect");
    };
    if (bCallbacksFirst) {
      Register();
      SetVisibility(CATDlgShow);
      SelectFirstClass();
    } else {
      SelectFirstClass();
      Register();
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    hrBuild = E_FAIL;
  }
  CATEndTry;
  if (FAILED(hrBuild)) {
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}

HRESULT KDNQueryDialog::BuildCompactClassWidgets(KDNSchemaObject* pSchemaObject, int iAttributeFrameHeight,
                                                 int iAttributeFrameWidth, bool bIsFirst) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::BuildCompactClassWidgets");
  KDNQdClassOptions Options;
  Options.iLinkButtons = 0;
  Options.bFixedListSize = true;
  Options.ListStyle = 0x80000;
  Options.bContextMenu = false;
  Options.bInstalledColumnWidths = true;
  Options.bDefaultProcess = true;
  KDN_CHECK_HR(BuildClassWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth, bIsFirst, Options),
               "BuildClassWidgets");
  // Nothing to hand over yet: the result lists are empty.
  SetAPPLYSensitivity(CATDlgDisable);
  KDN_RETURN_OK;
}

HRESULT KDNQueryDialog::PickSingleResultObject(KDNIPdmNode_var* pspIPdmNode) {
  KDN_DEBUG_SCOPE("KDNQueryDialog::PickSingleResultObject");
  KDN_CHECK_ASSERT(pspIPdmNode != NULL);
  *pspIPdmNode = NULL_var;
  CATListValCATBaseUnknown_var RepNodes, PdmObjNodes;
  KDN_CHECK_HR(GetSelectedRepNodes(&RepNodes, true), "GetSelectedRepNodes");
  KDN_CHECK_HR(KDNRepTreeUtil::FilterForUniquePdmNodes2(RepNodes, &PdmObjNodes, nullptr, nullptr, nullptr),
               "KDNRepTreeUtil::FilterForUniquePdmNodes2");
  if (PdmObjNodes.Size() != 1) {
    // Lines of several objects, or of none (relations only): the user is
    // asked to pick one and the dialog stays.
    KDN_TRACE(PdmObjNodes.Size(), " objects on the picked lines -> nothing handed over");
    CATError* pInformation = KDNMessageUtil::OnlyOneObjectInformation();
    KDNCmd::PromptCaughtError(pInformation, __FILE__, __LINE__);
    if (pInformation) pInformation->Release();
    return S_FALSE;
  }
  KDNIPdmNode_var spIPdmNode(PdmObjNodes[1]);
  KDN_CHECK_VAR(spIPdmNode);
  *pspIPdmNode = spIPdmNode;
  KDN_RETURN_OK;
}

void KDNQueryDialog::FollowSelectionWithApply() {
  KDN_DEBUG_SCOPE("KDNQueryDialog::FollowSelectionWithApply");
  CATDlgMultiList* pList = nullptr;
  if (FAILED(GetActiveDlgMultiListPtr(&pList)) || !pList) {
    CATError::CATCleanLastError();
    SetAPPLYSensitivity(CATDlgDisable);
    return;
  }
  SetAPPLYSensitivity(pList->GetSelectCount() > 0 ? CATDlgEnable : CATDlgDisable);
}
