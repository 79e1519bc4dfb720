// The create dialog: the creatable PDM classes and the hand-over to the
// class-attributes dialog.

#include "KDNCreateDialog.h"

#include "CATApplicationFrame.h"
#include "CATDlgDocument.h"
#include "CATDlgFrame.h"
#include "CATDlgSelectorList.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNBomType.h"
#include "KDNCatiaFileClass.h"
#include "KDNCmd.h"
#include "KDNContextProcess.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNDebugUtil.h"
#include "KDNDynDlgConstants.h"
#include "KDNErrorUtil.h"
#include "KDNIInfoNode.h"
#include "KDNIPsnNode.h"
#include "KDNInfoUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchema.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaObject.h"
#include "KDNSchemaUtil.h"
#include "KDNTraceUtil.h"
#include "KDNUserInterfaceUtil.h"

namespace {

const CATDlgStyle s_CreateDialogStyle = 0x2000001;
const CATDlgStyle s_CreateMainFrameStyle = 0x80001;
const CATDlgStyle s_CreateClassesFrameStyle = 1;
// Attached on all four sides.
const CATULong CrAllSides = 30;
const int CrMinimumWidth = 20;

CATDialog* CrApplicationWindow() {
  CATApplicationFrame* pFrame = CATApplicationFrame::GetFrame();
  return pFrame ? pFrame->GetApplicationDocument() : nullptr;
}

// A schema setting, traced as the dialog reads it; whether it is "true".
bool CrSettingIsTrue(const char* pcContext, const char* pcName) {
  CATUnicodeString usValue;
  const unsigned char bFound = KDNSchemaUtil::SettingExists(pcName, &usValue, TRUE);
  KDN_TRACE_LINE(pcContext, " -> ", "found '", pcName, "':'", bFound ? "TRUE" : "FALSE", "' -> value:'", usValue, "'");
  return bFound && usValue == "true";
}

// The caught-error display of a dialog callback; the error's reference goes.
void CrShowError(CATError* pError, const char* pcFile, int iLine) {
  KDNCmd::PromptCaughtError(pError, pcFile, iLine);
  if (pError) pError->Release();
  CATError::CATCleanLastError();
}

}  // namespace

KDNCreateDialog::KDNCreateDialog(const CATIProduct_var& spIProductOnParent, KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : KDNDialog(CrApplicationWindow(), "KDNCreateDialog", s_CreateDialogStyle, spIPdmUpdCtx),
      m_spIProductOnParent(spIProductOnParent) {}

KDNCreateDialog::~KDNCreateDialog() {
  m_spIProductOnParent = NULL_var;
  m_usListOfClassNames.RemoveAll();
  m_pSchema = nullptr;
  m_pMainFrame = nullptr;
  m_pClassesFrame = nullptr;
  m_pCreateList = nullptr;
}

CATString KDNCreateDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNCreateDialog";
  if (iLevel == 1) return "KDNDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNCreateDialog::Build() {
  KDN_DEBUG_SCOPE("KDNCreateDialog::Build");
  const HRESULT hr = BuildList();
  if (SUCCEEDED(hr)) return;
  CrShowError(CATError::CATGetLastError(hr), __FILE__, __LINE__);
  RequestDelayedDestruction();
}

HRESULT KDNCreateDialog::BuildList(bool bPartClassesOnly, const char* pcTitleCatalogue) {
  KDN_DEBUG_SCOPE("KDNCreateDialog::BuildList");
  // The list grows with the window.
  SetGridRowResizable(0, 1);
  SetGridColumnResizable(0, 1);
  KDN_CHECK_HR(KDNSchemaUtil::GetCurrentSchemaPtr(&m_pSchema), "KDNSchemaUtil::GetCurrentSchemaPtr");
  KDN_CHECK_ASSERT(m_pSchema != NULL);

  m_pMainFrame = new CATDlgFrame(this, "KDNMainFrame", s_CreateMainFrameStyle);
  m_pMainFrame->SetGridConstraints(0, 0, 1, 1, CrAllSides);
  m_pMainFrame->SetGridRowResizable(0, 1);
  m_pMainFrame->SetGridColumnResizable(0, 1);
  const CATUnicodeString usClassesTitle =
      CATMsgCatalog::BuildMessage(pcTitleCatalogue, "CreateClassesFrameTitle", nullptr, 0, "");
  m_pClassesFrame = new CATDlgFrame(m_pMainFrame, usClassesTitle.ConvertToChar(), s_CreateClassesFrameStyle);
  m_pClassesFrame->SetGridConstraints(0, 0, 1, 1, CrAllSides);
  m_pClassesFrame->SetGridRowResizable(0, 1);
  m_pClassesFrame->SetGridColumnResizable(0, 1);
  m_pCreateList = new CATDlgSelectorList(m_pClassesFrame, "KDNCreateList", 0);
  m_pCreateList->SetGridConstraints(0, 0, 1, 1, CrAllSides);

  CATListValCATUnicodeString PartClasses;
  if (bPartClassesOnly)
    KDN_CHECK_HR(KDNSchemaUtil::GetPartClassNames(&PartClasses, nullptr, nullptr, nullptr, CATUnicodeString(), 0),
                 "KDNSchemaUtil::GetPartClassNames");
  const CATListValCATUnicodeString* pOnlyClasses = bPartClassesOnly ? &PartClasses : nullptr;
  const CATUnicodeString usTracePrefix = CATUnicodeString(pcTitleCatalogue) + "::Build -> ";

  int iWidth = CrMinimumWidth;
  const bool bInContext = !!m_spIProductOnParent;
  const bool bContextCreateParts = bInContext && CrSettingIsTrue("KDNCreateDialog::Build", "ContextCreateParts");
  bool bCreatableClassExists = false;
  for (int i = 1; i <= m_pSchema->GetObjectCount(); i++) {
    KDNSchemaObject* pObject = nullptr;
    if (FAILED(m_pSchema->GetObjectPtr(i, &pObject)) || !pObject) {
      // The rows so far stay; the dialog can still be closed.
      KDN_TRACE("pSchemaObjectForList->GetObjectPtr FAILED");
      CATError::CATCleanLastError();
      break;
    }
    const CATUnicodeString& usName = pObject->GetName();
    if (pOnlyClasses && pOnlyClasses->Locate(usName) <= 0) continue;
    if (!pObject->IsAction("Create")) continue;
    bCreatableClassExists = true;
    CATUnicodeString usText;
    if (pObject->GetDisplayName().GetLengthInChar() > 0)
      usText = KDNSchemaUtil::GetCurrentSchemaNlsString(pObject->GetDisplayName(), FALSE);
    if (usText.GetLengthInChar() == 0) {
      KDN_TRACE_LINE(usTracePrefix, "changing attribute display name from '' to '", usName, "'");
      usText = usName;
    }
    if (bInContext && !bContextCreateParts) {
      unsigned char bPart = FALSE, bProduct = FALSE;
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPART, usName, &bPart),
                   "KDNPdmSessionUtil::IsCatiaFileClass");
      KDN_CHECK_HR(KDNPdmSessionUtil::IsCatiaFileClass(KDN_CATIAFILECLASS_CATPRODUCT, usName, &bProduct),
                   "KDNPdmSessionUtil::IsCatiaFileClass");
      if (!bPart && !bProduct) continue;
    }
    m_pCreateList->SetLine(usText, -1, CATDlgDataAdd);
    m_usListOfClassNames.Append(usName);
    if (usText.GetLengthInChar() > iWidth) iWidth = usText.GetLengthInChar();
  }
  m_pCreateList->SetVisibleTextWidth(iWidth);
  if (bCreatableClassExists) m_pCreateList->ClearSelect();
  // OK waits for a row: none is offered when the context leaves no class.
  if (m_usListOfClassNames.Size() > 0) {
    const int iFirst = 0;
    m_pCreateList->SetSelect(&iFirst, 1, 0);
  } else {
    SetOKSensitivity(CATDlgDisable);
  }
  AddCallbackId(AddAnalyseNotificationCB(m_pCreateList, m_pCreateList->GetListActivateNotification(),
                                         static_cast<CATCommandMethod>(&KDNCreateDialog::OnActivation), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(m_pCreateList, m_pCreateList->GetListSelectNotification(),
                                         static_cast<CATCommandMethod>(&KDNCreateDialog::OnListSelection), nullptr));
  AddCallbackId(AddAnalyseNotificationCB(
      this, GetDiaOKNotification(),
      static_cast<CATCommandMethod>(&KDNCreateDialog::BuildCreateClassAttributesDialog), nullptr));
  for (CATNotification* pNotification :
       {GetDiaCANCELNotification(), GetDiaCLOSENotification(), GetWindCloseNotification()})
    AddCallbackId(AddAnalyseNotificationCB(this, pNotification,
                                           static_cast<CATCommandMethod>(&KDNCreateDialog::Cancel), nullptr));
  KDN_RETURN_OK;
}

bool KDNCreateDialog::GetSelectedClassName(CATUnicodeString* pusClassName) const {
  if (!m_pCreateList || m_pCreateList->GetSelectCount() != 1) return false;
  int iRow = -1;
  m_pCreateList->GetSelect(&iRow, 1);
  if (iRow < 0 || iRow >= m_usListOfClassNames.Size()) return false;
  *pusClassName = m_usListOfClassNames[iRow + 1];
  return true;
}

void KDNCreateDialog::OnActivation(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData) {
  if (m_pCreateList && m_pCreateList->GetSelectCount() == 1)
    BuildCreateClassAttributesDialog(iSender, iNotification, iData);
}

void KDNCreateDialog::OnListSelection(CATCommand*, CATNotification*, CATCommandClientData) {
  SetOKSensitivity(m_pCreateList && m_pCreateList->GetSelectCount() == 1 ? CATDlgEnable : CATDlgDisable);
}

void KDNCreateDialog::Cancel(CATCommand*, CATNotification* iNotification, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateDialog::Cancel");
  RequestDelayedDestruction();
  if (CATCommand* pFather = GetFather()) SendNotification(pFather, iNotification);
}

void KDNCreateDialog::BuildCreateClassAttributesDialog(CATCommand*, CATNotification*, CATCommandClientData) {
  KDN_DEBUG_SCOPE("KDNCreateDialog::BuildCreateClassAttributesDialog");
  if (IsBeingDestroyed() || !m_pCreateList || m_pCreateList->GetSelectCount() != 1) return;
  CATTry { OpenClassAttributesDialog(); }
  CATCatch(CATError, pError) {
    CrShowError(pError, __FILE__, __LINE__);
    RequestDelayedDestruction();
  }
  CATEndTry;
}

void KDNCreateDialog::OpenClassAttributesDialog() {
  int iRow = -1;
  m_pCreateList->GetSelect(&iRow, 1);
  KDN_CHECK_ASSERT_THROW(iRow >= 0 && iRow < m_usListOfClassNames.Size());
  CATUnicodeString usSchemaObjectClassName = m_usListOfClassNames[iRow + 1];
  const CATUnicodeString usOriginalSchemaObjectClassName = usSchemaObjectClassName;
  const bool bInContext = !!m_spIProductOnParent;
  if (bInContext) {
    KDN_TRACE_LINE("m_spIProductOnParent:'", KDNTraceUtil::GetNodeString(m_spIProductOnParent), "'");
    if (CrSettingIsTrue("KDNCreateDialog::BuildCreateClassAttributesDialog", "ContextCreateOnNewNodes")) {
      const HRESULT hr = CheckContextCreateOnNewNodes(m_spIProductOnParent);
      if (FAILED(hr)) {
        if (CATError* pError = CATError::CATGetLastError(hr)) {
          // The refusal is an information of its own, shown as such.
          CrShowError(pError, __FILE__, __LINE__);
          RequestDelayedDestruction();
          return;
        }
        KDN_CHECK_HR_THROW(hr, "CheckContextCreateOnNewNodes");
      }
    }
  }
  // A part class can be made as the CATIA document that carries it.
  KDNIInfoNode_var spIInfoNode;
  if (CrSettingIsTrue("KDNCreateDialog::BuildCreateClassAttributesDialog",
                      bInContext ? "ContextCreateParts" : "CreatePartsWithCadFile"))
    KDN_CHECK_HR_THROW(GetTemplateFileInfoForCreate(&usSchemaObjectClassName, &spIInfoNode),
                       "GetTemplateFileInfoForCreate");
  KDNCreateClassAttrsDialog* pCreateDialogWindow = new KDNCreateClassAttrsDialog(
      usSchemaObjectClassName, KDNCreateClassAttrsDialog::CREATE_OBJECT,
      "KDNCreateDialog::BuildCreateClassAttributesDialog", GetPdmUpdateContextIntf(), NULL_var, NULL_var, nullptr,
      &m_spIProductOnParent);
  KDN_CHECK_ASSERT_THROW(pCreateDialogWindow != NULL);
  // Until it is built and shown the new dialog is this one's to end.
  bool bHandedOver = false;
  KDNIPdmUpdCtx_var spIPdmUpdCtx = GetPdmUpdateContextIntf();
  CATTry {
    if (!!spIPdmUpdCtx) {
      const HRESULT hrSet = spIPdmUpdCtx->SetAttr(usCTX_FOR_DYNDLG_SERVER_METHOD, usDYNDLG_CTX_SRV_CREATE);
      if (FAILED(hrSet)) {
        KDN_TRACE_LINE("m_spIPdmUpdCtx->SetAttr", " File:[", __FILE__, "], Line:[", __LINE__, "]");
        KDNErrorUtil::ForgetError(hrSet);
      }
    }
    KDNSchemaForm* pSchemaForm = nullptr;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetFormPtr(usSchemaObjectClassName, usFORMNAME_CREATE, &pSchemaForm),
                       "KDNSchemaUtil::GetFormPtr");
    KDNSchemaForm* pSchemaFormToUse = nullptr;
    unsigned char bRetrievedFromPdm = FALSE;
    KDNINodeAttributes_var spINodeAttributes1, spINodeAttributes2;
    KDN_CHECK_HR_THROW(KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation(
                           pSchemaForm, "Primary", &pSchemaFormToUse, &bRetrievedFromPdm, &spINodeAttributes1,
                           &spINodeAttributes2, &spIPdmUpdCtx),
                       "KDNUserInterfaceUtil::GetDynDlgRetrievedFromPdmInformation");
    if (!!spIInfoNode) pCreateDialogWindow->SetTemplateFileInfoNode(spIInfoNode);
    KDN_TRACE_LINE("usSchemaObjectClassName:'", usSchemaObjectClassName, "', usOriginalSchemaObjectClassName:'",
                   usOriginalSchemaObjectClassName, "'");
    if (usSchemaObjectClassName != usOriginalSchemaObjectClassName)
      pCreateDialogWindow->SetOriginalClassName(usOriginalSchemaObjectClassName);
    // A form the server sent lives as long as the dialog that shows it.
    if (bRetrievedFromPdm) pCreateDialogWindow->KeepServerSchemaForms(pSchemaFormToUse, nullptr);
    KDNSyncToPdmAttrsDialog* pStandIn = nullptr;
    KDN_CHECK_HR_THROW(pCreateDialogWindow->Build(pSchemaFormToUse, bRetrievedFromPdm, spINodeAttributes1,
                                                  spINodeAttributes2, &pStandIn),
                       "pCreateDialogWindow->Build");
    // The form's first corresponding-part choice replaced the dialog: the
    // one standing in goes on.
    if (KDNCreateClassAttrsDialog* pStandInDialog = dynamic_cast<KDNCreateClassAttrsDialog*>(pStandIn))
      pCreateDialogWindow = pStandInDialog;
    unsigned char bHasAttributes = FALSE;
    KDN_CHECK_HR_THROW(pCreateDialogWindow->HasAttributes(&bHasAttributes), "pCreateDialogWindow->HasAttributes");
    bHandedOver = true;
    if (bHasAttributes) {
      // The form takes this dialog's place.
      pCreateDialogWindow->SetVisibility(CATDlgShow);
      SetVisibility(CATDlgHide);
      RequestDelayedDestruction();
    } else {
      SetVisibility(CATDlgHide);
      RequestDelayedDestruction();
      // Nothing to fill in: the creation goes on at once. Kept open (the
      // creation refused or failed) it is shown, never left hidden.
      pCreateDialogWindow->OkPressed(nullptr, nullptr, nullptr);
      if (!pCreateDialogWindow->IsBeingDestroyed()) pCreateDialogWindow->SetVisibility(CATDlgShow);
    }
  }
  CATCatch(CATError, pError) {
    if (!bHandedOver) pCreateDialogWindow->RequestDelayedDestruction();
    CATThrow(pError);
  }
  CATEndTry;
}

HRESULT KDNCreateDialog::CheckContextCreateOnNewNodes(const CATBaseUnknown_var& spIProduct) {
  KDN_DEBUG_SCOPE("KDNCreateDialog::CheckContextCreateOnNewNodes");
  KDN_CHECK_VAR(spIProduct);
  KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  if (!KDNPdmSessionUtil::UseBomPartStructure()) KDN_RETURN_OK;
  KDNBomType BomType = KDN_BOM_TYPE_INVALID;
  KDN_CHECK_HR(spIPsnNode->GetPdmBomInfo(&BomType, 1, KDN_CONTEXT_PROCESS_DEFAULT), "spIPsnNode->GetPdmBomInfo");
  CATUnicodeString usType, usTypeNls;
  KDN_CHECK_HR(spIPsnNode->GetPdmNodeType(&usType, &usTypeNls, nullptr, nullptr, 1, KDN_CONTEXT_PROCESS_DEFAULT),
               "spIPsnNode->GetPdmNodeType");
  KDN_TRACE_LINE("KDNCreateDialog::CheckContextCreateOnNewNodes -> '", KDNTraceUtil::GetNodeString(spIProduct), "' -> '",
                 usType, "'/'", usTypeNls, "' -> KDNBomType:'", static_cast<int>(BomType), "'");
  if (BomType == KDN_BOM_TYPE_BOM) KDN_RETURN_OK;
  KDN_RETURN_ERROR(KDNMessageUtil::CreateInContextNotPossibleForNonBom());
}

HRESULT KDNCreateDialog::GetTemplateFileInfoForCreate(CATUnicodeString* pusSchemaObjectClassName,
                                                      KDNIInfoNode_var* pspIInfoNode) {
  KDN_DEBUG_SCOPE("KDNCreateDialog::GetTemplateFileInfoForCreate");
  KDN_CHECK_ASSERT(pusSchemaObjectClassName != NULL);
  KDN_CHECK_ASSERT(*pusSchemaObjectClassName != "");
  KDN_CHECK_ASSERT(pspIInfoNode != NULL);
  const CATUnicodeString usPartClass = *pusSchemaObjectClassName;
  unsigned char bIsPartType = FALSE, bPartCanHaveSubParts = FALSE;
  KDN_CHECK_HR(KDNSchemaUtil::IsPartType(usPartClass, &bIsPartType, &bPartCanHaveSubParts), "KDNSchemaUtil::IsPartType");
  KDN_TRACE_LINE("KDNCreateDialog::GetTemplateFileInfoForCreate -> '", usPartClass, "' -> bIsPartType:'",
                 static_cast<int>(bIsPartType), "', bPartCanHaveSubParts:'", static_cast<int>(bPartCanHaveSubParts), "'");
  if (!bIsPartType) {
    KDN_TRACE_LINE("KDNCreateDialog::GetTemplateFileInfoForCreate -> not a part, returning");
    KDN_RETURN_OK;
  }
  KDNIInfoNode_var spIInfoNode;
  KDN_CHECK_HR(KDNInfoUtil::CreateInfoNode("Functionality", &spIInfoNode), "KDNInfoUtil::CreateInfoNode");
  KDN_CHECK_VAR(spIInfoNode);
  KDN_CHECK_HR(spIInfoNode->SetAttr("Functionality", "TemplateFileExtension", 1), "spIInfoNode->SetAttr");
  KDN_CHECK_HR(spIInfoNode->SetAttr("PartType", usPartClass, 1), "spIInfoNode->SetAttr");
  unsigned char bIsDefined = FALSE;
  KDNSchemaNode* pSchemaNode = nullptr;
  KDN_CHECK_HR(KDNSchemaUtil::PdmClassIsDefined(usPartClass, &bIsDefined, &pSchemaNode),
               "KDNSchemaUtil::PdmClassIsDefined");
  KDN_CHECK_ASSERT(bIsDefined);
  KDN_CHECK_ASSERT(pSchemaNode != NULL);
  CATUnicodeString usTemplateDataSource;
  const HRESULT hrSetting = pSchemaNode->GetSettingValue("TemplateFileNameDataSource", &usTemplateDataSource);
  KDNErrorUtil::ForgetError(hrSetting);
  if (SUCCEEDED(hrSetting) && usTemplateDataSource != "")
    KDN_CHECK_HR(spIInfoNode->SetAttr("TemplateFileNameDataSourceName", usTemplateDataSource, 1), "spIInfoNode->SetAttr");
  CATUnicodeString usCatPartDataSource, usCatProductDataSource;
  KDN_CHECK_HR(KDNSchemaUtil::GetTemplateFileInformation(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                          &usCatPartDataSource, &usCatProductDataSource, nullptr),
               "KDNSchemaUtil::GetTemplateFileInformation");
  const CATUnicodeString usDocType = bPartCanHaveSubParts ? usCATPRODUCT : usCATPART;
  KDN_CHECK_HR(spIInfoNode->SetAttr("TemplateDatasourceToReplace",
                                    bPartCanHaveSubParts ? usCatProductDataSource : usCatPartDataSource, 1),
               "spIInfoNode->SetAttr");
  CATUnicodeString usPdmClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usDocType, &usPdmClass, FALSE),
               "KDNPdmSessionUtil::CatDocTypeCatToPdm");
  KDN_TRACE_LINE("KDNCreateDialog::GetTemplateFileInfoForCreate -> '", usDocType, "' -> '", usPdmClass,
                 "' ==> changing '", usPartClass, "' to '", usPdmClass, "'");
  *pusSchemaObjectClassName = usPdmClass;
  *pspIInfoNode = spIInfoNode;
  KDN_CHECK_VAR(*pspIInfoNode);
  KDN_RETURN_OK;
}
