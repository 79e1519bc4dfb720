#ifndef KDNInfoListGlobal_h
#define KDNInfoListGlobal_h
// The session object of the dialog tests with the session's own information
// list: every message the fake records (m_InfoList) also goes into a
// KDNInfoListDialog made on demand and handed out as the session's is, so
// that a dialog that reads the list's verdict or its sections reads what a
// user's list holds. The list goes, as the session's does, when it is
// deleted. A list the test sets in m_pInfoListDialog stands in for it (and
// stays the test's).

#include "KDNGlobVarsFakes.h"

class KDNInfoListDialog;

class KDNInfoListGlobal : public KDNGVFakeGlobal {
  CATDeclareClass;

 public:
  static KDNInfoListGlobal* New() { return new KDNInfoListGlobal(); }
  ~KDNInfoListGlobal() override;

  // The list as it stands (null: none yet, or deleted).
  KDNInfoListDialog* List() const { return m_pList; }

  HRESULT GetInfoListDialogPtr(KDNInfoListDialog** ppInfoListDialog, CATBoolean bCreate) override;
  HRESULT DeleteInfoListDialog() override;
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override;
  HRESULT AddInformationToInfoListDialog(const CATUnicodeString& usInformation) override;
  HRESULT AddWarningToInfoListDialog(const CATUnicodeString& usWarning) override;
  HRESULT AddErrorToInfoListDialog(const CATUnicodeString& usError) override;
  HRESULT AddUploadedFilesInfo(const CATListValCATUnicodeString& FileNames) override;
  HRESULT AddCouldNotDownloadFilesInfo(const CATListValCATUnicodeString& FileNames,
                                       const CATListValCATUnicodeString& CorrespondingErrorMessages) override;

 private:
  KDNInfoListDialog* Made();
  KDNInfoListDialog* m_pList = nullptr;
};

#endif
