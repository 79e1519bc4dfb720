// The neighbour-context query of the show-neighbourhood command.

#include "KDNQueryNeighborContextDialog.h"

#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATListPtrKDNSchemaObject.h"
#include "CATMsgCatalog.h"
#include "KDNCatiaFileClass.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNExpandUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNodeCont.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmWindowType.h"
#include "KDNPromptUtil.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNQueryNeighborContextDialog, Implementation, KDNQueryDialog, CATNull);

KDNQueryNeighborContextDialog::KDNQueryNeighborContextDialog(const KDNIRepNode_var& spIRepNodeOnSelection,
                                                             const CATString& iName, CATDlgStyle iStyle)
    : KDNQueryDialog(iName, iStyle), m_spIRepNodeOnSelection(spIRepNodeOnSelection) {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::KDNQueryNeighborContextDialog");
  m_bIsGlobalQueryDialog = false;
}

KDNQueryNeighborContextDialog::~KDNQueryNeighborContextDialog() { m_spIRepNodeOnSelection = NULL_var; }

CATString KDNQueryNeighborContextDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNQueryNeighborContextDialog";
  if (iLevel == 1) return "KDNQueryDialog";
  if (iLevel == 2) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 3);
}

HRESULT KDNQueryNeighborContextDialog::Build() {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::Build");
  CATListValCATUnicodeString ClassNames;
  HRESULT hr = S_OK;
  if (KDNPdmSessionUtil::UseBomPartStructure()) {
    // Parts that can hold the selection: those with sub-parts.
    hr = KDNSchemaUtil::GetPartClassNames(nullptr, &ClassNames, nullptr);
  } else {
    CATListPtrKDNSchemaObject SchemaObjects;
    hr = KDNSchemaUtil::GetSchemaObjectsHavingAction("Query", &SchemaObjects);
    for (int i = 1; SUCCEEDED(hr) && i <= SchemaObjects.Size(); ++i) {
      KDNSchemaObject* pCurrentSchemaObject = SchemaObjects[i];
      if (!pCurrentSchemaObject) {
        hr = KDNErrorUtil::AssertionFailedReturn("pCurrentSchemaObject != NULL", __FILE__, __LINE__);
        break;
      }
      unsigned char bIsProduct = FALSE;
      hr = KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPRODUCT, pCurrentSchemaObject->GetName(), &bIsProduct);
      if (SUCCEEDED(hr) && bIsProduct) ClassNames.Append(pCurrentSchemaObject->GetName());
    }
  }
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    SetVisibility(CATDlgHide);
    RequestDelayedDestruction();
    KDN_RETURN_FAIL;
  }
  return BuildCompactQueryDialog("KDNQueryNeighborContextDialog", "KDNQueryNeighborContextDialog", ClassNames, false,
                                 (CATCommandMethod)&KDNQueryNeighborContextDialog::OnApplyPressed,
                                 (CATCommandMethod)&KDNQueryNeighborContextDialog::Cancel, true,
      static_cast<CompactClassBuilder>(&KDNQueryNeighborContextDialog::BuildQueryDialogWidgets));
}

HRESULT KDNQueryNeighborContextDialog::BuildQueryDialogWidgets(KDNSchemaObject* pSchemaObject,
                                                               int iAttributeFrameHeight, int iAttributeFrameWidth,
                                                               bool bIsFirst) {
  return BuildCompactClassWidgets(pSchemaObject, iAttributeFrameHeight, iAttributeFrameWidth, bIsFirst);
}

void KDNQueryNeighborContextDialog::Cancel(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::Cancel");
  KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}

HRESULT KDNQueryNeighborContextDialog::GetNeighborhoodInContext(const KDNIPdmNode_var& spIPdmNodeOnContext) {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::GetNeighborhoodInContext");
  SetSensitivity(CATDlgDisable);
  KDN_CHECK_VAR(spIPdmNodeOnContext);
  CATListValCATBaseUnknown_var ContextRepNodes;
  KDN_CHECK_HR(spIPdmNodeOnContext->GetRepNodes(&ContextRepNodes, NULL_var), "spIPdmNodeOnContext->GetRepNodes");

  KDNIKdnFrmWindow_var spIKdnFrmWindow;
  KDN_CHECK_HR(KDNDocUtil::CreateNewKdnDocument(&spIKdnFrmWindow, nullptr, nullptr), "KDNDocUtil::CreateNewKdnDocument");
  KDN_CHECK_VAR(spIKdnFrmWindow);
  spIKdnFrmWindow->SetPdmWindowType(KDN_PDM_WINDOW_TYPE_NEIGHBORHOOD_SEARCH);
  KDNIRepNodeCont_var spIRepNodeCont;
  KDN_CHECK_HR(spIKdnFrmWindow->GetRepNodeContainer(&spIRepNodeCont), "spIKdnFrmWindow->GetRepNodeContainer");
  KDN_CHECK_VAR(spIRepNodeCont);
  KDN_CHECK_HR(spIRepNodeCont->AddAsRepRootNodes(ContextRepNodes, FALSE, TRUE, nullptr, nullptr, 0),
               "spIRepNodeCont->AddAsRepRootNodes");
  KDN_CHECK_HR(spIRepNodeCont->UpdateAllRepTrees(TRUE, TRUE, nullptr, nullptr, nullptr, TRUE),
               "spIRepNodeCont->UpdateAllRepTrees");
  CATListValCATBaseUnknown_var Roots;
  KDN_CHECK_HR(spIRepNodeCont->GetRepRootNodes(&Roots, FALSE, FALSE), "spIRepNodeCont->GetRepRootNodes");
  KDNIRepNode_var spIRepNodeOnRoot(Roots.Size() > 0 ? Roots[1] : CATBaseUnknown_var());
  KDN_CHECK_VAR(spIRepNodeOnRoot);

  CATUnicodeString usRelationClass;
  KDNIPdmObjNode_var spIPdmObjNodeOnContext(spIPdmNodeOnContext);
  CATBoolean bIsFileNode = FALSE;
  if (KDNPdmSessionUtil::UseBomPartStructure() && spIPdmObjNodeOnContext != NULL_var) {
    const HRESULT hrFile = KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnContext, &bIsFileNode);
    if (FAILED(hrFile)) {
      CATError::CATCleanLastError();
      bIsFileNode = FALSE;
    }
  }
  if (bIsFileNode)
    KDN_CHECK_HR(KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName(&usRelationClass, 1),
                 "KDNPdmSessionUtil::GetDefaultFileToFileRelationClassName");
  else
    KDN_CHECK_HR(KDNPdmSessionUtil::GetDefaultStructureRelationClassName(&usRelationClass),
                 "KDNPdmSessionUtil::GetDefaultStructureRelationClassName");
  KDNSchemaRelation* pSchemaRelation = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::GetSchemaRelationPtr(usRelationClass, &pSchemaRelation, CATUnicodeString()),
               "KDNSchemaUtil::GetSchemaRelationPtr");
  const KDNExpDlgRelExpandInfo ExpandInfo(pSchemaRelation, TRUE, TRUE, FALSE, FALSE, FALSE, 0, FALSE);
  CATUnicodeString usResponse;
  KDN_CHECK_HR(KDNExpandUtil::ExpandNeighborhoodOnNode(spIRepNodeOnRoot, m_spIRepNodeOnSelection, ExpandInfo, TRUE,
                                                       &usResponse, nullptr, nullptr),
               "KDNExpandUtil::ExpandNeighborhoodOnNode");
  if (usResponse != "")
    KDN_CHECK_HR(KDNPromptUtil::PromptPdmResponseReturnValue(usResponse), "KDNPromptUtil::PromptPdmResponseReturnValue");
  KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(),
                     "KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}

bool KDNQueryNeighborContextDialog::UsePickedContext() {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::UsePickedContext");
  // The selected node's window may have been closed while the dialog stayed
  // open: the user is told, and nothing is opened.
  KDNIPdmNode_var spIPdmNodeOnSelection;
  if (m_spIRepNodeOnSelection == NULL_var ||
      FAILED(m_spIRepNodeOnSelection->GetPdmNode(&spIPdmNodeOnSelection, FALSE, nullptr)) ||
      spIPdmNodeOnSelection == NULL_var) {
    CATError::CATCleanLastError();
    KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddInformationToInfoListDialog(
                           CATMsgCatalog::BuildMessage("KDNQueryNeighborContextDialog", "SelectionWindowClosed")),
                       "KDNGlobVarsUtil::AddInformationToInfoListDialog");
    KDN_CHECK_HR_TRACE(KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    return true;
  }
  bool bDone = false;
  CATTry {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hrPick = PickSingleResultObject(&spIPdmNode);
    KDN_CHECK_HR_THROW(hrPick, "PickSingleResultObject");
    if (hrPick == S_OK) {
      bDone = true;
      KDN_CHECK_HR_THROW(GetNeighborhoodInContext(spIPdmNode), "GetNeighborhoodInContext");
    }
  }
  CATCatch(CATError, pError) {
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    pError->Release();
    bDone = true;
  }
  CATEndTry;
  return bDone;
}

void KDNQueryNeighborContextDialog::OnApplyPressed(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::OnApplyPressed");
  if (RefuseWhileBusy("KDNQueryNeighborContextDialog::OnApplyPressed")) return;
  if (UsePickedContext()) KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
}

void KDNQueryNeighborContextDialog::SelectionProcess(CATCommand* iSender, CATNotification* iNotification,
                                                     CATCommandClientData iData) {
  KDN_DEBUG_SCOPE("KDNQueryNeighborContextDialog::SelectionProcess");
  const intptr_t iEvent = reinterpret_cast<intptr_t>(iData);
  if (iEvent == 3) {
    KDNQueryDialog::SelectionProcess(iSender, iNotification, iData);
  } else if (iEvent == 4) {
    if (RefuseWhileBusy("KDNQueryNeighborContextDialog::SelectionProcess")) return;
    if (UsePickedContext()) KDN_CHECK_HR_TRACE(CloseQueryDialog(), "CloseQueryDialog");
  } else if (iEvent == 5) {
    FollowSelectionWithApply();
  }
}
