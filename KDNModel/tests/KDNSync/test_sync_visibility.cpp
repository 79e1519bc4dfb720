// The visibility walk after a load: matched children activated and shown,
// surplus CATIA children deactivated and hidden, as the two load options
// allow, over a real PDM window tree and stand-in product documents.

#include <gtest/gtest.h>

#include "KDNSyncLocalFixture.h"
#include "KDNSyncUtilTestAccess.h"

namespace sync_visibility_test {

using kdn_test::Outcome;

class SyncVisibilityTest : public SyncRepTreeTest {};

TEST_F(SyncVisibilityTest, TheRepNodeAndTheProductAreChecked) {
  CATIProduct_var spNone;
  CATIProduct_var spTop = NewProduct("TOP");
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode",
            Outcome(KDNSyncUtilTestAccess::SetVisibilityOfProcessedReferences(KDNIRepNode_var(), spTop, TRUE, TRUE)));
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_rep_tree_test::CadFilesSchemaXml())));
  Session({});
  ASSERT_EQ(S_OK, Read(kdn_rep_tree_test::CadFilesXml()));
  ASSERT_EQ("FT\n  R1 [CAD Structure >]\n    FS\n      R2 [CAD Structure >]\n        FL\n",
            Tree("FT", {"FT", "FS", "FL", "R1", "R2"}, {"CAD Structure"}));
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct",
            Outcome(KDNSyncUtilTestAccess::SetVisibilityOfProcessedReferences(Node("FT"), spNone, TRUE, TRUE)));
}

}  // namespace sync_visibility_test
