// The dumps of typed hash tables, one member per value kind, in one-line and
// multi-line form.

#include <gtest/gtest.h>

#include <string>

#include "CATListValCATBaseUnknown_var.h"
#include "KDNDumpTestSupport.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownNvSetValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableFileStructureInfoValue.h"
#include "KDNHashTableNodeAttributePtrValue.h"
#include "KDNHashTableNvSetValue.h"
#include "KDNHashTablePsnNodeForUpdateValue.h"
#include "KDNHashTableStringListValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNTraceUtil.h"

namespace {

const int kBuckets = 20;

// Files a value in the table (which then owns it).
template <class Table>
void Put(Table& ioTable, KDNHashTableValue* pValue) {
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(pValue, &ioTable, 1, 1));
}

class KDNDumpHashTablesTest : public KDNDumpTest {
 protected:
  void SetUp() override {
    KDNDumpTest::SetUp();
    spAssembly = Hold<CATBaseUnknown_var>(KDNDumpFakeObjNode::New("Assembly", "A1"));
    spBolt = Hold<CATBaseUnknown_var>(KDNDumpFakeObjNode::New("Bolt", "B1"));
  }
  CATBaseUnknown_var spAssembly, spBolt;
};

TEST_F(KDNDumpHashTablesTest, StringTableGolden) {
  CATHashTabKDNHashTableStringValue Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, kBuckets);
  Put(Ht, new KDNHashTableStringValue("Color", "red"));
  Put(Ht, new KDNHashTableStringValue("Empty", ""));
  Put(Ht, new KDNHashTableStringValue("ColorCode", "R1"));
  Put(Ht, new KDNHashTableStringValue("XColor", "x"));

  KDNTraceUtil::PrintHashTable(Ht, 0, 0, "", 0);
  KDNTraceUtil::PrintHashTable(Ht, 1, 1, "", 0);
  KDNTraceUtil::PrintHashTable(Ht, 0, 1, "Color", 0);
  EXPECT_EQ(
      "[Color]->[red], [ColorCode]->[R1], [XColor]->[x]\n"
      "[Color] -> [red]\n[Empty] -> []\n[ColorCode] -> [R1]\n[XColor] -> [x]\n"
      "[Color]->[red], [ColorCode]->[R1]\n",
      Dump());

  // Level 2: the entries through the error gate show, the closing line break
  // does not; without the flag nothing shows.
  StartTracing("ON2");
  KDNTraceUtil::PrintHashTable(Ht, 0, 0, "", 1);
  KDNTraceUtil::PrintHashTable(Ht, 0, 0, "", 0);
  EXPECT_EQ("[Color]->[red], [ColorCode]->[R1], [XColor]->[x]", Dump());

  StartTracing("ON");
  CATHashTabKDNHashTableStringValue EmptyHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, kBuckets);
  KDNTraceUtil::PrintHashTable(EmptyHt, 0, 1, "", 0);
  KDNTraceUtil::PrintHashTable(EmptyHt, 1, 1, "", 0);
  EXPECT_EQ("\n\n", Dump());
  KDNHashTableUtil::RemoveAll(&Ht, 1);
}

TEST_F(KDNDumpHashTablesTest, ObjectTablesGolden) {
  CATHashTabKDNHashTableCatBaseUnknownValue ObjectHt(KDNHashTableCatBaseUnknownValue::Hash,
                                                     KDNHashTableCatBaseUnknownValue::Compare, kBuckets);
  Put(ObjectHt, new KDNHashTableCatBaseUnknownValue("A", spAssembly));
  Put(ObjectHt, new KDNHashTableCatBaseUnknownValue("N", NULL_var));

  CATHashTabKDNHashTableCatBaseUnknownListValue ListHt(KDNHashTableCatBaseUnknownListValue::Hash,
                                                       KDNHashTableCatBaseUnknownListValue::Compare, kBuckets);
  CATListValCATBaseUnknown_var Objects;
  Objects.Append(spAssembly);
  Objects.Append(spBolt);
  Put(ListHt, new KDNHashTableCatBaseUnknownListValue("L1", Objects));
  Put(ListHt, new KDNHashTableCatBaseUnknownListValue("L2"));

  CATHashTabKDNHashTableCatBaseUnknownNvSetValue NvSetHt(KDNHashTableCatBaseUnknownNvSetValue::Hash,
                                                         KDNHashTableCatBaseUnknownNvSetValue::Compare, kBuckets);
  KDNHashTableCatBaseUnknownNvSetValue* pNvSet = new KDNHashTableCatBaseUnknownNvSetValue("S", kBuckets);
  ASSERT_EQ(S_OK, pNvSet->SetValue("a", spAssembly));
  ASSERT_EQ(S_OK, pNvSet->SetValue("b", spBolt));
  Put(NvSetHt, pNvSet);

  KDNTraceUtil::PrintHashTable(ObjectHt, 0, 0, "caption");
  KDNTraceUtil::PrintHashTable(ObjectHt, 1, 1, "caption");
  KDNTraceUtil::PrintHashTable(ListHt, 0, 1, "caption");
  KDNTraceUtil::PrintHashTable(ListHt, 1, 1, "caption");
  KDNTraceUtil::PrintHashTable(ListHt, 0, 0, "caption");
  KDNTraceUtil::PrintHashTable(ListHt, 1, 0, "caption");
  KDNTraceUtil::PrintHashTable(NvSetHt, 0, 0, "caption");
  KDNTraceUtil::PrintHashTable(NvSetHt, 1, 0, "caption");
  KDNTraceUtil::PrintHashTable(NvSetHt, 0, 1, "caption");
  EXPECT_EQ(
      // objects
      "[A]->[Assembly], [N]->[<NULL_var>]\n"
      "[A] -> [?]\n[N] -> [?]\n"
      // object lists, keys only
      "[L1] -> [?] [L2] -> [?]\n"
      "[L1] -> [?]\n[L2] -> [?]\n"
      // object lists
      "[L1] -> 'Assembly', 'Bolt' [L2] -> \n"
      "[L1] ->\n Assembly\n Bolt\n[L2] ->\n"
      // named objects
      "[S] -> 'a'->'Assembly', 'b'->'Bolt'\n"
      "[S] ->\n'a' ->  Assembly\n'b' ->  Bolt\n"
      "[S] -> [?]\n\n",
      Dump());

  KDNHashTableUtil::RemoveAll(&ObjectHt, 1);
  KDNHashTableUtil::RemoveAll(&ListHt, 1);
  KDNHashTableUtil::RemoveAll(&NvSetHt, 1);
}

TEST_F(KDNDumpHashTablesTest, RecordTablesGolden) {
  CATHashTabKDNHashTableStringListValue ListHt(KDNHashTableStringListValue::Hash, KDNHashTableStringListValue::Compare,
                                               kBuckets);
  KDNHashTableStringListValue* pList = new KDNHashTableStringListValue("K");
  pList->AppendValue("a");
  pList->AppendValue("b");
  Put(ListHt, pList);
  Put(ListHt, new KDNHashTableStringListValue("E"));

  CATHashTabKDNHashTableNvSetValue NvSetHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare, kBuckets);
  KDNHashTableNvSetValue* pOptions = new KDNHashTableNvSetValue("opt.a", kBuckets);
  ASSERT_EQ(S_OK, pOptions->SetValue("x", "1"));
  Put(NvSetHt, pOptions);
  KDNHashTableNvSetValue* pOther = new KDNHashTableNvSetValue("other", kBuckets);
  ASSERT_EQ(S_OK, pOther->SetValue("y", "2"));
  Put(NvSetHt, pOther);
  CATHashTabKDNHashTableNvSetValue EmptyNvSetHt(KDNHashTableNvSetValue::Hash, KDNHashTableNvSetValue::Compare,
                                                kBuckets);

  CATHashTabKDNHashTableFileStructureInfoValue FileHt(KDNHashTableFileStructureInfoValue::Hash,
                                                      KDNHashTableFileStructureInfoValue::Compare, kBuckets);
  Put(FileHt, new KDNHashTableFileStructureInfoValue("f1", "Bolt.CATPart"));
  Put(FileHt, new KDNHashTableFileStructureInfoValue("f2", "Nut.CATPart"));
  CATHashTabKDNHashTableFileStructureInfoValue EmptyFileHt(KDNHashTableFileStructureInfoValue::Hash,
                                                           KDNHashTableFileStructureInfoValue::Compare, kBuckets);

  CATHashTabKDNHashTablePsnNodeForUpdateValue UpdateHt(KDNHashTablePsnNodeForUpdateValue::Hash,
                                                       KDNHashTablePsnNodeForUpdateValue::Compare, kBuckets);
  Put(UpdateHt, new KDNHashTablePsnNodeForUpdateValue("u1", KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 3)));
  Put(UpdateHt, new KDNHashTablePsnNodeForUpdateValue("u2", KDNPsnNodeForUpdate(KDNIPdmUpdCtx_var(), 4)));

  KDNTraceUtil::PrintHashTable(ListHt, 0, "");
  KDNTraceUtil::PrintHashTable(ListHt, 1, "");
  KDNTraceUtil::PrintHashTable(NvSetHt, "opt.");
  KDNTraceUtil::PrintHashTable(EmptyNvSetHt, "");
  KDNTraceUtil::PrintHashTable(FileHt, 1, "");
  KDNTraceUtil::PrintHashTable(FileHt, 0, "");
  KDNTraceUtil::PrintHashTable(EmptyFileHt, 1, "");
  KDNTraceUtil::PrintHashTable(UpdateHt, 0, "");
  KDNTraceUtil::PrintHashTable(UpdateHt, 1, "");
  EXPECT_EQ(
      // string lists
      "[K]->[a|b], [E]->[]\n"
      "[K] -> [a\nb]\n[E] -> []\n"
      // name-value sets: only the one whose key begins with the filter
      "\nName-Value-Set [opt.a]:\n[x]->[1]\n\n\n"
      "\n"
      // file structures
      "\nFileStructureInfo: m_usFileName:[Bolt.CATPart], m_PsnNodes.Size():[0], m_FileRepNodes.Size():[0]\n"
      "\nFileStructureInfo: m_usFileName:[Nut.CATPart], m_PsnNodes.Size():[0], m_FileRepNodes.Size():[0]\n\n"
      "\nFileStructureInfo: m_usFileName:[Bolt.CATPart], m_PsnNodes.Size():[0], m_FileRepNodes.Size():[0]\n"
      "FileStructureInfo: m_usFileName:[Nut.CATPart], m_PsnNodes.Size():[0], m_FileRepNodes.Size():[0]\n\n"
      "\n"
      // update records
      "[u1]->[ (index:3)], [u2]->[ (index:4)]\n"
      "[u1] -> [ (index:3)]\n[u2] -> [ (index:4)]\n",
      Dump());

  KDNHashTableUtil::RemoveAll(&ListHt, 1);
  KDNHashTableUtil::RemoveAll(&NvSetHt, 1);
  KDNHashTableUtil::RemoveAll(&FileHt, 1);
  KDNHashTableUtil::RemoveAll(&UpdateHt, 1);
}

TEST_F(KDNDumpHashTablesTest, NodeAttributeTableStopsAtMissingAttribute) {
  KDNDumpFakeObjNode* pNode = KDNDumpFakeObjNode::New("Bolt", "B1");
  CATBaseUnknown_var spNode = Hold<CATBaseUnknown_var>(pNode);
  pNode->m_Attributes.AddString("<a name=\"Title\">Bolt</a>");
  pNode->m_Attributes.AddSimpleList("<a name=\"Colors\"><v>red</v><v>blue</v></a>");

  CATHashTabKDNHashTableNodeAttributePtrValue Ht(KDNHashTableNodeAttributePtrValue::Hash,
                                                 KDNHashTableNodeAttributePtrValue::Compare, kBuckets);
  Put(Ht, new KDNHashTableNodeAttributePtrValue("Title", pNode->m_Attributes.m_Attributes[0], 0));
  Put(Ht, new KDNHashTableNodeAttributePtrValue("Colors", pNode->m_Attributes.m_Attributes[1], 0));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintHashTable(Ht, 0, ""));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintHashTable(Ht, 1, ""));
  EXPECT_EQ("[Title]->[Bolt], [Colors]->[red blue]\n[Title] -> [Bolt]\n[Colors] -> [red blue]\n", Dump());

  Put(Ht, new KDNHashTableNodeAttributePtrValue("Null", nullptr, 0));
  Put(Ht, new KDNHashTableNodeAttributePtrValue("Late", pNode->m_Attributes.m_Attributes[0], 0));
  const HRESULT hr = KDNTraceUtil::PrintHashTable(Ht, 0, "");
  EXPECT_EQ("AssertionFailedERR_1003 pNodeAttr != NULL", ErrorOf(hr));
  EXPECT_EQ("[Title]->[Bolt], [Colors]->[red blue], pNodeAttr != NULL : assertion FAILED -> ERROR ( KDNTraceUtilHashTables.cpp "
            ": line L )\n",
            Dump());
  KDNHashTableUtil::RemoveAll(&Ht, 1);
}

}  // namespace
