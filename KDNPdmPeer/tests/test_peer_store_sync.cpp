// The store's answers to the BOM synchronisation: the sub-parts of a part
// brought in line with the request (and a repeated request changing
// nothing), the parts of a set of CATIA files, and the sync-to-BOM methods of
// the session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNPdmPeerStore.h"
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
  ASSERT_EQ(1u, Refused.errors.size());
  EXPECT_NE(std::string::npos, Refused.errors[0].find("DEMO-P110"));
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

}  // namespace
