// The attribute dialog of a new PDM item during a part synchronisation: its
// build from the synchronisation's forms and the answer handed back.

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobalConstants.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"
#include "KDNSynchronizePartState.h"

namespace {

void CreateSyncReport(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  KDNErrorUtil::ForgetError(hr);
}

}  // namespace

HRESULT KDNCreateClassAttrsDialog::Build(KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                                         const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                                         KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                                         KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                                         const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                                         const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::Build (synchronisation)");
  const HRESULT hr = BuildForSynchronization(
      pSchemaForm, bSchemaFormRetrievedFromServer, spINodeAttributesOnDlgAttrValueObjFromServer,
      spINodeAttributesOnCtrlAttrValueObjFromServer, ppNewSyncToPdmAttrsDialogCreatedAtBuild,
      pspIPdmNodeOnPartForNewDialog, pSchemaForm2, spINodeAttributesOnDlgAttrValueObjFromServer2,
      spINodeAttributesOnCtrlAttrValueObjFromServer2);
  if (SUCCEEDED(hr)) return hr;
  // A build that failed with an error tells the user and ends the dialog;
  // its end may reset the synchronisation (see the destructor).
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return hr;
  m_bBuildSucceeded = FALSE;
  PromptCaughtDialogError(pError);
  ReqDelDestrWrapper();
  return hr;
}

HRESULT KDNCreateClassAttrsDialog::BuildForSynchronization(
    KDNSchemaForm* pSchemaForm, unsigned char bSchemaFormRetrievedFromServer,
    const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
    KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild, KDNIPdmNode_var*, KDNSchemaForm* pSchemaForm2,
    const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
    const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::BuildForSynchronization");
  if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = nullptr;
  m_pSchemaFormFromServer = pSchemaForm;
  m_spINodeAttributesOnDlgAttrValueObjFromServer = spINodeAttributesOnDlgAttrValueObjFromServer;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer = spINodeAttributesOnCtrlAttrValueObjFromServer;
  m_pSchemaFormFromServer2 = pSchemaForm2;
  m_spINodeAttributesOnDlgAttrValueObjFromServer2 = spINodeAttributesOnDlgAttrValueObjFromServer2;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = spINodeAttributesOnCtrlAttrValueObjFromServer2;
  if (pSchemaForm2 && m_usInternalClassName2 == "") m_usInternalClassName2 = pSchemaForm2->GetContext();

  const bool bRegister = m_CreationType == REGISTER_CATIA_FILE;
  KDNSchemaForm* pSchemaFormToUse = nullptr;
  CreateSyncReport(GetSchemaFormToUse(pSchemaForm, bSchemaFormRetrievedFromServer, &pSchemaFormToUse),
                   "GetSchemaFormToUse");
  // A class the server asks for is created with its own form, unless the
  // server sent the form.
  if (pSchemaFormToUse && !bRegister && !bSchemaFormRetrievedFromServer &&
      pSchemaFormToUse->GetContext() != m_usInternalClassName)
    pSchemaFormToUse = nullptr;
  if (!pSchemaFormToUse)
    KDN_CHECK_HR(KDNSchemaUtil::GetFormPtr(m_usInternalClassName, bRegister ? usFORMNAME_REGISTER : usFORMNAME_CREATE,
                                           &pSchemaFormToUse),
                 "KDNSchemaUtil::GetFormPtr");
  KDN_CHECK_ASSERT(pSchemaFormToUse != NULL);
  KDNSchemaForm* pPartSchemaForm = nullptr;
  if (m_usInternalClassName2 != "") {
    pPartSchemaForm = pSchemaForm2;
    if (!pPartSchemaForm)
      KDN_CHECK_HR(KDNSchemaUtil::GetFormPtr(m_usInternalClassName2, usFORMNAME_CREATE, &pPartSchemaForm),
                   "KDNSchemaUtil::GetFormPtr");
  }
  KDN_CHECK_HR(KDNAttrsDialog::Build(pSchemaFormToUse, pPartSchemaForm), "KDNAttrsDialog::Build");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);

  // The server's defaults and the part in the title.
  KDNSynchronizePartState* pState = nullptr;
  if (!!m_spISynchronizePartManager && !bRegister)
    KDN_CHECK_HR(m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr(&pState, TRUE,
                                                                               "KDNCreateClassAttrsDialog::Build"),
                 "m_spISynchronizePartManager->GetCurrentSynchronizePartStatePtr");
  if (pState && !bRegister) {
    CATUnicodeString usPartNumber = pState->GetPartNumber();
    SetTitle(CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.PartNumberTitle",
                                         &usPartNumber, 1, ""));
    CATUnicodeString usClassNeedingCreateDialog;
    CATListValCATUnicodeString DefaultNames, DefaultValues;
    KDN_CHECK_HR(pState->GetDialogToUserInfo(nullptr, &usClassNeedingCreateDialog, &DefaultNames, &DefaultValues),
                 "pState->GetDialogToUserInfo");
    KDN_CHECK_ASSERT(usClassNeedingCreateDialog == m_usInternalClassName);
    if (DefaultNames.Size() > 0)
      KDN_CHECK_HR(m_pFormAttrListCont->SetDialogAttributeValues(DefaultNames, DefaultValues, ""),
                   "m_pFormAttrListCont->SetDialogAttributeValues");
  } else {
    SetTitle(CATMsgCatalog::BuildMessage("KDNCreateClassAttrsDialog", "KDNCreateClassAttrsDialog.DefaultTitle",
                                         nullptr, 0, ""));
  }
  // The part form shows the corresponding part in PDM.
  if (!!m_spIPdmNodeOnPart && m_pFormAttrListContPart)
    CreateSyncReport(FillDialogWithPdmNodeValues(KDNINodeAttributes_var(m_spIPdmNodeOnPart), m_pFormAttrListContPart,
                                                 FALSE, CATUnicodeString()),
                     "FillDialogWithPdmNodeValues");
  if (!!spINodeAttributesOnDlgAttrValueObjFromServer)
    CreateSyncReport(FillDialogWithPdmNodeValues(spINodeAttributesOnDlgAttrValueObjFromServer, m_pFormAttrListCont,
                                                 TRUE, CATUnicodeString()),
                     "FillDialogWithPdmNodeValues");
  if (!!spINodeAttributesOnDlgAttrValueObjFromServer2 && m_pFormAttrListContPart)
    CreateSyncReport(FillDialogWithPdmNodeValues(spINodeAttributesOnDlgAttrValueObjFromServer2,
                                                 m_pFormAttrListContPart, TRUE, CATUnicodeString()),
                     "FillDialogWithPdmNodeValues");
  if (!!spINodeAttributesOnCtrlAttrValueObjFromServer)
    CreateSyncReport(SetCtrlAttrValuesFromServer(spINodeAttributesOnCtrlAttrValueObjFromServer),
                     "SetCtrlAttrValuesFromServer");
  KDN_CHECK_HR(AddClipboardButton(pSchemaFormToUse), "AddClipboardButton");
  // A drawing related to a part: its links to a part and a file go until
  // the answer to this dialog links it again.
  CATBoolean bRelateToPart = FALSE;
  CreateSyncReport(KDNGlobVarsUtil::GetRelateToPartInformation(&bRelateToPart),
                   "KDNGlobVarsUtil::GetRelateToPartInformation");
  if (bRelateToPart) {
    if (CATDocument* pDrawing = GetDialogDrawingDocument())
      CreateSyncReport(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDrawing, NULL_var, NULL_var),
                       "g_KDNLoadManager.UpdateCatDocToPdmObjLinks");
  }
  KDN_RETURN_OK;
}

HRESULT KDNCreateClassAttrsDialog::PerformSyncAnswer() {
  KDN_DEBUG_SCOPE("KDNCreateClassAttrsDialog::PerformSyncAnswer");
  KDN_CHECK_ASSERT(m_pFormAttrListCont != NULL);
  if (m_CreationType == REGISTER_CATIA_FILE) {
    // The forms as dialog XML (each value escaped once) on the node; the
    // next request carries them.
    KDNCatiaNodeForSync* pCatiaNodeForSync = nullptr;
    KDN_CHECK_HR(GetNodeToWorkOn(&pCatiaNodeForSync), "GetNodeToWorkOn");
    CATUnicodeString usDialogXml, usPartDialogXml;
    KDN_CHECK_HR(m_pFormAttrListCont->ToXml(&usDialogXml, m_usObjectClassName, usFORMNAME_REGISTER, FALSE, "", nullptr),
                 "m_pFormAttrListCont->ToXml");
    if (m_pFormAttrListContPart)
      KDN_CHECK_HR(m_pFormAttrListContPart->ToXml(&usPartDialogXml, m_usObjectClassNamePart, usFORMNAME_CREATE, FALSE,
                                                  "", nullptr),
                   "m_pFormAttrListContPart->ToXml");
    pCatiaNodeForSync->SetDialogXmlStrings(usDialogXml, usPartDialogXml);
  } else {
    // The values as the user reads them: the request escapes them.
    CATListValCATUnicodeString AttrNames, AttrValues;
    KDN_CHECK_HR(m_pFormAttrListCont->GetDialogAttributeValues(&AttrNames, &AttrValues),
                 "m_pFormAttrListCont->GetDialogAttributeValues");
    KDN_CHECK_HR(m_spISynchronizePartManager->SetDialogFromUserAttributes(AttrNames, AttrValues),
                 "m_spISynchronizePartManager->SetDialogFromUserAttributes");
  }
  KDN_CHECK_HR(ResumeSynchronization(), "ResumeSynchronization");
  KDN_RETURN_OK;
}
