// The expansion settings of a relation chosen in the expansion dialog.

#include <gtest/gtest.h>

#include "KDNContainerTestSupport.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNTestSupport.h"

using kdn_test::Narrow;

TEST(KDNExpDlgRelExpandInfo, CopiesAllFlagsAndShowsFiveOfThem)
{
  KDNExpDlgRelExpandInfo Info;
  EXPECT_EQ(Info.GetRelationPtr(), nullptr);
  EXPECT_TRUE(Info.UseAsLeftToRightExpand());
  Info.SetExecutedFromQueryDialog();
  Info.SetMultiExpandLevelsValue(4);
  KDNExpDlgRelExpandInfo Copy(Info), Assigned;
  Assigned = Info;
  EXPECT_TRUE(Copy.GetExecutedFromQueryDialog());
  EXPECT_TRUE(Assigned.GetExecutedFromQueryDialog());
  EXPECT_EQ(Assigned.MultiExpandLevelsValue(), 4);
  // The level count and the query-dialog flag are not part of the text.
  EXPECT_EQ(Narrow(Copy.ToString()), Narrow(KDNExpDlgRelExpandInfo().ToString()));

  KDNSchemaRelation* pRelation = new KDNNamedTestRelation("Uses");
  {
    KDNExpDlgRelExpandInfo Scoped(pRelation, TRUE, FALSE, FALSE, FALSE, FALSE, 0, FALSE);
    EXPECT_EQ(Scoped.GetRelationPtr(), pRelation);
  }
  EXPECT_EQ(Narrow(pRelation->GetName()), "Uses");  // the record frees nothing
  delete pRelation;
}
