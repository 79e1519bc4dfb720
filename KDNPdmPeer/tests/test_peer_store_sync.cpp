// The store's answers to the BOM synchronisation: the sub-parts of a part
// brought in line with the request (and a repeated request changing
// nothing), the parts of a set of CATIA files, and the sync-to-BOM methods of
// the session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "KDNPdmPeerStore.h"
#include "KDNPdmPeerXml.h"
#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

class PeerStoreSyncTest : public store_test::StoreTest {
 protected:
  // A session whose BOM relation class is the demo's structure relation.
  std::string BomSession(const std::string& iMore = "") {
    const std::string Session = Login();
    Call("SetKdnSessionConfig", "setKdnSessionConfig",
         "<o><a name=\"BomPartStructRelType\">CAD Structure</a>"
         "<a name=\"KdnPartToCadDocRelation\">CAD Drawing Link</a>" + iMore + "</o>",
         Session);
    return Session;
  }
  // The relations of the answer as "key>right:instance name(s)".
  static std::string Relations(Answer& ioAnswer) {
    std::string Text;
    for (const std::string& Key : ioAnswer.relations) {
      auto& Info = ioAnswer.info[Key];
      const std::string Names = Info.count("CatiaInstanceNames") ? Info["CatiaInstanceNames"] : Info["CatiaInstanceName"];
      Text += (Text.empty() ? "" : " ") + (Key.rfind("R-", 0) == 0 ? std::string("new") : Key) + ">" + Info["Right"] +
              ":" + Names;
    }
    return Text;
  }
  // The store's consistency problems.
  std::vector<std::string> Check() const {
    KDNPdmPeerStore Store;
    std::string Problem;
    if (!Store.Open(StorePath(), false, Problem)) return {Problem};
    return Store.Check();
  }
  // The mapping of DEMO-P110: the bell Bell.1 added to its BOM, the BOM line
  // DEMO-R113 removed.
  static std::string BellMapping() {
    return "&lt;syncToBom&gt;&lt;syncToBomList&gt;&lt;psnToBom CAD = &quot;DEMO-P110&quot; Part = &quot;DEMO-P110&quot;  "
           "handleChildMapping = &quot;true&quot;&gt;&lt;mappedBomChildren&gt;&lt;/mappedBomChildren&gt;"
           "&lt;updateMappedBomChildren&gt;&lt;BomChild CAD = &quot;DEMO-T140&quot; Part = &quot;DEMO-T140&quot; "
           "PartBOM = &quot;&quot; &gt;&lt;fileName&gt;Bell.CATPart&lt;/fileName&gt;&lt;instanceNames&gt;Bell.1"
           "&lt;/instanceNames&gt;&lt;activated&gt;true&lt;/activated&gt;&lt;catiaQuantity&gt;1&lt;/catiaQuantity&gt;"
           "&lt;ignore&gt;0&lt;/ignore&gt;&lt;addPartBom&gt;1&lt;/addPartBom&gt;&lt;updateQuantity&gt;0"
           "&lt;/updateQuantity&gt;&lt;createPartCad&gt;0&lt;/createPartCad&gt;&lt;pdmStrucRel&gt;&lt;/pdmStrucRel&gt;"
           "&lt;updatePartBomAttributes&gt;&lt;/updatePartBomAttributes&gt;&lt;/BomChild&gt;"
           "&lt;/updateMappedBomChildren&gt;&lt;unmappedBomChildren&gt;&lt;/unmappedBomChildren&gt;"
           "&lt;bomInstancesToRemove&gt;&lt;r&gt;&lt;a name=&quot;id&quot;&gt;DEMO-R113&lt;/a&gt;&lt;/r&gt;"
           "&lt;/bomInstancesToRemove&gt;&lt;bomInstancesToIgnore&gt;&lt;/bomInstancesToIgnore&gt;"
           "&lt;updatePartAttributes&gt;&lt;/updatePartAttributes&gt;&lt;/psnToBom&gt;&lt;/syncToBomList&gt;"
           "&lt;/syncToBom&gt;";
  }
  // One "psnToBom" record of a mapping, as the client writes it.
  static std::string MappingRecord(const std::string& iPart, const std::string& iChildren,
                                   const std::string& iRemovals = "", const std::string& iPartAttributes = "") {
    return "<psnToBom CAD = \"" + iPart + "\" Part = \"" + iPart + "\"  handleChildMapping = \"true\">"
           "<mappedBomChildren></mappedBomChildren><updateMappedBomChildren>" + iChildren +
           "</updateMappedBomChildren><unmappedBomChildren></unmappedBomChildren><bomInstancesToRemove>" + iRemovals +
           "</bomInstancesToRemove><bomInstancesToIgnore></bomInstancesToIgnore><updatePartAttributes>" +
           iPartAttributes + "</updatePartAttributes></psnToBom>";
  }
  // One "BomChild": its part, the BOM line it is mapped to, its CATIA
  // instances and their number, what is to be done, the line's attributes.
  static std::string BomChild(const std::string& iPart, const std::string& iLine, const std::string& iNames,
                              const std::string& iQuantity, bool bAdd, bool bUpdate,
                              const std::string& iAttributes = "") {
    return "<BomChild CAD = \"" + iPart + "\" Part = \"" + iPart + "\" PartBOM = \"" + iLine +
           "\" ><fileName>F.CATPart</fileName><instanceNames>" + iNames +
           "</instanceNames><activated>true</activated><catiaQuantity>" + iQuantity +
           "</catiaQuantity><ignore>0</ignore><addPartBom>" + (bAdd ? "1" : "0") + "</addPartBom><updateQuantity>" +
           (bUpdate ? "1" : "0") + "</updateQuantity><createPartCad>0</createPartCad><pdmStrucRel></pdmStrucRel>"
           "<updatePartBomAttributes>" + iAttributes + "</updatePartBomAttributes></BomChild>";
  }
  // The update method's answer to the mapping of those records: its records
  // as "Class: text".
  std::vector<std::string> SyncToBom(const std::string& iRecords, const std::string& iSession) {
    std::string Escaped;
    for (char c : "<syncToBom><syncToBomList>" + iRecords + "</syncToBomList></syncToBom>")
      Escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : c == '&' ? "&amp;" : std::string(1, c);
    Call("GetMethodResult", "getMethodResult",
         "<o><a name=\"Method\">KdnSyncToBomOnUpdate</a><a name=\"MethodItemBody\">" + Escaped + "</a></o>",
         iSession);
    std::vector<std::string> Results;
    CATIDOMDocument_var Document;
    std::string Problem;
    if (!KDNPdmPeerParse(ReadAll(InXmap("KDNGetMethodResultResponse.xml")), "answer", Document, Problem))
      return {"unreadable: " + Problem};
    CATIDOMElement_var Root;
    Document->GetDocumentElement(Root);
    for (const CATIDOMElement_var& f : KDNPdmPeerChildren(Root, "function"))
      for (const CATIDOMElement_var& o : KDNPdmPeerChildren(f, "o"))
        Results.push_back(KDNPdmPeerNamedValue(o, "Class") + ": " + KDNPdmPeerNamedValue(o, "OBID"));
    return Results;
  }
  static std::string SubParts(const std::string& iChildren) {
    return "<o><a name=\"itemtype\">CAD Product</a><a name=\"id\">DEMO-P110</a></o><children>" + iChildren +
           "</children>";
  }
  static std::string Create(const char* iKey, const char* iName, const char* iType = "single") {
    return std::string("<o action=\"create\"><a name=\"itemtype\">CAD Part</a><a name=\"id\">") + iKey +
           "</a><catiaMatrix><a name=\"CatiaMatrix41\">5</a></catiaMatrix><catiaProperties>"
           "<a name=\"CatiaInstanceName\">" + iName + "</a></catiaProperties><r relationType=\"" + iType +
           "\"/><d></d></o>";
  }
};

// Deleted instances go, new ones are created once; the same request sent
// again (its answer lost on the way) leaves the BOM as the first made it.
TEST_F(PeerStoreSyncTest, SubPartsFollowTheRequestAndARepeatedRequestChangesNothing) {
  const std::string Session = BomSession();
  ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
  const std::string Request =
      SubParts(Create("DEMO-T112", "Lug.3") + Create("DEMO-T111", "Tube.1") +
               "<r action=\"delete\" relationType=\"single\"><a name=\"id\">DEMO-R113</a>"
               "<a name=\"reltype\">CAD Structure</a><catiaProperties><a name=\"CatiaInstanceName\">Lug.1</a>"
               "</catiaProperties></r>"
               "<r action=\"deleteSurplus\" ><catiaProperties><a name=\"CatiaInstanceNames\">{Tube.2}</a>"
               "</catiaProperties></r>");
  const std::string Expected = "DEMO-R111>DEMO-T111:Tube.1 DEMO-R114>DEMO-P115:ForkAssy.1 new>DEMO-T112:Lug.3";
  Answer First = Call("SynchronizeSubParts", "synchronizeSubParts", Request, Session);
  EXPECT_TRUE(First.errors.empty());
  EXPECT_EQ(Expected, Relations(First));
  const std::string NewKey = First.relations.back();
  EXPECT_EQ("Lug.3", First.info[NewKey]["OrigCatiaInstanceName"]);
  EXPECT_EQ("5", First.info[NewKey]["CatiaMatrix41"]);
  // The client finds each relation's instance by its original name: the
  // relations the request left alone carry theirs as well.
  for (const std::string& Key : First.relations)
    EXPECT_EQ(First.info[Key]["CatiaInstanceName"], First.info[Key]["OrigCatiaInstanceName"]) << Key;

  Answer Again = Call("SynchronizeSubParts", "synchronizeSubParts", Request, Session);
  EXPECT_EQ(Expected, Relations(Again));
  EXPECT_EQ(NewKey, Again.relations.back());
  EXPECT_TRUE(Check().empty());
}

// Multi-quantity instances: a new one joins the relation of its part, a
// deleted one leaves it, the relation goes with its last instance.
TEST_F(PeerStoreSyncTest, MultiQuantityInstancesJoinAndLeaveTheirRelation) {
  const std::string Session = BomSession();
  ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
  Answer Created = Call("SynchronizeSubParts", "synchronizeSubParts",
                        SubParts(Create("DEMO-T140", "Bell.1", "multi") + Create("DEMO-T140", "Bell.2", "multi")),
                        Session);
  const std::string Multi = Created.relations.back();
  EXPECT_EQ("{Bell.1}{Bell.2}", Created.info[Multi]["CatiaInstanceNames"]);
  EXPECT_EQ("{1}{2}", Created.info[Multi]["CatiaMatrixIndices"]);
  auto Delete = [&Multi](const char* iName, const char* iIndex) {
    return "<r action=\"delete\" relationType=\"multi\"><a name=\"id\">" + Multi +
           "</a><catiaProperties><a name=\"CatiaInstanceNames\">{" + iName +
           "}</a><a name=\"CatiaMatrixIndices\">{" + iIndex + "}</a></catiaProperties></r>";
  };
  Answer Reduced = Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(Delete("Bell.1", "1")), Session);
  EXPECT_EQ("{Bell.2}", Reduced.info[Multi]["CatiaInstanceNames"]);
  EXPECT_EQ("{2}", Reduced.info[Multi]["CatiaMatrixIndices"]);
  Answer Gone = Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(Delete("Bell.2", "2")), Session);
  EXPECT_EQ(0u, Gone.info.count(Multi));
}

// A part that is not checked out by the user keeps its BOM.
TEST_F(PeerStoreSyncTest, APartNotCheckedOutIsRefused) {
  const std::string Session = BomSession();
  Answer Refused = Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(Create("DEMO-T112", "Lug.3")), Session);
  EXPECT_EQ(Refused.errors, std::vector<std::string>{"The object FRAME-110 is not checked out by demo."});
  EXPECT_TRUE(Refused.relations.empty());
}

// Each CATIA file with the parts related to it, or "usePart" 0 without.
TEST_F(PeerStoreSyncTest, ThePartsOfCatiaFiles) {
  const std::string Session = BomSession();
  Call("SyncForBomGetPartsForCadSet", "syncForBomGetPartsForCadSet",
       Node("DEMO-P100", "CAD Product") + Node("DEMO-T140", "CAD Part"), Session);
  const std::string Raw = store_test::ReadAll(InXmap("KDNSyncForBomGetPartsForCadSetResponse.xml"));
  EXPECT_NE(std::string::npos, Raw.find("<t cadid=\"DEMO-P100\" usePart=\"1\"><p partId=\"DEMO-D100\"/></t>"
                                        "<t cadid=\"DEMO-T140\" usePart=\"0\"></t>"))
      << Raw;
}

// The update method applies the mapping (BOM lines removed, added with
// their quantity), the validate method only reports what it would do.
TEST_F(PeerStoreSyncTest, TheSyncToBomMethodsReportAndApplyTheMapping) {
  const std::string Session = BomSession(
      "<a name=\"SyncToBomOnUpdateMethod\">KdnSyncToBomOnUpdate</a>"
      "<a name=\"SyncToBomOnValidateMethod\">KdnSyncToBomOnValidate</a>");
  const std::string Mapping = BellMapping();
  auto Method = [&](const char* iMethod) {
    Call("GetMethodResult", "getMethodResult",
         std::string("<o><a name=\"Method\">") + iMethod + "</a><a name=\"MethodItemBody\">" + Mapping + "</a></o>",
         Session);
    return store_test::ReadAll(InXmap("KDNGetMethodResultResponse.xml"));
  };
  EXPECT_NE(std::string::npos,
            Method("KdnSyncToBomOnValidate")
                .find("<o><a name=\"Class\">Information</a><a name=\"OBID\">Part DEMO-P110 would get: 1 BOM lines "
                      "created, 1 removed, 0 updated.</a></o>"));
  EXPECT_NE(std::string::npos, Admin({"dump"}) == 0 ? m_AdminOutput.find("DEMO-R113") : std::string::npos)
      << "validating changes nothing";
  // The update changes the BOM of a part the user has checked out.
  ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
  EXPECT_NE(std::string::npos, Method("KdnSyncToBomOnUpdate")
                                   .find("<a name=\"OBID\">Part DEMO-P110: 1 BOM lines created, 1 removed, 0 updated."
                                         "</a>"));
  ASSERT_EQ(0, Admin({"dump"}));
  EXPECT_EQ(std::string::npos, m_AdminOutput.find("DEMO-R113")) << m_AdminOutput;
  EXPECT_TRUE(Check().empty());
}

// The sub-part synchronisation of the same update made the bell's BOM line
// before the update method runs: that line is the one the mapping adds, so
// the part keeps one line for the bell, its quantity set by the method.
TEST_F(PeerStoreSyncTest, TheUpdateMethodAddsNoSecondLineForInstancesAlreadyInTheBom) {
  const std::string Session = BomSession("<a name=\"SyncToBomOnUpdateMethod\">KdnSyncToBomOnUpdate</a>");
  ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
  Answer Made = Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(Create("DEMO-T140", "Bell.1")), Session);
  ASSERT_TRUE(Made.errors.empty());
  const std::string Line = Made.relations.back();
  Call("GetMethodResult", "getMethodResult",
       "<o><a name=\"Method\">KdnSyncToBomOnUpdate</a><a name=\"MethodItemBody\">" + BellMapping() + "</a></o>",
       Session);
  EXPECT_NE(std::string::npos, store_test::ReadAll(InXmap("KDNGetMethodResultResponse.xml"))
                                   .find("Part DEMO-P110: 0 BOM lines created, 1 removed, 1 updated."));
  Answer After = Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(""), Session);
  int iBellLines = 0;
  for (const std::string& Key : After.relations) iBellLines += After.info[Key]["Right"] == "DEMO-T140" ? 1 : 0;
  EXPECT_EQ(1, iBellLines) << Relations(After);
  ASSERT_EQ(0, Admin({"dump"}));
  EXPECT_NE(std::string::npos, m_AdminOutput.find(Line)) << m_AdminOutput;
  EXPECT_TRUE(Check().empty());
}

// The update method after the sub-part synchronisation of the same update:
// the mapping names one BOM line of the frame for each CATIA file, with all
// its instances. A further line to the same part that holds some of them (the
// line the sub-part synchronisation made for a new instance of a part the BOM
// already held, or a line per instance) goes; a line whose instances the
// child does not name stays.
TEST_F(PeerStoreSyncTest, TheUpdateMethodLeavesOneLineForTheInstancesItCounts) {
  struct Case {
    const char *pcName, *pcChild, *pcLine, *pcNames, *pcQuantity, *pcResult;
    std::vector<std::string> lines;  // the frame's lines to the child after the method
  };
  const std::vector<Case> Cases = {
      {"a second lug", "DEMO-T112", "DEMO-R113", "Lug.1:Lug.3", "2", "0 BOM lines created, 1 removed, 1 updated.",
       {"DEMO-R113"}},
      {"the tubes counted by one line", "DEMO-T111", "DEMO-R111", "Tube.1:Tube.2", "2",
       "0 BOM lines created, 1 removed, 1 updated.", {"DEMO-R111"}},
      {"one tube counted", "DEMO-T111", "DEMO-R111", "Tube.1", "1", "0 BOM lines created, 0 removed, 1 updated.",
       {"DEMO-R111", "DEMO-R112"}}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcName);
    ASSERT_EQ(0, Admin({"seed", store_test::DemoFixture()})) << m_AdminOutput;
    const std::string Session = BomSession(
        "<a name=\"SyncToBomOnUpdateMethod\">KdnSyncToBomOnUpdate</a><a name=\"BomQuantityAttr\">Quantity</a>");
    ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
    const Answer Made =
        Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(Create("DEMO-T112", "Lug.3")), Session);
    ASSERT_TRUE(Made.errors.empty());
    const std::string Mapping =
        std::string("<syncToBom><syncToBomList><psnToBom CAD = \"DEMO-P110\" Part = \"DEMO-P110\"  "
                    "handleChildMapping = \"true\"><mappedBomChildren></mappedBomChildren><updateMappedBomChildren>"
                    "<BomChild CAD = \"") +
        C.pcChild + "\" Part = \"" + C.pcChild + "\" PartBOM = \"" + C.pcLine + "\" ><fileName>F.CATPart</fileName>"
        "<instanceNames>" + C.pcNames + "</instanceNames><activated>true</activated><catiaQuantity>" + C.pcQuantity +
        "</catiaQuantity><ignore>0</ignore><addPartBom>0</addPartBom><updateQuantity>1</updateQuantity>"
        "<createPartCad>0</createPartCad><pdmStrucRel></pdmStrucRel><updatePartBomAttributes>"
        "</updatePartBomAttributes></BomChild></updateMappedBomChildren><unmappedBomChildren></unmappedBomChildren>"
        "<bomInstancesToRemove></bomInstancesToRemove><bomInstancesToIgnore></bomInstancesToIgnore>"
        "<updatePartAttributes></updatePartAttributes></psnToBom></syncToBomList></syncToBom>";
    std::string Escaped;
    for (char c : Mapping) Escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
    Call("GetMethodResult", "getMethodResult",
         "<o><a name=\"Method\">KdnSyncToBomOnUpdate</a><a name=\"MethodItemBody\">" + Escaped + "</a></o>",
         Session);
    EXPECT_NE(std::string::npos, store_test::ReadAll(InXmap("KDNGetMethodResultResponse.xml"))
                                     .find(std::string("Part DEMO-P110: ") + C.pcResult));
    Answer After = Call("SynchronizeSubParts", "synchronizeSubParts", SubParts(""), Session);
    std::vector<std::string> Lines;
    for (const std::string& Key : After.relations)
      if (After.info[Key]["Right"] == C.pcChild) Lines.push_back(Key);
    EXPECT_EQ(C.lines, Lines) << Relations(After);
    ASSERT_EQ(0, Admin({"dump"}));
    EXPECT_NE(std::string::npos, m_AdminOutput.find(std::string("attr ") + C.pcLine + " Quantity = " + C.pcQuantity))
        << m_AdminOutput;
    EXPECT_TRUE(Check().empty());
  }
}

// The update method refuses what a server refuses, naming the item by its
// number: a part the user has not checked out, a BOM line that no longer
// leads to the child the mapping names (another user re-pointed it, or the
// mapping names another child's line), a quantity that is no number of
// instances, an unknown part, an attribute that cannot be written. A refusal
// anywhere in the mapping leaves the store as it was, the records before it
// included, and the answer holds the causes only.
TEST_F(PeerStoreSyncTest, TheUpdateMethodRefusesWhatAServerRefusesAndChangesNothing) {
  const std::string Quantities = BomChild("DEMO-T111", "DEMO-R111", "Tube.1", "1", false, true);
  const std::string LugLine = "DEMO-R113";
  struct Case {
    const char* pcName;
    const char* pcLockedBy;  // who holds the frame FRAME-110 (DEMO-P110)
    std::string records;
    std::vector<std::string> errors;
    std::string repointTo = "";  // where another user re-points the lug's line first
  };
  const std::vector<Case> Cases = {
      {"the part checked out by another user", "other", MappingRecord("DEMO-P110", Quantities),
       {"The part FRAME-110 is checked out by other."}},
      {"the part not checked out", "", MappingRecord("DEMO-P110", Quantities),
       {"The part FRAME-110 is not checked out by demo."}},
      {"a line another user re-pointed meanwhile", "demo",
       MappingRecord("DEMO-P110", BomChild("DEMO-T112", LugLine, "Lug.1", "3", false, true)),
       {"The BOM line DEMO-R113 of FRAME-110 leads to BLADE-116, not to LUG-112."}, "DEMO-T116"},
      {"another child's line", "demo",
       MappingRecord("DEMO-P110", BomChild("DEMO-T111", LugLine, "Tube.1", "3", false, true)),
       {"The BOM line DEMO-R113 of FRAME-110 leads to LUG-112, not to TUBE-111."}},
      {"a line gone meanwhile", "demo",
       MappingRecord("DEMO-P110", BomChild("DEMO-T112", "DEMO-R999", "Lug.1", "3", false, true)),
       {"The BOM line DEMO-R999 of LUG-112 in FRAME-110 does not exist."}},
      {"a quantity that is no number", "demo",
       MappingRecord("DEMO-P110", Quantities + BomChild("DEMO-T112", LugLine, "Lug.1", "abc", false, true)),
       {"The quantity \"abc\" of the BOM line of LUG-112 in FRAME-110 is no number of instances."}},
      {"a negative quantity", "demo",
       MappingRecord("DEMO-P110", Quantities + BomChild("DEMO-T140", "", "Bell.1", "-3", true, false)),
       {"The quantity \"-3\" of the BOM line of BELL-140 in FRAME-110 is no number of instances."}},
      {"an unknown child part", "demo",
       MappingRecord("DEMO-P110", Quantities + BomChild("DEMO-X999", "", "Pump.1", "1", true, false)),
       {"The part DEMO-X999 does not exist."}},
      {"an unknown part", "demo", MappingRecord("DEMO-P110", Quantities) + MappingRecord("DEMO-X998", ""),
       {"The part DEMO-X998 does not exist."}},
      {"an error in the second record", "demo",
       MappingRecord("DEMO-P110", Quantities, "<r><a name=\"id\">DEMO-R113</a></r>") +
           MappingRecord("DEMO-P115", BomChild("DEMO-T116", "DEMO-R116", "Blade.1", "2", false, true)),
       {"The part FORK-115 is not checked out by demo."}},
      {"the key attribute of the part", "demo",
       MappingRecord("DEMO-P110", Quantities, "", "<a name = \"id\">DEMO-P999</a>"),
       {"The attribute \"id\" of the part FRAME-110 cannot be changed."}},
      {"an attribute without a name", "demo",
       MappingRecord("DEMO-P110", BomChild("DEMO-T112", LugLine, "Lug.1", "1", false, true,
                                           "<a name = \"\">x</a><a name = \"itemtype\">Part</a>")),
       {"An attribute without a name cannot be set on the BOM line of LUG-112 in FRAME-110.",
        "The attribute \"itemtype\" of the BOM line of LUG-112 in FRAME-110 cannot be changed."}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.pcName);
    ASSERT_EQ(0, Admin({"seed", store_test::DemoFixture()})) << m_AdminOutput;
    const std::string Session = BomSession(
        "<a name=\"SyncToBomOnUpdateMethod\">KdnSyncToBomOnUpdate</a><a name=\"BomQuantityAttr\">Quantity</a>");
    if (std::string(C.pcLockedBy) == "demo")
      ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
    if (std::string(C.pcLockedBy) == "other")
      ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"),
                       Login("other", store_test::kOtherPassword), "-", nullptr, "other", store_test::kOtherPassword)
                      .errors.empty());
    if (!C.repointTo.empty()) {
      KDNPdmPeerStore Store;
      std::string Problem;
      ASSERT_TRUE(Store.Open(StorePath(), false, Problem)) << Problem;
      ASSERT_TRUE(Store.RepointRelation(LugLine, C.repointTo, Problem)) << Problem;
    }
    ASSERT_EQ(0, Admin({"dump"}));
    const std::string Before = m_AdminOutput;
    std::vector<std::string> Expected;
    for (const std::string& Error : C.errors) Expected.push_back("Error: " + Error);
    EXPECT_EQ(Expected, SyncToBom(C.records, Session));
    ASSERT_EQ(0, Admin({"dump"}));
    EXPECT_EQ(Before, m_AdminOutput);
  }

  // What the refused mappings held besides their causes is applied when
  // sent alone: the store was unchanged because each call was refused whole.
  ASSERT_EQ(0, Admin({"seed", store_test::DemoFixture()})) << m_AdminOutput;
  const std::string Session = BomSession(
      "<a name=\"SyncToBomOnUpdateMethod\">KdnSyncToBomOnUpdate</a><a name=\"BomQuantityAttr\">Quantity</a>");
  ASSERT_TRUE(Call("CheckOut", "checkOut", Node("DEMO-P110", "CAD Product"), Session).errors.empty());
  EXPECT_EQ((std::vector<std::string>{"Information: Part DEMO-P110: 0 BOM lines created, 1 removed, 1 updated."}),
            SyncToBom(MappingRecord("DEMO-P110", Quantities, "<r><a name=\"id\">DEMO-R113</a></r>"), Session));
  ASSERT_EQ(0, Admin({"dump"}));
  EXPECT_NE(std::string::npos, m_AdminOutput.find("attr DEMO-R111 Quantity = 1")) << m_AdminOutput;
  EXPECT_EQ(std::string::npos, m_AdminOutput.find("DEMO-R113")) << m_AdminOutput;
  EXPECT_TRUE(Check().empty());
}

}  // namespace
