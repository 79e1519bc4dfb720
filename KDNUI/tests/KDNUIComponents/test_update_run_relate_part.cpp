// The relate-to-part state and the update run it is bound to: it lives as
// long as that run and goes with it, whatever the run did; the end of any
// other run leaves it alone, and a state bound to no run waits for its
// setter.

#include <gtest/gtest.h>

#include "KDNDumpFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNUpdateRunTestFixture.h"

namespace {

class UpdateRunRelatePart : public KDNUpdateRunTest {
 protected:
  void TearDown() override {
    KDNGlobVarsUtil::ClearRelateToPartInformation();
    KDNUpdateRunTest::TearDown();
  }
  void SetState() {
    m_spPart = kdn_test::Hold<KDNIPdmObjNode_var>(KDNDumpFakeObjNode::New("Washer", "P-1"));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetRelateToPartInformation(m_spPart, KDNIPdmObjNode_var(),
                                                                CATListValCATBaseUnknown_var()));
  }
  static bool StateSet() {
    CATBoolean bRelate = FALSE;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetRelateToPartInformation(&bRelate));
    return bRelate != FALSE;
  }
  KDNIPdmObjNode_var m_spPart;
};

TEST_F(UpdateRunRelatePart, TheStateEndsWithTheRunItWasBoundTo) {
  SetState();
  KDNIUpdatePdmMgr_var spRun = NewRun(false, false);
  KDNIUpdatePdmMgr_var spOther = NewRun(false, false);
  ASSERT_TRUE(!!spRun && !!spOther);
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spRun->GetImpl());
  // Another run ending is no business of the state.
  spOther = NULL_var;
  EXPECT_TRUE(StateSet());
  spRun = NULL_var;
  EXPECT_FALSE(StateSet());
}

TEST_F(UpdateRunRelatePart, AStateBoundToNoRunOrSetAgainIsLeftToItsSetter) {
  SetState();
  {
    KDNIUpdatePdmMgr_var spRun = NewRun(false, false);
    ASSERT_TRUE(!!spRun);
  }
  EXPECT_TRUE(StateSet());  // never bound
  KDNIUpdatePdmMgr_var spRun = NewRun(false, false);
  ASSERT_TRUE(!!spRun);
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spRun->GetImpl());
  SetState();  // a new relation: the old binding goes
  spRun = NULL_var;
  EXPECT_TRUE(StateSet());
  // Nothing to bind while no state is set.
  KDNGlobVarsUtil::ClearRelateToPartInformation();
  KDNIUpdatePdmMgr_var spLater = NewRun(false, false);
  KDNGlobVarsUtil::BindRelateToPartToUpdate(spLater->GetImpl());
  SetState();
  spLater = NULL_var;
  EXPECT_TRUE(StateSet());
}

// The run's synchronisation may still wait for a dialog when the run
// object goes: a state it shares lives until the last of the two ended; a
// share offered for another run than the bound one does nothing.
TEST_F(UpdateRunRelatePart, AStateSharedWithTheRunsSynchronisationEndsWithTheLastOfThem) {
  const int iRun = 0, iSync = 0, iOther = 0;
  SetState();
  KDNGlobVarsUtil::BindRelateToPartToUpdate(&iRun);
  KDNGlobVarsUtil::ShareRelateToPartWithSync(&iOther, &iSync);
  KDNGlobVarsUtil::EndRelateToPartOfUpdate(&iRun);
  EXPECT_FALSE(StateSet());
  for (const bool bRunFirst : {true, false}) {
    SCOPED_TRACE(bRunFirst ? "the run ends first" : "the synchronisation ends first");
    SetState();
    KDNGlobVarsUtil::BindRelateToPartToUpdate(&iRun);
    KDNGlobVarsUtil::ShareRelateToPartWithSync(&iRun, &iSync);
    KDNGlobVarsUtil::EndRelateToPartOfUpdate(bRunFirst ? &iRun : &iSync);
    KDNGlobVarsUtil::EndRelateToPartOfUpdate(&iOther);
    EXPECT_TRUE(StateSet());
    KDNGlobVarsUtil::EndRelateToPartOfUpdate(bRunFirst ? &iSync : &iRun);
    EXPECT_FALSE(StateSet());
  }
  // A new relation forgets the old sharing.
  SetState();
  KDNGlobVarsUtil::BindRelateToPartToUpdate(&iRun);
  KDNGlobVarsUtil::ShareRelateToPartWithSync(&iRun, &iSync);
  SetState();
  KDNGlobVarsUtil::EndRelateToPartOfUpdate(&iSync);
  EXPECT_TRUE(StateSet());
}

}  // namespace
