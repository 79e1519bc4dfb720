// The BOM children of several mapping records fetched with one request:
// which records a request is made for, and how the answer is sorted onto
// them.

#include "../../KDNBaseSynchronize.m/LocalInterfaces/KDNSyncToBomBomChildren.h"
#include "PsnToBom.h"
#include "SyncBomTestSupport.h"

namespace {

CATListValCATUnicodeString SyncBomPartKeys(const char* iKey) {
  CATListValCATUnicodeString Keys;
  if (iKey) Keys.Append(iKey);
  return Keys;
}

std::string SyncBomBomOf(const PsnToBom& Record) {
  std::string Text = Record.GetParBomExpanded() ? "expanded:" : "not expanded:";
  const CATListValCATBaseUnknown_var Parts = Record.GetPartBomChildNodesList();
  const CATListValCATBaseUnknown_var Relations = Record.GetPartBomChildRelationsList();
  for (int i = 1; i <= Parts.Size(); i++) Text += " " + KDNIPdmNode_var(Parts[i])->GetPdmKey().ConvertToStdString();
  Text += " /";
  for (int i = 1; i <= Relations.Size(); i++)
    Text += " " + KDNIPdmNode_var(Relations[i])->GetPdmKey().ConvertToStdString();
  return Text;
}

}  // namespace

using SyncBomBomChildren = SyncBomTest;

TEST_F(SyncBomBomChildren, RecordsOfOnePartAllGetItsChildren) {
  const CATIProduct_var spProduct = SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "A.CATProduct"));
  PsnToBom First(spProduct, SyncBomPartKeys("PA"));
  PsnToBom Second(spProduct, SyncBomPartKeys("PA"));
  PsnToBom Leaf(spProduct, SyncBomPartKeys("PL"));
  PsnToBom Unused(spProduct, SyncBomPartKeys("PA"));
  Unused.SetUsePart(0);
  Leaf.AddPartBomChildNode(SyncBomPartNode::Make("Old"), SyncBomRelNode::Make("ROld", "PL", "Old"));

  KDNSyncToBomBomChildren::RecordsByPartKey ByPartKey;
  ByPartKey["PA"] = {&First, &Second};
  CATListValCATBaseUnknown_var Relations, Objects;
  for (const char* pRel : {"R1", "R1b"}) Relations.Append(CATBaseUnknown_var(SyncBomRelNode::Make(pRel, "PA", "P1")));
  Relations.Append(CATBaseUnknown_var(SyncBomRelNode::Make("R2", "PA", "P2")));
  Relations.Append(CATBaseUnknown_var(SyncBomRelNode::Make("RX", "PZ", "P1")));  // no record of PZ
  Relations.Append(CATBaseUnknown_var(SyncBomRelNode::Make("RY", "PA", "P9")));  // P9 not returned
  Objects.Append(CATBaseUnknown_var(SyncBomPartNode::Make("P1")));
  Objects.Append(CATBaseUnknown_var(SyncBomPartNode::Make("P2")));

  ASSERT_EQ(S_OK, KDNSyncToBomBomChildren::SortOntoRecords({&First, &Second, &Leaf, &Unused}, ByPartKey, Relations,
                                                           Objects));
  EXPECT_EQ("expanded: P1 P2 / R1 R1b R2", SyncBomBomOf(First));
  EXPECT_EQ("expanded: P1 P2 / R1 R1b R2", SyncBomBomOf(Second));
  // A considered record whose part has no BOM ends expanded without children.
  EXPECT_EQ("expanded: /", SyncBomBomOf(Leaf));
  EXPECT_EQ("not expanded: /", SyncBomBomOf(Unused));

  Objects.Append(CATBaseUnknown_var(SyncBomRelNode::Make("R3", "PA", "P3")));
  EXPECT_EQ("NoInterfaceERR_1002 spPdmObjNode",
            Outcome(KDNSyncToBomBomChildren::SortOntoRecords({&First}, ByPartKey, Relations, Objects)));
}

TEST_F(SyncBomBomChildren, NoRequestWithoutAPartThatCanHaveSubParts) {
  const CATIProduct_var spProduct = SyncBomProduct::Make("Assy", SyncBomFileNode::Make("A", "A.CATProduct"));
  KDNFakePdmNodeCont::AddNode("PL", CATBaseUnknown_var(SyncBomPartNode::Make("PL", "Leaf")));
  PsnToBom Leaf(spProduct, SyncBomPartKeys("PL"));
  PsnToBom NoPart(spProduct, SyncBomPartKeys(nullptr));
  PsnToBom Missing(spProduct, SyncBomPartKeys("PM"));
  CATListPtrPsnToBom Records;
  Records.Append(nullptr);
  Records.Append(&NoPart);
  Records.Append(&Leaf);
  unsigned char bRequestSent = 1;
  EXPECT_EQ(S_OK, g_KDNSyncToBom.FetchBomChildrenFromPdmSet(Records, 1, &bRequestSent));
  EXPECT_FALSE(bRequestSent);
  EXPECT_EQ("not expanded: /", SyncBomBomOf(Leaf));
  // Nor does the fetch of the one record: it asks nothing and stays unexpanded.
  EXPECT_EQ(S_OK, Leaf.FetchBomChildrenFromPdm());
  EXPECT_EQ("not expanded: /", SyncBomBomOf(Leaf));
  // A part key that names no node of the session fails the whole call.
  Records.Append(&Missing);
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnPart",
            Outcome(g_KDNSyncToBom.FetchBomChildrenFromPdmSet(Records, 1, &bRequestSent)));
}
