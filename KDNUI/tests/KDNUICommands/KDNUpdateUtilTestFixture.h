#ifndef KDNUpdateUtilTestFixture_h
#define KDNUpdateUtilTestFixture_h
// The update utilities against the PDM peer: documents of the stand-in saved
// in the exchange folder, their root products registered with PDM file
// objects of the logged-in session; the documents leave the session after
// each test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "KDNDocUtil.h"
#include "KDNLoadCmdTestFixture.h"
#include "KDNLoadManager.h"
#include "KDNTestSupport.h"

class KDNUpdateUtilPeerTest : public KDNLoadCmdPeerTest {
 protected:
  void TearDown() override {
    for (CATDocument* pDocument : m_Documents) CATDocumentServices::Remove(*pDocument);
    m_Documents.clear();
    CATDocumentServices::ResetTestSwitches();
    CATError::CATCleanLastError();
    KDNLoadCmdPeerTest::TearDown();
  }
  // A document of the type saved in the exchange folder under the name, its
  // root product linked to the PDM file object (when one is given) in the
  // load registry.
  CATIProduct_var Document(const char* iType, const std::string& iName, const CATBaseUnknown_var& spFileObject) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    if (!pDocument) return CATIProduct_var();
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, ExMapFile(iName).c_str()));
    m_Documents.push_back(pDocument);
    CATIProduct_var spRoot;
    EXPECT_EQ("ok", kdn_test::Outcome(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot)));
    if (!!spFileObject)
      EXPECT_EQ("ok", kdn_test::Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(
                          KDNIPdmNode_var(spFileObject), &spRoot, spRoot->GetPartNumber(), KDNIPdmNode_var(), nullptr)));
    return spRoot;
  }
  std::vector<CATDocument*> m_Documents;
};

#endif
