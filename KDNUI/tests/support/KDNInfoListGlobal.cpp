// The session object with the session's own information list
// (KDNInfoListGlobal.h).

#include "KDNInfoListGlobal.h"

#include "CATCommandSelector.h"
#include "KDNInfoListDialog.h"
#include "KDNMessageType.h"

CATImplementClass(KDNInfoListGlobal, Implementation, KDNGVFakeGlobal, CATNull);

KDNInfoListGlobal::~KDNInfoListGlobal() {
  if (!m_pList) return;
  m_pList->SetHolder(nullptr);
  m_pList->RequestDelayedDestruction();
  m_pList = nullptr;
  CATCommandSelector::DestroyPending();
}

KDNInfoListDialog* KDNInfoListGlobal::Made() {
  // A list the test hands out itself stands in for the session's.
  if (m_pInfoListDialog) return m_pInfoListDialog;
  if (m_pList && m_pList->IsBeingDestroyed()) {
    m_pList->SetHolder(nullptr);
    m_pList = nullptr;
  }
  if (!m_pList) {
    m_pList = new KDNInfoListDialog();
    (void)m_pList->Build();
    m_pList->SetHolder(&m_pList);
  }
  return m_pList;
}

HRESULT KDNInfoListGlobal::GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean bCreate) {
  if (!ppInfoListDialog || *ppInfoListDialog || Fails("GetInfoListDialogPtr")) return E_FAIL;
  if (!m_pList && !m_pInfoListDialog && !bCreate) return E_FAIL;
  *ppInfoListDialog = Made();
  return S_OK;
}

HRESULT KDNInfoListGlobal::DeleteInfoListDialog() {
  const HRESULT hr = KDNGVFakeGlobal::DeleteInfoListDialog();
  if (FAILED(hr) || !m_pList) return hr;
  KDNInfoListDialog* pList = m_pList;
  m_pList = nullptr;
  pList->SetHolder(nullptr);
  pList->RequestDelayedDestruction();
  return S_OK;
}

HRESULT KDNInfoListGlobal::AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) {
  const HRESULT hr = KDNGVFakeGlobal::AddMessageToInfoListDialog(pMessage, bWholeText);
  return FAILED(hr) ? hr : Made()->AddMessage(pMessage, bWholeText ? 1 : 0);
}

HRESULT KDNInfoListGlobal::AddInformationToInfoListDialog(const CATUnicodeString& usInformation) {
  const HRESULT hr = KDNGVFakeGlobal::AddInformationToInfoListDialog(usInformation);
  return FAILED(hr) ? hr : Made()->AddMessage(usInformation, KDN_MESSAGE_TYPE_INFORMATION);
}

HRESULT KDNInfoListGlobal::AddWarningToInfoListDialog(const CATUnicodeString& usWarning) {
  const HRESULT hr = KDNGVFakeGlobal::AddWarningToInfoListDialog(usWarning);
  return FAILED(hr) ? hr : Made()->AddMessage(usWarning, KDN_MESSAGE_TYPE_WARNING);
}

HRESULT KDNInfoListGlobal::AddErrorToInfoListDialog(const CATUnicodeString& usError) {
  const HRESULT hr = KDNGVFakeGlobal::AddErrorToInfoListDialog(usError);
  return FAILED(hr) ? hr : Made()->AddMessage(usError, KDN_MESSAGE_TYPE_ERROR);
}

HRESULT KDNInfoListGlobal::AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) {
  HRESULT hr = KDNGVFakeGlobal::AddUploadedFilesInfo(FileNames);
  for (int i = 1; SUCCEEDED(hr) && i <= FileNames.Size(); i++) hr = Made()->AddUploadedFile(FileNames[i]);
  return hr;
}

HRESULT KDNInfoListGlobal::AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames,
                                                        const CATListValCATUnicodeString& CorrespondingErrorMessages) {
  HRESULT hr = KDNGVFakeGlobal::AddCouldNotDownloadFilesInfo(FileNames, CorrespondingErrorMessages);
  for (int i = 1; SUCCEEDED(hr) && i <= FileNames.Size(); i++)
    hr = Made()->AddCouldNotDownloadFile(FileNames[i], CorrespondingErrorMessages[i]);
  return hr;
}
