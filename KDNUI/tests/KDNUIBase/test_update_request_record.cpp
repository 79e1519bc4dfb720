// The update request record: its type and the reference it holds on the
// synchronise-part manager that asked for the run.

#include <gtest/gtest.h>

#include "CATMetaClass.h"
#include "KDNISynchronizePartManager.h"
#include "KDNSynchronizePartManagerTestBase.h"
#include "KDNUpdatePdmData.h"

namespace {

// A manager that counts the references others hold and notes its end.
class RecordSyncPartMgr : public KDNSynchronizePartManagerTestBase {
  CATDeclareClass;

 public:
  explicit RecordSyncPartMgr(bool* pbDestroyed) : m_pbDestroyed(pbDestroyed) {}
  ~RecordSyncPartMgr() override { *m_pbDestroyed = true; }
  // The references besides the one a caller holds for the count.
  int References() {
    AddRef();
    return static_cast<int>(Release()) - 1;
  }

 private:
  bool* m_pbDestroyed;
};

CATImplementClass(RecordSyncPartMgr, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNISynchronizePartManager, RecordSyncPartMgr);

TEST(UpdateRequestRecord, TypesKeepTheirValues) {
  EXPECT_EQ(0, KDN_PDM_UPDATE_TYPE_INVALID);
  EXPECT_EQ(1, KDN_PDM_UPDATE_TYPE_NEW_PRODUCT);
  EXPECT_EQ(2, KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE);
  EXPECT_EQ(3, KDN_PDM_UPDATE_TYPE_SYNCHRONIZE);
  EXPECT_EQ(4u, sizeof(KDNPdmUpdateType));
}

TEST(UpdateRequestRecord, ARecordWithoutManagerCopiesItsTypeOnly) {
  const KDNUpdatePdmData Record(KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, NULL_var);
  const KDNUpdatePdmData Copy(Record);
  KDNUpdatePdmData Assigned(KDN_PDM_UPDATE_TYPE_INVALID, NULL_var);
  Assigned = Copy;
  EXPECT_EQ(KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, Copy.m_PdmUpdateType);
  EXPECT_EQ(KDN_PDM_UPDATE_TYPE_SYNCHRONIZE, Assigned.m_PdmUpdateType);
  EXPECT_TRUE(!Copy.m_spISynchronizePartManager);
  EXPECT_TRUE(!Assigned.m_spISynchronizePartManager);
}

// Each record holding the manager holds one reference: construction takes
// the caller's handle over, copies add one, assignment and destruction let
// go of what was held, Clean lets go and keeps the type.
TEST(UpdateRequestRecord, EachRecordHoldsOneReferenceOnItsManager) {
  bool bFirstDestroyed = false, bSecondDestroyed = false;
  RecordSyncPartMgr* pFirst = new RecordSyncPartMgr(&bFirstDestroyed);
  RecordSyncPartMgr* pSecond = new RecordSyncPartMgr(&bSecondDestroyed);
  pFirst->AddRef();  // the test's own reference, for the counts
  {
    KDNISynchronizePartManager_var spFirst(static_cast<KDNISynchronizePartManager*>(pFirst));
    pFirst->Release();  // the creation's reference: spFirst and the test hold it now
    KDNUpdatePdmData Record(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, spFirst);
    EXPECT_EQ(2, pFirst->References());  // spFirst and the record
    spFirst = NULL_var;
    EXPECT_EQ(1, pFirst->References());
    {
      const KDNUpdatePdmData Copy(Record);
      EXPECT_EQ(2, pFirst->References());
      EXPECT_EQ(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, Copy.m_PdmUpdateType);
      EXPECT_TRUE(Copy.m_spISynchronizePartManager == Record.m_spISynchronizePartManager);
    }
    EXPECT_EQ(1, pFirst->References());

    KDNISynchronizePartManager_var spSecond(static_cast<KDNISynchronizePartManager*>(pSecond));
    pSecond->Release();
    KDNUpdatePdmData Other(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, spSecond);
    spSecond = NULL_var;
    Other = Record;  // the second manager's last reference goes
    EXPECT_TRUE(bSecondDestroyed);
    EXPECT_EQ(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, Other.m_PdmUpdateType);
    EXPECT_EQ(2, pFirst->References());
    const KDNUpdatePdmData& Self = Other;
    Other = Self;
    EXPECT_EQ(2, pFirst->References());

    Other.Clean();
    EXPECT_TRUE(!Other.m_spISynchronizePartManager);
    EXPECT_EQ(KDN_PDM_UPDATE_TYPE_AFTER_SYNCHRONIZE, Other.m_PdmUpdateType);
    EXPECT_EQ(1, pFirst->References());
  }
  EXPECT_EQ(0, pFirst->References());
  EXPECT_FALSE(bFirstDestroyed);
  pFirst->Release();
  EXPECT_TRUE(bFirstDestroyed);
}

TEST(UpdateRequestRecord, CleanEndsAManagerNobodyElseHolds) {
  bool bDestroyed = false;
  RecordSyncPartMgr* pManager = new RecordSyncPartMgr(&bDestroyed);
  KDNUpdatePdmData Record(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, static_cast<KDNISynchronizePartManager*>(pManager));
  pManager->Release();
  EXPECT_FALSE(bDestroyed);
  Record.Clean();
  EXPECT_TRUE(bDestroyed);
  EXPECT_EQ(KDN_PDM_UPDATE_TYPE_NEW_PRODUCT, Record.m_PdmUpdateType);
  Record.Clean();
  EXPECT_TRUE(!Record.m_spISynchronizePartManager);
}

}  // namespace
