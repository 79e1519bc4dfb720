#ifndef ArchiveTestSupport_h
#define ArchiveTestSupport_h
// What the structure-archive tests share: a product tree made of fake
// products, access to the private archive operations, and a fixture with a
// current schema whose exchange folder is private to the test.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "CATIProduct.h"
#include "KDNArchiveManager.h"
#include "KDNArchiveUtil.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNTestSupport.h"

// A product instance of a fake product tree. Children are owned by their
// father (handles); the father is a plain pointer, so no cycle is made.
class ArcFakeProduct : public CATIProduct {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iInstanceName, const char* iDocumentPath) {
    ArcFakeProduct* pProduct = new ArcFakeProduct();
    pProduct->m_PartNumber = iPartNumber;
    pProduct->m_InstanceName = iInstanceName;
    pProduct->m_DocumentPath = iDocumentPath;
    CATIProduct_var spProduct(static_cast<CATIProduct*>(pProduct));
    pProduct->Release();
    return spProduct;
  }
  static ArcFakeProduct* Of(const CATIProduct_var& spProduct) {
    return dynamic_cast<ArcFakeProduct*>(static_cast<CATIProduct*>(spProduct));
  }
  // Places the child below this product; iPosition: 12 coefficients, or
  // null for a position that cannot be read.
  ArcFakeProduct& Add(const CATIProduct_var& spChild, const std::vector<double>* iPosition) {
    Of(spChild)->m_pFather = this;
    Of(spChild)->m_bHasPosition = iPosition != nullptr;
    if (iPosition) Of(spChild)->m_Position = *iPosition;
    m_Children.push_back(spChild);
    return *this;
  }

  CATUnicodeString m_PartNumber, m_InstanceName, m_DocumentPath;
  ArcFakeProduct* m_pFather = nullptr;
  std::vector<CATIProduct_var> m_Children;
  bool m_bHasPosition = false;
  std::vector<double> m_Position;

  CATUnicodeString GetPartNumber() const override { return m_PartNumber; }
  HRESULT GetPrdInstanceName(CATUnicodeString& oName) const override {
    oName = m_InstanceName;
    return m_InstanceName.GetLengthInChar() > 0 ? S_OK : E_FAIL;
  }
  HRESULT IsReference() const override { return m_pFather ? E_FAIL : S_OK; }
  CATIProduct_var GetReferenceProduct() override { return CATIProduct_var(static_cast<CATIProduct*>(this)); }
  HRESULT GetShapeRep(CATILinkableObject_var&, const CATUnicodeString&, CATPrdRepType, CATBoolean,
                      CATBoolean) override {
    return E_FAIL;
  }
};

// The tree operations over fake products.
class ArcFakeStructure : public KDNArchiveProductStructure {
 public:
  CATIProduct_var GetFatherProduct(const CATIProduct_var& spProduct) override {
    ArcFakeProduct* pFather = ArcFakeProduct::Of(spProduct)->m_pFather;
    return pFather ? CATIProduct_var(static_cast<CATIProduct*>(pFather)) : CATIProduct_var();
  }
  void GetChildren(const CATIProduct_var& spProduct, std::vector<CATIProduct_var>& oChildren) override {
    oChildren = ArcFakeProduct::Of(spProduct)->m_Children;
  }
  void GetAllChildren(const CATIProduct_var& spProduct, std::vector<CATIProduct_var>& oDescendants) override {
    for (const CATIProduct_var& spChild : ArcFakeProduct::Of(spProduct)->m_Children) {
      oDescendants.push_back(spChild);
      GetAllChildren(spChild, oDescendants);
    }
  }
  HRESULT GetDocumentPath(const CATIProduct_var& spProduct, CATUnicodeString* pusPath) override {
    *pusPath = ArcFakeProduct::Of(spProduct)->m_DocumentPath;
    return S_OK;
  }
  HRESULT GetPosition(const CATIProduct_var&, const CATIProduct_var& spInstance, double* const pCoefficients) override {
    ArcFakeProduct* pInstance = ArcFakeProduct::Of(spInstance);
    if (!pInstance->m_bHasPosition) return E_FAIL;
    for (int i = 0; i < 12; i++) pCoefficients[i] = pInstance->m_Position[static_cast<size_t>(i)];
    return S_OK;
  }
};

class KDNArchiveUtilTestAccess {
 public:
  static HRESULT WriteStructureFile(KDNArchiveProductStructure& iStructure, const CATIProduct_var& spRoot,
                                    const std::string& iPath, const std::string& iDTDDirectory) {
    return KDNArchiveUtil::WriteStructureFile(iStructure, spRoot, iPath.c_str(), iDTDDirectory.c_str());
  }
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
    g_KDNArchiveManager.ResetForTests();
    g_KDNTimeStampManager.ResetForTests();
    m_ExMap = m_Schema.ExMapDir();
    m_Outside = m_Schema.TempDir() + "/outside";
    mkdir(m_Outside.c_str(), 0700);
    kdn_test::WriteFile(m_Outside + "/secret.txt", "not for the archive");
  }
  void TearDown() override {
    g_KDNArchiveManager.ResetForTests();
    g_KDNTimeStampManager.ResetForTests();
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
