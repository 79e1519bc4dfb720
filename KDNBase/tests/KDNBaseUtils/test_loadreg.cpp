// The load registry: links and the PDM-key index, removal and supersede,
// the saved element "ht" and its restore, the clean-up of a root's load, the
// attribute sets and their records.

#include "KDNFiledErrorWitness.h"
#include "KDNLoadRegistryTestFixture.h"

CATImplementClass(LmTestObjNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, LmTestObjNode);
CATImplementBOA(KDNIPdmNode, LmTestObjNode);
CATImplementBOA(KDNINode, LmTestObjNode);
CATImplementBOA(KDNINodeAttributes, LmTestObjNode);
CATImplementClass(LmTestRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, LmTestRelNode);
CATImplementBOA(KDNIPdmNode, LmTestRelNode);
CATImplementBOA(KDNINode, LmTestRelNode);
CATImplementBOA(KDNINodeAttributes, LmTestRelNode);
CATImplementClass(LmTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestProduct);
CATImplementBOA(KDNILinkToKdn, LmTestProduct);
CATImplementBOA(KDNIPsnNode, LmTestProduct);
CATImplementClass(LmTestDocProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestDocProduct);
CATImplementBOA(CATILinkableObject, LmTestDocProduct);
CATImplementClass(LmTestDocumentProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestDocumentProduct);
CATImplementBOA(CATILinkableObject, LmTestDocumentProduct);
CATImplementClass(LmTestInstance, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestInstance);
CATImplementBOA(KDNIPsnNode, LmTestInstance);
CATImplementClass(LmTestUpdCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, LmTestUpdCtx);
CATImplementClass(LmTestLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, LmTestLoadCtx);

namespace {

using namespace kdn_loadreg_test;

// ---- lifecycle ----

TEST_F(LoadRegistry, EmptyRegistryWritesTheTwentyTablesAndLoadModesHaveTexts) {
  EXPECT_EQ(kEmptyHt, Saved());
  EXPECT_EQ("OPEN_CATALOG_FOR_EDIT", std::string(GetString(OPEN_CATALOG_FOR_EDIT).ConvertToChar()));
  EXPECT_EQ("LOADMODE_INVALID", std::string(GetString(LOADMODE_INVALID).ConvertToChar()));
  EXPECT_EQ("???", std::string(GetString(static_cast<KDNLoadMode>(11)).ConvertToChar()));
  EXPECT_EQ("???", std::string(GetString(static_cast<KDNLoadMode>(-1)).ConvertToChar()));

  // Emptying the registry reaches the saved tables and the unsaved ones.
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "PN-1", "K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPartNumberIsProcessed("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddTempProdToParentLink("TMP-1", "PN-1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("K1"));
  ASSERT_NE(kEmptyHt, Saved());
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
  EXPECT_EQ(kEmptyHt, Saved());
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "PN-1"));
  EXPECT_EQ("<none>", LM::IndexOf("K1"));
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
}

TEST_F(LoadRegistry, CleanTemporaryHashtablesDropsOnlyTheTemporarySets) {
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "PN-1", "K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPartNumberIsProcessed("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  unsigned char bProcessed = 1, bNew = 0;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPartNumberIsProcessed("PN-1", &bProcessed));
  EXPECT_EQ(0, bProcessed);
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate("PN-1", &bNew));
  EXPECT_EQ(1, bNew);
  EXPECT_EQ("K1", LM::LinkOf(LM::PartNumberToPart, "PN-1"));
}

// The schema setting that puts the file-link trace lines under the
// performance-log condition: "true" in any letter case switches it on; any
// other word, a missing setting or no schema leaves it off.
TEST_F(LoadRegistry, PerformanceLogSettingIsTrueInAnyLetterCase) {
  struct Row {
    const char* pcValue;  // null: no such setting
    unsigned char bOn;
  } const Rows[] = {{nullptr, 0}, {"true", 1}, {"TRUE", 1}, {"True", 1}, {"yes", 0}, {"", 0}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.pcValue ? R.pcValue : "(missing)");
    kdn_current_schema_test::SchemaXml Xml;
    if (R.pcValue)
      Xml.Add(std::string("<settings><setting name=\"LogPdmUpdFileInfoInPerfLog\" value=\"") + R.pcValue +
              "\"/></settings>");
    kdn_current_schema_test::CurrentSchema Schema(Xml);
    KDNLoadManager Registry;
    EXPECT_EQ(R.bOn, Registry.LogsFileInfoInPerfLog());
  }
  kdn_current_schema_test::CurrentSchema NoSchema;
  KDNLoadManager Registry;
  EXPECT_EQ(0, Registry.LogsFileInfoInPerfLog());
}

// ---- links and the index ----

// Every CATIA-side key of a kind is indexed, so removing or re-pointing the
// PDM key reaches all of them (no ghost link is left behind).
TEST_F(LoadRegistry, IndexHoldsEveryKeyOfAKindAndRemovalLeavesNoGhostLink) {
  struct Case {
    const char* pcName;
    void (*Setup)();
  };
  const Case Cases[] = {
      {"two part numbers to one part",
       [] {
         LM::Link(LM::PartNumberToPart, "A", "K");
         LM::Link(LM::PartNumberToPart, "B", "K");
       }},
      {"save as A to B keeps both object names",
       [] {
         LM::Link(LM::PdmObjNameToFile, "A/CAD", "K");
         LM::Link(LM::PdmObjNameToFile, "B/CAD", "K");
       }},
      {"a key re-linked elsewhere leaves the old key's index",
       [] {
         LM::Link(LM::PartNumberToFile, "A", "K");
         LM::Link(LM::PartNumberToFile, "B", "K");
         LM::Link(LM::PartNumberToFile, "C", "OTHER");
         LM::Link(LM::PartNumberToFile, "C", "K");
       }},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    g_KDNLoadManager.CleanAllHashtables();
    c.Setup();
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestObjNode::Make("K")));
    for (int iKind = 0; iKind < 5; ++iKind)
      for (const char* pcKey : {"A", "B", "C", "A/CAD", "B/CAD"}) EXPECT_EQ("", LM::LinkOf(iKind, pcKey)) << pcKey;
    EXPECT_EQ("<none>", LM::IndexOf("K"));
    const std::string Other = LM::IndexOf("OTHER");
    EXPECT_TRUE(Other == "" || Other == "<none>") << "a key that lost its only link names none: " << Other;
    EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("K"));
    EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("OTHER"));
  }
}

// Whether anything of CATIA is linked to a PDM key: a part number, a file or
// object name, an instance; a key linked to nothing (or no more) is not.
TEST_F(LoadRegistry, APdmKeyIsLinkedWhileAnyCatiaKeyLeadsToIt) {
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "Arm.CATProduct", "F-1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("ASM/Arm.1", "R-1"));
  EXPECT_TRUE(g_KDNLoadManager.PdmKeyIsLinked("F-1"));
  EXPECT_TRUE(g_KDNLoadManager.PdmKeyIsLinked("R-1"));
  EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("N-1"));
  ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "Arm.CATProduct", "F-2"));
  EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("F-1")) << "re-linked elsewhere";
  EXPECT_TRUE(g_KDNLoadManager.PdmKeyIsLinked("F-2"));
  g_KDNLoadManager.CleanAllHashtables();
}

TEST_F(LoadRegistry, RelinkingMovesTheIndexEntryAndRecordsKeysOfTheLoadOnce) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "A", "K1"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "A", "K2"));
  ASSERT_EQ(S_OK, LM::LinkInstance("A/x.1", "R"));
  ASSERT_EQ(S_OK, LM::LinkInstance("A/x.2", "R"));
  EXPECT_EQ("K2", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("", LM::IndexOf("K1")) << "the old key's set stays, without the name";
  EXPECT_EQ("PartNumberToPartLink:A", LM::IndexOf("K2"));
  EXPECT_EQ("A/x.1|A/x.2", LM::ListOf("R", false));
  EXPECT_EQ("K1|K2|R", LM::ListOf("ROOT", true));
}

TEST_F(LoadRegistry, SupersedeMovesEveryLinkOfTheOldKey) {
  LM::Link(LM::PartNumberToPart, "A", "OLD");
  LM::Link(LM::PartNumberToPart, "B", "OLD");
  LM::Link(LM::PdmObjNameToPart, "A/CAD", "OLD");
  LM::LinkInstance("P/x.1", "OLD");
  KDNIPdmNode_var spNew = LmTestObjNode::Make("NEW");
  // No session part classes: the new node is neither part nor file, only the
  // links move.
  ASSERT_EQ(S_OK, g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", NULL_var));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "B"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PdmObjNameToPart, "A/CAD"));
  EXPECT_EQ("NEW", LM::RelationOf("P/x.1"));
  EXPECT_EQ("P/x.1", LM::ListOf("NEW", false));
  EXPECT_EQ("<none>", LM::ListOf("OLD", false));
  // And the new key now reaches all of them.
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(spNew));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "B"));
  EXPECT_EQ("", LM::RelationOf("P/x.1"));
}

// A CATIA file superseding another takes over the old node's CATIA
// attributes, and its part number and file name then lead to the new node;
// the old node must still be in the session for that.
TEST_F(LoadRegistry, SupersedingCatiaFileTakesOverTheOldFilesAttributesAndNames) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  KDNIPdmNode_var spOld = LmTestObjNode::Make("OLD", LmClassFileInfo("CAD Part", "B.CATPart", nullptr, "PN-B"));
  KDNIPdmNode_var spNew = LmTestObjNode::Make("NEW", LmClassFileInfo("CAD Part", "B2.CATPart", nullptr, "PN-B2"));
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  const CATUnicodeString usFileNameAttr = KDNPdmSessionUtil::GetFileNameAttr();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("OLD", usPartNumberAttr, "PN-B"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("OLD", usFileNameAttr, "B.CATPart"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("NEW", usPartNumberAttr, "PN-B2"));
  LM::Link(LM::PdmObjNameToFile, "B/CAD Part", "OLD");

  // The old node is gone already: the links moved, nothing more.
  EXPECT_EQ("AssertionFailedERR_1003 bNodeExists", Outcome(g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", NULL_var)));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  CATError::CATCleanLastError();

  KDNFakePdmNodeCont::AddNode("OLD", spOld);
  const CATIProduct_var spProduct = LmTestProduct::Make("PN-B2");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", spProduct)));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttr("NEW", usPartNumberAttr, &usValue));
  EXPECT_EQ("PN-B", std::string(usValue.ConvertToChar())) << "the old node's value replaces the new one's";
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B2"));
  EXPECT_EQ("PN-B", LmTestProduct::LinkPartNumberOf(spProduct)) << "the product follows the part number";

  // An old file without a part number: no part-number link, the product
  // keeps its part number, the file name still leads to the new node.
  KDNIPdmNode_var spNewer = LmTestObjNode::Make("NEWER", LmClassFileInfo("CAD Part", "B3.CATPart", nullptr, "PN-B3"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("OLD2", usFileNameAttr, "C.CATPart"));
  KDNFakePdmNodeCont::AddNode("OLD2", LmTestObjNode::Make("OLD2"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.ReplacePdmItem(spNewer, "OLD2", spProduct)));
  EXPECT_EQ("NEWER", LM::LinkOf(LM::FileNameToFile, "C.CATPart"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B3"));
  EXPECT_EQ("PN-B", LmTestProduct::LinkPartNumberOf(spProduct));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A part superseding another is found by its own part number too.
TEST_F(LoadRegistry, SupersedingPartIsLinkedUnderItsPartNumber) {
  kdn_current_schema_test::SchemaXml xml;
  xml.Add("<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>");
  kdn_current_schema_test::CurrentSchema current(xml);
  ASSERT_NE(nullptr, current.Schema());
  LM::Link(LM::PartNumberToPart, "PN-A", "OLD");
  std::map<std::string, std::string> Info = LmFileInfo(nullptr, "PN-A2");
  Info["class"] = "Part";
  KDNIPdmNode_var spNew = LmTestObjNode::Make("NEW", Info);
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", NULL_var)));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "PN-A"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "PN-A2"));
}

// An instance info is the parent's part number, "/" and the instance name,
// joined as they are: a slash in either is kept.
TEST_F(LoadRegistry, InstanceInfosJoinParentAndNameWithASlash) {
  KDNIPdmNode_var spRel = LmTestRelNode::Make("R");
  EXPECT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "P", "a/b.1", "a/b.1"));
  EXPECT_EQ("R", LM::RelationOf("P/a/b.1"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "P/Q", "x.1", "x.1"));
  EXPECT_EQ("R", LM::RelationOf("P/Q/x.1"));
  // The other name's link goes first when the names differ.
  EXPECT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "P", "L!PL:x.1", "a/b.1"));
  EXPECT_EQ("", LM::RelationOf("P/a/b.1"));
  EXPECT_EQ("R", LM::RelationOf("P/L!PL:x.1"));
}

// One link goes with its index entry; a link that is not there is no
// failure; a file link of an unknown special kind stays.
TEST_F(LoadRegistry, SingleLinksGoWithTheirIndexEntry) {
  ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "a.CATPart", "K"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToFile, "A", "K"));
  EXPECT_EQ(kdn_test::kAssertionFailed,
            Outcome(LM::Unlink(LM::FileNameToFile, "a.CATPart", 2)).substr(0, kdn_test::kAssertionFailed.size()));
  EXPECT_EQ("K", LM::LinkOf(LM::FileNameToFile, "a.CATPart"));
  EXPECT_EQ(S_OK, LM::Unlink(LM::FileNameToFile, "a.CATPart", LINK_INFO_FATHER_IS_2D_CATPRODUCT));
  EXPECT_EQ("", LM::LinkOf(LM::FileNameToFile, "a.CATPart"));
  EXPECT_EQ("PartNumberToFileLink:A", LM::IndexOf("K"));
  EXPECT_EQ(S_OK, LM::Unlink(LM::FileNameToFile, "a.CATPart", LINK_INFO_DEFAULT));
  EXPECT_EQ(S_OK, LM::Unlink(LM::PartNumberToFile, "A", LINK_INFO_DEFAULT));
  EXPECT_EQ("", LM::IndexOf("K")) << "the set stays, also when it is empty";
  EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("K"));

  // The last instance of a relation takes the relation's list with it.
  ASSERT_EQ(S_OK, LM::LinkInstance("P/a.1", "R"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/b.1", "R"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/a.1", TRUE));
  EXPECT_EQ("P/b.1", LM::ListOf("R", false));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/b.1", TRUE));
  EXPECT_EQ("<none>", LM::ListOf("R", false));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/b.1", TRUE));

  // Setting a file link of an unknown special kind is refused before
  // anything changes; one below a 2D CATProduct is an ordinary link.
  EXPECT_EQ(kdn_test::kAssertionFailed,
            Outcome(LM::LinkSpecial(LM::FileNameToFile, "c.CATPart", "F", 2)).substr(0, kdn_test::kAssertionFailed.size()));
  EXPECT_EQ("", LM::LinkOf(LM::FileNameToFile, "c.CATPart"));
  EXPECT_EQ("<none>", LM::IndexOf("F"));
  EXPECT_EQ(S_OK, LM::LinkSpecial(LM::FileNameToFile, "c.CATPart", "F", LINK_INFO_FATHER_IS_2D_CATPRODUCT));
  EXPECT_EQ("F", LM::LinkOf(LM::FileNameToFile, "c.CATPart"));
  EXPECT_EQ("FileNameToFileLink:c.CATPart", LM::IndexOf("F"));
}

// The instances of a relation are dropped only when the given instance names
// another parent part number, compared exactly.
TEST_F(LoadRegistry, InstancesOfARelationGoWhenItsParentChanged) {
  struct Case {
    const char* pcInstanceInfo;
    bool bDropped;
  };
  const Case Cases[] = {{"Q/x.1", true}, {"p/x.1", true}, {"P/x.1", false}, {"no parent", false},
                         {"Q/x/1", false}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcInstanceInfo);
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, LM::LinkInstance("P/a.1", "R"));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/b.1", "R"));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/c.1", "OTHER"));
    EXPECT_EQ(S_OK, LM::DropOldParentInstances(c.pcInstanceInfo, "R"));
    EXPECT_EQ(c.bDropped ? "" : "R", LM::RelationOf("P/a.1"));
    EXPECT_EQ(c.bDropped ? "" : "R", LM::RelationOf("P/b.1"));
    EXPECT_EQ(c.bDropped ? "<none>" : "P/a.1|P/b.1", LM::ListOf("R", false));
    EXPECT_EQ("OTHER", LM::RelationOf("P/c.1"));
  }
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ(S_OK, LM::DropOldParentInstances("Q/x.1", "R"));
}

// A relation that leaves the session takes each of its instances out of the
// parent's BOM and non-BOM child lists; an instance whose name holds a "/"
// names no parent, loses its link and stays in the lists. Re-pointing a key
// that had no link leaves it an empty index set.
TEST_F(LoadRegistry, ARemovedRelationLeavesTheChildListsOfItsParents) {
  for (bool bBom : {true, false}) {
    SCOPED_TRACE(bBom ? "BOM list" : "non-BOM list");
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad(
                        "P", kdn_test::ListOf({"P/a.1", "P/s/t.1", "P/b.1", "P/c.1"}), bBom));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/a.1", "R"));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/s/t.1", "R"));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/c.1", "R"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestRelNode::Make("R")));
    for (const char* pcInfo : {"P/a.1", "P/s/t.1", "P/c.1"}) EXPECT_EQ("", LM::RelationOf(pcInfo)) << pcInfo;
    CATListValCATUnicodeString Infos;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Infos, bBom, NULL));
    std::string Text;
    for (int i = 1; i <= Infos.Size(); ++i) Text += std::string(i > 1 ? "|" : "") + Infos[i].ConvertToChar();
    EXPECT_EQ("P/s/t.1|P/b.1", Text);
  }
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, g_KDNLoadManager.ReplacePdmItem(LmTestObjNode::Make("NEW"), "UNLINKED", NULL_var));
  EXPECT_EQ("", LM::IndexOf("UNLINKED"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestObjNode::Make("UNLINKED")));
  EXPECT_EQ("<none>", LM::IndexOf("UNLINKED"));
}

// ---- look-ups ----

TEST_F(LoadRegistry, LookUpsNeverHandOutANodeOnFailure) {
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F");
  KDNFakePdmNodeCont::AddNode("F", spFile);
  LM::Link(LM::PartNumberToFile, "PN", "F");
  LM::Link(LM::PartNumberToFile, "GONE", "G");
  KDNIPdmNode_var spNode = spFile;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spNode, LINK_INFO_DEFAULT));
  EXPECT_TRUE(spNode == spFile);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "NONE", &spNode, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spNode);
  spNode = spFile;
  EXPECT_EQ("AssertionFailedERR_1003 bNodeExists",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "GONE", &spNode, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spNode);
  EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(
                                                    NULL_var, "PN", &spNode, static_cast<KDNSpecialLinkInfo>(2)))
                                            .substr(0, kdn_test::kAssertionFailed.size()));
}

TEST_F(LoadRegistry, BrokenRelationIsNotHandedOut) {
  KDNIPdmNode_var spGood = LmTestRelNode::Make("R1");
  KDNIPdmNode_var spBroken = LmTestRelNode::Make("R2", true, false);
  KDNFakePdmNodeCont::AddNode("R1", spGood);
  KDNFakePdmNodeCont::AddNode("R2", spBroken);
  LM::LinkInstance("P/a.1", "R1");
  LM::LinkInstance("P/b.1", "R2");
  KDNIPdmRelNode_var spRel;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmRelationForInstance("P", "a.1", &spRel));
  EXPECT_TRUE(!!spRel);
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_TRUE(!spRel);
  // The broken relation leaves the PDM graph, and the registry with it: a
  // second look-up finds no link.
  KDNFakePdmNodeCont::s_bRemoves = true;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_EQ("", LM::RelationOf("P/b.1"));
  KDNIPdmNode_var spLeft;
  CATBoolean bFound = TRUE;
  ASSERT_EQ(S_OK, KDNFakePdmNodeCont().GetPdmNodeByKey("R2", &spLeft, &bFound));
  EXPECT_FALSE(bFound);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_EQ("R1", LM::RelationOf("P/a.1"));
  EXPECT_EQ(static_cast<HRESULT>(0xE0000001), g_KDNLoadManager.GetPdmRelationForInstance("P", "", &spRel));
  CATError::CATCleanLastError();
}

// An instance is looked up under its instance name towards PDM, and under
// its own name only when the two differ and the first finds nothing; an
// instance under a reference of another part number finds nothing.
TEST_F(LoadRegistry, AnInstanceFindsItsRelationUnderItsNameElseItsOwnName) {
  KDNIPdmNode_var spRelA = LmTestRelNode::Make("RA");
  KDNIPdmNode_var spRelB = LmTestRelNode::Make("RB");
  KDNFakePdmNodeCont::AddNode("RA", spRelA);
  KDNFakePdmNodeCont::AddNode("RB", spRelB);
  LM::LinkInstance("ASM/E.1!SUB:x.1", "RA");
  LM::LinkInstance("ASM/y.1", "RB");
  const CATIProduct_var spFather = LmTestProduct::Make("ASM");
  struct Row {
    const char* pcName;
    const char* pcOwnName;
    const char* pcFound;  // the relation's key, "" for none
  } Rows[] = {{"E.1!SUB:x.1", "x.1", "RA"}, {"E.1!SUB:y.1", "y.1", "RB"}, {"y.1", "y.1", "RB"}, {"z.1", "z.1", ""},
              {"E.1!SUB:z.1", "z.1", ""}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    KDNIPdmRelNode_var spRel;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmRelationForInstance(LmTestInstance::Make(spFather, r.pcName, r.pcOwnName), &spRel);
    if (*r.pcFound) {
      ASSERT_EQ("ok", Outcome(hr));
      EXPECT_TRUE(spRel == KDNIPdmRelNode_var(r.pcFound == std::string("RA") ? spRelA : spRelB));
    } else {
      EXPECT_EQ("HResultFailedERR_1001 GetPdmRelationForInstance", Outcome(hr));
      EXPECT_TRUE(!spRel);
    }
  }
}

// While an update duplicates an object, the part of its PDM object name is
// not looked up: the duplicate gets a part of its own.
TEST_F(LoadRegistry, ThePartOfAnObjectBeingDuplicatedIsNotLookedUp) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  KDNFakePdmNodeCont::AddNode("P1", spPart);
  LM::Link(LM::PdmObjNameToPart, "B/CAD Part", "P1");
  const KDNIPdmUpdCtx_var spDuplicating = LmTestUpdCtx::Make({"B/CAD Part"});
  const KDNIPdmUpdCtx_var spOther = LmTestUpdCtx::Make({"C/CAD Part"});
  unsigned char bLink = 7, bNode = 7;
  KDNIPdmNode_var spFound = spPart;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToPartLink(spDuplicating, "B/CAD Part", &bLink, &bNode,
                                                                      &spFound)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ(7, bLink);
  EXPECT_EQ(7, bNode);
  spFound = spPart;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPartFromFileName(spDuplicating, "B.CATPart", &spFound)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmPartForPdmObjName(spDuplicating, "B/CAD Part", &spFound, 1)));
  for (const KDNIPdmUpdCtx_var& spCtx : {spOther, KDNIPdmUpdCtx_var()}) {
    spFound = NULL_var;
    EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPartFromFileName(spCtx, "B.CATPart", &spFound)));
    EXPECT_TRUE(spFound == spPart);
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToPartLink(spCtx, "B/CAD Part", &bLink, &bNode, NULL)));
    EXPECT_EQ(1, bLink);
    EXPECT_EQ(1, bNode);
  }

  // The document of an editor finds the part through its file name; any
  // miss is told as a failed look-up by file name.
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
  CATDocument* pUnlinked = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pUnlinked));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pUnlinked, (m_Folder / "X.CATPart").c_str()));
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPartFromEditorItf(spOther, CATIEditor_var(pDocument), &spFound)));
  EXPECT_TRUE(spFound == spPart);
  for (const auto& [spCtx, pDoc] : {std::pair<KDNIPdmUpdCtx_var, CATDocument*>{spDuplicating, pDocument},
                                    std::pair<KDNIPdmUpdCtx_var, CATDocument*>{spOther, pUnlinked}}) {
    spFound = spPart;
    EXPECT_EQ("HResultFailedERR_1001 GetPartFromFileName",
              Outcome(g_KDNLoadManager.GetPartFromEditorItf(spCtx, CATIEditor_var(pDoc), &spFound)));
    EXPECT_TRUE(!spFound);
  }
  CATDocumentServices::Remove(*pUnlinked);
  CATDocumentServices::Remove(*pDocument);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// While an update duplicates an object, its file is not looked up under the
// duplicated PDM object name, file name or part number: the duplicate gets a
// file of its own. A part number being duplicated still lets the file name
// find the file. Without duplication the links answer found, no link or
// link without node; the tables of children of 2D CATProducts hold nothing
// but what a restore brought, except that part numbers share one table.
TEST_F(LoadRegistry, TheFileOfAnObjectBeingDuplicatedIsNotLookedUp) {
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F1");
  KDNFakePdmNodeCont::AddNode("F1", spFile);
  LM::Link(LM::PdmObjNameToFile, "B/CAD Part", "F1");
  LM::Link(LM::FileNameToFile, "B.CATPart", "F1");
  LM::Link(LM::PartNumberToFile, "PN-B", "F1");
  LM::Link(LM::PdmObjNameToFile, "G/CAD Part", "GONE");
  const KDNIPdmUpdCtx_var spDuplicating = LmTestUpdCtx::Make({"B/CAD Part", "B.CATPart", "PN-B"});
  const KDNIPdmUpdCtx_var spPartNumberOnly = LmTestUpdCtx::Make({"PN-B"});
  const KDNIPdmUpdCtx_var spOther = LmTestUpdCtx::Make({"C/CAD Part", "C.CATPart", "PN-C"});

  unsigned char bLink = 7, bNode = 7;
  KDNIPdmNode_var spFound = spFile;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spDuplicating, "B/CAD Part", &bLink, &bNode,
                                                                      &spFound, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ(7, bLink);
  EXPECT_EQ(7, bNode);
  spFound = spFile;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(spDuplicating, "B/CAD Part", &spFound, 1,
                                                                      LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = spFile;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForFileName(spDuplicating, "B.CATPart", &spFound,
                                                                  LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = spFile;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(spDuplicating, "PN-B", &spFound,
                                                                    LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = spFile;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmFile(spDuplicating, "PN-B", "B", "CATPart", &spFound,
                                                         LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFile(spPartNumberOnly, "PN-B", "B", "CATPart", &spFound,
                                                       LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spFound == spFile) << "found through the file name";

  // The document of an editor finds its file through its PDM object name.
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
  const CATIEditor_var spEditor(pDocument);
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetFileFromEditorItf(spOther, spEditor, &spFound)));
  EXPECT_TRUE(spFound == spFile);
  spFound = spFile;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetFileFromEditorItf(spDuplicating, spEditor, &spFound)));
  EXPECT_TRUE(!spFound);
  CATDocumentServices::Remove(*pDocument);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();

  for (const KDNIPdmUpdCtx_var& spCtx : {spOther, KDNIPdmUpdCtx_var()}) {
    SCOPED_TRACE(!spCtx ? "no update context" : "another object duplicated");
    bLink = bNode = 7;
    spFound = NULL_var;
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spCtx, "B/CAD Part", &bLink, &bNode,
                                                                        &spFound, LINK_INFO_DEFAULT)));
    EXPECT_EQ(1, bLink);
    EXPECT_EQ(1, bNode);
    EXPECT_TRUE(spFound == spFile);
    for (const char* pcKey : {"B.CATPart", "PN-B"}) {
      spFound = NULL_var;
      const HRESULT hr = *pcKey == 'B'
                             ? g_KDNLoadManager.GetPdmFileForFileName(spCtx, pcKey, &spFound, LINK_INFO_DEFAULT)
                             : g_KDNLoadManager.GetPdmFileForPartNumber(spCtx, pcKey, &spFound, LINK_INFO_DEFAULT);
      EXPECT_EQ("ok", Outcome(hr)) << pcKey;
      EXPECT_TRUE(spFound == spFile) << pcKey;
    }
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spCtx, "G/CAD Part", &bLink, &bNode,
                                                                        &spFound, LINK_INFO_DEFAULT)));
    EXPECT_EQ(1, bLink) << "a link without node";
    EXPECT_EQ(0, bNode);
    EXPECT_TRUE(!spFound);
    EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(spCtx, "G/CAD Part", &spFound, 1,
                                                                        LINK_INFO_DEFAULT)));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spCtx, "N/CAD Part", &bLink, &bNode,
                                                                        &spFound, LINK_INFO_DEFAULT)));
    EXPECT_EQ(0, bLink) << "no link";
  }

  // Children of a 2D CATProduct: only the part number finds the file.
  bLink = 7;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(NULL_var, "B/CAD Part", &bLink, NULL, NULL,
                                                                      LINK_INFO_FATHER_IS_2D_CATPRODUCT)));
  EXPECT_EQ(0, bLink);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForFileName(NULL_var, "B.CATPart", &spFound,
                                                           LINK_INFO_FATHER_IS_2D_CATPRODUCT)));
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN-B", &spFound,
                                                                    LINK_INFO_FATHER_IS_2D_CATPRODUCT)));
  EXPECT_TRUE(spFound == spFile);
  // By names the file name is always looked up in the plain table, and a
  // special link info the part number refuses leaves the file name to find it.
  const struct {
    const char* pcPartNumber;
    int iSpecialLinkInfo;
  } ByNames[] = {{"", LINK_INFO_FATHER_IS_2D_CATPRODUCT}, {"PN-NONE", LINK_INFO_FATHER_IS_2D_CATPRODUCT}, {"PN-B", 2}};
  for (const auto& r : ByNames) {
    SCOPED_TRACE(std::string(r.pcPartNumber) + " " + std::to_string(r.iSpecialLinkInfo));
    spFound = NULL_var;
    EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, r.pcPartNumber, "B", "CATPart", &spFound,
                                                        static_cast<KDNSpecialLinkInfo>(r.iSpecialLinkInfo))));
    EXPECT_TRUE(spFound == spFile);
  }
}

TEST_F(LoadRegistry, LinkChecksAnswerWhetherALinkIsRegistered) {
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F");
  KDNFakePdmNodeCont::AddNode("F", spFile);
  LM::Link(LM::PartNumberToFile, "PN", "F");
  LM::Link(LM::PartNumberToPart, "PN", "K");
  LM::LinkInstance("P/a.1", "R1");
  // A link whose node is gone still counts: the look-up then reports it.
  LM::Link(LM::PartNumberToFile, "GONE", "G");
  struct Case {
    const char* name;
    unsigned char file, part, relation;
  } Cases[] = {{"PN", 1, 1, 0}, {"GONE", 1, 0, 0}, {"NONE", 0, 0, 0}, {"", 0, 0, 0}, {"a.1", 0, 0, 1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.name);
    EXPECT_EQ(C.file, g_KDNLoadManager.HasPdmFileLinkForPartNumber(C.name));
    EXPECT_EQ(C.part, g_KDNLoadManager.HasPdmPartLinkForPartNumber(C.name));
    EXPECT_EQ(C.relation, g_KDNLoadManager.HasPdmRelationLinkForInstance("P", C.name));
  }
  EXPECT_EQ(0, g_KDNLoadManager.HasPdmRelationLinkForInstance("", "a.1"));
  EXPECT_EQ(0, g_KDNLoadManager.HasPdmRelationLinkForInstance("Q", "a.1"));
}

// ---- look-ups kept for a run ----

// The key of a PDM node ("" for none).
std::string LmKeyOf(const KDNIPdmNode_var& spNode) {
  KDNINodeAttributes_var spAttributes(spNode);
  CATUnicodeString usKey;
  if (!spAttributes || FAILED(spAttributes->GetKey(&usKey))) return "";
  return usKey.ConvertToStdString();
}

// A run keeps the file of a part number and its synchronisation mark; each
// change in the middle of the run is seen by the next look-up.
TEST_F(LoadRegistry, LookUpsKeptForARunSeeEveryChangeInTheMiddleOfTheRun) {
  KDNIPdmNode_var spOld = LmTestObjNode::Make("F1");
  KDNIPdmNode_var spNew = LmTestObjNode::Make("F2");
  KDNIPdmObjNode_var spMarked(LmTestObjNode::Make("K", LmFileInfo(nullptr, "PN")));
  struct Change {
    const char* name;
    std::function<void()> apply;
    const char* file;  // the file's key after the change ("" for none)
    unsigned char bSync;
  } Changes[] = {
      {"relinked", [] { LM::Link(LM::PartNumberToFile, "PN", "F2"); }, "F2", 0},
      {"node gone", [&] { g_KDNLoadManager.RemovePdmNodeData(spOld); }, "", 0},
      {"marked",
       [&] { g_KDNLoadManager.SetSyncIsNecessary(spMarked, static_cast<KDNSyncReason>(2)); },
       "F1", 1},
      {"restored", [] { kdn_loadreg_test::Restore({{"PartNumberToPdmFile", "PN", "F2"}}); }, "F2", 0},
      {"emptied", [] { g_KDNLoadManager.CleanAllHashtables(); }, "", 0},
      {"node replaced",
       [&] {
         KDNFakePdmNodeCont::Clear();
         KDNFakePdmNodeCont::AddNode("F1", spNew);
         KDNLoadManager::NotePdmGraphChange();
       },
       "F2", 0},
  };
  for (const Change& C : Changes) {
    SCOPED_TRACE(C.name);
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    KDNFakePdmNodeCont::AddNode("F1", spOld);
    KDNFakePdmNodeCont::AddNode("F2", spNew);
    LM::Link(LM::PartNumberToFile, "PN", "F1");
    const KDNLoadManager::LookUpRun Run;
    EXPECT_EQ(1, g_KDNLoadManager.KeepsLookUps());
    KDNIPdmNode_var spFile;
    unsigned char bSync = 9;
    unsigned int uiReasons = 9;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
    EXPECT_TRUE(spFile == spOld);
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary("PN", &bSync, &uiReasons));
    EXPECT_EQ(0, bSync);
    C.apply();
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT);
    CATError::CATCleanLastError();
    EXPECT_EQ(std::string(C.file), LmKeyOf(spFile));
    EXPECT_EQ(C.file[0] != 0, SUCCEEDED(hr));
    EXPECT_EQ(C.file[0] != 0 ? 1 : 0, g_KDNLoadManager.HasPdmFileLinkForPartNumber("PN"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary("PN", &bSync, &uiReasons));
    EXPECT_EQ(C.bSync, bSync);
    EXPECT_EQ(C.bSync ? 2u : 0u, uiReasons);
  }
}

// A kept relation look-up follows the instance's link and still refuses a
// relation that lost an end.
TEST_F(LoadRegistry, KeptRelationLookUpsFollowTheLinkAndRefuseBrokenRelations) {
  KDNIPdmNode_var spFirst = LmTestRelNode::Make("R1");
  KDNIPdmNode_var spSecond = LmTestRelNode::Make("R2");
  KDNIPdmNode_var spBroken = LmTestRelNode::Make("R3", true, false);
  KDNFakePdmNodeCont::AddNode("R1", spFirst);
  KDNFakePdmNodeCont::AddNode("R2", spSecond);
  KDNFakePdmNodeCont::AddNode("R3", spBroken);
  LM::LinkInstance("P/a.1", "R1");
  const KDNLoadManager::LookUpRun Run;
  KDNIPdmRelNode_var spRel;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmRelationForInstance("P", "a.1", &spRel));
  EXPECT_EQ("R1", LmKeyOf(KDNIPdmNode_var(spRel)));
  LM::LinkInstance("P/a.1", "R2");
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmRelationForInstance("P", "a.1", &spRel));
  EXPECT_EQ("R2", LmKeyOf(KDNIPdmNode_var(spRel)));
  LM::LinkInstance("P/a.1", "R3");
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/a.1", &spRel)));
  EXPECT_TRUE(!spRel);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
}

// Kept answers are given again within the run, never after it: the node
// container below changes without telling the registry, as no real one
// does, so only what was kept can answer the old node.
TEST_F(LoadRegistry, KeptLookUpsEndWithTheOutermostRun) {
  KDNIPdmNode_var spOld = LmTestObjNode::Make("F1");
  KDNIPdmNode_var spNew = LmTestObjNode::Make("F2");
  KDNFakePdmNodeCont::AddNode("F1", spOld);
  LM::Link(LM::PartNumberToFile, "PN", "F1");
  KDNIPdmNode_var spFile;
  {
    const KDNLoadManager::LookUpRun Outer;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
    {
      const KDNLoadManager::LookUpRun Nested;
    }
    KDNFakePdmNodeCont::Clear();
    KDNFakePdmNodeCont::AddNode("F1", spNew);
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
    EXPECT_TRUE(spFile == spOld);
  }
  EXPECT_EQ(0, g_KDNLoadManager.KeepsLookUps());
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
  EXPECT_TRUE(spFile == spNew);
  // A missing link is kept as such, and its look-up still fails as before.
  const KDNLoadManager::LookUpRun Run;
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "NONE", &spFile, LINK_INFO_DEFAULT)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "NONE", &spFile, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFile);
}

// The corresponding nodes of a product kept for the run: given again while
// nothing changed, dropped by a change of the registry, the session's
// documents, a node or the switches, not by a mark no look-up reads; never
// kept when a look-up on the way found a link without its node (a node the
// container takes in later moves no count of this fake, as of a real one).
TEST_F(LoadRegistry, KeptCorrespondingNodesAreDroppedByChangesAndNeverKeptForAMissingNode) {
  KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  const CATBaseUnknown_var spProduct(LmTestObjNode::Make("PRODUCT"));
  KDNLoadManager::CorrespondingNodes Found;
  Found.bExists = 1;
  Found.spSecond = spPart;
  auto Keep = [&](const KDNLoadManager::CorrespondingNodes& Nodes, unsigned int uiSwitches) {
    g_KDNLoadManager.KeepCorrespondingNodes(spProduct, 0, uiSwitches, KDNLoadManager::LookUpStateCount(),
                                            KDNLoadManager::LinksWithoutNodeCount(), Nodes);
  };
  auto Kept = [&](unsigned int uiSwitches) -> std::string {
    KDNLoadManager::CorrespondingNodes Nodes;
    if (!g_KDNLoadManager.KeptCorrespondingNodes(spProduct, 0, uiSwitches, &Nodes)) return "<none>";
    return Nodes.bExists ? LmKeyOf(KDNIPdmNode_var(Nodes.spSecond)) : "<absent>";
  };
  // Outside a run nothing is kept.
  Keep(Found, 1);
  EXPECT_EQ("<none>", Kept(1));

  const KDNLoadManager::LookUpRun Run;
  Keep(Found, 1);
  EXPECT_EQ("P1", Kept(1));
  EXPECT_EQ("<none>", Kept(0)) << "other switches";
  Keep(Found, 1);
  LM::Link(LM::PartNumberToFile, "OTHER", "F9");
  EXPECT_EQ("<none>", Kept(1)) << "a registry change";
  Keep(Found, 1);
  CATDocument* pDocument = nullptr;
  ASSERT_TRUE(SUCCEEDED(CATDocumentServices::New("Part", pDocument)));
  EXPECT_EQ("<none>", Kept(1)) << "a session document";
  CATDocumentServices::Remove(*pDocument);
  Keep(KDNLoadManager::CorrespondingNodes(), 1);
  EXPECT_EQ("<absent>", Kept(1));
  EXPECT_EQ("<absent>", Kept(1));

  // A mark no kept look-up reads, written into a node, keeps the answers
  // (the corresponding nodes, a document to be sent that read the node); the
  // same change told otherwise drops them. Both move the document state
  // count, which other readers take.
  Keep(Found, 1);
  KDNLoadManager::DocumentReads Reads;
  Reads.NodeKeys.Append("P1");
  g_KDNLoadManager.KeepDocumentIsDirty(spProduct, TRUE, KDNLoadManager::LookUpStateCount(), Reads);
  const unsigned long ulBeforeMark = KDNLoadManager::DocumentStateCount();
  {
    const KDNLoadManager::UnreadMarkWrite Mark;
    KDNLoadManager::NotePdmNodeChange("P1");
  }
  EXPECT_NE(ulBeforeMark, KDNLoadManager::DocumentStateCount());
  EXPECT_EQ("P1", Kept(1)) << "an unread mark";
  CATBoolean bDirty = FALSE;
  EXPECT_TRUE(g_KDNLoadManager.KeptDocumentIsDirty(spProduct, &bDirty)) << "an unread mark";
  EXPECT_TRUE(bDirty);
  KDNLoadManager::NotePdmNodeChange("P1");
  EXPECT_EQ("<none>", Kept(1)) << "a change of the node";
  EXPECT_FALSE(g_KDNLoadManager.KeptDocumentIsDirty(spProduct, &bDirty)) << "a change of the node";

  // Worked out across a look-up that found the link but not the node.
  LM::Link(LM::PartNumberToPart, "PN", "P1");
  const unsigned long ulState = KDNLoadManager::LookUpStateCount();
  const unsigned long ulMissing = KDNLoadManager::LinksWithoutNodeCount();
  KDNIPdmNode_var spFound;
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetPdmPartForPartNumber("PN", &spFound)));
  CATError::CATCleanLastError();
  g_KDNLoadManager.KeepCorrespondingNodes(spProduct, 0, 1, ulState, ulMissing, KDNLoadManager::CorrespondingNodes());
  EXPECT_EQ("<none>", Kept(1));
  KDNFakePdmNodeCont::AddNode("P1", spPart);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmPartForPartNumber("PN", &spFound));
  EXPECT_TRUE(spFound == spPart);
}

// An instance attribute goes to the set under the instance's name; without
// one, to the set under its other name when that has one; else a new set
// under the first name.
TEST_F(LoadRegistry, InstanceAttributesGoToTheSetTheInstanceHasAlready) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", "own.1", "own.1", "Seed", "s", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", "other.1", "other.1", "Seed", "s", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", "both.1", "both.1", "Seed", "s", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", "both.2", "both.2", "Seed", "s", 1));
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    const char* stored;  // the key whose set holds the value
    const char* absent;  // a key whose set must not
  } Cases[] = {
      {"the first name's set", "own.1", "none.1", "P/own.1", "P/none.1"},
      {"the other name's set", "none.2", "other.1", "P/other.1", "P/none.2"},
      {"both have sets: the first", "both.1", "both.2", "P/both.1", "P/both.2"},
      {"neither: a new set under the first", "new.1", "new.2", "P/new.1", "P/new.2"},
      {"one name only", "one.1", "one.1", "P/one.1", "P/none.3"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", c.first, c.second, "Flag", c.name, 1));
    EXPECT_EQ(std::string(c.name), LM::InstAttr(true, c.stored, "Flag", 0, "P", ""));
    EXPECT_EQ("fail", LM::InstAttr(true, c.absent, "Flag", 0, "P", ""));
  }
}

// The registry's own quiet read of an instance attribute answers as
// GetInstAttr does, the other name of the instance tried only when the first
// has no attributes at all; where GetInstAttr fails with an error, it fails
// plainly.
TEST_F(LoadRegistry, QuietInstanceAttributeReadsAnswerAsTheFullOnes) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", "a.1", "a.1", "Flag", "true", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeInstAttr("P", "c.1", "c.1", "Other", "x", 1));
  struct Case {
    const char* name;
    const char* info;
    unsigned char bTryAlternative;
    const char* second;
    const char* value;
  } Cases[] = {
      {"stored", "P/a.1", 0, "", "true"},
      {"stored, the other name not needed", "P/a.1", 1, "z.1", "true"},
      {"the other name", "P/b.1", 1, "a.1", "true"},
      {"no other name tried", "P/b.1", 0, "a.1", "fail"},
      {"the first has attributes, not this one", "P/c.1", 1, "a.1", "fail"},
      {"neither", "P/b.1", 1, "d.1", "fail"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    const std::string Full = LM::InstAttr(false, c.info, "Flag", c.bTryAlternative, "P", c.second);
    const std::string Quiet = LM::InstAttr(true, c.info, "Flag", c.bTryAlternative, "P", c.second);
    EXPECT_EQ(std::string(c.value), Quiet);
    EXPECT_EQ(Quiet == "fail" ? std::string("fail with an error") : Quiet, Full);
  }
}

// An instance flag written where a set stands already (under the instance's
// name or its second name) leaves a caller's filed error alone; only a new set
// clears the last error.
TEST_F(LoadRegistry, WritingAnInstanceFlagIntoItsSetLeavesTheCallersErrorFiled) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "x.1", "x.1", 1));
  KDNFiledErrorWitness witness;
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "x.1", "x.1", 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "y.1", "x.1", 1));  // found by its second name
  // Reading it, under either name, or a name it lacks, leaves it too.
  EXPECT_EQ("true", LM::InstAttr(false, "P/y.1", "IgnoreAtUpdateInst", 1, "P", "x.1"));
  EXPECT_EQ("fail with an error", LM::InstAttr(false, "P/x.1", "NoSuchFlag", 0, "P", "x.1"));
  EXPECT_TRUE(witness.StillFiled());
}

// ---- saving and restoring ----

// One entry in every saved table, with text that needs escaping.
void FillEveryTable() {
  const char* const pcAwkward = "A&B<C>\"D'\xC3\xA9\t1\n2";
  for (int iKind = 0; iKind < 5; ++iKind) LM::Link(iKind, pcAwkward, "K&1");
  LM::LinkInstance("P/x.1", "R1");
  LM::LinkInstance("P/x.2", "R1");
  g_KDNLoadManager.SetNewInUpdate(pcAwkward, 1);
  g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "x.1", "x.1", 1);
  g_KDNLoadManager.SetOriginatesFrom("D.CATDrawing", pcAwkward);
  g_KDNLoadManager.SetPartNumberIsProcessed("P", 1);
  g_KDNLoadManager.SetCatiaAttr("K&1", "CatiaPartNumber", "");
  g_KDNLoadManager.AddTempProdToParentLink("T", "P");
  LM::RecordForRoot("ROOT", "K&1");
  LM::RecordForRoot("ROOT", "R1");
}

TEST_F(LoadRegistry, SaveRestoreSaveGivesTheSameDocument) {
  FillEveryTable();
  g_KDNLoadManager.AddVerifiedPsnPartnumberById("V");
  const std::string First = Saved();
  EXPECT_NE(First.find("A&amp;B&lt;C&gt;&quot;D&apos;\xC3\xA9&#9;1&#10;2"), std::string::npos) << First;
  ASSERT_EQ("ok", Outcome(Restore(First)));
  EXPECT_EQ(First, Saved());
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("V"));
  // The value with tab and line feed came back whole.
  EXPECT_EQ("K&1", LM::LinkOf(LM::PartNumberToPart, "A&B<C>\"D'\xC3\xA9\t1\n2"));
  // The temporary sets were saved too.
  unsigned char bProcessed = 0;
  g_KDNLoadManager.GetPartNumberIsProcessed("P", &bProcessed);
  EXPECT_EQ(1, bProcessed);
}

// A structure loaded again registers its links as they stand: the tables,
// the index, the order of a relation's instances and the change count stay
// as they were, and only the root being loaded learns of the keys. A link
// or a value that differs is registered anew.
TEST_F(LoadRegistry, LinksRegisteredAgainAsTheyStandChangeNothing) {
  const char* const pcAwkward = "A&B<C>\"D'\xC3\xA9\t1\n2";
  FillEveryTable();
  LM::LinkInstance("P/x.3", "R1");
  const std::string Before = Saved();
  const std::string IndexBefore = LM::IndexOf("K&1");
  const unsigned long ulBefore = KDNLoadManager::ChangeCount();
  for (int iKind = 0; iKind < 5; ++iKind) ASSERT_EQ(S_OK, LM::Link(iKind, pcAwkward, "K&1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.1", "R1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.2", "R1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(pcAwkward, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "x.1", "x.1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("K&1", "CatiaPartNumber", ""));
  EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());
  EXPECT_EQ("P/x.1|P/x.2|P/x.3", LM::ListOf("R1", false)) << "the instances keep their order";
  EXPECT_EQ(IndexBefore, LM::IndexOf("K&1"));
  EXPECT_EQ(Before, Saved());
  // The root being loaded records the keys of the links it finds standing.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("AGAIN"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, pcAwkward, "K&1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.2", "R1"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  EXPECT_EQ("K&1|R1", LM::ListOf("AGAIN", true));
  EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());

  // What differs is registered anew, and counted.
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToFile, pcAwkward, "K2"));
  const unsigned long ulAfterLink = KDNLoadManager::ChangeCount();
  EXPECT_GT(ulAfterLink, ulBefore);
  EXPECT_EQ("K2", LM::LinkOf(LM::PartNumberToFile, pcAwkward));
  EXPECT_EQ(std::string("PartNumberToFileLink:") + pcAwkward, LM::IndexOf("K2"));
  EXPECT_EQ(std::string::npos, LM::IndexOf("K&1").find("PartNumberToFileLink")) << LM::IndexOf("K&1");
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.1", "R2"));
  EXPECT_EQ("R2", LM::RelationOf("P/x.1"));
  EXPECT_EQ("P/x.2|P/x.3", LM::ListOf("R1", false));
  // An instance whose other name is to go is registered anew too.
  ASSERT_EQ(S_OK, LM::LinkInstanceRemoving("P/x.2", "P/x.3", "R1"));
  EXPECT_EQ("", LM::RelationOf("P/x.3"));
  EXPECT_EQ("P/x.2", LM::ListOf("R1", false));
  const unsigned long ulAfterInstances = KDNLoadManager::ChangeCount();
  EXPECT_GT(ulAfterInstances, ulAfterLink);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(pcAwkward, 0));
  EXPECT_GT(KDNLoadManager::ChangeCount(), ulAfterInstances);
  unsigned char bNew = 1;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(pcAwkward, &bNew));
  EXPECT_EQ(0, bNew);
}

// After a restore the index is rebuilt from the link tables: removal and
// root clean-up reach every restored link.
TEST_F(LoadRegistry, IndexIsRebuiltAfterRestore) {
  LM::Link(LM::PartNumberToPart, "A", "K");
  LM::Link(LM::PartNumberToPart, "B", "K");
  LM::Link(LM::PdmObjNameToFile, "A/CAD", "F");
  LM::LinkInstance("P/x.1", "R");
  LM::RecordForRoot("ROOT", "F");
  const std::string Xml = Saved();
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ("ok", Outcome(Restore(Xml)));
  EXPECT_EQ("PartNumberToPartLink:A;PartNumberToPartLink:B", LM::IndexOf("K"));
  EXPECT_EQ("P/x.1", LM::ListOf("R", false));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestObjNode::Make("K")));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "B"));
  // The restored root record still refuses a second copy of its key.
  LM::RecordForRoot("ROOT", "F");
  EXPECT_EQ("F", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "A/CAD"));
  EXPECT_EQ("", LM::ListOf("ROOT", true));
}

// The keys of one root follow each other without a look-up of the root; the
// root's record must still be the one the tables hold after every removal,
// emptying, restore or interleaved root.
TEST_F(LoadRegistry, RootRecordsFollowEveryChangeOfTheRootTables) {
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K1"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K1"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("OTHER", "K1"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K3"));
  EXPECT_EQ("K1|K2|K3", LM::ListOf("ROOT", true));
  EXPECT_EQ("K1", LM::ListOf("OTHER", true));

  // The root's clean-up empties its list and drops its set: the next keys
  // are recorded anew, once each.
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
  EXPECT_EQ("", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  EXPECT_EQ("K2", LM::ListOf("ROOT", true));

  // A restore replaces both tables: keys go to the restored record.
  const std::string Xml = Saved();
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K4"));
  ASSERT_EQ("ok", Outcome(Restore(Xml)));
  EXPECT_EQ("K2", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K4"));
  EXPECT_EQ("K2|K4", LM::ListOf("ROOT", true));

  // Emptied registry: a new record under the same root.
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ("<none>", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K5"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K5"));
  EXPECT_EQ("K5", LM::ListOf("ROOT", true));
}

// A session file that was damaged or altered is refused whole.
TEST_F(LoadRegistry, TamperedElementIsRefusedAndRegistryUnchanged) {
  FillEveryTable();
  const std::string Good = Saved();
  auto Replaced = [&](const std::string& iFrom, const std::string& iTo) {
    std::string s = Good;
    const size_t at = s.find(iFrom);
    EXPECT_NE(at, std::string::npos) << iFrom;
    if (at != std::string::npos) s.replace(at, iFrom.size(), iTo);
    return s;
  };
  struct Case {
    const char* pcName;
    std::string Xml;
  };
  const Case Cases[] = {
      {"name-value set in a string table",
       Replaced("<PartNumberToPdmPart>", "<PartNumberToPdmPart><htNvSetAttr key= \"X\" ></htNvSetAttr>")},
      {"string entry in a list table",
       Replaced("<PdmRelKeyToInstanceInfo>", "<PdmRelKeyToInstanceInfo><htStrAttr key= \"X\" value = \"Y\" />")},
      {"list in a set table", Replaced("<CatiaAttrNvSet>", "<CatiaAttrNvSet><htStrListAttr key= \"X\" />")},
      {"entry without value", Replaced("<TemporaryCatProdToRoot>", "<TemporaryCatProdToRoot><htStrAttr key= \"X\" />")},
      {"entry without key",
       Replaced("<TemporaryCatProdToRoot>", "<TemporaryCatProdToRoot><htStrAttr value = \"X\" />")},
      {"set entry without name",
       Replaced("<PersFileAttrNvSet>",
                "<PersFileAttrNvSet><htNvSetAttr key= \"X\" ><entry value = \"v\" /></htNvSetAttr>")},
      {"table missing", Good.substr(0, Good.find("<TemporaryCatProdToRoot>")) +
                            Good.substr(Good.find("<SurPlusInstanceNamesForPartNumber>"))},
      {"table twice", Replaced("<CatiaAttrNvSet>", "<CatiaAttrNvSet></CatiaAttrNvSet><CatiaAttrNvSet>")},
      {"entries in the always empty table",
       Replaced("<SurPlusInstanceNamesForPartNumber>",
                "<SurPlusInstanceNamesForPartNumber><htStrAttr key= \"X\" value = \"Y\" />")},
      {"truncated", Good.substr(0, Good.size() / 2)},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    const HRESULT hr = Restore(c.Xml);
    EXPECT_TRUE(FAILED(hr));
    CATError::CATCleanLastError();
    EXPECT_EQ(Good, Saved());
  }
  // What is no table element or no entry is passed over, and every
  // instance info loads as it stands.
  const Case Loaded[] = {
      {"unknown element", Replaced("</ht>", "<Extra></Extra></ht>")},
      {"text inside a table", Replaced("<PersRefAttrNvSet>", "<PersRefAttrNvSet>junk")},
      {"instance info without slash",
       Replaced("<InstanceInfoToPdmRel>", "<InstanceInfoToPdmRel><htStrAttr key= \"NOSLASH\" value = \"R\" />")},
  };
  for (const Case& c : Loaded) {
    SCOPED_TRACE(c.pcName);
    g_KDNLoadManager.CleanAllHashtables();
    EXPECT_EQ("ok", Outcome(Restore(c.Xml)));
  }
  EXPECT_NE(Saved().find("key= \"NOSLASH\" value = \"R\""), std::string::npos);
}

// A key that comes twice in one table element, or a string twice in one
// list, is loaded once: the first stands, and a repeated string key is
// traced as already loaded.
TEST_F(LoadRegistry, ARepeatedKeyOrListStringIsLoadedOnceTheFirstStanding) {
  FillEveryTable();
  std::string Xml = Saved();
  const std::string Table = "<TemporaryCatProdToRoot>";
  Xml.replace(Xml.find(Table), Table.size(), Table + "<htStrAttr key= \"T\" value = \"Q\" />");
  const std::string RootList = "<entry value = \"K&amp;1\" /><entry value = \"R1\" />";
  Xml.replace(Xml.find(RootList), RootList.size(), "<entry value = \"K&amp;1\" /><entry value = \"K&amp;1\" />");
  g_KDNLoadManager.CleanAllHashtables();
  StartTracing("ON");
  ASSERT_EQ("ok", Outcome(Restore(Xml)));
  EXPECT_NE(Output().find("KDNHashTableUtil::LoadStrHtAttributes -> Node with key:'T' is already loaded to session"),
            std::string::npos);
  CATUnicodeString usParent;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempProdLinkForPartNumber("T", &usParent));
  EXPECT_EQ("Q", std::string(usParent.ConvertToChar()));
  EXPECT_EQ("K&1", LM::ListOf("ROOT", true));
}

// The save stops at the table it cannot write; the string keeps what was
// appended up to the table before it.
TEST_F(LoadRegistry, SaveFailsOnAControlCharacterItCannotCarry) {
  struct Row {
    int iKind;
    const char* pcWritten;
  } Rows[] = {{LM::PartNumberToPart, "before<ht>"},
              {LM::PdmObjNameToFile,
               "before<ht><PartNumberToPdmPart></PartNumberToPdmPart><InstanceInfoToPdmRel></InstanceInfoToPdmRel>"}};
  for (const Row& r : Rows) {
    g_KDNLoadManager.CleanAllHashtables();
    LM::Link(r.iKind, "A\x01", "K");
    CATUnicodeString usXml("before");
    EXPECT_EQ(kdn_test::kAssertionFailed,
              Outcome(g_KDNLoadManager.WriteToXml(&usXml)).substr(0, kdn_test::kAssertionFailed.size()));
    EXPECT_EQ(r.pcWritten, std::string(usXml.ConvertToChar()));
  }
}

// The trace dump: nothing untraced or at level 2; otherwise the tables under
// their headings in a fixed order, between the begin and end lines.
TEST_F(LoadRegistry, TheTraceDumpListsTheTablesUnderTheirHeadings) {
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "PN-1", "K1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("PN-1/b.1", "R1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("V1"));
  for (const char* pcQuiet : {static_cast<const char*>(nullptr), "ON2"}) {
    StartTracing(pcQuiet);
    EXPECT_EQ(S_OK, g_KDNLoadManager.PrintAttributes());
    EXPECT_EQ(std::string::npos, Output().find("LOAD MANAGER")) << (pcQuiet ? pcQuiet : "untraced");
  }
  StartTracing("ON");
  EXPECT_EQ(S_OK, g_KDNLoadManager.PrintAttributes());
  const std::string Dump = Output();
  const char* const Expected[] = {
      "CURRENT LOAD MANAGER CONTENT BEGIN",
      "KDNLoadManager::PrintAttributes -> part number to part PDM keys:",
      "[PN-1]->[K1]",
      "KDNLoadManager::PrintAttributes -> instance info to relation PDM keys:",
      "[PN-1/b.1]->[R1]",
      "KDNLoadManager::PrintAttributes -> pdm obj name to file PDM keys:",
      "KDNLoadManager::PrintAttributes -> pdm obj name to file PDM keys (2D CATProduct):",
      "KDNLoadManager::PrintAttributes -> pdm obj name to part PDM keys:",
      "KDNLoadManager::PrintAttributes -> part number to file PDM keys:",
      "KDNLoadManager::PrintAttributes -> part number to file PDM keys (2D CATProduct):",
      "KDNLoadManager::PrintAttributes -> file name to file PDM keys:",
      "KDNLoadManager::PrintAttributes -> file name to file PDM keys (2D CATProduct):",
      "KDNLoadManager::PrintAttributes -> persistent reference attributes:",
      "KDNLoadManager::PrintAttributes -> persistent instance attributes:",
      "KDNLoadManager::PrintAttributes -> persistent file attributes:",
      "KDNLoadManager::PrintAttributes -> temporary reference attributes:",
      "KDNLoadManager::PrintAttributes -> temporary instance attributes:",
      "KDNLoadManager::PrintAttributes -> temporary file attributes:",
      "KDNLoadManager::PrintAttributes -> CATIA attributes:",
      "KDNLoadManager::PrintAttributes -> PDM key attributes:",
      "KDNLoadManager::PrintAttributes -> PDM relation key to Instance info:",
      "[R1]->[PN-1/b.1]",
      "KDNLoadManager::PrintAttributes -> Links set for part number:",
      "KDNLoadManager::PrintAttributes -> Ids of files with verified Partnumber:",
      "[V1]->[",
      "CURRENT LOAD MANAGER CONTENT END",
  };
  size_t position = 0;
  for (const char* pcLine : Expected) {
    const size_t found = Dump.find(pcLine, position);
    ASSERT_NE(std::string::npos, found) << "'" << pcLine << "' missing or out of order in:\n" << Dump;
    position = found + std::string(pcLine).size();
  }
}

}  // namespace
