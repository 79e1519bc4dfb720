// The base of the program's dialogs, the list of callback numbers and the
// client record of form-field callbacks.

#include "KDNDialog.h"

#include "KDNAttributeValuesContainer.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNModifDlgAttrValInfo.h"

// Gives the dialogs derived from it a shared life cycle: callbacks are recorded as they are added
// and removed together in the destructor, and destruction is requested from the base class at most
// once. It also keeps the PDM update context for the dialog and can pass entered attribute values
// on to the global record of used values. A separate small class bundles two pointers and two
// class names as client data for form-field callbacks and hands them back through GetPtrs.
CATImplementClass(KDNDialog, Implementation, CATDlgDialog, CATNull);

KDNDialog::KDNDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle,
                     KDNIPdmUpdCtx_var spIPdmUpdCtx)
    : CATDlgDialog(iParent, iDialogName, iStyle), m_spIPdmUpdCtx(spIPdmUpdCtx), m_DialogName(iDialogName) {
  // Set before the log call, which is given this record.
  m_CmdInfo.SetCmdPtr(this);
  KDNInfoUtil::LogCmdInfo("KDNDialog::KDNDialog", &m_CmdInfo);
}

KDNDialog::~KDNDialog() {
  // Must happen while the object still exists, as the recorded callbacks point to its methods.
  RemoveRecordedCallbacks();
  KDNInfoUtil::LogCmdInfo("KDNDialog::~KDNDialog", &m_CmdInfo);
  // The members end in reverse order: the command record and the name, then
  // the update context is released and the callback list freed.
}

void KDNDialog::RemoveRecordedCallbacks() {
  // The list counts from 1. Emptying it afterwards makes a second call harmless, since no number
  // is removed twice.
  for (int i = 1; i <= m_CallbackIdList.Size(); ++i) RemoveAnalyseNotificationCB(m_CallbackIdList[i].GetCallbackId());
  m_CallbackIdList.RemoveAll();
}

void KDNDialog::AddCallbackId(const KDNCallbackId& iCallbackId) {
  // The number 0 stands for no callback and is not recorded, so the removal loop meets real
  // numbers only.
  if (iCallbackId.GetCallbackId() != 0) m_CallbackIdList.Append(iCallbackId);
}

KDNIPdmUpdCtx_var KDNDialog::GetPdmUpdateContextIntf() { return m_spIPdmUpdCtx; }

void KDNDialog::UnregisterDialogPointer() {}

void KDNDialog::RequestDelayedDestruction() {
  KDNInfoUtil::LogCmdInfo("KDNDialog::RequestDelayedDestruction", &m_CmdInfo);
  // Runs on every request, even a repeated one, because it comes before the flag test. An override
  // has to bear being called more than once.
  UnregisterDialogPointer();
  if (m_bBeingDestroyed) return;
  // Set before the base call, so a request arriving during that call returns above instead of
  // asking twice.
  m_bBeingDestroyed = true;
  CATDlgDialog::RequestDelayedDestruction();
}

CATString KDNDialog::GetResourceFilename(int iLevel) const {
  // Each class answers for level 0 and passes the rest up with one less, so level 1 here is level
  // 0 of CATDlgDialog.
  return iLevel == 0 ? CATString("KDNDialog") : CATDlgDialog::GetResourceFilename(iLevel - 1);
}

HRESULT KDNDialog::AddDlgAttrValsToUsedAttrValInfo(const CATListValCATUnicodeString& AttrNamesList,
                                                   const CATListPtrKDNAttributeValuesContainer& AttrValuesList) {
  KDN_DEBUG_SCOPE("KDNDialog::AddDlgAttrValsToUsedAttrValInfo");
  // The lists are parallel: name i belongs to value i, and the loop uses the size of the first to
  // index both.
  KDN_CHECK_ASSERT(AttrNamesList.Size() == AttrValuesList.Size());
  for (int i = 1; i <= AttrNamesList.Size(); ++i) {
    const KDNAttributeValuesContainer* pValues = AttrValuesList[i];
    // Null entries and containers without a single value are passed over, so they leave no used
    // value behind.
    if (!pValues || !pValues->IsSingleAttributeValue()) continue;
    CATUnicodeString usValue;
    const HRESULT hrRead = pValues->GetAttributeValue(&usValue);
    // A value that cannot be read is traced and skipped, and the following attributes are still
    // handled. A failure to store one goes through KDN_CHECK_HR instead.
    if (FAILED(hrRead)) {
      KDN_CHECK_HR_TRACE(hrRead, "AttrValuesList[i]->GetAttributeValue");
      continue;
    }
    KDN_CHECK_HR(KDNGlobVarsUtil::AddToUsedAttrValInformation(AttrNamesList[i], usValue),
                 "KDNGlobVarsUtil::AddToUsedAttrValInformation");
  }
  KDN_RETURN_OK;
}

// ---- the client record of form-field callbacks ----

KDNModifDlgAttrValInfo::KDNModifDlgAttrValInfo(KDNFormAttrListCont* pFormAttrListCont,
                                               KDNDialogElementContainer* pDialogElementContainer,
                                               const CATUnicodeString& usPrimaryInternalClassName,
                                               const CATUnicodeString& usSecondaryInternalClassName)
    : m_pFormAttrListCont(pFormAttrListCont),
      m_pDialogElementContainer(pDialogElementContainer),
      m_usPrimaryInternalClassName(usPrimaryInternalClassName),
      m_usSecondaryInternalClassName(usSecondaryInternalClassName) {}

// The pointers are handed out as stored, with no reference taken for the caller. The first three
// outputs are required.
HRESULT KDNModifDlgAttrValInfo::GetPtrs(KDNFormAttrListCont** ppFormAttrListCont,
                                        KDNDialogElementContainer** ppDialogElementContainer,
                                        CATUnicodeString* pusPrimaryInternalClassName,
                                        CATUnicodeString* pusSecondaryInternalClassName) const {
  KDN_CHECK_ASSERT(ppFormAttrListCont != NULL);
  KDN_CHECK_ASSERT(ppDialogElementContainer != NULL);
  KDN_CHECK_ASSERT(pusPrimaryInternalClassName != NULL);
  *ppFormAttrListCont = m_pFormAttrListCont;
  // Checks the stored pointer after copying it, as the constructor accepts null.
  KDN_CHECK_ASSERT(*ppFormAttrListCont != NULL);
  *ppDialogElementContainer = m_pDialogElementContainer;
  KDN_CHECK_ASSERT(*ppDialogElementContainer != NULL);
  *pusPrimaryInternalClassName = m_usPrimaryInternalClassName;
  // Optional: a caller with no use for the secondary class passes null.
  if (pusSecondaryInternalClassName) *pusSecondaryInternalClassName = m_usSecondaryInternalClassName;
  KDN_RETURN_OK;
}
