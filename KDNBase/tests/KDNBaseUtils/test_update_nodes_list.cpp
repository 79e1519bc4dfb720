// Lists of update nodes: the processing order of a node table, and the list
// operations that compare nodes by reference and instances.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValKDNPsnNodeForUpdate.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPsnNodeForUpdateInfo.h"
#include "KDNTestSupport.h"

namespace update_nodes_list_test {

using kdn_test::Outcome;

KDNPsnNodeForUpdate NodeOf(int iIndex, const char* iPath)
{
  KDNPsnNodeForUpdate Node(KDNIPdmUpdCtx_var(), iIndex);
  // Without a PDM session the file-object information stays empty; the
  // path and file name are set all the same.
  kdn_test::ErrorKey(Node.SetDocumentFilePath(iPath));
  return Node;
}

std::string Order(const CATListValKDNPsnNodeForUpdate& List)
{
  std::string Out;
  for (int i = 1; i <= List.Size(); i++) {
    CATUnicodeString usName;
    List[i].GetDocumentFileInformation(NULL, &usName);
    Out += (i > 1 ? " " : "") + std::to_string(List[i].GetIndex()) + ":" + kdn_test::Narrow(usName);
  }
  return Out;
}

// The table's nodes in ascending order of their indexes, each index once (of
// two with one index the one met later), the table untouched.
TEST(UpdateNodesList, TheSortedListHoldsEachIndexOnceInAscendingOrder) {
  CATHashTabKDNHashTablePsnNodeForUpdateValue Ht(KDNHashTableValue::Hash, KDNHashTableValue::Compare, 100);
  CATListValKDNPsnNodeForUpdate Sorted;
  Sorted.Append(NodeOf(9, "/x/old.CATPart"));
  EXPECT_EQ("ok", Outcome(KDNPsnNodeForUpdateInfo::GetSortedList(Ht, &Sorted)));
  EXPECT_EQ("", Order(Sorted)) << "an empty table gives an empty list";

  const std::vector<std::pair<int, const char*>> Nodes{
      {12, "/x/l.CATPart"}, {3, "/x/c.CATPart"}, {1, "/x/a.CATPart"}, {3, "/x/c2.CATPart"}, {2, "/x/b.CATPart"}};
  for (const auto& N : Nodes)
    ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTablePsnNodeForUpdateValue(N.second, NodeOf(N.first, N.second)),
                                             &Ht, TRUE, FALSE));
  EXPECT_EQ("ok", Outcome(KDNPsnNodeForUpdateInfo::GetSortedList(Ht, &Sorted)));
  EXPECT_EQ("1:a.CATPart 2:b.CATPart 3:c2.CATPart 12:l.CATPart", Order(Sorted));
  EXPECT_EQ(5, Ht.Size());

  // The same order without copies: the table's own nodes, the output
  // emptied first.
  std::vector<const KDNPsnNodeForUpdate*> InPlace{nullptr};
  KDNPsnNodeForUpdateInfo::GetSortedNodes(Ht, &InPlace);
  CATListValKDNPsnNodeForUpdate FromPlace;
  for (const KDNPsnNodeForUpdate* pNode : InPlace) {
    bool bHeld = false;
    int iPosition = 0;
    while (const KDNHashTablePsnNodeForUpdateValue* pValue = Ht.Next(iPosition))
      if (&pValue->GetValue() == pNode) bHeld = true;
    EXPECT_TRUE(bHeld) << "a node of the table itself";
    if (pNode) FromPlace.Append(*pNode);
  }
  EXPECT_EQ(Order(Sorted), Order(FromPlace));
  EXPECT_EQ(kdn_test::kAssertionFailed + "pSortedPsnNodesForUpdate != NULL",
            Outcome(KDNPsnNodeForUpdateInfo::GetSortedList(Ht, NULL)));
  KDNHashTableUtil::RemoveAll(&Ht, TRUE);
}

// Document nodes have no reference and no instances: they compare by their
// document path, so the list operations keep two documents apart and merge
// two records of one document (the index does not count).
TEST(UpdateNodesList, ListOperationsCompareByReferenceAndInstances) {
  CATListValKDNPsnNodeForUpdate List;
  List.Append(NodeOf(1, "/x/a.CATDrawing"));
  List.Append(NodeOf(2, "/x/b.CATDrawing"));
  List.Append(NodeOf(3, "/x/a.CATDrawing"));
  List.Append(NodeOf(4, "/x/a.CATDrawing"));
  EXPECT_EQ(0, List.Locate(NodeOf(7, "/x/other.CATDrawing"), 1));
  EXPECT_EQ(3, List.Locate(NodeOf(7, "/x/a.CATDrawing"), 2));
  EXPECT_TRUE(NodeOf(1, "/x/a.CATDrawing") != NodeOf(1, "/x/b.CATDrawing"));
  CATListValKDNPsnNodeForUpdate Removed;
  EXPECT_EQ(2, List.RemoveDuplicates(&Removed));
  EXPECT_EQ("1:a.CATDrawing 2:b.CATDrawing", Order(List));
  EXPECT_EQ("3:a.CATDrawing 4:a.CATDrawing", Order(Removed));
  CATListValKDNPsnNodeForUpdate Copy(List);
  EXPECT_TRUE(Copy == List);
  CATListValKDNPsnNodeForUpdate Reversed;
  Reversed.Append(List[2]);
  Reversed.Append(List[1]);
  EXPECT_TRUE(Reversed != List) << "the same nodes in another order";
}

}  // namespace update_nodes_list_test
