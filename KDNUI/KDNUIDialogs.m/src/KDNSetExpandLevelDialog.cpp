// The expand-levels dialog: the number of levels entered, then the
// expansion with that count.

#include "KDNSetExpandLevelDialog.h"

#include <new>

#include "CATError.h"
#include "CATMsgCatalog.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCmd.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNExpandCmd.h"
#include "KDNLocale.h"
#include "KDNPromptUtil.h"
#include "KDNTraceUtil.h"

CATImplementClass(KDNSetExpandLevelDialog, Implementation, CATDlgDialog, CATNull);

namespace {

const CATDlgStyle s_SetExpandLevelDialogStyle = 0x8040201;

// The number of levels the text writes: one whole number, signed or not,
// and nothing after it ("3x" or "1e9" would read as 3 or 1 levels); a
// negative one is refused by the caller.
bool ReadExpandLevels(const CATUnicodeString& usText, int* piLevels) {
  const CATUnicodeString usDigits = "0123456789";
  const int iLength = usText.GetLengthInChar();
  int iFirstDigit = 0;
  if (iLength > 0 && (usText.SubString(0, 1) == "+" || usText.SubString(0, 1) == "-")) iFirstDigit = 1;
  if (iLength <= iFirstDigit) return false;
  for (int i = iFirstDigit; i < iLength; i++)
    if (usDigits.SearchSubString(usText.SubString(i, 1)) < 0) return false;
  int iLevels = 0;
  {
    KDNLocale Locale;
    if (usText.ConvertToNum(&iLevels, "%d") != 1) return false;
  }
  *piLevels = iLevels;
  return true;
}

}  // namespace

KDNSetExpandLevelDialog::KDNSetExpandLevelDialog()
    : KDNAttrsDialog("KDNSetExpandLevelDialog", KDNIPdmUpdCtx_var(), s_SetExpandLevelDialogStyle) {
  SetTitle(CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.ExpandLevelDialogTitle", nullptr, 0, ""));
}

KDNSetExpandLevelDialog::~KDNSetExpandLevelDialog() {}

CATString KDNSetExpandLevelDialog::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "KDNSetExpandLevelDialog";
  if (iLevel == 1) return "KDNAttrsDialog";
  return CATDlgDialog::GetResourceFilename(iLevel - 2);
}

HRESULT KDNSetExpandLevelDialog::SetExpandData(const KDNIRepNode_var& spIRepNode,
                                               const CATListValCATBaseUnknown_var& RepNodes,
                                               const KDNExpDlgRelExpandInfo& ExpandInfo) {
  KDN_DEBUG_SCOPE("KDNSetExpandLevelDialog::SetExpandData");
  m_spIRepNodeToExpand = spIRepNode;
  m_RepNodesToExpand = RepNodes;
  m_ExpandInfo = ExpandInfo;
  KDN_TRACE("node '", KDNTraceUtil::GetNodeString(m_spIRepNodeToExpand), "', m_RepNodesToExpand: ",
            m_RepNodesToExpand.Size());
  KDN_RETURN_OK;
}

HRESULT KDNSetExpandLevelDialog::PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                                               const CATListPtrKDNAttributeValuesContainer& AttrValuesList,
                                               unsigned char* pbKeepDialog, void*) {
  KDN_DEBUG_SCOPE("KDNSetExpandLevelDialog::PerformAction");
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  KDN_CHECK_ASSERT(pbKeepDialog != NULL);
  CATUnicodeString usText;
  bool bFound = false;
  for (int i = 1; i <= AttrNamesList.Size(); i++) {
    if (AttrNamesList[i] != "KdnExpandLevels" || !AttrValuesList[i]) continue;
    bFound = true;
    const HRESULT hr = AttrValuesList[i]->GetAttributeValue(&usText);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "GetAttributeValue");
      CATError::CATCleanLastError();
    }
  }
  if (!bFound) KDN_TRACE("did not find attribute 'KdnExpandLevels'");
  usText = usText.Strip(CATUnicodeString::CATStripModeBoth, CATUnicodeChar(' '));

  int iLevels = 0;
  if (usText.GetLengthInChar() > 0 && (!ReadExpandLevels(usText, &iLevels) || iLevels < 0)) {
    const HRESULT hr = KDNPromptUtil::ConfirmBoxOK(
        "", CATMsgCatalog::BuildMessage("KDNUI", "KDNUI.EnterIntegerValue", nullptr, 0, ""));
    KDN_CHECK_HR_TRACE(hr, "KDNPromptUtil::ConfirmBoxOK");
    CATError::CATCleanLastError();
    *pbKeepDialog = TRUE;
    KDN_RETURN_OK;
  }

  KDNExpDlgRelExpandInfo ExpandInfo(m_ExpandInfo);
  ExpandInfo.SetMultiExpandLevelsValue(iLevels);
  ExpandInfo.SetMultiExpandValue(iLevels != 1 ? TRUE : FALSE);
  KDNExpandCmd* pCmd = new (std::nothrow) KDNExpandCmd(&ExpandInfo, FALSE);
  KDN_CHECK_ASSERT(pCmd != NULL);
  CATListValCATBaseUnknown_var Nodes;
  if (!!m_spIRepNodeToExpand)
    Nodes.Append(m_spIRepNodeToExpand);
  else
    Nodes = m_RepNodesToExpand;
  pCmd->SetSelectedRepNodes(Nodes);
  const HRESULT hr = pCmd->Execute();
  if (FAILED(hr)) {
    // The expansion's failure is the command's to tell; the dialog closes.
    KDN_CHECK_HR_TRACE(hr, "KDNExpandCmd::Execute");
    CATError* pError = CATError::CATGetLastError(hr);
    CATError::CATCleanLastError();
    if (pError) {
      KDNCmd::PromptCaughtError(pError, __FILE__, __LINE__);
      pError->Release();
    }
  }
  pCmd->RequestDelayedDestruction();
  KDN_RETURN_OK;
}
