// The attribute dialog of an auxiliary CATIA file of a part being
// synchronised: its label, its build for the node and the values put back
// or preselected in it.

#include "KDNAuxNodeCreateDialog.h"

#include "CATDlgCombo.h"
#include "CATDlgLabel.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDebugUtil.h"
#include "KDNDialogElementContainer.h"
#include "KDNDialogUtil.h"
#include "KDNDocUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNIInfoNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNUserInterfaceUtil.h"

CATImplementClass(KDNAuxNodeCreateDialog, Implementation, CATDlgDialog, CATNull);

namespace {

// OK and Cancel: the action needs the keep flag, which Apply does not pass.
const CATDlgStyle s_AuxNodeCreateDialogStyle = 0x2040001;
const CATULong AuxAllSides = 30;
const char* const s_AuxBuildCaller = "KDNAuxNodeCreateDialog::Build";

// A failure that only goes to the trace.
void AuxReport(HRESULT hr, const char* pcCall) {
  if (SUCCEEDED(hr)) return;
  KDN_CHECK_HR_TRACE(hr, pcCall);
  KDNErrorUtil::ForgetError(hr);
}

}  // namespace

KDNAuxNodeCreateDialog::KDNAuxNodeCreateDialog(KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNSyncToPdmAttrsDialog("KDNAuxNodeCreateDialog", spIPdmUpdCtx, s_AuxNodeCreateDialogStyle) {}

KDNAuxNodeCreateDialog::~KDNAuxNodeCreateDialog() {}

CATString KDNAuxNodeCreateDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNAuxNodeCreateDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNAuxNodeCreateDialog::AddAdditionalWidgets() {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::AddAdditionalWidgets");
  if (m_usCreatePartnumber == "" || !m_pMainFrame) KDN_RETURN_OK;
  // The label's name is its text.
  CATDlgLabel* pLabel = new CATDlgLabel(m_pMainFrame, m_usCreatePartnumber.ConvertToChar(), 0x100000);
  pLabel->SetGridConstraints(m_iNextGridRow++, 0, 1, 1, AuxAllSides);
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::Build(KDNSchemaForm* pSchemaForm, unsigned char bGetPartsInSession,
                                      const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer,
                                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer,
                                      KDNSyncToPdmAttrsDialog** ppNewSyncToPdmAttrsDialogCreatedAtBuild,
                                      KDNIPdmNode_var* pspIPdmNodeOnPartForNewDialog, KDNSchemaForm* pSchemaForm2,
                                      const KDNINodeAttributes_var& spINodeAttributesOnDlgAttrValueObjFromServer2,
                                      const KDNINodeAttributes_var& spINodeAttributesOnCtrlAttrValueObjFromServer2) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::Build");
  if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = nullptr;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  if (!spIPdmUpdCtx) return KDNErrorUtil::NoInterfaceReturn("m_spIPdmUpdCtx", __FILE__, __LINE__);

  m_spINodeAttributesOnDlgAttrValueObjFromServer = spINodeAttributesOnDlgAttrValueObjFromServer;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer = spINodeAttributesOnCtrlAttrValueObjFromServer;
  m_pSchemaFormFromServer = pSchemaForm;
  m_spINodeAttributesOnDlgAttrValueObjFromServer2 = spINodeAttributesOnDlgAttrValueObjFromServer2;
  m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = spINodeAttributesOnCtrlAttrValueObjFromServer2;
  m_pSchemaFormFromServer2 = pSchemaForm2;
  KDN_TRACE("parts in session wanted: ", bGetPartsInSession ? "yes" : "no");

  // Failures returned as they are leave the dialog to the caller; raised
  // ones are shown and end it.
  const auto Steps = [&]() -> HRESULT {
    KDN_CHECK_ASSERT_THROW(m_pCatiaNodeForSync != NULL);
    CATUnicodeString usFileClassName;
    KDN_CHECK_HR_THROW(m_pCatiaNodeForSync->GetCatiaFilePdmClassName(&usFileClassName),
                       "m_pCatiaNodeForSync->GetCatiaFilePdmClassName");
    KDN_CHECK_VAR(m_spISynchronizePartManager);
    // The part form only when parts are created at update.
    CATUnicodeString usPartClassName;
    if (m_spISynchronizePartManager->GetCreatePartAtUpdate()) {
      KDNPdmNodeForSync* pPartPdmNodeForSync = nullptr;
      KDN_CHECK_HR_THROW(m_pCatiaNodeForSync->GetPdmNodesForSync(&pPartPdmNodeForSync, nullptr, nullptr),
                         "m_pCatiaNodeForSync->GetPdmNodesForSync");
      if (pPartPdmNodeForSync) usPartClassName = pPartPdmNodeForSync->GetPdmClassString();
    }
    m_usInternalClassName = usFileClassName;
    m_usInternalClassName2 = usPartClassName;
    AuxReport(m_pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue(&m_usCreatePartnumber),
              "m_pCatiaNodeForSync->GetIdentifyingCatiaAttributeValue");

    KDN_CHECK_HR_THROW(KDNAttrsDialog::Build(usFileClassName, usPartClassName, usFORMNAME_REGISTER,
                                             m_pSchemaFormFromServer, m_spINodeAttributesOnDlgAttrValueObjFromServer,
                                             FALSE, m_pSchemaFormFromServer2,
                                             m_spINodeAttributesOnDlgAttrValueObjFromServer2),
                       "KDNAttrsDialog::Build");
    KDN_CHECK_ASSERT_THROW(m_pFormAttrListCont != NULL);

    // Values saved for the file; a part the user had queried for means a
    // dialog for that part instead.
    unsigned char bQueryForPartDone = FALSE;
    KDNIPdmNode_var spIPdmNodeOnPart;
    const HRESULT hrSaved = SetSavedValues(&bQueryForPartDone, &spIPdmNodeOnPart);
    if (FAILED(hrSaved)) {
      KDNErrorUtil::ForgetError(hrSaved);
      if (pspIPdmNodeOnPartForNewDialog && bQueryForPartDone && !!spIPdmNodeOnPart) {
        KDN_TRACE("a part was queried for the file: a dialog for that part follows");
        *pspIPdmNodeOnPartForNewDialog = spIPdmNodeOnPart;
        KDN_RETURN_FAIL;
      }
    }

    if (!!spINodeAttributesOnDlgAttrValueObjFromServer)
      AuxReport(FillDialogWithPdmNodeValues(spINodeAttributesOnDlgAttrValueObjFromServer, m_pFormAttrListCont, FALSE,
                                            CATUnicodeString()),
                "FillDialogWithPdmNodeValues");
    if (!!m_spINodeAttributesOnDlgAttrValueObjFromServer2 && m_pFormAttrListContPart)
      AuxReport(FillDialogWithPdmNodeValues(m_spINodeAttributesOnDlgAttrValueObjFromServer2, m_pFormAttrListContPart,
                                            FALSE, CATUnicodeString()),
                "FillDialogWithPdmNodeValues");
    m_spDialogProduct = m_pCatiaNodeForSync->GetPsnNode();

    // The part number of the part the document's one link belongs to.
    CATUnicodeString usPartNumber;
    CATDocument* pDocument = nullptr;
    AuxReport(GetCatDocPtrFromCatiaNodeForSync(m_pCatiaNodeForSync, &pDocument), "GetCatDocPtrFromCatiaNodeForSync");
    if (pDocument) {
      for (KDNFormAttrListCont* pForm : {m_pFormAttrListContPart, m_pFormAttrListCont}) {
        if (pForm)
          AuxReport(SetSpecialAttributeValuesForCreate(pDocument, pForm, "CorrespondingPart", nullptr, NULL_var, TRUE),
                    "SetSpecialAttributeValuesForCreate");
      }
      KDN_CHECK_HR(GetPartNumberFromLinks(pDocument, &usPartNumber), "GetPartNumberFromLinks");
    }
    KDN_CHECK_HR_THROW(PreselectCorrespondingPart(usPartNumber), "PreselectCorrespondingPart");

    if (ppNewSyncToPdmAttrsDialogCreatedAtBuild) *ppNewSyncToPdmAttrsDialogCreatedAtBuild = m_pNewSyncToPdmAttrsDialog;
    if (!!spINodeAttributesOnCtrlAttrValueObjFromServer)
      AuxReport(SetCtrlAttrValuesFromServer(spINodeAttributesOnCtrlAttrValueObjFromServer),
                "SetCtrlAttrValuesFromServer");

    // What the user changes from here on counts as a change; the server
    // hears of the fields it watches.
    KDN_CHECK_HR(m_pFormAttrListCont->SaveOriginalDialogValues(), "m_pFormAttrListCont->SaveOriginalDialogValues");
    AuxReport(SetUpdateFormCallbacks(m_pFormAttrListCont, m_usInternalClassName, m_usInternalClassName2),
              "SetUpdateFormCallbacks");
    if (m_pFormAttrListContPart) {
      KDN_CHECK_HR(m_pFormAttrListContPart->SaveOriginalDialogValues(),
                   "m_pFormAttrListContPart->SaveOriginalDialogValues");
      AuxReport(SetUpdateFormCallbacks(m_pFormAttrListContPart, m_usInternalClassName, m_usInternalClassName2),
                "SetUpdateFormCallbacks");
    }
    AuxReport(spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_SRV_CB_ACTIVE, "true"), "spIPdmUpdCtx->SetUpdInfoAttr");
    m_spINodeAttributesOnDlgAttrValueObjFromServer = NULL_var;
    m_spINodeAttributesOnCtrlAttrValueObjFromServer = NULL_var;
    m_spINodeAttributesOnDlgAttrValueObjFromServer2 = NULL_var;
    m_spINodeAttributesOnCtrlAttrValueObjFromServer2 = NULL_var;
    KDN_RETURN_OK;
  };
  HRESULT hr = E_FAIL;
  CATTry { hr = Steps(); }
  CATCatch(CATError, pError) {
    PromptCaughtDialogError(pError);
    ReqDelDestrWrapper();
    return E_FAIL;
  }
  CATCatchOthers {
    PromptCaughtDialogError(nullptr);
    ReqDelDestrWrapper();
    return E_FAIL;
  }
  CATEndTry;
  return hr;
}

HRESULT KDNAuxNodeCreateDialog::SetSavedValues(unsigned char* pbQueryForPartDone, KDNIPdmNode_var* pspIPdmNodeOnPart) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::SetSavedValues");
  KDN_CHECK_ASSERT(pbQueryForPartDone != NULL);
  KDN_CHECK_ASSERT(pspIPdmNodeOnPart != NULL);
  *pbQueryForPartDone = FALSE;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  KDN_CHECK_VAR(spIPdmUpdCtx);
  CATUnicodeString usKey;
  AuxReport(GetFileIdString(&usKey), "GetFileIdString");
  // The server may name the part number the values were saved under.
  CATUnicodeString usServerPartNumber;
  if (spIPdmUpdCtx->ServerSoapExcInfoAttrExists("CadPartNumber", &usServerPartNumber) && usServerPartNumber != "" &&
      usServerPartNumber != usKey) {
    KDN_TRACE("values saved under '", usServerPartNumber, "' instead of '", usKey, "'");
    usKey = usServerPartNumber;
  }
  if (usKey == "") {
    KDN_TRACE("no file id: nothing saved to put back");
    KDN_RETURN_OK;
  }
  CATBaseUnknown_var spInfoNodeForDlg, spInfoNodeForPartDlg;
  AuxReport(spIPdmUpdCtx->RetrieveDialogAttrVals(usKey, &spInfoNodeForDlg, &spInfoNodeForPartDlg),
            "spIPdmUpdCtx->RetrieveDialogAttrVals");
  const KDNIInfoNode_var spIInfoNodeForDlg(spInfoNodeForDlg);
  if (!!spIInfoNodeForDlg && m_pFormAttrListCont)
    AuxReport(KDNDialogUtil::AttrValsInfoNodeToDlg(spIInfoNodeForDlg, m_pFormAttrListCont),
              "KDNDialogUtil::AttrValsInfoNodeToDlg");

  // A part the user queried for this file, answered by the server.
  CATBoolean bFound = FALSE;
  const CATUnicodeString usPartKey = spIPdmUpdCtx->GetNvAttrVal(usUPDINFO_DLG_QUERY_FOR_PART_PDM_KEY, usKey, &bFound);
  if (bFound && usPartKey != "") {
    bool bQueryEntry = false;
    KDNDialogElementContainer* pField = nullptr;
    const HRESULT hrField = GetCorrespondingPartDlgElemCntPtr(&pField);
    if (SUCCEEDED(hrField) && pField) {
      const CATUnicodeString usQueryText =
          CATMsgCatalog::BuildMessage("KDNUserMessages", "QueryForPart", nullptr, 0, "");
      bQueryEntry = pField->GetValue() == usQueryText;
    } else {
      KDNErrorUtil::ForgetError(hrField);
    }
    CATUnicodeString usResponse;
    AuxReport(spIPdmUpdCtx->GetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, &usResponse),
              "spIPdmUpdCtx->GetUpdInfoAttr");
    if (bQueryEntry && usResponse != "") {
      AuxReport(spIPdmUpdCtx->SetUpdInfoAttr(usUPDINFO_DLG_INTERNAL_SERVER_RESPONSE, ""),
                "spIPdmUpdCtx->SetUpdInfoAttr");
      *pbQueryForPartDone = TRUE;
      KDNIPdmNodeCont_var spIPdmNodeCont;
      KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
                   "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
      KDN_CHECK_VAR(spIPdmNodeCont);
      CATBoolean bNodeFound = FALSE;
      AuxReport(spIPdmNodeCont->GetPdmNodeByKey(usPartKey, pspIPdmNodeOnPart, &bNodeFound),
                "spIPdmNodeCont->GetPdmNodeByKey");
      KDN_RETURN_FAIL;
    }
  }
  const KDNIInfoNode_var spIInfoNodeForPartDlg(spInfoNodeForPartDlg);
  if (!!spIInfoNodeForPartDlg && m_pFormAttrListContPart)
    AuxReport(KDNDialogUtil::AttrValsInfoNodeToDlg(spIInfoNodeForPartDlg, m_pFormAttrListContPart),
              "KDNDialogUtil::AttrValsInfoNodeToDlg");
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::GetPartNumberFromLinks(CATDocument* pDocument, CATUnicodeString* pusPartNumber) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::GetPartNumberFromLinks");
  KDN_CHECK_ASSERT(pusPartNumber != NULL);
  *pusPartNumber = "";
  KDNCatiaLinkInfo LinkInfo;
  CATListValCATBaseUnknown_var LinkedPdmNodes;
  KDN_CHECK_HR(KDNDocUtil::GetCatiaLinks(pDocument, &LinkInfo, &LinkedPdmNodes, FALSE, FALSE),
               "KDNDocUtil::GetCatiaLinks");
  if (LinkedPdmNodes.Size() != 1) {
    KDN_TRACE(LinkedPdmNodes.Size(), " linked PDM files: no part number from the links");
    KDN_RETURN_OK;
  }
  unsigned char bIsLoaded = FALSE;
  KDNIPdmObjNode_var spIPdmObjNodeOnLinkedPart;
  AuxReport(KDNDocUtil::CorrespondingFileIsLoadedInSession(KDNIPdmObjNode_var(LinkedPdmNodes[1]), &bIsLoaded, nullptr,
                                                           nullptr, nullptr, &spIPdmObjNodeOnLinkedPart, nullptr,
                                                           nullptr, nullptr),
            "KDNDocUtil::CorrespondingFileIsLoadedInSession");
  if (!!spIPdmObjNodeOnLinkedPart)
    AuxReport(KDNInfoUtil::GetCatiaPartNumberFromPdm(KDNIPdmNode_var(spIPdmObjNodeOnLinkedPart), pusPartNumber, FALSE,
                                                     TRUE),
              "KDNInfoUtil::GetCatiaPartNumberFromPdm");
  if (*pusPartNumber != "") KDN_RETURN_OK;
  const KDNINodeAttributes_var spINodeAttributesOnSourcePdmNode(LinkedPdmNodes[1]);
  KDN_CHECK_VAR(spINodeAttributesOnSourcePdmNode);
  AuxReport(spINodeAttributesOnSourcePdmNode->GetStringAttributeValue(
                KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue(), pusPartNumber, TRUE, FALSE),
            "spINodeAttributesOnSourcePdmNode->GetStringAttributeValue");
  KDN_RETURN_OK;
}

HRESULT KDNAuxNodeCreateDialog::PreselectCorrespondingPart(const CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNAuxNodeCreateDialog::PreselectCorrespondingPart");
  CATDlgCombo* pCombo = nullptr;
  const HRESULT hrCombo = GetCorrespondingPartComboBoxPtr(&pCombo);
  if (FAILED(hrCombo)) {
    KDNErrorUtil::ForgetError(hrCombo);
    pCombo = nullptr;
  }
  int iNoPartIndex = -1, iFirstCreateIndex = -1, iQueryIndex = -1, iFirstListedPartIndex = -1;
  if (pCombo)
    KDN_CHECK_HR(GetRelevantIndicesForSelectCorrespondingPart(nullptr, &iNoPartIndex, &iFirstCreateIndex,
                                                              &iQueryIndex, nullptr, &iFirstListedPartIndex),
                 "GetRelevantIndicesForSelectCorrespondingPart");

  // The schema's rule for the file type, once per dialog chain.
  if (m_bInitialCorrespondingPartSelection && pCombo && m_pCatiaNodeForSync) {
    CATUnicodeString usFileType, usRule;
    unsigned char bIsDefined = FALSE;
    const HRESULT hrType = m_pCatiaNodeForSync->GetCatiaFileType(&usFileType);
    if (SUCCEEDED(hrType)) AuxReport(KDNSchemaUtil::CatiaFileTypeInfoIsDefined(usFileType, &bIsDefined, &usRule),
                                     "KDNSchemaUtil::CatiaFileTypeInfoIsDefined");
    else AuxReport(hrType, "m_pCatiaNodeForSync->GetCatiaFileType");
    if (bIsDefined) {
      const int iInitialIndex = usRule == "CreateCorrespondingPart"      ? iFirstCreateIndex
                                : usRule == "QueryForCorrespondingPart" ? iQueryIndex
                                                                        : iNoPartIndex;
      if (iInitialIndex >= 0 && iInitialIndex != m_SelectedIndex) {
        SetCorrespondingPartSelectedIndex(s_AuxBuildCaller, iInitialIndex);
        AuxReport(KDNDialogUtil::SetSelect(s_AuxBuildCaller, iInitialIndex, pCombo, 0, FALSE), "KDNDialogUtil::SetSelect");
      }
    }
  }
  m_bInitialCorrespondingPartSelection = false;

  // The part the file's link belongs to, among the parts in session; not
  // when the server drives the dialog.
  CATUnicodeString usContext;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  AuxReport(KDNUserInterfaceUtil::GetDialogInfoContext(&spIPdmUpdCtx, &usContext),
            "KDNUserInterfaceUtil::GetDialogInfoContext");
  if (KDNUserInterfaceUtil::DoDynamicUpdate(usContext) || usPartNumber == "" || !pCombo || iFirstListedPartIndex < 0)
    KDN_RETURN_OK;
  for (int iLine = iFirstListedPartIndex; iLine < pCombo->GetLineCount(); iLine++) {
    CATUnicodeString usLine;
    pCombo->GetLine(usLine, iLine);
    if (usLine.SearchSubString(usPartNumber) < 0) continue;
    SetCorrespondingPartSelectedIndex(s_AuxBuildCaller, iLine);
    AuxReport(KDNDialogUtil::SetSelect(s_AuxBuildCaller, iLine, pCombo, 0, FALSE), "KDNDialogUtil::SetSelect");
    break;
  }
  KDN_RETURN_OK;
}
