/*
 * Messages given to the fake session object are stored as plain strings in the list's vectors, and
 * GetMessages turns those vectors back into titled sections for the code under test. The session
 * object owns the list: it is made on first need and dropped on deletion or with the session
 * object, so a borrowed pointer ends there. The query dialog shares nothing with the two and logs
 * its calls as text.
 */
#ifndef KDNUIUtilsTestFakes_h
#define KDNUIUtilsTestFakes_h
// Stand-ins of later parts of the user-interface library, doing what the
// utilities rely on and nothing more:
// - KDNUIUtilsFakeInfoList: the session's information list, its sections as
//   lines, counting how often it was shown and emptied;
// - KDNUIUtilsFakeGlobal: the session object holding that list (made by the
//   first message, forgotten by DeleteInfoListDialog);
// - KDNUIUtilsFakeQueryDialog: the query dialog recording the result-list
//   operations.

#include <string>
#include <vector>

#include "CATCommandSelector.h"
#include "CATError.h"
#include "KDNGlobVarsFakes.h"
#include "KDNInfoListDialog.h"
#include "KDNQueryDialog.h"

class KDNUIUtilsFakeInfoList : public KDNInfoListDialog {
 public:
  KDNUIUtilsFakeInfoList() : KDNInfoListDialog(nullptr, "KDNInfoListDialog", 0) {}

  std::vector<std::string> m_SoapErrors, m_Errors, m_Warnings, m_Informations;
  int m_iShown = 0;
  int m_iEmptied = 0;

  void Empty() override {
    m_SoapErrors.clear();
    m_Errors.clear();
    m_Warnings.clear();
    m_Informations.clear();
    ++m_iEmptied;
  }
  // Null outputs are skipped, and the lists are appended to without being cleared, so a caller
  // that reuses a list keeps its older lines.
  HRESULT GetMessages(CATListValCATUnicodeString* pSoapResponseErrors, CATListValCATUnicodeString* pUserErrors,
                      CATListValCATUnicodeString* pUserWarnings, CATListValCATUnicodeString* pUserInformations,
                      bool* pbHasWarnings, bool* pbHasErrors) override {
    Section(pSoapResponseErrors, "SoapResponseErrors", m_SoapErrors);
    Section(pUserErrors, "UserErrors", m_Errors);
    Section(pUserWarnings, "UserWarnings", m_Warnings);
    Section(pUserInformations, "UserInformations", m_Informations);
    if (pbHasWarnings) *pbHasWarnings = !m_Warnings.empty();
    // Response errors count as errors too: one line in m_SoapErrors alone makes this true.
    if (pbHasErrors) *pbHasErrors = !m_Errors.empty() || !m_SoapErrors.empty();
    return S_OK;
  }
  void IsEmpty(bool* pbIsEmpty) override {
    *pbIsEmpty = m_SoapErrors.empty() && m_Errors.empty() && m_Warnings.empty() && m_Informations.empty();
  }
  void Show() override { ++m_iShown; }

 private:
  // An empty section leaves no trace, not even its title; a single error "E" yields three entries,
  // "UserErrors", "E" and a blank one that closes the section.
  static void Section(CATListValCATUnicodeString* pList, const char* pcTitle, const std::vector<std::string>& Lines) {
    if (!pList || Lines.empty()) return;
    pList->Append(pcTitle);
    for (const std::string& Line : Lines) pList->Append(Line.c_str());
    pList->Append("");
  }
};

class KDNUIUtilsFakeGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  static KDNUIUtilsFakeGlobal* New() { return new KDNUIUtilsFakeGlobal(); }
  ~KDNUIUtilsFakeGlobal() override { Discard(); }

  KDNUIUtilsFakeInfoList* m_pList = nullptr;

  // The list, made when there is none.
  KDNUIUtilsFakeInfoList* List() {
    if (!m_pList) m_pList = new KDNUIUtilsFakeInfoList();
    return m_pList;
  }
  HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean bCreate) override {
    // The caller's pointer must be null on entry; one already set is refused rather than
    // overwritten.
    if (!ppInfoListDialog || *ppInfoListDialog) return E_FAIL;
    if (!m_pList && !bCreate) return E_FAIL;
    *ppInfoListDialog = List();
    return S_OK;
  }
  HRESULT DeleteInfoListDialog() override {
    // The base fake decides: if it fails, the list survives and can still be read.
    const HRESULT hr = KDNGVFakeGlobal::DeleteInfoListDialog();
    if (SUCCEEDED(hr)) Discard();
    return hr;
  }
  // Messages go into the list by their kind.
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override {
    // The base fake goes first, so a message it refuses never reaches the list.
    const HRESULT hr = KDNGVFakeGlobal::AddMessageToInfoListDialog(pMessage, bWholeText);
    if (FAILED(hr)) return hr;
    const std::string Text = pMessage->GetNLSMessage().ConvertToStdString();
    if (pMessage->IsAKindOf("KDNInformation"))
      List()->m_Informations.push_back(Text);
    else if (pMessage->IsAKindOf("KDNWarning"))
      List()->m_Warnings.push_back(Text);
    else
      List()->m_Errors.push_back(Text);
    return S_OK;
  }
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) override {
    // The line is stored before the base fake is called and stays even if that call fails.
    List()->m_Errors.push_back(usError.ConvertToStdString());
    return KDNGVFakeGlobal::AddErrorToInfoListDialog(usError);
  }
  HRESULT AddSoapResponseErrorInfo(const CATUnicodeString& usText) override {
    List()->m_SoapErrors.push_back(usText.ConvertToStdString());
    return S_OK;
  }

 private:
  void Discard() {
    if (!m_pList) return;
    // Destruction is only requested here; m_pList is cleared before the pending ones run, so none
    // of them can reach the old list through it.
    m_pList->RequestDelayedDestruction();
    m_pList = nullptr;
    CATCommandSelector::DestroyPending();
  }
};

class KDNUIUtilsFakeQueryDialog : public KDNQueryDialog {
 public:
  KDNUIUtilsFakeQueryDialog() : KDNQueryDialog("KDNQueryDialog", 0) {}
  std::vector<std::string> m_Calls;
  HRESULT AddLinesToActiveList(const CATListValCATBaseUnknown_var& RepNodes) override {
    // Only the count is kept, so three nodes give "add 3".
    m_Calls.push_back("add " + std::to_string(RepNodes.Size()));
    return S_OK;
  }
  HRESULT RemoveLinesFromActiveList(const CATListValCATBaseUnknown_var& RepNodes, bool) override {
    m_Calls.push_back("remove " + std::to_string(RepNodes.Size()));
    return S_OK;
  }
  HRESULT RefreshQueryResultList() override {
    m_Calls.push_back("refresh");
    return S_OK;
  }
};

#endif
