// Dumps of PDM nodes, relations and containers, node keys and relations,
// node lists and string lists.

#include <gtest/gtest.h>

#include <string>

#include "CATListValKDNNodeRelationInfo.h"
#include "CATListValKDNPartToPartRelInstanceInfo.h"
#include "CATListValKDNTrafoMatrix.h"
#include "KDNDumpTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTraceUtil.h"

namespace {

// An assembly A1 using a bolt B1 through relation R1, shown in a PDM window
// by a root tree node (the assembly) and a child (the relation).
class KDNDumpPdmNodesTest : public KDNDumpGraphTest {
 protected:
  void SetUp() override {
    // Has to run first: the assembly, the bolt and the relation used below come from the base
    // fixture.
    KDNDumpGraphTest::SetUp();
    // The attribute is given as a piece of markup and comes back in the dumps as "1.: STRING:
    // name:Title value:Main".
    pAssembly->m_Attributes.AddString("<a name=\"Title\">Main</a>");
    // Pairs of relation name and node count. PrintKdnRelations lists them in this order, so
    // {"Uses", 2} becomes "1.:Uses: 2".
    pAssembly->m_RightRelations = {{"Uses", 2}, {"PdmToRep", 1}};
    pAssembly->m_LeftRelations = {{"Contains", 1}};

    pRoot = KDNDumpFakeRepNode::New("Assembly rep", "T1", KDNIPdmNode_var(spAssembly));
    spRoot = Hold<KDNIRepNode_var>(pRoot);
    // The closing true marks a tree node that shows a relation; the root above shows an object.
    pRelRep = KDNDumpFakeRepNode::New("uses-1 rep", "T2", KDNIPdmNode_var(spUses), true);
    spRelRep = Hold<KDNIRepNode_var>(pRelRep);
    // The link to the parent is what gives the child its path "Assembly rep / uses-1 rep" in
    // PrintDisplayString.
    pRoot->AddChild(pRelRep);
  }

  // The raw pointers reach the fakes' own members, such as child lists; the handles are what the
  // dump functions take.
  KDNDumpFakeRepNode* pRoot = nullptr;
  KDNDumpFakeRepNode* pRelRep = nullptr;
  KDNIRepNode_var spRoot, spRelRep;
};

TEST_F(KDNDumpPdmNodesTest, PdmNodeInfoGolden) {
  CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  // The heading is used for relations only. For a plain node and for a null handle it does not
  // appear, hence the text "ignored".
  KDNTraceUtil::PrintPdmNodeInfo(KDNIPdmNode_var(spAssembly), "ignored");
  KDNTraceUtil::PrintPdmNodeInfo(KDNIPdmNode_var(spUses), "Relation:");
  KDNTraceUtil::PrintPdmNodeInfo(KDNIPdmNode_var(), "ignored");
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(spAssembly);
  Nodes.Append(spUses);
  // Placed before the bolt on purpose: an entry that is no PDM node ends the list dump with an
  // error line, so the bolt after it is never printed.
  Nodes.Append(spThing);
  Nodes.Append(spBolt);
  KDNTraceUtil::PrintPdmNodeListInfo(Nodes, "PDM nodes:");
  // Inside a list the relation is printed with an empty heading, and the blank that follows a
  // heading remains, which is why that line starts with a space.
  EXPECT_EQ(
      "Assembly\n"
      "Relation: Assembly <---> uses-1 <---> Bolt\n"
      "<NULL_var>\n"
      "PDM nodes:\n"
      "Assembly\n"
      " Assembly <---> uses-1 <---> Bolt\n"
      "Internal error: spIPdmNode is not available (line L of KDNTraceUtilPdmNodes.cpp).\n",
      Dump());

  // Levels other than 1 and 3: nothing is written and nothing is read.
  for (const char* pcLevel : {"ON2", static_cast<const char*>(nullptr)}) {
    StartTracing(pcLevel);
    // The counter is set back so that the check below proves the level is tested before the node
    // is read, not merely before the text is written.
    pAssembly->m_iDescriptionReads = 0;
    KDNTraceUtil::PrintPdmNodeInfo(KDNIPdmNode_var(spAssembly), "");
    KDNTraceUtil::PrintPdmNodeListInfo(Nodes, "PDM nodes:");
    EXPECT_EQ(0, pAssembly->m_iDescriptionReads);
    EXPECT_EQ("", Dump());
  }
  StartTracing("ON3");
  KDNTraceUtil::PrintPdmNodeInfo(KDNIPdmNode_var(spAssembly), "");
  // Level 3 writes more than the bare label, so only the line itself is searched for; the newline
  // in front of it requires some text before it.
  EXPECT_NE(std::string::npos, Dump().find("\nAssembly\n"));
}

TEST_F(KDNDumpPdmNodesTest, TreeNodeAndRelationRecordDumps) {
  // The flag adds the tree node's own key behind the description: without it "[Assembly rep]",
  // with it "[Assembly rep / T1]".
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintDisplayString(spRoot, 0));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintDisplayString(spRoot, 1));
  // For a child the whole path from the root is printed, but only the key of the last node, T2.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintDisplayString(spRelRep, 1));
  // The attributes are those of the PDM node behind the tree node, so the key printed is A1 and
  // not T1.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintPdmNodeAttributes(spRoot));
  CATListValKDNNodeRelationInfo Records;
  Records.Append(KDNNodeRelationInfo("Uses", "LEFT_TO_RIGHT"));
  Records.Append(KDNNodeRelationInfo("Uses", "RIGHT_TO_LEFT"));
  // A default record has an empty name and the direction UNDEFINED; it is printed and counted like
  // the others.
  Records.Append(KDNNodeRelationInfo());
  KDNTraceUtil::PrintNodeRelationInfoList(Records, "");
  // An empty list still writes its count line. A heading is inserted before the count; the empty
  // heading of the call above leaves no trace.
  KDNTraceUtil::PrintNodeRelationInfoList(CATListValKDNNodeRelationInfo(), "Shown");
  EXPECT_EQ(
      "Rep Node:[Assembly rep]\n"
      "Rep Node:[Assembly rep / T1]\n"
      "Rep Node:[Assembly rep / uses-1 rep / T2]\n"
      "Key:A1\n"
      "1.: STRING: name:Title value:Main\n"
      "\n"
      "Info attributes:\n"
      "KDNTraceUtil::PrintNodeRelationInfoList:L -> 3 node relation info(s)\n"
      "1.: relation name:Uses, relation direction:LEFT_TO_RIGHT\n"
      "2.: relation name:Uses, relation direction:RIGHT_TO_LEFT\n"
      "3.: relation name:, relation direction:UNDEFINED\n"
      "KDNTraceUtil::PrintNodeRelationInfoList:L -> Shown -> 0 node relation info(s)\n",
      Dump());

  // A tree node without PDM node.
  KDNIRepNode_var spLonely = Hold<KDNIRepNode_var>(KDNDumpFakeRepNode::New("lonely", "T9", NULL_var));
  EXPECT_EQ("HResultFailedERR_1001 spIRepNode->GetPdmNode", ErrorOf(KDNTraceUtil::PrintPdmNodeAttributes(spLonely)));
}

// Records that dump themselves: the list dumps frame them.
TEST_F(KDNDumpPdmNodesTest, MatrixAndRelationInstanceLists) {
  CATListValKDNTrafoMatrix Matrices;
  const double Identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  // Differs from the identity only in the last three values, so the two records print different
  // texts and a swapped order would show.
  const double Moved[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 10.5, -2, 300};
  KDNTrafoMatrix Matrix;
  ASSERT_EQ(S_OK, Matrix.SetCatiaMatrixValues(Identity));
  Matrices.Append(Matrix);
  ASSERT_EQ(S_OK, Matrix.SetCatiaMatrixValues(Moved));
  Matrices.Append(Matrix);
  // Takes away whatever filling the list may have traced, so that the next Dump holds the text of
  // one Print call only.
  Output();
  // These lists count from 1. The expected text is taken from the record itself, so the test
  // checks only the frame around it and stays valid when the record's own format changes.
  Matrices[1].Print();
  const std::string first = Dump();
  Matrices[2].Print();
  const std::string second = Dump();

  EXPECT_EQ(S_OK, KDNTraceUtil::PrintMatrixList(Matrices));
  // An empty list writes its title and nothing else, which is the second "Matrix List:" at the end
  // of the expected text.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintMatrixList(CATListValKDNTrafoMatrix()));
  EXPECT_EQ("Matrix List:\nMatrix [1]:\n" + first + "Matrix [2]:\n" + second + "Matrix List:\n", Dump());

  CATListValKDNPartToPartRelInstanceInfo Records;
  KDNPartToPartRelInstanceInfo Record;
  ASSERT_EQ(S_OK, Record.SetPartToPartPdmRelation(KDNIPdmRelNode_var(spUses)));
  Records.Append(Record);
  // A record without a relation is included to show that the list dump numbers and prints it too.
  Records.Append(KDNPartToPartRelInstanceInfo());
  Output();
  Records[1].Print();
  const std::string withRelation = Dump();
  Records[2].Print();
  const std::string withoutRelation = Dump();
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRelationInstanceInfoList(Records));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRelationInstanceInfoList(CATListValKDNPartToPartRelInstanceInfo()));
  EXPECT_EQ("Relation Instance Info List:\nRelation Instance Info [1]:\n" + withRelation +
                "Relation Instance Info [2]:\n" + withoutRelation + "Relation Instance Info List:\n",
            Dump());
}

TEST_F(KDNDumpPdmNodesTest, NodeKeyAndRelationsGolden) {
  // The dump is built as key line, right side, left side and a closing blank line. The bolt below
  // has no relations and still gets both side headings.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnRelations(spAssembly));
  // The counts are those of the most recently updated nodes, the last read
  // being the left relation's.
  EXPECT_EQ(MOST_RECENTLY_UPDATED_NODES, pAssembly->m_iLastNodesToRetrieve);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnRelations(spBolt));
  EXPECT_EQ(
      "relations for node key: A1\n"
      "right:\n"
      "1.:Uses: 2\n"
      "2.:PdmToRep: 1\n"
      "left:\n"
      "1.:Contains: 1\n"
      "\n"
      "relations for node key: B1\n"
      "right:\n"
      "left:\n"
      "\n",
      Dump());

  // No attribute interface: the line stays unfinished; the callee's error is
  // handed on.
  CATBaseUnknown_var spThing = Hold<CATBaseUnknown_var>(KDNDumpFakeThing::New());
  HRESULT hr = KDNTraceUtil::PrintKdnRelations(spThing);
  EXPECT_EQ("NoInterfaceERR_1002 spINodeAttributesOnKdnNode", ErrorOf(hr));
  // Two error lines for one failure: the first comes from the key dump that found no interface,
  // the second from its caller, which notes the failed call by name.
  EXPECT_EQ(
      "relations for spINodeAttributesOnKdnNode == NULL_var -> ERROR ( KDNTraceUtil.cpp : line L )\n"
      "PrintKdnNodeKey : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n",
      Dump());

  // No relation interface; a failing relation read.
  CATBaseUnknown_var spInfo = Hold<CATBaseUnknown_var>(KDNDumpFakeInfoNode::New("info", "I1"));
  // An info node does have the attribute interface, so its key can be printed and the dump fails
  // one step later, at the relations.
  EXPECT_EQ("NoInterfaceERR_1002 spINodeRelationsOnKdnNode", ErrorOf(KDNTraceUtil::PrintKdnRelations(spInfo)));
  pAssembly->m_Fail.insert("GetRightNodeList");
  EXPECT_EQ("HResultFailedERR_1001 spINodeRelationsOnKdnNode->GetRightNodeList",
            ErrorOf(KDNTraceUtil::PrintKdnRelations(spAssembly)));
  EXPECT_EQ(MOST_RECENTLY_UPDATED_NODES, pAssembly->m_iLastNodesToRetrieve);
}

TEST_F(KDNDumpPdmNodesTest, NodeListsAndStringLists) {
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(spAssembly);
  Nodes.Append(spRoot);  // a tree node is no PDM node
  Nodes.Append(spBolt);
  // The number line is written before the entry is checked. That is why "2. PDM Node:" appears
  // above the error line, and the bolt in third place is not reached.
  const HRESULT hr = KDNTraceUtil::PrintKdnPdmNodeList(Nodes);
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNode", ErrorOf(hr));
  EXPECT_EQ(
      "1. PDM Node:\n"
      "Key:A1\n"
      "1.: STRING: name:Title value:Main\n"
      "\n"
      "Info attributes:\n"
      "2. PDM Node:\n"
      "spIPdmNode == NULL_var -> ERROR ( KDNTraceUtil.cpp : line L )\n",
      Dump());
  // A list that runs to its end is closed by a newline, even when it is empty; the failed dump
  // above ends without one.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnPdmNodeList(CATListValCATBaseUnknown_var()));
  EXPECT_EQ("\n", Dump());

  CATListValCATUnicodeString Strings;
  Strings.Append("abc");
  // An empty string is printed as "[string is NULL pointer]" and keeps its number, so the next
  // entry is still 3.
  Strings.Append("");
  Strings.Append("x y");
  KDNTraceUtil::PrintStringList(Strings);
  // Unlike the node list, an empty string list writes nothing at all.
  KDNTraceUtil::PrintStringList(CATListValCATUnicodeString());
  EXPECT_EQ("1.[abc]\n2.[string is NULL pointer]\n3.[x y]\n", Dump());

  // The session's container cannot list its nodes here.
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeCont->GetAllPdmNodes", ErrorOf(KDNTraceUtil::PrintAllPdmNodes()));
}

TEST_F(KDNDumpPdmNodesTest, ContainerOfTheSessionObject) {
  // Without application frame there is no session object.
  HRESULT hr = KDNTraceUtil::PrintGlobalPdmNodeContainerContent();
  EXPECT_TRUE(FAILED(hr));
  // A position of 0 means that the error text starts with this id; the rest of the message is left
  // open.
  EXPECT_EQ(0u, ErrorOf(hr).find("AssertionFailedERR_1003"));
  // Drops the lines of the failed call, so that the text compared at the end starts with the first
  // successful dump.
  Output();

  KDNDumpFakePdmNodeCont* pCont = KDNDumpFakePdmNodeCont::New();
  KDNIPdmNodeCont_var spCont = Hold<KDNIPdmNodeCont_var>(pCont);
  pCont->m_PdmNodes.Append(spAssembly);
  pCont->m_PdmNodes.Append(spBolt);
  KDNIGlobal_var spGlobal = Hold<KDNIGlobal_var>(KDNDumpFakeGlobal::New(spCont));
  // The global object now leads to the container filled above, which is how a function without
  // arguments finds the two nodes.
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(spGlobal);
  hr = KDNTraceUtil::PrintGlobalPdmNodeContainerContent();
  // Set between the two calls, so the first one lists the container and the second fails on the
  // same container.
  pCont->m_Fail.insert("GetAllPdmNodes");
  const HRESULT hrFailed = KDNTraceUtil::PrintGlobalPdmNodeContainerContent();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(nullptr);

  EXPECT_EQ(S_OK, hr);
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeCont->GetAllPdmNodes", ErrorOf(hrFailed));
  // Holds the output of both calls: the two nodes with their closing blank line, then the single
  // error line of the second call.
  EXPECT_EQ(
      "1. PDM Node:\n"
      "Key:A1\n"
      "1.: STRING: name:Title value:Main\n"
      "\n"
      "Info attributes:\n"
      "2. PDM Node:\n"
      "Key:B1\n"
      "\n"
      "Info attributes:\n"
      "\n"
      "spIPdmNodeCont->GetAllPdmNodes : HRESULT FAILED -> ERROR ( KDNTraceUtilPdmNodes.cpp : line L )\n",
      Dump());
}

}  // namespace
