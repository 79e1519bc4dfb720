// The load registry's flags of product references: the key each flag takes
// from the product (the part number its link remembers, or its own part
// number), what a flag reads before it is set, and the 2D CATProduct answer
// of a PDM file node.

#include <gtest/gtest.h>

#include <string>

#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadManager.h"
#include "KDNStubPdmNodes.h"
#include "KDNTestSupport.h"

using kdn_test::Outcome;

// A product reference whose link remembers a part number of its own.
class LmpTestProduct : public KDNLinkedProductFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iLinkPartNumber) {
    return Hold(new LmpTestProduct(), iPartNumber, iLinkPartNumber);
  }
  static LmpTestProduct* Of(const CATIProduct_var& spProduct) {
    return dynamic_cast<LmpTestProduct*>(static_cast<CATBaseUnknown*>(spProduct));
  }
  bool m_bLinkFails = false;
  KDNIPdmNode_var m_spFileNode;

  HRESULT GetCatiaPartNumberForLink(CATUnicodeString* pusCatiaPartNumber, CATBoolean bPrintError,
                                    CATBoolean* pbFound) override {
    if (m_bLinkFails) return E_FAIL;
    return KDNLinkedProductFake::GetCatiaPartNumberForLink(pusCatiaPartNumber, bPrintError, pbFound);
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFileNode;
    *pspIPdmNode = m_spFileNode;
    return S_OK;
  }
};
CATImplementClass(LmpTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmpTestProduct);
CATImplementBOA(KDNILinkToKdn, LmpTestProduct);

// A PDM file node answering one boolean KdnInfo entry, "KdnIs2DCatPrd".
class LmpTestFileNode : public KDNStubPdmObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(bool iIs2D) {
    LmpTestFileNode* pNode = new LmpTestFileNode();
    pNode->m_bIs2D = iIs2D;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  bool m_bIs2D = false;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    *pbExists = usEntryName == "KdnIs2DCatPrd";
    *pbAttrValue = m_bIs2D;
    return S_OK;
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
};
CATImplementClass(LmpTestFileNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, LmpTestFileNode);
CATImplementBOA(KDNIPdmNode, LmpTestFileNode);
CATImplementBOA(KDNINode, LmpTestFileNode);

namespace {

class LoadRegistryProducts : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    KDNGlobVarsTest::TearDown();
  }
  static std::string RefAttr(const char* iKey, const char* iName, unsigned char bPersistent = 1) {
    CATUnicodeString usValue;
    const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(iKey, iName, &usValue, bPersistent);
    if (FAILED(hr)) {
      kdn_test::ForgetError(hr);
      return "<none>";
    }
    return usValue.ConvertToChar();
  }
};

// Each flag is kept under the key it takes from the product, reads false
// before it is set, and reads back what was set.
TEST_F(LoadRegistryProducts, FlagsAreKeptUnderTheProductsKey) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  unsigned char b = 1;
  struct Case {
    const char* pcName;
    const char* pcKey;
    unsigned char bPersistent;
    HRESULT (*Get)(const CATIProduct_var&, unsigned char*);
    HRESULT (*Set)(const CATIProduct_var&, unsigned char);
  };
  const Case Cases[] = {
      {"IsTempNode", "LINK", 1,
       [](const CATIProduct_var& p, unsigned char* o) { return g_KDNLoadManager.GetIsTempNode(p, o, 0); },
       [](const CATIProduct_var& p, unsigned char v) { return g_KDNLoadManager.SetIsTempNode(p, v, 0); }},
      {"ProcessOnlyDirectChildNodes", "LINK", 1,
       [](const CATIProduct_var& p, unsigned char* o) { return g_KDNLoadManager.GetProcessOnlyDirectChildNodes(p, o); },
       [](const CATIProduct_var& p, unsigned char v) { return g_KDNLoadManager.SetProcessOnlyDirectChildNodes(p, v); }},
      {"IgnoreAtUpdateRef", "LINK", 1,
       [](const CATIProduct_var& p, unsigned char* o) { return g_KDNLoadManager.GetIgnoreAtUpdateRef(p, o, 0, 0); },
       [](const CATIProduct_var& p, unsigned char v) { return g_KDNLoadManager.SetIgnoreAtUpdateRef(p, v, 0, 0); }},
      {"Is2DCatProduct", "LINK", 1,
       [](const CATIProduct_var& p, unsigned char* o) { return g_KDNLoadManager.GetIs2DCatProduct(p, o); },
       [](const CATIProduct_var& p, unsigned char v) { return g_KDNLoadManager.SetIs2DCatProduct(p, v); }},
      {"CreatedAtLoad", "OWN", 0,
       [](const CATIProduct_var& p, unsigned char* o) { return g_KDNLoadManager.GetCreatedAtLoad(p, o); },
       [](const CATIProduct_var& p, unsigned char v) { return g_KDNLoadManager.SetCreatedAtLoad(p, v); }},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    b = 1;
    EXPECT_EQ("ok", Outcome(c.Get(spProduct, &b)));
    EXPECT_EQ(0, b);
    ASSERT_EQ("ok", Outcome(c.Set(spProduct, 1)));
    EXPECT_EQ("true", RefAttr(c.pcKey, c.pcName, c.bPersistent));
    EXPECT_EQ("ok", Outcome(c.Get(spProduct, &b)));
    EXPECT_EQ(1, b);
  }
  // The temporary one goes with the temporary sets.
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetCreatedAtLoad(spProduct, &b));
  EXPECT_EQ(0, b);
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetIsTempNode(spProduct, &b, 0));
  EXPECT_EQ(1, b);
}

TEST_F(LoadRegistryProducts, ReadsWithoutRecordAndFailingLinks) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  CATUnicodeString usType("x");
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spProduct, &usType, 0));
  EXPECT_EQ("", std::string(usType.ConvertToChar()));
  unsigned char bAux = 1;
  CATUnicodeString usPartType;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bAux, &usPartType, 0)));
  EXPECT_EQ(1, bAux) << "the flag stays as passed in";
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, 0, "", 0));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bAux, &usPartType, 0));
  EXPECT_EQ(0, bAux);

  unsigned char bIsSet = 1, bWasBom = 7;
  EXPECT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(spProduct, &bIsSet, &bWasBom));
  EXPECT_EQ(0, bIsSet);
  EXPECT_EQ(7, bWasBom);
  ASSERT_EQ(S_OK, g_KDNLoadManager.Set2DCatProdChildWasBomNode(spProduct, 0));
  EXPECT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(spProduct, &bIsSet, &bWasBom));
  EXPECT_EQ(1, bIsSet);
  EXPECT_EQ(0, bWasBom);
  ASSERT_EQ(S_OK, g_KDNLoadManager.Unset2DCatProdChildWasBomNode(spProduct));
  EXPECT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(spProduct, &bIsSet, &bWasBom));
  EXPECT_EQ(0, bIsSet);

  // A link that cannot name the part number: the getter answers false, the
  // setter fails.
  LmpTestProduct::Of(spProduct)->m_bLinkFails = true;
  unsigned char bDirect = 1;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetProcessOnlyDirectChildNodes(spProduct, &bDirect));
  EXPECT_EQ(0, bDirect);
  EXPECT_TRUE(FAILED(g_KDNLoadManager.SetProcessOnlyDirectChildNodes(spProduct, 1)));
  CATError::CATCleanLastError();
}

TEST_F(LoadRegistryProducts, PdmFileNodeOfA2DCatProductWinsOverTheStoredFlag) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIs2DCatProduct(spProduct, 0));
  LmpTestProduct::Of(spProduct)->m_spFileNode = LmpTestFileNode::Make(true);
  unsigned char b2D = 0;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetIs2DCatProduct(spProduct, &b2D));
  EXPECT_EQ(1, b2D);
  LmpTestProduct::Of(spProduct)->m_spFileNode = LmpTestFileNode::Make(false);
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetIs2DCatProduct(spProduct, &b2D));
  EXPECT_EQ(0, b2D);
}

TEST_F(LoadRegistryProducts, SyncReasonsOfAProductFollowItsLinkPartNumber) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spProduct, KDN_SYNC_REASON_DUPLICATE, 0));
  EXPECT_EQ("1", RefAttr("LINK", "SyncReasons"));
  unsigned char bNecessary = 0;
  unsigned int uiReasons = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spProduct, &bNecessary, &uiReasons));
  EXPECT_EQ(1, bNecessary);
  EXPECT_EQ(1u, uiReasons);
}

}  // namespace
