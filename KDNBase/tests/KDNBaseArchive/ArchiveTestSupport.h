#ifndef ArchiveTestSupport_h
#define ArchiveTestSupport_h
// What the structure-archive tests share: product-structure documents of
// the session, access to the private archive operations, and a fixture with
// a current schema whose exchange folder is private to the test.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDocRoots.h"
#include "CATIMovable.h"
#include "CATIProduct.h"
#include "CATMathTransformation.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNArchiveManager.h"
#include "KDNArchiveUtil.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNTestSupport.h"
#include "KDNTestRootProduct.h"

// Product-structure documents of the session, saved into a folder of the
// test: a reference of a new document, its part number set, saved under
// the file name.
inline CATIProduct_var ArcRootOf(CATDocument* pDocument) { return KDNTestRootProduct(pDocument); }
inline CATIProduct_var ArcNewReference(const char* iType, const char* iPartNumber, const std::string& iPath) {
  CATDocument* pDocument = nullptr;
  EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
  if (!pDocument) return CATIProduct_var();
  CATIProduct_var spRoot = ArcRootOf(pDocument);
  spRoot->SetPartNumber(iPartNumber);
  EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, iPath.c_str()));
  return spRoot;
}
// Places an instance of the reference below the father, at the position
// (twelve coefficients), under the instance name when one is given.
inline CATIProduct_var ArcPlace(const CATIProduct_var& spFather, const CATIProduct_var& spReference,
                                const std::vector<double>& iPosition, const char* iInstanceName = nullptr) {
  CATIProduct_var spInstance = spFather->AddProduct(spReference);
  EXPECT_TRUE(!!spInstance);
  if (!spInstance) return spInstance;
  if (iInstanceName) EXPECT_EQ(S_OK, spInstance->SetPrdInstanceName(iInstanceName));
  EXPECT_EQ(S_OK, CATIMovable_var(spInstance)->SetPosition(CATMathTransformation(iPosition.data()), NULL_var));
  return spInstance;
}

class KDNArchiveUtilTestAccess {
 public:
  static HRESULT WriteStructureFile(const CATIProduct_var& spRoot, const std::string& iPath,
                                    const std::string& iDTDDirectory) {
    return KDNArchiveUtil::WriteStructureFile(spRoot, iPath.c_str(), iDTDDirectory.c_str());
  }
  static HRESULT GetProductPosition(const CATIProduct_var& spInstance, const CATIProduct_var& spContext,
                                    std::vector<double>& oCoefficients) {
    oCoefficients.assign(12, 0.0);
    return KDNArchiveUtil::GetProductPosition(spInstance, spContext, oCoefficients.data());
  }
  static HRESULT SaveToDir(const std::string& iSource, const std::string& iTargetDirectory, std::string& oSaved) {
    CATUnicodeString usSaved;
    const HRESULT hr = KDNArchiveUtil::SaveToDir(iSource.c_str(), iTargetDirectory.c_str(), usSaved);
    oSaved = usSaved.ConvertToStdString();
    return hr;
  }
  static void ResetCacheActivation() { KDNArchiveUtil::ResetCacheActivationForTests(); }
  static HRESULT PackArchive(const std::string& iArchive, const std::string& iStructureFile,
                             const std::vector<std::string>& iFiles) {
    return KDNArchiveUtil::PackArchive(iArchive.c_str(), iStructureFile.c_str(), kdn_test::ListOf(iFiles));
  }
  static HRESULT UnpackArchive(const std::string& iArchive, const std::string& iStructureFileName) {
    return KDNArchiveUtil::UnpackArchive(iArchive.c_str(), iStructureFileName.c_str());
  }
  // ---- the archive node forms ----
  static HRESULT PackArchive(const KDNIPdmNode_var& spNode, const std::vector<std::string>& iFiles) {
    return KDNArchiveUtil::PackArchive(spNode, kdn_test::ListOf(iFiles));
  }
  static HRESULT UnpackArchive(const KDNIPdmNode_var& spNode) { return KDNArchiveUtil::UnpackArchive(spNode); }
  // ---- end of the archive node forms ----
  static CATUnicodeString ConvertToString(const std::vector<double>& iCoefficients) {
    CATUnicodeString usText;
    EXPECT_EQ(S_OK, KDNArchiveUtil::ConvertToString(iCoefficients.data(), &usText));
    return usText;
  }
};

// A current schema with a private exchange folder; nothing kept from other
// tests in the archive keeper or the time-stamp table.
class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_KDNArchiveManager.Empty();
    g_KDNTimeStampManager.Empty();
    m_ExMap = m_Schema.ExMapDir();
    m_Outside = m_Schema.TempDir() + "/outside";
    mkdir(m_Outside.c_str(), 0700);
    kdn_test::WriteFile(m_Outside + "/secret.txt", "not for the archive");
  }
  void TearDown() override {
    g_KDNArchiveManager.Empty();
    g_KDNTimeStampManager.Empty();
    KDNArchiveUtilTestAccess::ResetCacheActivation();
    CATDocumentServices::ResetTestSwitches();
    Delete_Session("test");
  }
  std::string XmapFile(const std::string& iName) const { return m_ExMap + "/" + iName; }

  kdn_current_schema_test::CurrentSchema m_Schema{kdn_current_schema_test::SchemaXml()};
  kdn_test::EnvGuard m_Env;
  std::string m_ExMap;
  std::string m_Outside;
};

inline std::string Narrow(const CATUnicodeString& iText) { return iText.ConvertToStdString(); }
inline std::vector<std::string> Strings(const CATListValCATUnicodeString& iList) { return kdn_test::Strings(iList); }

#endif
