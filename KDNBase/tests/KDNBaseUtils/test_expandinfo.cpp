// The expansion settings of a relation chosen in the expansion dialog.

#include <gtest/gtest.h>

#include "KDNContainerTestSupport.h"
#include "KDNExpDlgRelCtxCreateInfo.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNSchemaObject.h"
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

// The trace text: the relation's name (or NULL) and the five display flags,
// each as TRUE or FALSE, in their fixed order.
TEST(KDNExpDlgRelExpandInfo, TextNamesRelationAndFiveFlags)
{
  KDNNamedTestRelation Relation("CAD Structure");
  struct Case {
    KDNExpDlgRelExpandInfo Info;
    const char* pcText;
  };
  const Case Cases[] = {
      {KDNExpDlgRelExpandInfo(),
       "'NULL' / UseAsLeftToRightExpand:'TRUE' / MultiExpand:'FALSE' / ShowResultInListWindow:'FALSE' / "
       "ExpandBomChildrenForNonBom:'FALSE' / MultiExpandLevelsSet:'FALSE'"},
      {KDNExpDlgRelExpandInfo(&Relation, FALSE, TRUE, FALSE, TRUE, FALSE, 0, FALSE),
       "'CAD Structure' / UseAsLeftToRightExpand:'FALSE' / MultiExpand:'TRUE' / ShowResultInListWindow:'FALSE' / "
       "ExpandBomChildrenForNonBom:'TRUE' / MultiExpandLevelsSet:'FALSE'"},
      {KDNExpDlgRelExpandInfo(&Relation, TRUE, FALSE, TRUE, FALSE, TRUE, 7, TRUE),
       "'CAD Structure' / UseAsLeftToRightExpand:'TRUE' / MultiExpand:'FALSE' / ShowResultInListWindow:'TRUE' / "
       "ExpandBomChildrenForNonBom:'FALSE' / MultiExpandLevelsSet:'TRUE'"},
  };
  for (const Case& c : Cases) EXPECT_EQ(Narrow(c.Info.ToString()), c.pcText);

  // Every argument of the full constructor lands in its own field; the
  // setters change only theirs.
  KDNExpDlgRelExpandInfo Info(&Relation, FALSE, TRUE, TRUE, TRUE, TRUE, 5, TRUE);
  EXPECT_EQ(Info.GetRelationPtr(), &Relation);
  EXPECT_FALSE(Info.UseAsLeftToRightExpand());
  EXPECT_TRUE(Info.IsMultiExpand());
  EXPECT_TRUE(Info.ShowResultInListView());
  EXPECT_TRUE(Info.ExpandBomChildrenForNonBom());
  EXPECT_TRUE(Info.MultiExpandLevelsSet());
  EXPECT_EQ(Info.MultiExpandLevelsValue(), 5);
  EXPECT_TRUE(Info.GetExecutedFromQueryDialog());
  Info.SetMultiExpandValue(FALSE);
  Info.SetMultiExpandLevelsSet(FALSE);
  EXPECT_FALSE(Info.IsMultiExpand());
  EXPECT_FALSE(Info.MultiExpandLevelsSet());
  EXPECT_EQ(Info.MultiExpandLevelsValue(), 5);
}

TEST(KDNExpDlgRelCtxCreateInfo, HoldsTheObjectTypeWithoutOwningIt)
{
  EXPECT_EQ(KDNExpDlgRelCtxCreateInfo().GetObjectPtr(), nullptr);
  KDNSchemaObject* pObject = new KDNSchemaObject();
  {
    KDNExpDlgRelCtxCreateInfo Info(pObject);
    KDNExpDlgRelCtxCreateInfo Copy(Info), Assigned;
    Assigned = Info;
    EXPECT_EQ(Copy.GetObjectPtr(), pObject);
    EXPECT_EQ(Assigned.GetObjectPtr(), pObject);
  }
  delete pObject;  // still ours: the records freed nothing
}
