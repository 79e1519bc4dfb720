// The store's answers to the commands on PDM objects: the expansion along a
// PDM tree of the request, the deletion of the newest file version, and the
// context actions of the schema.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KDNPdmPeerXml.h"

#include "StoreTestFixture.h"

namespace {

using store_test::Answer;

class PeerStoreActionsTest : public store_test::StoreTest {
 protected:
  // A tree level of a request as the schema writes it.
  static std::string Level(const char* iDirection, const std::string& iObjectLevels) {
    return std::string("<pdmTreeRel class=\"CAD Structure\" direction=\"") + iDirection +
           "\" relationship=\"CAD Structure\">" + iObjectLevels + "</pdmTreeRel>";
  }
  Answer Expand(const std::string& iSession, const std::string& iKey, const std::string& iClass,
                const std::string& iLevels) {
    return Call("CustomExpand", "customExpand",
                Node(iKey, iClass) + "<pdmTree name=\"T\">" + iLevels + "<pdmTreeAsciiString value=\"\"/></pdmTree>",
                iSession);
  }
  std::string Dump() {
    Admin({"dump"});
    return m_AdminOutput;
  }
};

// Where the lug is used, two levels up through the products: each object
// once, each relation once, in the order the tree meets them; a level whose
// classes the ends do not have finds nothing and says so.
TEST_F(PeerStoreActionsTest, CustomExpandFollowsTheTreesLevelsAndClasses) {
  const std::string Session = Login();
  const std::string Up = Level("RIGHT_TO_LEFT", "<pdmTreeObj class=\"{ CAD Product }\">" +
                                                    Level("RIGHT_TO_LEFT", "<pdmTreeObj class=\"{ CAD Product }\"/>") +
                                                    "</pdmTreeObj>");
  Answer WhereUsed = Expand(Session, "DEMO-T112", "CAD Part", Up);
  EXPECT_EQ(WhereUsed.objects, (std::vector<std::string>{"DEMO-P110", "DEMO-P100", "DEMO-P115"}));
  EXPECT_EQ(WhereUsed.relations, (std::vector<std::string>{"DEMO-R113", "DEMO-R110", "DEMO-R118", "DEMO-R114"}));
  EXPECT_EQ(WhereUsed.returnText, "");
  EXPECT_TRUE(WhereUsed.errors.empty());

  struct Case {
    std::string levels;
    std::vector<std::string> objects;
  } const Cases[] = {
      // Parts only below the frame: the fork (a product) is left out.
      {Level("LEFT_TO_RIGHT", "<pdmTreeObj class=\"{ CAD Part }\"/>"), {"DEMO-T111", "DEMO-T112"}},
      // Two classes in one level; class names of two words are whole words.
      {Level("LEFT_TO_RIGHT", "<pdmTreeObj class=\"{ CAD Part CAD Product }\"/>"),
       {"DEMO-T111", "DEMO-T112", "DEMO-P115"}},
      {Level("LEFT_TO_RIGHT", "<pdmTreeObj class=\"{ Part }\"/>"), {}},
      // Without object levels every end counts.
      {Level("LEFT_TO_RIGHT", ""), {"DEMO-T111", "DEMO-T112", "DEMO-P115"}},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.levels);
    Answer A = Expand(Session, "DEMO-P110", "CAD Product", c.levels);
    EXPECT_EQ(A.objects, c.objects);
    EXPECT_EQ(A.returnText, c.objects.empty() ? "NO_OBJECTS_FOUND" : "");
  }
  Answer Unknown = Expand(Session, "DEMO-X999", "CAD Part", Up);
  EXPECT_EQ(Unknown.errors, std::vector<std::string>{"The object DEMO-X999 does not exist."});
  EXPECT_EQ(Unknown.returnText, "");
}

// The newest file version goes and the one before is the latest again; a
// request with an object that cannot lose one changes nothing at all.
TEST_F(PeerStoreActionsTest, TheNewestFileVersionGoesAllOrNothing) {
  const std::string Session = Login();
  ASSERT_EQ(Admin({"inject", "DelNewestFileOfBusObj#1", "newFileVersion = DEMO-T130"}), 0) << m_AdminOutput;
  const std::string Before = Dump();
  // The saddle gets its second version first, the bike has one only.
  Answer Refused = Call("DelNewestFileOfBusObj", "delNewestFileOfBusObj",
                        Node("DEMO-T130", "CAD Part") + Node("DEMO-P100", "CAD Product") +
                            Node("DEMO-T140", "CAD Part"),
                        Session);
  EXPECT_EQ(Refused.errors,
            (std::vector<std::string>{"The object BIKE-100 has only one file version: it cannot be deleted.",
                                      "The object BELL-140 has no file."}));
  EXPECT_TRUE(Refused.objects.empty());
  const std::string TwoVersions = Dump();
  EXPECT_NE(TwoVersions.find("item DEMO-T130 CAD Part generation 1 current files 2\n"), std::string::npos);

  Answer Deleted = Call("DelNewestFileOfBusObj", "delNewestFileOfBusObj", Node("DEMO-T130", "CAD Part"), Session);
  EXPECT_TRUE(Deleted.errors.empty());
  EXPECT_EQ(Deleted.objects, std::vector<std::string>{"DEMO-T130"});
  EXPECT_EQ(Deleted.returnText, "OK");
  const std::string After = Dump();
  EXPECT_NE(After.find("file DEMO-T130 Saddle.CATPart version 1 "), std::string::npos) << After;
  EXPECT_EQ(After.find("file DEMO-T130 Saddle.CATPart version 2 "), std::string::npos) << After;
  EXPECT_NE(After.find("\nconsistent\n"), std::string::npos) << After;
  // The answer's file information is the first version's again.
  const size_t iFile = Before.find("file DEMO-T130 Saddle.CATPart version 1 sha256 ");
  ASSERT_NE(iFile, std::string::npos);
  EXPECT_EQ(Deleted.info["DEMO-T130"]["KdnFileChecksum"], Before.substr(iFile + 47, 64));
}

// A context action records itself on the objects and answers the nodes with
// what ran, whether it comes as a context action or from the action's dialog
// as a node-list call; another kind of server method is no answer of the
// store.
TEST_F(PeerStoreActionsTest, AContextActionRecordsItselfOnTheObjects) {
  const std::string Session = Login();
  Answer A = Call("CallServerMethod", "callServerMethod",
                  Node("DEMO-P100", "CAD Product") + Node("DEMO-T130", "CAD Part") +
                      "<r><a name=\"itemtype\">CAD Structure</a><a name=\"id\">DEMO-R130</a></r>",
                  Session, "MethodType-ContextAction|Approve");
  EXPECT_EQ(A.objects, (std::vector<std::string>{"DEMO-P100", "DEMO-T130"}));
  EXPECT_EQ(A.relations, std::vector<std::string>{"DEMO-R130"});
  EXPECT_EQ(A.info["DEMO-T130"]["KdnLastContextAction"], "Approve");
  EXPECT_EQ(A.warnings,
            std::vector<std::string>{"The action \"Approve\" ran on 3 nodes (ProcessMultipleNodes not given)."});
  EXPECT_NE(Dump().find("info DEMO-P100 KdnLastContextAction = Approve\n"), std::string::npos);

  // The same action from its dialog: the objects with their dialogs' texts.
  Answer B = Call("CallServerMethod", "callServerMethod",
                  Node("DEMO-P110", "CAD Product") + "<d class=\"CAD Product\" form=\"F\" ><a name=\"name\">X</a></d>",
                  Session, "MethodType-NodelistInfo|Fill");
  EXPECT_EQ(B.objects, std::vector<std::string>{"DEMO-P110"});
  EXPECT_EQ(B.info["DEMO-P110"]["KdnLastContextAction"], "Fill");

  int iExit = 0;
  Call("CallServerMethod", "callServerMethod", Node("DEMO-P100", "CAD Product"), Session,
       "MethodType-DialogUpdate|Approve", &iExit);
  EXPECT_NE(iExit, 0) << "no canned answer for it";
}

// A node-list call answers, per object with stored control values, one
// dialog whose text is the object's "ctrlValues" keyed by its "OBID"; an
// object without them gives none, and a context action on the same object
// answers no dialog.
TEST_F(PeerStoreActionsTest, ANodeListCallAnswersTheControlValuesOfItsObjects) {
  std::string Fixture = peer_test::ReadAll(store_test::DemoFixture());
  const std::string Rim = "<info name=\"CatiaPartNumber\">RIM-121</info>";
  const size_t iRim = Fixture.find(Rim);
  ASSERT_NE(iRim, std::string::npos);
  Fixture.insert(iRim + Rim.size(),
                 "<info name=\"KdnCtrlValue.ForceDuplicate\">true</info>"
                 "<info name=\"KdnCtrlValue.DuplicatePartAllowed\">false</info>");
  peer_test::WriteAll(m_Root + "/controls.xml", Fixture);
  ASSERT_EQ(Admin({"seed", m_Root + "/controls.xml"}), 0) << m_AdminOutput;
  const std::string Session = Login();
  // The dialogs of the answer: key and text.
  auto Dialogs = [this]() {
    std::vector<std::string> Found;
    CATIDOMDocument_var Document;
    std::string Problem;
    const std::string Path = InXmap("KDNCallServerMethodResponse.xml");
    if (!KDNPdmPeerParse(peer_test::ReadAll(Path), Path, Document, Problem)) return Found;
    CATIDOMElement_var Root;
    Document->GetDocumentElement(Root);
    for (const CATIDOMElement_var& f : KDNPdmPeerChildren(Root, "function"))
      for (const CATIDOMElement_var& ds : KDNPdmPeerChildren(f, "dialogs"))
        for (const CATIDOMElement_var& d : KDNPdmPeerChildren(ds, "dialog"))
          Found.push_back(KDNPdmPeerAttribute(d, "key") + ": " + KDNPdmPeerText(d));
    return Found;
  };
  Answer A = Call("CallServerMethod", "callServerMethod",
                  Node("DEMO-P120", "CAD Product") + Node("DEMO-T121", "CAD Part") + Node("DEMO-T122", "CAD Part"),
                  Session, "MethodType-NodelistInfo|KdnDuplStrucInfo");
  EXPECT_EQ(A.objects, (std::vector<std::string>{"DEMO-P120", "DEMO-T121", "DEMO-T122"}));
  EXPECT_EQ(Dialogs(), std::vector<std::string>{"DEMO-T121: <ctrlValues><o><a name=\"OBID\">DEMO-T121</a>"
                                                "<a name=\"ForceDuplicate\">true</a>"
                                                "<a name=\"DuplicatePartAllowed\">false</a></o></ctrlValues>"});
  Call("CallServerMethod", "callServerMethod", Node("DEMO-T121", "CAD Part"), Session,
       "MethodType-ContextAction|Approve");
  EXPECT_TRUE(Dialogs().empty());
  // Without control values in the store the answer has no dialogs at all.
  Call("CallServerMethod", "callServerMethod", Node("DEMO-T122", "CAD Part"), Session,
       "MethodType-NodelistInfo|KdnDuplStrucInfo");
  EXPECT_EQ(peer_test::ReadAll(InXmap("KDNCallServerMethodResponse.xml")).find("<dialogs"), std::string::npos);
}

}  // namespace
