// The load registry's flags of product references: the key each flag takes
// from the product (the part number its link remembers, or its own part
// number), what a flag reads before it is set, the 2D CATProduct answer of a
// PDM file node, and the reference file the 2D child and auxiliary-file flags
// ask for first.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "KDNFiledErrorWitness.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestFixture.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"

using kdn_test::Outcome;

// A product reference whose link remembers a part number of its own, held
// by a document of the session (the one the fixture made, or none).
class LmpTestProduct : public KDNLinkedProductFake, public CATILinkableObject {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const char* iLinkPartNumber) {
    LmpTestProduct* pProduct = new LmpTestProduct();
    pProduct->m_pDocument = s_pDocument;
    return Hold(pProduct, iPartNumber, iLinkPartNumber);
  }
  static LmpTestProduct* Of(const CATIProduct_var& spProduct) {
    return dynamic_cast<LmpTestProduct*>(static_cast<CATBaseUnknown*>(spProduct));
  }
  static CATDocument* s_pDocument;
  bool m_bLinkFails = false;
  KDNIPdmNode_var m_spFileNode;
  CATDocument* m_pDocument = nullptr;

  CATDocument* GetDocument() override { return m_pDocument; }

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
CATImplementBOA(CATILinkableObject, LmpTestProduct);
CATDocument* LmpTestProduct::s_pDocument = nullptr;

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

// A CATPart instance reporting a part number of its own beside its
// reference's (the product data answer its type and file name).
class LmpTestInstance : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iOwnPartNumber, const CATIProduct_var& spReference,
                              const char* iNodeType = "CATPart") {
    LmpTestInstance* pInstance = new LmpTestInstance();
    pInstance->m_spReference = spReference;
    pInstance->m_usNodeType = iNodeType;
    return Hold(pInstance, iOwnPartNumber);
  }
  CATIProduct_var m_spReference;
  CATUnicodeString m_usNodeType;

  HRESULT IsReference() const override { return E_FAIL; }
  CATIProduct_var GetReferenceProduct() override { return m_spReference; }
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString* pusFileName, CATUnicodeString*,
                         CATUnicodeString*) override {
    *pusPsnNodeType = m_usNodeType;
    *pusFileName = "REF." + m_usNodeType;
    return S_OK;
  }
};
CATImplementClass(LmpTestInstance, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmpTestInstance);
CATImplementBOA(KDNIPsnNode, LmpTestInstance);

namespace {

class LoadRegistryProducts : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", LmpTestProduct::s_pDocument));
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    LmpTestProduct::s_pDocument = nullptr;
    Delete_Session("test");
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

// The 2D child flag and the auxiliary-file mark are read and written only for
// a product whose reference file can be named, the archive-content mark only
// for one whose file has a path: without, each fails with the internal error
// before it reads or writes anything. Removing the 2D child flag asks only
// for the product.
TEST_F(LoadRegistryProducts, FlagsOfAReferenceWithoutAFileFailUntouched) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  ASSERT_EQ(S_OK, g_KDNLoadManager.Set2DCatProdChildWasBomNode(spProduct, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, 1, "Std Part", 0));
  LmpTestProduct::Of(spProduct)->m_pDocument = nullptr;

  unsigned char bIsSet = 7, bFlag = 7;
  CATUnicodeString usPartType = "untouched";
  struct Case {
    const char* pcWhat;
    std::function<HRESULT()> Call;
  };
  const Case Cases[] = {
      {"Get2DCatProdChildWasBomNode",
       [&] { return g_KDNLoadManager.Get2DCatProdChildWasBomNode(spProduct, &bIsSet, &bFlag); }},
      {"Set2DCatProdChildWasBomNode", [&] { return g_KDNLoadManager.Set2DCatProdChildWasBomNode(spProduct, 0); }},
      {"GetPsnReferenceIsAuxFile",
       [&] { return g_KDNLoadManager.GetPsnReferenceIsAuxFile(spProduct, &bFlag, &usPartType, 1); }},
      {"SetPsnReferenceIsAuxFile", [&] { return g_KDNLoadManager.SetPsnReferenceIsAuxFile(spProduct, 0, "", 1); }},
      {"GetCatiaFileIsRvqArchiveContent",
       [&] { return g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent(spProduct, &bFlag, NULL); }},
      {"SetCatiaFileIsRvqArchiveContent",
       [&] { return g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent(spProduct, 1, "A.zip"); }},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(c.Call()).substr(0, kdn_test::kAssertionFailed.size()));
  }
  EXPECT_EQ(7, bIsSet);
  EXPECT_EQ(7, bFlag);
  EXPECT_EQ("untouched", kdn_test::Narrow(usPartType));
  EXPECT_EQ("true", RefAttr("LINK", "2DCatProdChildWasBomNode"));
  EXPECT_EQ("true", RefAttr("LINK", "IsAuxFile"));
  EXPECT_EQ("Std Part", RefAttr("LINK", "AdditionalPdmPartTypeForNonBom"));
  unsigned char bEmptyName = 7;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("", &bEmptyName, NULL));
  EXPECT_EQ(7, bEmptyName) << "no mark under an empty file name";

  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.Unset2DCatProdChildWasBomNode(spProduct)));
  EXPECT_EQ("<none>", RefAttr("LINK", "2DCatProdChildWasBomNode"));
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

// The flags and records a load asks about for every product: nothing stored
// is the answer false (or empty), not an error.
TEST_F(LoadRegistryProducts, FlagsNeverStoredAnswerWithoutAnErrorObject) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  // A set for the key with other names in it, and no set at all.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(spProduct, 1, 0));
  CATIProduct_var spBare = LmpTestProduct::Make("BARE", "BARE");

  KDNFiledErrorWitness witness;
  for (int i = 0; i < KDNFiledErrorWitness::kManyLookUps; i++) {
    for (const CATIProduct_var& sp : {spProduct, spBare}) {
      unsigned char b = 7, bSet = 7;
      unsigned int uiReasons = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetProcessOnlyDirectChildNodes(sp, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetCreatedAtLoad(sp, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetIs2DCatProduct(sp, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.Get2DCatProdChildWasBomNode(sp, &bSet, &b));
      ASSERT_EQ(0, bSet);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(sp, &b, &uiReasons));
      ASSERT_EQ(0, b);
      ASSERT_EQ(0u, uiReasons);
      b = 7;
      CATUnicodeString usPartType = "untouched";
      ASSERT_EQ(E_FAIL, g_KDNLoadManager.GetPsnReferenceIsAuxFile(sp, &b, &usPartType, 0));
      ASSERT_EQ(7, b);
    }
    for (const char* pcKey : {"LINK", "BARE"}) {
      unsigned char b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetPartNumberIsProcessed(pcKey, &b));
      ASSERT_EQ(0, b);
      b = 7;
      ASSERT_EQ(S_OK, g_KDNLoadManager.ChildInstanceNamesAreProcessed(pcKey, &b, 1));
      ASSERT_EQ(0, b);
      b = 7;
      CATUnicodeString usArchive = "untouched";
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(pcKey, &b, &usArchive));
      ASSERT_EQ(0, b);
      CATListValCATUnicodeString Infos;
      Infos.Append("stale");
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad(pcKey, &Infos, 0, nullptr));
      ASSERT_EQ(0, Infos.Size());
      Infos.Append("stale");
      ASSERT_EQ(S_OK, g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad(pcKey, &Infos));
      ASSERT_EQ(0, Infos.Size());
    }
    unsigned char bContent = 7;
    CATUnicodeString usText = "untouched";
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("a.CATPart", &bContent, &usText));
    ASSERT_EQ(7, bContent) << "nothing stored leaves the flag as passed in";
  }
  EXPECT_TRUE(witness.StillFiled());
  // A drawing that was not duplicated: a plain failure, the value untouched.
  CATUnicodeString usNone = "untouched";
  ASSERT_EQ(E_FAIL, g_KDNLoadManager.GetOriginatesFrom("a.CATDrawing", &usNone));
  ASSERT_EQ("untouched", kdn_test::Narrow(usNone));

  // Stored flags still read back.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetProcessOnlyDirectChildNodes(spProduct, 1));
  unsigned char b = 0;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetProcessOnlyDirectChildNodes(spProduct, &b));
  EXPECT_EQ(1, b);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetOriginatesFrom("a.CATDrawing", "Part/P-1"));
  CATUnicodeString usFrom;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetOriginatesFrom("a.CATDrawing", &usFrom));
  EXPECT_EQ("Part/P-1", kdn_test::Narrow(usFrom));
}

// The registry's getters whose callers pass the failure on still file the
// error they filed before: which look-up found nothing.
TEST_F(LoadRegistryProducts, GettersThatReportTheMissingRecordStillReportIt) {
  CATIProduct_var spProduct = LmpTestProduct::Make("OWN", "LINK");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIsTempNode(spProduct, 1, 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("LINK", "a.1", "a.1", "Flag", "true", 1));
  CATUnicodeString usValue = "untouched";
  struct Case {
    const char* pcWhat;
    HRESULT hr;
    const char* pcReported;
  };
  const Case Cases[] = {
      {"no set for the key", g_KDNLoadManager.GetPsnNodeRefAttr("BARE", "IsTempNode", &usValue, 1),
       "HResultFailedERR_1001 KDNHashTableUtil::Find"},
      {"a set without the name", g_KDNLoadManager.GetPsnNodeRefAttr("LINK", "Is2DCatProduct", &usValue, 1),
       "HResultFailedERR_1001 pRefNvSetAttr->GetValue"},
      {"the product form", g_KDNLoadManager.GetPsnNodeRefAttr(spProduct, "Is2DCatProduct", &usValue, 0, 1),
       "HResultFailedERR_1001 pRefNvSetAttr->GetValue"},
      {"CATIA attributes", g_KDNLoadManager.GetCatiaAttr("Part/P-1", "Weight", &usValue),
       "HResultFailedERR_1001 KDNHashTableUtil::Find"},
      {"file name at load", g_KDNLoadManager.GetPdmFileNameAtLoad("LINK", &usValue),
       "HResultFailedERR_1001 pRefNvSetAttr->GetValue"},
      {"no place for the value", g_KDNLoadManager.GetCatiaAttr("Part/P-1", "Weight", nullptr),
       "AssertionFailedERR_1003 pusAttrValue != NULL"},
      {"no product and no place", g_KDNLoadManager.GetPsnNodeRefAttr(NULL_var, "IsTempNode", nullptr, 0, 1),
       "NoInterfaceERR_1002 spIProductOnReferencePsnNode"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcWhat);
    EXPECT_EQ(c.pcReported, KDNFiledErrorWitness::Reported(c.hr));
  }
  // The instance reads, each checked before the next.
  EXPECT_EQ("HResultFailedERR_1001 pInstNvSetAttr->GetValue",
            KDNFiledErrorWitness::Reported(
                g_KDNLoadManager.GetInstAttr("LINK/a.1", "Other", &usValue, 0, "LINK", "", 1)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            KDNFiledErrorWitness::Reported(g_KDNLoadManager.GetInstAttr("LINK/b.1", "Flag", &usValue, 0, "LINK", "", 1)));
  EXPECT_EQ("untouched", kdn_test::Narrow(usValue));
  unsigned char bNew = 7;
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            KDNFiledErrorWitness::Reported(g_KDNLoadManager.GetNewInUpdate(CATUnicodeString("BARE"), &bNew)));
}

// An instance reporting another part number than its reference's is looked
// up by its reference's, and the user is told once per look-up that its own
// link points to nothing; an instance agreeing with its reference tells
// nothing. Parts and products are told by their type in any letter case;
// other files are looked up by the part number the instance reports.
TEST_F(LoadRegistryProducts, AnInstanceWithAnotherPartNumberThanItsReferenceIsReported) {
  const CATIProduct_var spReference = LmpTestProduct::Make("PN-REF", "PN-REF");
  struct Row {
    const char* pcOwnPartNumber;
    const char* pcNodeType;
    int iWarnings;
  } Rows[] = {{"PN-OLD", "CATPart", 1}, {"PN-REF", "CATPart", 0}, {"", "CATPart", 0},
              {"PN-OLD", "catpart", 1}, {"PN-OLD", "CATProduct", 1}, {"PN-OLD", "cgr", 0}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(std::string(r.pcOwnPartNumber) + " " + r.pcNodeType);
    const CATIProduct_var spInstance = LmpTestInstance::Make(r.pcOwnPartNumber, spReference, r.pcNodeType);
    KDNGlobVarsUtil::SetUseBatchMode();
    KDNIPdmNode_var spFile;
    const HRESULT hr = g_KDNLoadManager.GetPdmFile(NULL_var, spInstance, &spFile, LINK_INFO_DEFAULT);
    CATListValCATUnicodeString Errors, Warnings, Infos;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    KDNGlobVarsUtil::UnSetUseBatchMode();
    EXPECT_TRUE(FAILED(hr)) << "nothing is registered";
    kdn_test::ForgetError(hr);
    EXPECT_TRUE(!spFile);
    ASSERT_EQ(r.iWarnings, Warnings.Size());
    if (r.iWarnings)
      EXPECT_EQ("The link PN-REF in PN-OLD points to nothing and was deleted.", kdn_test::Narrow(Warnings[1]));
    EXPECT_EQ(0, Errors.Size() + Infos.Size());
  }

  // The file found is the one of the reference's part number, not the one
  // the instance's own part number leads to.
  using LM = KDNLoadManagerTestAccess;
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToFile, "PN-REF", "K-REF"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToFile, "PN-OLD", "K-OLD"));
  const KDNIPdmNode_var spRefFile = LmTestObjNode::Make("K-REF");
  KDNFakePdmNodeCont::AddNode("K-REF", spRefFile);
  KDNFakePdmNodeCont::AddNode("K-OLD", LmTestObjNode::Make("K-OLD"));
  KDNGlobVarsUtil::SetUseBatchMode();
  KDNIPdmNode_var spFile;
  const HRESULT hr =
      g_KDNLoadManager.GetPdmFile(NULL_var, LmpTestInstance::Make("PN-OLD", spReference), &spFile, LINK_INFO_DEFAULT);
  KDNGlobVarsUtil::UnSetUseBatchMode();
  EXPECT_EQ("ok", Outcome(hr));
  EXPECT_TRUE(static_cast<KDNIPdmNode*>(spFile) == static_cast<KDNIPdmNode*>(spRefFile));

  // A product without a document type is refused by the look-up by names,
  // whose error is the one reported.
  EXPECT_EQ("AssertionFailedERR_1003 usFileExtension != \"\"",
            KDNFiledErrorWitness::Reported(g_KDNLoadManager.GetPdmFile(
                NULL_var, LmpTestInstance::Make("PN-REF", spReference, ""), &spFile, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFile);
  KDNFakePdmNodeCont::Clear();
}

}  // namespace

// The child lists of a reference as the load recorded them: one list per
// kind (BOM, non-BOM), an empty record that leaves the reader's list alone,
// duplicates that a reader with a table refuses, and the non-BOM reference
// children that outlive the end of a load while its processed mark does not.
TEST_F(LoadRegistryProducts, LoadTimeChildListsKeepTheirKindOrderAndLifetime) {
  auto Text = [](const CATListValCATUnicodeString& List) {
    std::string s;
    for (int i = 1; i <= List.Size(); ++i) s += std::string(i > 1 ? "|" : "") + List[i].ConvertToChar();
    return s;
  };
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", kdn_test::ListOf({"ASM/b.1", "ASM/a.1"}), 1));
  CATListValCATUnicodeString Read;
  Read.Append("stale");
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Read, 0, nullptr));
  EXPECT_EQ("", Text(Read)) << "the non-BOM list was never recorded";
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Read, 1, nullptr));
  EXPECT_EQ("ASM/b.1|ASM/a.1", Text(Read));

  // An empty list recorded: the reader's list stays as it was.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", CATListValCATUnicodeString(), 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Read, 0, nullptr));
  EXPECT_EQ("ASM/b.1|ASM/a.1", Text(Read));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Read, 1, nullptr));
  EXPECT_EQ("ASM/b.1|ASM/a.1", Text(Read)) << "recording one kind leaves the other";

  // The same instance twice: returned as stored, refused through a table.
  ASSERT_EQ(S_OK,
            g_KDNLoadManager.SetChildInstanceInfosAtLoad("TWICE", kdn_test::ListOf({"TWICE/a.1", "TWICE/a.1"}), 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("TWICE", &Read, 1, nullptr));
  EXPECT_EQ("TWICE/a.1|TWICE/a.1", Text(Read));
  CATHashTabKDNHashTableStringValue Lookup(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20);
  EXPECT_EQ(kdn_test::kAssertionFailed + "!bListContainsDuplicates",
            Outcome(g_KDNLoadManager.GetChildInstanceInfosAtLoad("TWICE", &Read, 1, &Lookup)));
  KDNHashTableUtil::RemoveAll(&Lookup, 1);

  // An entry holding the separator would not read back as itself: it is
  // refused, and the list recorded before stays.
  EXPECT_EQ(kdn_test::kAssertionFailed + "LmIsListEntry(InstanceInfos[i])",
            Outcome(g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", kdn_test::ListOf({"ASM/c.1", "ASM/c|d"}), 1)));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("ASM", &Read, 1, nullptr));
  EXPECT_EQ("ASM/b.1|ASM/a.1", Text(Read));
  EXPECT_EQ(kdn_test::kAssertionFailed + "LmIsListEntry(PartNumbers[i])",
            Outcome(g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad("ASM", kdn_test::ListOf({"N-3", "N|4"}))));
  // An empty entry is stored as it comes: the first entry followed by "|",
  // read back as two entries, the second empty; a reader with a table
  // refuses it.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("EMPTY", kdn_test::ListOf({"EMPTY/c.1", ""}), 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("EMPTY", &Read, 1, nullptr));
  ASSERT_EQ(2, Read.Size());
  EXPECT_EQ("EMPTY/c.1|", Text(Read));
  CATHashTabKDNHashTableStringValue EmptyLookup(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 20);
  EXPECT_NE("ok", Outcome(g_KDNLoadManager.GetChildInstanceInfosAtLoad("EMPTY", &Read, 1, &EmptyLookup)));
  KDNHashTableUtil::RemoveAll(&EmptyLookup, 1);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad("EMPTY", kdn_test::ListOf({"N-3", ""})));
  CATListValCATUnicodeString EmptyPartNumbers;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad("EMPTY", &EmptyPartNumbers));
  EXPECT_EQ(2, EmptyPartNumbers.Size());

  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNonBomRefChildPartNumbersAtLoad("ASM", kdn_test::ListOf({"N-2", "N-1"})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPartNumberIsProcessed("ASM", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  CATListValCATUnicodeString PartNumbers;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNonBomRefChildPartNumbersAtLoad("ASM", &PartNumbers));
  EXPECT_EQ("N-2|N-1", Text(PartNumbers));
  unsigned char bProcessed = 1;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPartNumberIsProcessed("ASM", &bProcessed));
  EXPECT_EQ(0, bProcessed);
}
