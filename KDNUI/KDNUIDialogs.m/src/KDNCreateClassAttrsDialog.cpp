// The attribute dialog of a new PDM item: its build, the checks of OK and
// the creation on the server, or the answer of a part synchronisation.

#include "KDNCreateClassAttrsDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgPushButton.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaFileClass.h"
#include "KDNCommUtil.h"
#include "KDNCreateUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDialogObjContainer.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmObjNode.h"
#include "KDNIRepNode.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNCreateClassAttrsDialog, Implementation, KDNSyncToPdmAttrsDialog, CATNull);

namespace {

// OK, Apply and Cancel.
const CATDlgStyle s_CreateClassAttrsDialogStyle = 0x2040001;
const CATDlgStyle s_CreateButtonsFrameStyle = 0x80001;
// Attached on the right; a button of constant width and height.
const CATULong CaRight = 4;
const CATULong CaConstantSize = 96;
const CATULong CaAllSides = 30;

// Whether the clipboard button belongs to the form: an object on the PDM
// clipboard, and a form other than "Create" or a part class.
bool CaOffersClipboard(const KDNSchemaForm* pSchemaForm, const CATUnicodeString& usClassName) {
  KDNIPdmNode_var spIPdmNode;
  if (FAILED(KDNGlobVarsUtil::GetClipboardPdmNode(&spIPdmNode)) || !spIPdmNode) {
    CATError::CATCleanLastError();
    return false;
  }
  if (pSchemaForm->GetName() != "Create") return true;
  CATListValCATUnicodeString PartClassNames;
  KDN_CHECK_HR_THROW(KDNSchemaUtil::GetPartClassNames(&PartClassNames, nullptr, nullptr),
                     "KDNSchemaUtil::GetPartClassNames");
  return PartClassNames.Locate(usClassName) > 0;
}

}  // namespace

KDNCreateClassAttrsDialog::KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName,
                                                     const CATUnicodeString& usCreationContext,
                                                     KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNCreateClassAttrsDialog(usInternalClassName, CREATE_OBJECT, usCreationContext, spIPdmUpdCtx) {}

KDNCreateClassAttrsDialog::KDNCreateClassAttrsDialog(const CATUnicodeString& usInternalClassName, int iCreationType,
                                                     const CATUnicodeString& usCreationContext,
                                                     KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNSyncToPdmAttrsDialog("KDNCreateClassAttrsDialog", spIPdmUpdCtx, s_CreateClassAttrsDialogStyle),
      m_CreationType(iCreationType) {
  m_usInternalClassName = usInternalClassName;
  KDN_TRACE_LINE("KDNCreateClassAttrsDialog -> '", usInternalClassName, "' (", iCreationType, ") made by '",
                 usCreationContext, "'");
}

KDNCreateClassAttrsDialog::~KDNCreateClassAttrsDialog() {}

CATString KDNCreateClassAttrsDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNCreateClassAttrsDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNCreateClassAttrsDialog::Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::Build");
  KDN_CHECK_ASSERT(pSchemaForm != NULL);
  KDN_TRACE("form '", pSchemaForm->GetName(), "', from the server: ", bSchemaFormRetrievedFromServer ? "yes" : "no");
  KDN_CHECK_HR(KDNAttrsDialog::Build(pSchemaForm, nullptr), "KDNAttrsDialog::Build");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  if (!!spINodeAttributesOnDlgAttrValueObjFromServer)
    KDN_CHECK_HR(FillDialogWithPdmNodeValues(spINodeAttributesOnDlgAttrValueObjFromServer, m_pFormAttrListCont, TRUE,
                                             CATUnicodeString()),
                 "FillDialogWithPdmNodeValues");
  if (!!spINodeAttributesOnCtrlAttrValueObjFromServer)
    KDN_CHECK_HR(SetCtrlAttrValuesFromServer(spINodeAttributesOnCtrlAttrValueObjFromServer),
                 "SetCtrlAttrValuesFromServer");
  KDN_CHECK_HR(AddClipboardButton(pSchemaForm), "AddClipboardButton");
  SetTitle(CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.DefaultTitle",
                                       nullptr, 0, ""));
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::AddClipboardButton(KDNSchemaForm* pSchemaForm) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::AddClipboardButton");
  CATTry {
    if (CaOffersClipboard(pSchemaForm, m_usInternalClassName)) {
      m_pButtonsFrame = new CATDlgFrame(m_pMainFrame, "KDNButtonsFrame", s_CreateButtonsFrameStyle);
      m_pButtonsFrame->SetGridConstraints(m_iNextGridRow++, 0, 1, 1, CaRight);
      const CATUnicodeString usButtonName = CATMsgCatalog::BuildMessage(
          "KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.InsertFromClipButton", nullptr, 0, "");
      CATDlgPushButton* pInsertButton = new CATDlgPushButton(m_pButtonsFrame, usButtonName.ConvertToChar(), 0);
      pInsertButton->SetGridConstraints(0, 0, 1, 1, CaConstantSize);
      AddCallbackId(AddAnalyseNotificationCB(
          pInsertButton, pInsertButton->GetPushBActivateNotification(),
          static_cast<CATCommandMethod>(&KDNCreateClassAttrsDialog::InsertAttributesFromClipboard), nullptr));
      CATDlgLabel* pSpacer = new CATDlgLabel(m_pMainFrame, "  ", 0x100000);
      pSpacer->SetGridConstraints(m_iNextGridRow++, 0, 1, 1, CaAllSides);
      pSpacer->SetVisibility(CATDlgHide);
    }
  }
  CATCatch(CATError, pError) { return CATError::GetReturn(2, pError, nullptr, __FILE__, __LINE__); }
  CATEndTry;
  KDN_RETURN_OK;
}

void KDNCreateClassAttrsDialog::InsertAttributesFromClipboard(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::InsertAttributesFromClipboard");
  if (IsBeingDestroyed()) return;
  CATTry {
    KDNIPdmNode_var spIPdmNode;
    const HRESULT hr = KDNGlobVarsUtil::GetClipboardPdmNode(&spIPdmNode);
    if (FAILED(hr) || !spIPdmNode) {
      KDNErrorUtil::ForgetError(hr);
      return;
    }
    KDN_CHECK_ASSERT_THROW(m_pFormAttrListCont != NULL);
    KDNINodeAttributes_var spINodeAttributesOnPdmNodeFromClipboard(spIPdmNode);
    KDN_CHECK_VAR_THROW(spINodeAttributesOnPdmNodeFromClipboard);
    KDN_CHECK_HR_THROW(FillDialogWithPdmNodeValues(spINodeAttributesOnPdmNodeFromClipboard, m_pFormAttrListCont, FALSE,
                                                   CATUnicodeString()),
                       "FillDialogWithPdmNodeValues");
  }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    ReqDelDestrWrapper();
  }
  CATEndTry;
}

HRESULT KDNCreateClassAttrsDialog::HasAttributes(unsigned char* pbHasAttributes) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::HasAttributes");
  KDN_CHECK_ASSERT(pbHasAttributes != NULL);
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  KDNSchemaForm* pSchemaForm = nullptr;
  KDN_CHECK_HR(m_pFormAttrListCont->GetSchemaFormPtr(&pSchemaForm), "m_pFormAttrListCont->GetSchemaFormPtr");
  *pbHasAttributes = pSchemaForm && pSchemaForm->GetFormElementCount() > 0 ? TRUE : FALSE;
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::PerformAction(const CATListValCATUnicodeString&,
                                                 const CATListPtrKDNAttributeValuesContainer&,
                                                 unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::PerformAction");
  SetOKSensitivity(CATDlgDisable);
  SetAPPLYSensitivity(CATDlgDisable);
  bool bKeep = false;
  CATTry {
    KDNFormValues Checked;
    CATUnicodeString usMissingAttrName;
    unsigned char bRequiredAttrsFilled = TRUE, bPassedAllChecks = TRUE;
    KDN_CHECK_HR_THROW(CheckAttributes(m_pFormAttrListCont, &Checked.Names, &Checked.Values, &usMissingAttrName,
                                       &bRequiredAttrsFilled, &bPassedAllChecks),
                       "CheckAttributes");
    unsigned char bPartNumberValid = TRUE;
    if (KDNSchemaUtil::CheckCatiaPartNumbersBeforeUpdate() && !KDNPdmSessionUtil::ShowCreateDialogsDuringUpdate())
      KDN_CHECK_HR_THROW(CheckForValidPartNumber(Checked.Names, Checked.Values, &bPartNumberValid, 1),
                         "CheckForValidPartNumber");
    if (!bPartNumberValid) {
      bKeep = true;
    } else if (!bRequiredAttrsFilled) {
      // The person is told which field waits for a value.
      KDNDialogUtil::PromptRequiredAttributeNotSet(usMissingAttrName);
      bKeep = true;
    } else if (!bPassedAllChecks) {
      bKeep = true;
    } else {
      KDN_CHECK_HR_THROW(PerformCreate(Checked.Names, Checked.Values), "PerformCreate");
    }
  }
  CATCatch(CATError, pError) {
    // The values stay for another try.
    PromptCaughtDialogError(pError);
    bKeep = true;
  }
  CATEndTry;
  // Apply keeps the dialog for the next item.
  if (bKeep || !pbKeepDialog) {
    SetOKSensitivity(CATDlgEnable);
    SetAPPLYSensitivity(CATDlgEnable);
  }
  if (pbKeepDialog) *pbKeepDialog = bKeep ? TRUE : FALSE;
  const HRESULT hrShow = KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty();
  if (FAILED(hrShow)) {
    KDN_TRACE("KDNCreateClassAttrsDialog::PerformAction -> KDNUserInterfaceUtil::ShowInfoListDialogIfNotEmpty !");
    KDNErrorUtil::ForgetError(hrShow);
  }
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                                                 const CATListPtrKDNAttributeValuesContainer& AttrValuesList) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::PerformCreate");
  // During a synchronisation the answer goes back to the manager.
  if (!!m_spISynchronizePartManager) return PerformSyncAnswer();
  KDNDialogObjContainer DialogObjectContainer;
  DialogObjectContainer.SetAttributeNamesList(AttrNamesList);
  DialogObjectContainer.SetAttributeValuesList(AttrValuesList);
  KDN_CHECK_HR(DialogObjectContainer.SetClass(m_usInternalClassName), "DialogObjectContainer.SetClass");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServicesOnComm);
  // A new CATIA document is made from its template, not as an item.
  for (const KDNCatiaFileClass FileClass :
       {KDN_CATIAFILECLASS_CATPART, KDN_CATIAFILECLASS_CATPRODUCT, KDN_CATIAFILECLASS_CATDRAWING}) {
    unsigned char bIsFileClass = FALSE;
    KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(FileClass, m_usInternalClassName, &bIsFileClass),
                 "KDNPdmSessionUtil::IsCatiaFileClass");
    if (bIsFileClass) KDN_RETURN_ERROR(KDNMessageUtil::CouldNotCreatePdmObject(m_usInternalClassName));
  }
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  KDN_CHECK_HR(spICommunicationServicesOnComm->CreateItem(DialogObjectContainer, &spIDOMDocumentOnResponse,
                                                          CATIProduct_var(), CATUnicodeString(), nullptr),
               "spICommunicationServicesOnComm->CreateItem");
  CATListValCATBaseUnknown_var NewRelRepNodes, NewObjectRepNodes;
  KDN_CHECK_HR(KDNUserInterfaceUtil::ShowResultInWindow(spIDOMDocumentOnResponse, true, true, true, false,
                                                        &NewRelRepNodes, &NewObjectRepNodes),
               "KDNUserInterfaceUtil::ShowResultInWindow");
  if (NewObjectRepNodes.Size() == 0) KDN_RETURN_ERROR(KDNMessageUtil::CouldNotCreatePdmObject(m_usInternalClassName));
  KDN_CHECK_ASSERT(NewObjectRepNodes.Size() == 1);
  KDNIRepNode_var spIRepNodeOnObjNode(NewObjectRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnObjNode);
  KDNIPdmNode_var spIPdmNode;
  KDN_CHECK_HR(spIRepNodeOnObjNode->GetPdmNode(&spIPdmNode, 1, nullptr), "spIRepNodeOnObjNode->GetPdmNode");
  KDNIPdmObjNode_var spIPdmObjNodeOnNewlyCreatedNode(spIPdmNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnNewlyCreatedNode);
  CATBoolean bIsCatiaFileNode = FALSE;
  KDN_CHECK_HR(KDNPdmGraphUtil::IsCatiaFileNode(spIPdmObjNodeOnNewlyCreatedNode, &bIsCatiaFileNode),
               "KDNPdmGraphUtil::IsCatiaFileNode");
  if (bIsCatiaFileNode)
    KDN_CHECK_HR(KDNCreateUtil::CreateAndUploadCatiaFile(spIPdmObjNodeOnNewlyCreatedNode),
                 "KDNCreateUtil::CreateAndUploadCatiaFile");
  KDN_RETURN_OK;
}
