// The create dialog of a new multishape occurrence.

#include "KDNMultishapeCreateDialog.h"

#include "CATDlgFrame.h"
#include "CATDlgLabel.h"
#include "CATDlgUtility.h"
#include "CATError.h"
#include "CATErrorMacros.h"
#include "CATMsgCatalog.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNAttrsDialogValues.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNDialogUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFormAttrListCont.h"
#include "KDNMessageUtil.h"
#include "KDNMultishapeCmd.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaForm.h"
#include "KDNSchemaUtil.h"

CATImplementClass(KDNMultishapeCreateDialog, Implementation, KDNAttrsDialog, CATNull);

namespace {

const CATDlgStyle s_MultishapeCreateDialogStyle = 0x2040001;
// Attached on all four sides.
const CATULong MsCreateAllSides = 30;

// The separators of the attribute text that the value holds, as the
// warning names them; empty when it holds none.
CATUnicodeString MsCreateSeparatorsIn(const CATUnicodeString& usValue) {
  const bool bComma = usValue.SearchSubString(",") >= 0;
  const bool bEquals = usValue.SearchSubString("=") >= 0;
  if (bComma && bEquals) return "\",\" \"=\"";
  if (bComma) return "\",\"";
  if (bEquals) return "\"=\"";
  return CATUnicodeString();
}

}  // namespace

KDNMultishapeCreateDialog::KDNMultishapeCreateDialog(const CATListValKDNMultishapePathInfo& iPathInfoList,
                                                     const CATIProduct_var& iProduct,
                                                     const CATUnicodeString& iSelectedFilePath)
    : KDNAttrsDialog("KDNMultishapeCreateDialog", KDNIPdmUpdCtx_var(), s_MultishapeCreateDialogStyle),
      m_PathInfoList(iPathInfoList),
      m_spProduct(iProduct),
      m_usSelectedFilePath(iSelectedFilePath) {}

KDNMultishapeCreateDialog::~KDNMultishapeCreateDialog() {}

CATString KDNMultishapeCreateDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNMultishapeCreateDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

void KDNMultishapeCreateDialog::Build() {
  KDN_DEBUG_SCOPE("KDNMultishapeCreateDialog::Build");
  CATTry {
    const CATUnicodeString usRelationName = KDNPdmSessionUtil::GetCadFilesRelation();
    KDNSchemaForm* pSchemaForm = nullptr;
    KDN_CHECK_HR_THROW(KDNSchemaUtil::GetFormPtr(usRelationName, "Create", &pSchemaForm), "KDNSchemaUtil::GetFormPtr");
    KDN_CHECK_HR_THROW(KDNAttrsDialog::Build(pSchemaForm, nullptr), "KDNAttrsDialog::Build");
    SetVisibility(CATDlgShow);
  }
  CATCatch(CATError, pError) {
    // Nobody else knows of this dialog: the user is told and it ends.
    KDN_TRACE("KDNMultishapeCreateDialog::Build FAILED");
    KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
    if (pError) pError->Release();
    CATError::CATCleanLastError();
    RequestDelayedDestruction();
  }
  CATEndTry;
}

HRESULT KDNMultishapeCreateDialog::AddAdditionalWidgets() {
  KDN_DEBUG_SCOPE("KDNMultishapeCreateDialog::AddAdditionalWidgets");
  if (m_PathInfoList.Size() == 0 || !m_pMainFrame) KDN_RETURN_OK;
  const CATUnicodeString usPartNumber = m_PathInfoList[m_PathInfoList.Size()].GetOrigPartNumber();
  if (usPartNumber.GetLengthInChar() == 0) KDN_RETURN_OK;
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage(
      "KDNMultishapeCreateDialog", "KDNMultishapeCreateDialog.Partnumber", &usPartNumber, 1, "");
  CATDlgLabel* pLabel = new CATDlgLabel(m_pMainFrame, "PartNumberLabelId", 0x100000);
  pLabel->SetTitle(usText);
  pLabel->SetGridConstraints(m_iNextGridRow++, 0, 1, 1, MsCreateAllSides);
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeCreateDialog::BuildAttributeText(const CATListValCATUnicodeString& AttrNamesList,
                                                      const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                      CATUnicodeString* pusAttrsForCreate) {
  KDN_DEBUG_SCOPE("KDNMultishapeCreateDialog::BuildAttributeText");
  KDN_CHECK_ASSERT(pusAttrsForCreate != NULL);
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  CATUnicodeString usText;
  for (int i = 1; i <= AttrNamesList.Size(); i++) {
    const KDNAttributeValuesContainer* pAttrValContainer = AttrValuesList[i];
    if (!pAttrValContainer) continue;
    CATUnicodeString usValue;
    KDN_CHECK_HR(pAttrValContainer->GetAttributeValue(&usValue), "AttrValContainer->GetAttributeValue");
    if (usValue.GetLengthInChar() == 0) continue;
    const CATUnicodeString usSeparators = MsCreateSeparatorsIn(usValue);
    if (usSeparators.GetLengthInChar() > 0)
      KDN_RETURN_ERROR(KDNMessageUtil::AttributeContainsInvalidCharactersWarning(AttrNamesList[i], usSeparators));
    if (usText.GetLengthInChar() > 0) usText += ",";
    usText += AttrNamesList[i] + "=" + usValue;
  }
  *pusAttrsForCreate = usText;
  KDN_RETURN_OK;
}

HRESULT KDNMultishapeCreateDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                                 const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                                 unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNMultishapeCreateDialog::PerformAction");
  if (pbKeepDialog) {
    KDNFormValues Checked;
    CATUnicodeString usMissingAttrName;
    unsigned char bRequiredAttrsFilled = FALSE, bPassedAllChecks = FALSE;
    const HRESULT hrCheck = CheckAttributes(m_pFormAttrListCont, &Checked.Names, &Checked.Values, &usMissingAttrName,
                                            &bRequiredAttrsFilled, &bPassedAllChecks);
    if (FAILED(hrCheck)) {
      PromptCaughtDialogError(CATError::CATGetLastError(hrCheck));
    } else if (!bRequiredAttrsFilled) {
      // The person is told which field waits for a value (a refused value
      // was shown by the check itself).
      KDNDialogUtil::PromptRequiredAttributeNotSet(usMissingAttrName);
    }
    if (FAILED(hrCheck) || !bRequiredAttrsFilled || !bPassedAllChecks) {
      *pbKeepDialog = TRUE;
      KDN_RETURN_OK;
    }
    *pbKeepDialog = FALSE;
  }

  CATUnicodeString usAttrsForCreate;
  const HRESULT hrText = BuildAttributeText(AttrNamesList, AttrValuesList, &usAttrsForCreate);
  if (FAILED(hrText)) return hrText;

  const unsigned char bRunAsCommand = FALSE;
  KDNMultishapeCmd* pMultishapeCmd = new KDNMultishapeCmd(bRunAsCommand);
  const unsigned char bUseExistingMultishape = FALSE;
  const HRESULT hr = pMultishapeCmd->ContinueCreateMultishape(m_spProduct, &m_PathInfoList, &m_usSelectedFilePath,
                                                              &bUseExistingMultishape, &usAttrsForCreate);
  // The command's problems do not keep the dialog: they are shown, and the
  // dialog closes as after a success.
  if (FAILED(hr)) PromptCaughtDialogError(CATError::CATGetLastError(hr));
  pMultishapeCmd->RequestDelayedDestruction();
  KDN_RETURN_OK;
}
