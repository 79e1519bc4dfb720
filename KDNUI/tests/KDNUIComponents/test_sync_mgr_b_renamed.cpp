// The records of renamed instances for the server's post-processing method:
// which instances are recorded, the record's fields (the names escaped once,
// the structure relation the load registered; every value escaped once, as
// the post-processing request embeds the records as they are), the order,
// and the text that
// reaches the update context when the walk writes what it collected.

#include <gtest/gtest.h>

#include <string>

#include "CATDocument.h"
#include "KDNContextUtil.h"
#include "KDNSyncPartMgrTestAccess.h"
#include "KDNTestRootProduct.h"
#include "KDNUpdateRunTestFixture.h"
#include "KDNUserInterfaceUtil.h"

namespace {

const char* const kMgrBRenPdm = "FA (CATProduct file ASM.CATProduct, pn=ASM" UPDRUN_FILE
                                ")\n"
                                "FA -[CAD:Leaf.1]-> FL (CATPart file LEAF.CATPart, pn=LEAF" UPDRUN_FILE
                                ")\n"
                                "FA -[CAD:Side.1]-> FS (CATPart file SIDE.CATPart, pn=SIDE" UPDRUN_FILE ")\n";
const char* const kMgrBRenCatia =
    "ASM.CATProduct\n"
    "  Leaf.1 LEAF.CATPart\n"
    "  Side.1 SIDE.CATPart\n";

class MgrBRenamed : public KDNUpdateRunTest {
 protected:
  void SetUp() override {
    KDNUpdateRunTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Load(kMgrBRenPdm, kMgrBRenCatia, "FA"));
    ASSERT_EQ(S_OK, KDNContextUtil::CreateContext("test_sync_mgr_b_renamed", &m_spContext));
    ASSERT_EQ("ok", kdn_test::Outcome(KDNUserInterfaceUtil::CreateSynchronizePartManager(
                        m_spContext, KDNIPdmUpdCtx_var(), &m_spMgr, m_spRoot, TRUE, FALSE, FALSE)));
    m_pMgr = KDNSyncPartMgrTestAccess::From(m_spMgr);
    ASSERT_NE(nullptr, m_pMgr);
    m_spLeaf = KDNTestChildNamed(m_spRoot, "Leaf.1");
    m_spSide = KDNTestChildNamed(m_spRoot, "Side.1");
    ASSERT_TRUE(!!m_spLeaf && !!m_spSide);
  }
  void TearDown() override {
    m_spMgr = NULL_var;
    KDNUpdateRunTest::TearDown();
  }
  HRESULT Collect(const CATIProduct_var& spInstance, bool bWithMain, CATListValCATBaseUnknown_var* pList) {
    return m_pMgr->CollectRenamedInstanceInformation(bWithMain ? KDNIPsnNode_var(m_spRoot) : KDNIPsnNode_var(),
                                                     KDNIPsnNode_var(spInstance), pList, "L-1", "R&1", "CATProduct",
                                                     "CAT<Part>");
  }
  std::string Text() const {
    CATUnicodeString usText;
    if (FAILED(m_spContext->GetUpdInfoAttr("PostProcUpdateRenamedInstances", &usText))) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    return usText.ConvertToStdString();
  }
  // The structure relation the load registered for the instance's name at
  // load: "class|key".
  static std::string Relation(const char* pcInstanceName) {
    KDNIPdmRelNode_var spRelation;
    if (FAILED(g_KDNLoadManager.GetPdmRelationForInstance("ASM", pcInstanceName, &spRelation)) || !spRelation) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    CATUnicodeString usClass;
    EXPECT_EQ(S_OK, spRelation->GetPdmClass(&usClass));
    return usClass.ConvertToStdString() + "|" + spRelation->GetPdmKey().ConvertToStdString();
  }
  static std::string Record(const std::string& iClassAndKey, const std::string& iName, const std::string& iOrig) {
    const size_t Bar = iClassAndKey.find('|');
    const std::string Class = Bar == std::string::npos ? "" : iClassAndKey.substr(0, Bar);
    const std::string Key = Bar == std::string::npos ? "" : iClassAndKey.substr(Bar + 1);
    return "<RenamedInstance><a name=\"Left\">L-1</a><a name=\"Right\">R&amp;1</a><a name=\"Class\">" + Class +
           "</a><a name=\"OBID\">" + Key +
           "</a><a name=\"Class1\">CATProduct</a><a name=\"Class2\">CAT&lt;Part&gt;</a>" + "<a name=\"InstanceName\">" +
           iName + "</a><a name=\"OrigInstanceName\">" + iOrig + "</a></RenamedInstance>";
  }

  KDNIPdmUpdCtx_var m_spContext;
  KDNISynchronizePartManager_var m_spMgr;
  KDNESynchronizePartManagerOnSyncPartMgr* m_pMgr = nullptr;
  CATIProduct_var m_spLeaf, m_spSide;
};

// Two renamed instances after a record already in the context: two records
// in the order found, after it, with the relation the load registered for
// the name at load (none looked up without the main node) and every value
// escaped once; both instances are handed back. An instance that kept its
// name is neither recorded nor handed back, one added after the load is
// handed back without a record. The context's text changes only when the
// walk writes, and a second write adds nothing.
TEST_F(MgrBRenamed, RenamedInstancesAreRecordedInOrderAfterEarlierRecords) {
  const std::string LeafRelation = Relation("Leaf.1");
  ASSERT_NE("<none>", LeafRelation);
  ASSERT_EQ(S_OK, m_spContext->SetUpdInfoAttr("PostProcUpdateRenamedInstances", "<RenamedInstance>earlier"));
  ASSERT_EQ(S_OK, m_spLeaf->SetPrdInstanceName("Leaf <new> & 2"));
  ASSERT_EQ(S_OK, m_spSide->SetPrdInstanceName("Side'2"));

  CATListValCATBaseUnknown_var Renamed;
  CATIProduct_var spUnchanged = KDNTestChildNamed(m_spRoot, "Side'2");
  ASSERT_EQ("ok", kdn_test::Outcome(Collect(m_spLeaf, true, &Renamed)));
  ASSERT_EQ("ok", kdn_test::Outcome(Collect(m_spSide, false, &Renamed)));
  EXPECT_EQ("<RenamedInstance>earlier", Text()) << "nothing is written before the walk ends";
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->WriteRenamedInstanceInformation()));
  const std::string Expected = "<RenamedInstance>earlier" + Record(LeafRelation, "Leaf &lt;new&gt; &amp; 2", "Leaf.1") +
                               Record("", "Side&apos;2", "Side.1");
  EXPECT_EQ(Expected, Text());
  ASSERT_EQ(2, Renamed.Size());
  EXPECT_TRUE(Renamed[1] == CATBaseUnknown_var(KDNIPsnNode_var(m_spLeaf)));
  EXPECT_TRUE(Renamed[2] == CATBaseUnknown_var(KDNIPsnNode_var(m_spSide)));
  EXPECT_TRUE(!!spUnchanged);

  ASSERT_EQ(S_OK, m_spLeaf->SetPrdInstanceName("Leaf.1"));
  CATListValCATBaseUnknown_var None;
  EXPECT_EQ("ok", kdn_test::Outcome(Collect(m_spLeaf, true, &None)));
  EXPECT_EQ("ok", kdn_test::Outcome(Collect(CATIProduct_var(), true, &None)));
  // The root is no instance in a parent's context.
  EXPECT_EQ("ok", kdn_test::Outcome(Collect(m_spRoot, true, &None)));
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->WriteRenamedInstanceInformation()));
  EXPECT_EQ(Expected, Text());
  EXPECT_EQ(0, None.Size());

  // An instance added after the load has no name at load: it is handed back
  // without a record.
  const CATIProduct_var spAdded = CATIProduct_var(m_spRoot)->AddProduct(m_spLeaf->GetReferenceProduct());
  ASSERT_TRUE(!!spAdded);
  CATListValCATBaseUnknown_var Added;
  EXPECT_EQ("ok", kdn_test::Outcome(Collect(spAdded, true, &Added)));
  EXPECT_EQ("ok", kdn_test::Outcome(m_pMgr->WriteRenamedInstanceInformation()));
  EXPECT_EQ(Expected, Text());
  ASSERT_EQ(1, Added.Size());
  EXPECT_TRUE(Added[1] == CATBaseUnknown_var(KDNIPsnNode_var(spAdded)));
}

// Records written while another writer added its own to the context keep
// that writer's records: the walk's records follow whatever the text holds
// when they are written, byte for byte as appended one at a time.
TEST_F(MgrBRenamed, AWalksRecordsFollowWhatTheContextHoldsWhenTheyAreWritten) {
  ASSERT_EQ(S_OK, m_spLeaf->SetPrdInstanceName("Leaf.9"));
  CATListValCATBaseUnknown_var Renamed;
  ASSERT_EQ("ok", kdn_test::Outcome(Collect(m_spLeaf, false, &Renamed)));
  ASSERT_EQ(S_OK, m_spContext->SetUpdInfoAttr("PostProcUpdateRenamedInstances", "<other/>"));
  ASSERT_EQ("ok", kdn_test::Outcome(m_pMgr->WriteRenamedInstanceInformation()));
  EXPECT_EQ("<other/>" + Record("", "Leaf.9", "Leaf.1"), Text());
}

}  // namespace
