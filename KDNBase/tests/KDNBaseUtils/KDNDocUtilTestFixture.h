#ifndef KDNDocUtilTestFixture_h
#define KDNDocUtilTestFixture_h
// Fixture of the document-service tests: the process state and a temporary
// exchange folder (KDNGlobVarsTest), a fresh CATIA session per test, batch
// mode unless a test calls Interactive(), which makes the application frame.
// Documents are made in the session and saved under real files.

#include <gtest/gtest.h>

#include <string>

#include "CATApplicationFrame.h"
#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATFrmEditor.h"
#include "CATFrmLayout.h"
#include "CATFrmWindow.h"
#include "CATIDocRoots.h"
#include "CATIEditor.h"
#include "CATIProduct.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNDocUtil.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNTestSupport.h"

class KDNDocUtilTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    CATApplicationFrame::DeleteFrame();
    Delete_Session("test");
    CATDocumentServices::ResetTestSwitches();
    CATFrmEditor::FailNextCreateDefaultWindow(0);
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }

  // Interactive mode: the application frame with its window layout.
  void Interactive() {
    KDNGlobVarsUtil::UnSetUseBatchMode();
    CATApplicationFrame::CreateFrame();
  }

  static CATIProduct_var RootOf(CATDocument* pDocument) {
    CATIDocRoots_var spRoots(pDocument);
    CATIProduct_var spRoot;
    if (!spRoots) return spRoot;
    CATListValCATBaseUnknown_var* pRoots = spRoots->GiveDocRoots();
    if (pRoots && pRoots->Size() > 0) spRoot = (*pRoots)[1];
    delete pRoots;
    return spRoot;
  }

  // A new document of the type in the session, its root product (if any)
  // numbered iPartNumber when that is given.
  static CATDocument* NewDoc(const char* iType, const char* iPartNumber = nullptr) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(CATDocumentServices::New(iType, pDocument), S_OK);
    const CATIProduct_var spRoot = RootOf(pDocument);
    if (iPartNumber && !!spRoot) spRoot->SetPartNumber(iPartNumber);
    return pDocument;
  }
  // The same, saved under the path (a file of iFolder, default the exchange
  // folder).
  CATDocument* SavedDoc(const char* iType, const std::string& iPath, const char* iPartNumber = nullptr) {
    CATDocument* pDocument = NewDoc(iType, iPartNumber);
    if (pDocument) { EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, iPath.c_str()), S_OK); }
    return pDocument;
  }
  std::string ExMapPath(const char* iName) const { return ExMapFile(iName).string(); }
  std::string OtherPath(const char* iName) const {
    std::filesystem::create_directories(m_Folder / "other");
    return (m_Folder / "other" / iName).string();
  }
  // A saved file that is no longer in the session.
  std::string FileOnly(const char* iType, const std::string& iPath, const char* iPartNumber = nullptr) {
    CATDocument* pDocument = SavedDoc(iType, iPath, iPartNumber);
    if (pDocument) { EXPECT_EQ(CATDocumentServices::Remove(*pDocument), S_OK); }
    return iPath;
  }

  static int SessionCount() {
    CATSession* pSession = ::GetPtrSession();
    return pSession ? pSession->GetDocumentCount() : 0;
  }
  static std::string Storage(CATDocument* pDocument) {
    return pDocument ? kdn_test::Narrow(pDocument->StorageName()) : std::string("<null>");
  }
  static CATFrmWindow* CurrentWindow() {
    CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
    return pLayout ? pLayout->GetCurrentWindow() : nullptr;
  }
  static CATFrmWindow* ShowInWindow(CATDocument* pDocument) {
    const CATIEditor_var spIEditor(pDocument);
    return spIEditor->GetEditor()->CreateDefaultWindow();
  }
};

#endif
