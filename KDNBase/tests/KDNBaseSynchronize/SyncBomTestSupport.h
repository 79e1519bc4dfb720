#ifndef SyncBomTestSupport_h
#define SyncBomTestSupport_h
// The fixture of the CAD-to-BOM mapping tests: a session whose BOM quantity
// attribute is "Quantity", batch mode (messages go to the batch lists), the
// fake session node container, and an empty mapping before and after each
// test.

#include <string>

#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNSyncToBom.h"
#include "SyncBomFakes.h"

class SyncBomTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    ASSERT_EQ(S_OK, KDNStoreSession({{"BomQuantityAttr", "Quantity"}}));
    g_KDNSyncToBom.Clear();
  }
  void TearDown() override {
    g_KDNSyncToBom.Clear();
    KDNFakePdmNodeCont::Clear();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }

  // The warnings of the batch lists, emptied.
  static CATListValCATUnicodeString TakeWarnings() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    return Warnings;
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  static std::string Outcome(HRESULT hr) { return kdn_test::Outcome(hr); }
};

#endif
