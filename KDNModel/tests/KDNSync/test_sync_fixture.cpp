// The shared fixture of the synchronisation tests: PDM trees read from their
// descriptions and shown in a PDM window, CATIA trees built from theirs, the
// printers, the invariant check of the process-wide state and the load
// call's scope.

#include "KDNPsnTreeUtil.h"
#include "KDNSyncTestFixture.h"

namespace sync_fixture_test {

// Adds to the shared fixture one helper that reads PDM attributes back as plain text. The tests
// describe a small tree in text, build it through the fixture, and compare what the fixture's
// printers give back with literal text.
class SyncFixtureTest : public SyncTest {
 protected:
  // Reads one KdnInfo entry of the node or relation with the given key. An unknown key, a failed
  // read and an absent entry all give "<missing>", so an entry that exists but is empty still
  // shows as "".
  std::string Info(const std::string& iKey, const char* iEntry) {
    const KDNIPdmNode_var spIPdmNode = Pdm(iKey);
    CATUnicodeString usValue;
    CATBoolean bExists = FALSE;
    // The node is tested first because the same condition then calls through it. bExists has to be
    // checked as well, since a read can succeed for an entry that is not there.
    if (!spIPdmNode || FAILED(spIPdmNode->GetKdnInfoAttr(iEntry, &usValue, FALSE, &bExists, TRUE)) || !bExists)
      return "<missing>";
    return usValue.ConvertToStdString();
  }
};

TEST_F(SyncFixtureTest, APdmDescriptionIsReadThroughAResponseAndShownInAWindow) {
  LoadPdm(
      "session: UseBomPartStructure=true, UseMultishape=false\n"
      "# a part with two quantities of a component and a document\n"
      "P1 (Assembly, pn=ASM-1)\n"
      "P1 -[BOM:i1,i2 | key=B1, at=10 0 0 / 0 5 0]-> P2 (Component, KdnHasFile=true)\n"
      "P1 -[DOC]-> F1 (CATProduct file ASM-1.CATProduct, pn=ASM-1)\n"
      "F1 -[CAD:Leaf.1 | m=0 1 0 -1 0 0 0 0 1 1.5 2.5 -3]-> F2 (CATPart file F2.CATPart, KdnHasFile=false, "
      "@name=Leaf & Co)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("P1");
  ASSERT_TRUE(!!spRoot);
  // A relation prints under its key. Without one it gets R and its position among the relations,
  // and keyed relations count too: B1 takes the first place, so the DOC relation is R2 and the CAD
  // relation R3.
  EXPECT_EQ(
      "P1\n"
      "  B1 [Part BOM >]\n"
      "    P2\n"
      "  R2 [Part Document >]\n"
      "    F1\n"
      "      R3 [CAD Structure >]\n"
      "        F2\n",
      Window());
  EXPECT_TRUE(!!Rep("F2")) << "rep nodes by key";
  EXPECT_TRUE(!!Rep("B1")) << "relations have rep nodes too";
  EXPECT_TRUE(KDNPdmSessionUtil::UseBomPartStructure()) << "the description's session";

  // KdnInfo entries: part numbers (default: the key), file names, given entries.
  EXPECT_EQ("ASM-1", Info("P1", "CatiaPartNumber"));
  // P2 is described without pn, so its key serves as the part number.
  EXPECT_EQ("P2", Info("P2", "CatiaPartNumber"));
  EXPECT_EQ("true", Info("P2", "KdnHasFile"));
  EXPECT_EQ("F2.CATPart", Info("F2", "CatiaFileName"));
  // Instance names and placements: single and multi-quantity.
  EXPECT_EQ("Leaf.1", Info("R3", "CatiaInstanceName"));
  // The twelve numbers after m= are three rows of three followed by the translation as the fourth
  // row. Entry 41 is therefore the tenth number, 1.5, and entry 21 is the fourth, -1. Entry 44 is
  // not in the description and is filled in as 1.
  EXPECT_EQ("1.5", Info("R3", "CatiaMatrix41"));
  EXPECT_EQ("-1", Info("R3", "CatiaMatrix21"));
  EXPECT_EQ("1", Info("R3", "CatiaMatrix44"));
  // A relation with several quantities stores one braced value per instance, in the order of the
  // names. The placements "10 0 0 / 0 5 0" therefore give {10}{0} for entry 41 and {0}{5} for
  // entry 42.
  EXPECT_EQ("{i1}{i2}", Info("B1", "CatiaInstanceNames"));
  EXPECT_EQ("{1}{2}", Info("B1", "CatiaMatrixIndices"));
  EXPECT_EQ("{10}{0}", Info("B1", "CatiaMatrix41"));
  EXPECT_EQ("{0}{5}", Info("B1", "CatiaMatrix42"));
  // The single-instance entry stays absent here, because a relation with several quantities fills
  // only the plural one.
  EXPECT_EQ("<missing>", Info("B1", "CatiaInstanceName"));
  // Classes and element attributes, escaped once on the way.
  CATUnicodeString usClass;
  ASSERT_EQ(S_OK, Pdm("F2")->GetClassName(&usClass));
  EXPECT_EQ("CATPart", usClass.ConvertToStdString());
}

TEST_F(SyncFixtureTest, AnUnreadableDescriptionLineIsNamed) {
  // The PDM reader returns the offending line without its trailing blank. The three bad lines lack
  // a target, give an attribute without a value, and place an instance with two numbers instead of
  // three.
  EXPECT_EQ("P1 -[BOM:i1]->", kdn_sync_test::ReadPdmTreeText("P1 (Assembly)\nP1 -[BOM:i1]-> \n").Error);
  EXPECT_EQ("P1 (Assembly, pn)", kdn_sync_test::ReadPdmTreeText("P1 (Assembly, pn)\n").Error);
  EXPECT_EQ("P1 -[BOM:i1 | at=1 2]-> P2",
            kdn_sync_test::ReadPdmTreeText("P1 -[BOM:i1 | at=1 2]-> P2\n").Error);
  std::string Error;
  kdn_sync_test::ReadCatiaTreeText("ASM.CATProduct\n  A.1 A.CATPart bogus\n", &Error);
  // The CATIA reader reports through its second argument and keeps the leading blanks, which carry
  // the nesting in that format.
  EXPECT_EQ("  A.1 A.CATPart bogus", Error);
}

TEST_F(SyncFixtureTest, ACatiaDescriptionIsBuiltInTheExchangeFolderAndPrinted) {
  BuildCatia(
      "ASM.CATProduct\n"
      "  Sub.1 SUB.CATProduct\n"
      "    Leaf.1 LEAF.CATPart at=10 0 0\n"
      "  Leaf.2 LEAF.CATPart m=0 1 0 -1 0 0 0 0 1 1.5 2.5 -3\n"
      "  Fix.1 embedded FIX-7\n"
      "    Screw.1 S.CATPart\n"
      "  Gone.1 GONE.CATPart missing\n"
      "  Other.1 OTHER.CATPart pn=OTHER-9 ro\n");
  // A placement is printed only where the description gives one, so "at=10 0 0" appears as the
  // identity rotation followed by the translation. The part number defaults to the file name
  // without its extension, as with LEAF, unless pn= sets it. A broken link has no reference to
  // name and prints "?".
  EXPECT_EQ(
      "ASM [CATProduct]\n"
      "  Sub.1 -> SUB [CATProduct]\n"
      "    Leaf.1 -> LEAF [CATPart] @(1 0 0 0 1 0 0 0 1 10 0 0)\n"
      "  Leaf.2 -> LEAF [CATPart] @(0 1 0 -1 0 0 0 0 1 1.5 2.5 -3)\n"
      "  Fix.1 -> FIX-7 [EmbeddedComponent]\n"
      "    Screw.1 -> S [CATPart]\n"
      "  Gone.1 -> ? [BrokenLink]\n"
      "  Other.1 -> OTHER-9 [CATPart] ro\n",
      ProductTree());
  // Products are addressed by their instance names joined with slashes, and the root is left out
  // of the path.
  EXPECT_TRUE(!!Product("Sub.1/Leaf.1"));

  // The documents are in the exchange folder; the broken link's file is not.
  const std::string Files = ExMapFiles();
  // The blank after each name matches the one the folder printer puts between the name and the
  // size, so the name has to end there.
  for (const char* pcName : {"ASM.CATProduct ", "SUB.CATProduct ", "LEAF.CATPart ", "S.CATPart ", "OTHER.CATPart "})
    EXPECT_NE(std::string::npos, Files.find(pcName)) << pcName << " in\n" << Files;
  EXPECT_EQ(std::string::npos, Files.find("GONE")) << Files;

  // Nothing of this is in the load registry yet.
  EXPECT_EQ(
      "ASM:\n"
      "Sub.1:\n"
      "Sub.1/Leaf.1:\n"
      "Leaf.2:\n"
      "Fix.1:\n"
      "Fix.1/Screw.1:\n"
      "Gone.1:\n"
      "Other.1:\n",
      Registry());
  // Registry entries show on their product.
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst(Product("Leaf.2"), TRUE));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateRef(Product("Sub.1"), TRUE, FALSE, FALSE));
  const std::string Text = Registry();
  // The line breaks on both sides pin the whole line, so the product must carry this flag and no
  // other.
  EXPECT_NE(std::string::npos, Text.find("\nLeaf.2: IgnoreAtUpdateInst\n")) << Text;
  EXPECT_NE(std::string::npos, Text.find("\nSub.1: IgnoreAtUpdateRef\n")) << Text;
}

TEST_F(SyncFixtureTest, TheFolderPrinterShowsEveryChangeOfAFile) {
  WriteExMapFile("a.txt", "one");
  WriteExMapFile("b.txt", "");
  const std::string Before = ExMapFiles();
  // Each file gives a line with its name, size in bytes and checksum; an empty file is listed too,
  // with size 0.
  EXPECT_EQ("a.txt 3 " + kdn_sync_test::Checksum("one") + "\nb.txt 0 " + kdn_sync_test::Checksum("") + "\n", Before);
  // "two" is as long as "one", so only the checksum can reveal the change.
  WriteExMapFile("a.txt", "two");
  EXPECT_NE(Before, ExMapFiles()) << "same size, other content";
}

TEST_F(SyncFixtureTest, ThePrintedStateShowsWhatATestWouldLeaveBehind) {
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());
  // Reading an empty stack leaves "none", which counts as empty.
  CATUnicodeString usContext;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetSynchronizeContext(&usContext));
  EXPECT_EQ("none", usContext.ConvertToStdString());
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());

  // Contexts print in the order they were pushed, the outermost first.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usLOAD_STRUCTURE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext(usNEW_KDN_NODE));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetWritePsnNodeStdProps(TRUE));
  BuildCatia("ASM.CATProduct\n  A.1 A.CATPart\n");
  // One entry in the processed table is enough to turn processed=0 into processed=1.
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("A", CATBaseUnknown_var(Product("A.1"))),
                                           KDNSyncUtil::m_ProcessedRefProdsHt, TRUE, FALSE));
  EXPECT_EQ("contexts=[loadStructure,newKdnNode] write=1 processed=1 attrs=0", ProcessState());
  EXPECT_EQ("contexts=[loadStructure,newKdnNode] write=1 processed=1 attrs=0", ProcessState()) << "reading changes nothing";

  // A single reset has to undo all of the above: both contexts, the write switch and the table
  // entry.
  kdn_sync_test::ResetSyncProcessState();
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());
}

TEST_F(SyncFixtureTest, TheLoadCallRestoresTheStateOnEveryExit) {
  LoadPdm("FA (CATProduct file ASM.CATProduct, pn=ASM)\nFA -[CAD:A.1]-> FB (CATPart file A.CATPart, pn=A)\n");
  const KDNIRepNode_var spRoot = ShowInWindow("FA");
  BuildCatia("ASM.CATProduct\n  A.1 A.CATPart\n");

  // A context of the caller below stays; the load's own entry goes.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PushSynchronizeContext("caller"));
  const kdn_sync_test::LoadOutcome Outcome = Load(spRoot);
  // The load itself may succeed or fail here; what matters is that a failure carries an error text
  // and that the state afterwards is right.
  EXPECT_TRUE(SUCCEEDED(Outcome.hr) || !Outcome.Error.empty()) << "a failure names its error";
  EXPECT_FALSE(Outcome.bThrown);
  EXPECT_EQ("contexts=[caller] write=0 processed=0 attrs=0", ProcessState());
  CATUnicodeString usContext;
  // The caller's entry has to be popped before the second load, because the last check expects an
  // empty stack.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::PopSynchronizeContext(&usContext));
  EXPECT_EQ("caller", usContext.ConvertToStdString());

  // A null rep node fails the call; the state is put back just the same.
  const kdn_sync_test::LoadOutcome Failed = Load(KDNIRepNode_var());
  EXPECT_TRUE(FAILED(Failed.hr));
  EXPECT_NE("", Failed.Error);
  EXPECT_EQ(kdn_sync_test::CleanProcessState(), ProcessState());
}

TEST_F(SyncFixtureTest, NodeBehavioursAndHiddenProductsShowInThePrintedTree) {
  BuildCatia(
      "ASM.CATProduct\n"
      "  Ig.1 IG.CATProduct behavior=IgnoreNode\n"
      "    A.1 A.CATPart\n"
      "  Sk.1 SK.CATProduct at=1 2 3 behavior=SkipNode\n"
      "    B.1 B.CATPart\n");
  Interactive();
  CATIProduct_var spB1 = Product("Sk.1/B.1");
  ASSERT_EQ(S_OK, KDNPsnTreeUtil::SetShowFlag(FALSE, &spB1));
  // The printer uses a fixed order, behaviour before placement, although the description of Sk.1
  // gives the placement first. Children of ignored and skipped nodes are still printed, and
  // "hidden" marks only the product whose show flag was cleared.
  EXPECT_EQ(
      "ASM [CATProduct]\n"
      "  Ig.1 -> IG [CATProduct] {IgnoreNode}\n"
      "    A.1 -> A [CATPart]\n"
      "  Sk.1 -> SK [CATProduct] {SkipNode} @(1 0 0 0 1 0 0 0 1 1 2 3)\n"
      "    B.1 -> B [CATPart] hidden\n",
      ProductTree());
}

}  // namespace sync_fixture_test
