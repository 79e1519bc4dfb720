// The records of the CAD-to-BOM mapping: the lookup by CAD key, the child
// entries and their lists, the relation decisions and the BOM children.

#include "PsnToBom.h"
#include "PsnToBomChild.h"
#include "SyncBomTestSupport.h"

namespace {

// The keys are appended in the order given, and an empty initializer list gives an empty list,
// which stands for a product with no possible part.
CATListValCATUnicodeString SyncBomKeys(std::initializer_list<const char*> iKeys) {
  CATListValCATUnicodeString Keys;
  for (const char* pKey : iKeys) Keys.Append(pKey);
  return Keys;
}

// Each entry becomes CAD key/part key/relation key, an x and the quantity, joined by blanks, so
// one comparison checks order, keys and quantity together. Two instances of F1 on part P1 over R1
// read "F1/P1/R1x2"; an empty key leaves its place empty, as in "F1//x1", and an empty list gives
// "". The lists count from 1.
std::string SyncBomKeysOf(const CATListPtrPsnToBomChild& Children) {
  std::string Text;
  for (int i = 1; i <= Children.Size(); i++) {
    CATUnicodeString usCad, usPart, usRel;
    Children[i]->GetPsnToBomChild(nullptr, &usCad, &usPart, &usRel);
    Text += (Text.empty() ? "" : " ") + usCad.ConvertToStdString() + "/" + usPart.ConvertToStdString() + "/" +
            usRel.ConvertToStdString() + "x" + std::to_string(Children[i]->GetQuantity());
  }
  return Text;
}

// The elements are held as CATBaseUnknown handlers, so each one is converted to KDNIPdmNode before
// its key can be read. The keys keep list order, and a relation held twice would show twice.
std::string SyncBomRelKeys(const CATListValCATBaseUnknown_var& Relations) {
  std::string Text;
  for (int i = 1; i <= Relations.Size(); i++)
    Text += (Text.empty() ? "" : " ") + KDNIPdmNode_var(Relations[i])->GetPdmKey().ConvertToStdString();
  return Text;
}

}  // namespace

using SyncBomRecords = SyncBomTest;

// The local records in the loop are never added to g_KDNSyncToBom, so the later count of 2 covers
// just the two added ones. That count also needs the mapping to be empty when the test starts.
TEST_F(SyncBomRecords, RecordsAreFoundByTheCadKeyOfTheirProduct) {
  const KDNIPdmObjNode_var spFile = SyncBomFileNode::Make("F1", "Bolt.CATPart");
  const CATIProduct_var spBolt = SyncBomProduct::Make("Bolt", spFile);
  const CATIProduct_var spAgain = SyncBomProduct::Make("Bolt", spFile);
  const CATIProduct_var spUnknown = SyncBomProduct::Make("New", KDNIPdmObjNode_var());
  const CATIProduct_var spOther = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"));

  // Exactly one possible part key maps the record at once.
  struct {
    std::initializer_list<const char*> Keys;
    const char* Part;
  } Cases[] = {{{}, ""}, {{"P1"}, "P1"}, {{"P1", "P2"}, ""}};
  for (const auto& Case : Cases) {
    PsnToBom Record(spBolt, SyncBomKeys(Case.Keys));
    EXPECT_EQ(Case.Part, Str(Record.GetPartPdmKey()));
    // An expected part of "" starts with the terminating zero, so this reads as "mapped exactly
    // when a part key is expected". No key and two keys both leave the record unmapped.
    EXPECT_EQ(*Case.Part != 0, !!Record.IsMapped());
    EXPECT_EQ("F1", Str(Record.GetCadPdmKey()));
  }

  PsnToBom* pFirst = nullptr;
  PsnToBom* pSecond = nullptr;
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spBolt, SyncBomKeys({"P1"}), 1, &pFirst));
  // This product has the same file node as the first one, so both records carry the CAD key F1.
  // The list keeps both, although the key leads to one of them.
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spAgain, SyncBomKeys({}), 0, &pSecond));
  EXPECT_EQ(2, g_KDNSyncToBom.GetPsnToBomList().Size());
  EXPECT_FALSE(pSecond->GetUsePart());
  // The table gives the record added last under a shared key.
  PsnToBom* pFound = nullptr;
  // Preset to 1 so that the false expected below can only come from the call writing it.
  unsigned char bMapped = 1;
  EXPECT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBomByCad("F1", &pFound));
  EXPECT_EQ(pSecond, pFound);
  // The product passed is the one the first record was made for, but the search goes through its
  // CAD key F1 and so ends at the second record. That one was added without part keys, hence not
  // mapped.
  EXPECT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBom(spBolt, &pFound, &bMapped));
  EXPECT_EQ(pSecond, pFound);
  EXPECT_FALSE(bMapped);
  // Removing the earlier record keeps the later one's entry.
  EXPECT_EQ(S_OK, g_KDNSyncToBom.RemovePsnToBom(pFirst));
  EXPECT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBomByCad("F1", &pFound));
  EXPECT_EQ(pSecond, pFound);

  // Two kinds of miss are told apart: a product with a file but no record is a plain failure,
  // while a product without a file node has no key to search with and raises an interface error.
  EXPECT_EQ("fail", Outcome(g_KDNSyncToBom.GetPsnToBom(spOther, &pFound, &bMapped)));
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnProduct", Outcome(g_KDNSyncToBom.GetPsnToBom(spUnknown, &pFound, nullptr)));
  EXPECT_EQ("NoInterfaceERR_1002 spProduct", Outcome(g_KDNSyncToBom.AddPsnToBom(CATIProduct_var(), SyncBomKeys({}), 1, nullptr)));
  EXPECT_EQ("AssertionFailedERR_1003 ppPsnToBom != NULL", Outcome(g_KDNSyncToBom.GetPsnToBomByCad("F1", nullptr)));

  // A new CATIA file node: found again only after RefreshCadIds.
  SyncBomProduct* pNut = nullptr;
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F3", "Nut.CATPart"), "", &pNut);
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spNut, SyncBomKeys({"P3"}), 1, nullptr));
  // The product now leads to F4 while the table still lists its record under F3. The lookup fails
  // until RefreshCadIds reads the keys again, and afterwards the old key F3 finds nothing.
  pNut->m_spFileNode = SyncBomFileNode::Make("F4", "Nut.CATPart");
  EXPECT_EQ("fail", Outcome(g_KDNSyncToBom.GetPsnToBom(spNut, &pFound, nullptr)));
  EXPECT_EQ(S_OK, g_KDNSyncToBom.RefreshCadIds());
  EXPECT_EQ(S_OK, g_KDNSyncToBom.GetPsnToBom(spNut, &pFound, &bMapped));
  EXPECT_TRUE(bMapped);
  EXPECT_EQ("fail", Outcome(g_KDNSyncToBom.GetPsnToBomByCad("F3", &pFound)));

  // Both flags and the root are set first so that Clear has something to reset.
  g_KDNSyncToBom.SetNewElementsDetected(1);
  g_KDNSyncToBom.SetSyncToBomVisible(1);
  g_KDNSyncToBom.SetMappingRoot(spBolt);
  EXPECT_EQ(S_OK, g_KDNSyncToBom.Clear());
  EXPECT_FALSE(g_KDNSyncToBom.GetNewElementsDetected());
  EXPECT_FALSE(g_KDNSyncToBom.GetSyncToBomVisible());
  EXPECT_EQ(0, g_KDNSyncToBom.GetPsnToBomList().Size());
  // Once the root is cleared, a product that never was the root is accepted: no root set means no
  // restriction.
  EXPECT_TRUE(g_KDNSyncToBom.IsMappingRoot(spOther));
  EXPECT_EQ("fail", Outcome(g_KDNSyncToBom.GetPsnToBomByCad("F4", &pFound)));
}

TEST_F(SyncBomRecords, InstancesOfOneFileJoinOneEntryPerList) {
  const KDNIPdmObjNode_var spFile = SyncBomFileNode::Make("F1", "Bolt.CATPart");
  SyncBomProduct* pSecond = nullptr;
  const CATIProduct_var spFirst = SyncBomProduct::Make("Bolt", spFile, "Bolt.1");
  const CATIProduct_var spSecond = SyncBomProduct::Make("Bolt", spFile, "Bolt.2", &pSecond);
  // The flag is read when the instance is added, so it has to be switched off before
  // AddMappedChild is called for Bolt.2.
  pSecond->m_bActivated = false;
  PsnToBom Record(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct")), SyncBomKeys({"PA"}));

  EXPECT_EQ(S_OK, Record.AddMappedChild("Bolt.CATPart", "Bolt.1", spFirst, "P1", "R1"));
  // The instance joins the entry of its file F1, found by the CAD key of the product. The other
  // file name, part P9 and relation R9 are not taken over: the entry stays on P1/R1 and its
  // quantity goes from 1 to 2.
  EXPECT_EQ(S_OK, Record.AddMappedChild("Other.CATPart", "Bolt.2", spSecond, "P9", "R9"));
  EXPECT_EQ("F1/P1/R1x2", SyncBomKeysOf(Record.GetListOfAllMappedChildren()));
  PsnToBomChild* pEntry = Record.GetListOfAllMappedChildren()[1];
  // The activation flags stand in the order the instances were added, so position 2 belongs to
  // Bolt.2.
  EXPECT_EQ("false", Str(pEntry->GetActivationFlags()[2]));
  // The same instance again: its flag replaced, the quantity kept.
  pSecond->m_bActivated = true;
  EXPECT_EQ(S_OK, Record.AddMappedChild("Bolt.CATPart", "Bolt.2", spSecond, "P1", "R1"));
  EXPECT_EQ(2, pEntry->GetQuantity());
  EXPECT_EQ("true", Str(pEntry->GetActivationFlags()[2]));

  // The automatic list is searched on its own; a joined instance keeps the
  // entry's flags.
  EXPECT_EQ(S_OK, Record.AddAutomaticMappedChild("Bolt.CATPart", "Bolt.1", spFirst, "P1", "", 1, 0));
  EXPECT_EQ(S_OK, Record.AddAutomaticMappedChild("Bolt.CATPart", "Bolt.2", spSecond, "P1", "", 0, 1));
  PsnToBomChild* pAutomatic = Record.GetListOfAutomaticMappedChildren()[1];
  EXPECT_TRUE(pAutomatic->GetAddPartBom());
  EXPECT_FALSE(pAutomatic->GetUpdateQuantity());
  EXPECT_EQ(2, pAutomatic->GetQuantity());

  PsnToBomChild* pFound = nullptr;
  // F1 now has an entry in the mapped and in the automatic list, and the lookup by CAD key gives
  // the mapped one.
  EXPECT_EQ(S_OK, Record.GetPsnToBomChild("F1", &pFound));
  EXPECT_EQ(pEntry, pFound);
  EXPECT_EQ("fail", Outcome(Record.GetPsnToBomChild("F7", &pFound)));
  EXPECT_EQ("AssertionFailedERR_1003 usCadPdmKey.GetLengthInChar() > 0", Outcome(Record.GetPsnToBomChild("", &pFound)));
  EXPECT_EQ("NoInterfaceERR_1002 spProductOnChild",
            Outcome(Record.AddMappedChild("x", "y", CATIProduct_var(), "", "")));
}

TEST_F(SyncBomRecords, RelationDecisionsAreExclusiveAndFilterTheMappedList) {
  PsnToBom Record(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct")), SyncBomKeys({"PA"}));
  const KDNIPdmRelNode_var spR1 = SyncBomRelNode::Make("R1", "PA", "P1");
  const KDNIPdmRelNode_var spR1Copy = SyncBomRelNode::Make("R1", "PA", "P1");
  const KDNIPdmRelNode_var spR2 = SyncBomRelNode::Make("R2", "PA", "P2");

  EXPECT_EQ(S_OK, Record.AddPartBomChildInstancesToIgnore(spR1));
  // The copy is a different object with the same key R1. It still takes R1 off the ignore list, so
  // relations are compared by key and not by pointer; adding the first object afterwards leaves a
  // single R1 on the delete list.
  EXPECT_EQ(S_OK, Record.AddPartBomChildInstancesToDelete(spR1Copy));
  EXPECT_EQ(S_OK, Record.AddPartBomChildInstancesToDelete(spR1));
  EXPECT_EQ("", SyncBomRelKeys(Record.GetPartBomChildInstancesToIgnore()));
  EXPECT_EQ("R1", SyncBomRelKeys(Record.GetPartBomChildInstancesToDelete()));
  EXPECT_EQ("NoInterfaceERR_1002 spPdmRelNodeToIgnore",
            Outcome(Record.AddPartBomChildInstancesToIgnore(KDNIPdmRelNode_var())));

  // Inserting the CAD of a BOM line leaves the mapping-removed list alone.
  EXPECT_EQ(S_OK, Record.AddPartBomChildInstancesMappingRemoved(spR2));
  Record.AddPartForInsertCad("P2", spR2);
  Record.AddPartForInsertCad("P2", spR2);
  EXPECT_EQ("R2", SyncBomRelKeys(Record.GetPartBomChildInstancesMappingRemoved()));
  EXPECT_TRUE(Record.IsCadInsertedForPart("P2"));

  const CATIProduct_var spBolt = SyncBomProduct::Make("Bolt", SyncBomFileNode::Make("F1", "Bolt.CATPart"), "B.1");
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"), "N.1");
  ASSERT_EQ(S_OK, Record.AddMappedChild("Bolt.CATPart", "B.1", spBolt, "P1", "R1"));
  ASSERT_EQ(S_OK, Record.AddMappedChild("Nut.CATPart", "N.1", spNut, "P2", "R2"));
  // The nut hangs on R2, whose mapping was removed, so this view leaves it out. The bolt stays
  // although its relation R1 is on the delete list: being marked for deletion does not filter an
  // entry.
  EXPECT_EQ("F1/P1/R1x1", SyncBomKeysOf(Record.GetListOfMappedChildren()));
  PsnToBomChild* pFound = nullptr;
  // The lookup by CAD key misses the filtered entry as well, so callers cannot reach it this way
  // while R2 is on the mapping-removed list.
  EXPECT_EQ("fail", Outcome(Record.GetPsnToBomChild("F2", &pFound)));

  CATListValCATUnicodeString Names = SyncBomKeys({"a", "b"});
  // Two names against one value are refused before anything is stored, which the empty attribute
  // list read back below confirms.
  EXPECT_EQ("AssertionFailedERR_1003 Names.Size() == Values.Size()",
            Outcome(Record.SetPartAttributes(Names, SyncBomKeys({"1"}))));
  CATListValCATUnicodeString OutNames, OutValues;
  EXPECT_EQ(S_OK, Record.GetPartAttributes(&OutNames, &OutValues));
  EXPECT_EQ(0, OutNames.Size());

  // All records lose their inserted CAD.
  PsnToBom* pAdded = nullptr;
  // ResetInsertedCad works on the records held by g_KDNSyncToBom, so this part needs an added
  // record; the local one above is not among them.
  ASSERT_EQ(S_OK, g_KDNSyncToBom.AddPsnToBom(spBolt, SyncBomKeys({"P1"}), 1, &pAdded));
  pAdded->AddPartForInsertCad("P5", spR2);
  EXPECT_EQ(S_OK, g_KDNSyncToBom.ResetInsertedCad());
  EXPECT_FALSE(pAdded->HasInsertedCadForPart());
}

TEST_F(SyncBomRecords, MovingAnEntryToUnmappedKeepsTheDisplacedChild) {
  PsnToBom Record(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct")), SyncBomKeys({"PA"}));
  const CATIProduct_var spBolt = SyncBomProduct::Make("Bolt", SyncBomFileNode::Make("F1", "Bolt.CATPart"), "B.1");
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"), "N.1");
  ASSERT_EQ(S_OK, Record.AddMappedChild("Bolt.CATPart", "B.1", spBolt, "P1", "R1"));
  // The nut is proposed for the same part P1 and the same relation R1 that the bolt already holds,
  // which sets up the conflict for the move.
  ASSERT_EQ(S_OK, Record.AddAutomaticMappedChild("Nut.CATPart", "N.1", spNut, "P1", "R1", 0, 1));
  PsnToBomChild* pNut = Record.GetListOfAutomaticMappedChildren()[1];

  // The move empties both lists. The nut keeps P1/R1, while the bolt on the same BOM line is moved
  // too and loses its part and relation keys, so that one line is not claimed twice.
  EXPECT_EQ(S_OK, Record.MoveToUnMappedChild(pNut));
  EXPECT_EQ("", SyncBomKeysOf(Record.GetListOfAllMappedChildren()));
  EXPECT_EQ("", SyncBomKeysOf(Record.GetListOfAutomaticMappedChildren()));
  // The bolt that held the BOM line is still a child of the mapping.
  EXPECT_EQ("F1//x1 F2/P1/R1x1", SyncBomKeysOf(Record.GetListOfUnMappedChildren()));

  EXPECT_EQ(S_OK, Record.MoveToMappedChild(pNut));
  // Repeating the move succeeds and changes nothing: the entry is in the list once. The pointer
  // stays usable through all the moves, because the entry itself changes lists and is not copied.
  EXPECT_EQ(S_OK, Record.MoveToMappedChild(pNut));
  EXPECT_EQ("F2/P1/R1x1", SyncBomKeysOf(Record.GetListOfAllMappedChildren()));
  EXPECT_EQ(S_OK, Record.MoveToAutomaticMappedChild(pNut));
  EXPECT_EQ("F2/P1/R1x1", SyncBomKeysOf(Record.GetListOfAutomaticMappedChildren()));
  EXPECT_EQ("AssertionFailedERR_1003 pChild != NULL", Outcome(Record.MoveToUnMappedChild(nullptr)));
}

TEST_F(SyncBomRecords, BomChildrenAreHeldOnceAndAccountedForByPartKey) {
  PsnToBom Record(SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "Assy.CATProduct")), SyncBomKeys({"PA"}));
  const KDNIPdmObjNode_var spP1 = SyncBomPartNode::Make("P1");
  const KDNIPdmObjNode_var spP2 = SyncBomPartNode::Make("P2");
  const KDNIPdmObjNode_var spP3 = SyncBomPartNode::Make("P3");
  Record.AddPartBomChildNode(spP1, SyncBomRelNode::Make("R1", "PA", "P1"));
  // P1 is used over two relations. The child nodes are held once per part, giving 3, while the
  // relations are all kept, giving 4.
  Record.AddPartBomChildNode(spP1, SyncBomRelNode::Make("R1b", "PA", "P1"));
  Record.AddPartBomChildNode(spP2, SyncBomRelNode::Make("R2", "PA", "P2"));
  Record.AddPartBomChildNode(spP3, SyncBomRelNode::Make("R3", "PA", "P3"));
  EXPECT_EQ(3, Record.GetPartBomChildNodesList().Size());
  EXPECT_EQ(4, Record.GetPartBomChildRelationsList().Size());

  KDNIPdmRelNode_var spRelation;
  // Of the two relations leading to P1 the one added first is given, R1 and not R1b.
  EXPECT_EQ("R1", Str(Record.GetRelKeyForRightNode("P1", &spRelation)));
  EXPECT_EQ("R1", Str(spRelation->GetPdmKey()));
  // An unknown part gives an empty key and leaves the caller's handler as it was, so it still
  // holds R1. Callers must test the returned key and not the handler.
  EXPECT_EQ("", Str(Record.GetRelKeyForRightNode("P9", &spRelation)));
  EXPECT_EQ("R1", Str(spRelation->GetPdmKey()));

  const CATIProduct_var spBolt = SyncBomProduct::Make("Bolt", SyncBomFileNode::Make("F1", "Bolt.CATPart"), "B.1");
  const CATIProduct_var spNut = SyncBomProduct::Make("Nut", SyncBomFileNode::Make("F2", "Nut.CATPart"), "N.1");
  const CATIProduct_var spNew = SyncBomProduct::Make("New", SyncBomFileNode::Make("F3", "New.CATPart"), "X.1");
  ASSERT_EQ(S_OK, Record.AddMappedChild("Bolt.CATPart", "B.1", spBolt, "P1", "R1"));
  ASSERT_EQ(S_OK, Record.AddAutomaticMappedChild("Nut.CATPart", "N.1", spNut, "P3", "R3", 0, 1));
  // This entry names P2 but is in the unmapped list, so it does not account for that BOM child. P1
  // is covered by the mapped list and P3 by the automatic list, which leaves P2 alone.
  ASSERT_EQ(S_OK, Record.AddUnMappedChild("New.CATPart", "X.1", spNew, "P2", ""));
  CATListValCATUnicodeString Unmapped;
  EXPECT_EQ(S_OK, Record.GetUnmappedBomChildren(&Unmapped));
  ASSERT_EQ(1, Unmapped.Size());
  EXPECT_EQ("P2", Str(Unmapped[1]));

  // The relations go together with the nodes: the key lookup for P1 finds nothing afterwards.
  Record.RemoveAllPartBomChildNodes();
  EXPECT_EQ("", Str(Record.GetRelKeyForRightNode("P1")));
  EXPECT_EQ(0, Record.GetPartBomChildNodesList().Size());
}
