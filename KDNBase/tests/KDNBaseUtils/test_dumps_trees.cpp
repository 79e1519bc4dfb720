// Dumps of the trees of PDM windows (node lists, subtrees, containers, paths
// from the root) and of CATIA's frame windows.

#include <gtest/gtest.h>

#include <string>

#include "KDNDumpTestSupport.h"
#include "KDNTraceUtil.h"

namespace {

// Assembly A1 uses bolt B1 (relation R1), the bolt holds nut N1 (relation R2);
// the PDM window shows them as the tree
//   Assembly rep / uses-1 rep / Bolt rep / holds rep / Nut rep.
class KDNDumpTreesTest : public KDNDumpTest {
 protected:
  bool UsesMinimalSchema() const override { return true; }
  void SetUp() override {
    KDNDumpTest::SetUp();
    const char* const Keys[3] = {"A1", "B1", "N1"};
    const char* const Names[3] = {"Assembly", "Bolt", "Nut"};
    for (int i = 0; i < 3; i++) {
      spObjects[i] = Hold<CATBaseUnknown_var>(KDNDumpFakeObjNode::New(Names[i], Keys[i]));
      // The objects are also registered under their keys, the same keys that the relations below
      // carry for their left and right ends.
      KDNFakePdmNodeCont::AddNode(Keys[i], spObjects[i]);
    }
    for (int i = 0; i < 2; i++) {
      KDNDumpFakeRelNode* pRelation = KDNDumpFakeRelNode::New(i == 0 ? "uses-1" : "holds", i == 0 ? "R1" : "R2",
                                                              i == 0 ? "Uses" : "Holds");
      spRelations[i] = Hold<CATBaseUnknown_var>(pRelation);
      // Relation i joins object i to object i + 1: R1 runs from A1 to B1 and R2 from B1 to N1.
      // Object and key must name the same end.
      pRelation->m_spLeftObject = spObjects[i];
      pRelation->m_spRightObject = spObjects[i + 1];
      pRelation->m_usLeftObjKey = Keys[i];
      pRelation->m_usRightObjKey = Keys[i + 1];
    }

    const char* const Displays[5] = {"Assembly rep", "uses-1 rep", "Bolt rep", "holds rep", "Nut rep"};
    const char* const RepKeys[5] = {"T1", "T2", "T3", "T4", "T5"};
    for (int i = 0; i < 5; i++) {
      // Even positions are objects and odd ones relations, and i / 2 picks the node: 3 gives
      // relation 1 (holds), 4 gives object 2 (Nut). Each node becomes the child of the one before,
      // so the tree is a single chain five deep.
      const bool bRelation = (i % 2 == 1);
      KDNIPdmNode_var spIPdmNode(bRelation ? spRelations[i / 2] : spObjects[i / 2]);
      pReps[i] = KDNDumpFakeRepNode::New(Displays[i], RepKeys[i], spIPdmNode, bRelation);
      spReps[i] = Hold<KDNIRepNode_var>(pReps[i]);
      if (i > 0) pReps[i - 1]->AddChild(pReps[i]);
    }
    // Only the first relation gets an entry to display, so the path dump shows one step with
    // 'Uses'/'LEFT_TO_RIGHT' and one with nothing in that place.
    pReps[1]->m_RelationsToBeDisplayed = {{"Uses", "LEFT_TO_RIGHT"}};
  }

  CATBaseUnknown_var spObjects[3];
  CATBaseUnknown_var spRelations[2];
  KDNDumpFakeRepNode* pReps[5] = {};
  KDNIRepNode_var spReps[5];
};

TEST_F(KDNDumpTreesTest, TreesAndListsGolden) {
  // The tree dump shows the relations of both directions.
  pReps[3]->m_bRightToLeft = true;
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnRepTree(spReps[0], 0));
  // Starting at a leaf shows that the dump takes the given node as its root: no parents are
  // written and there is no indentation.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnRepTree(spReps[4], 0));
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(spReps[0]);
  Nodes.Append(spReps[1]);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnRepNodeList(Nodes, "Tree nodes:", 1));
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintKdnRepNodeList(CATListValCATBaseUnknown_var(), "", 1));
  KDNDumpFakeRepNodeCont* pCont = KDNDumpFakeRepNodeCont::New();
  KDNIRepNodeCont_var spCont = Hold<KDNIRepNodeCont_var>(pCont);
  pCont->m_RepNodes.Append(spReps[0]);
  pCont->m_RepNodes.Append(spReps[2]);
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRepNodeContainerContent(spCont));
  // The empty lines before and after a tree come from depth 0 only, which is why two stand between
  // the first tree and the second. With flag 1 a node list gives the path of names and the key;
  // the container gives just the node's own name. The empty list leaves nothing between the two.
  EXPECT_EQ(
      "\n"
      "[Assembly rep]\n"
      "\t[uses-1 rep]\n"
      "\t\t[Bolt rep]\n"
      "\t\t\t[holds rep]\n"
      "\t\t\t\t[Nut rep]\n"
      "\n"
      "\n"
      "[Nut rep]\n"
      "\n"
      "Tree nodes:\n"
      "1. Rep Node:[Assembly rep / T1]\n"
      "2. Rep Node:[Assembly rep / uses-1 rep / T2]\n"
      "1. Rep Node:[Assembly rep]\n"
      "2. Rep Node:[Bolt rep]\n",
      Dump());

  // A failure deep in the tree ends every level; the closing empty line is
  // not written.
  pReps[3]->m_Fail.insert("GetDisplayString");
  const HRESULT hr = KDNTraceUtil::PrintKdnRepTree(spReps[0], 0);
  EXPECT_EQ("HResultFailedERR_1001 spIRepNodeOnRepTreeRoot->GetDisplayString", ErrorOf(hr));
  // The failing node is at depth 3, so its own message is followed by three from the callers at
  // depths 2, 1 and 0. The returned error stays that of the innermost call.
  EXPECT_EQ(
      "\n"
      "[Assembly rep]\n"
      "\t[uses-1 rep]\n"
      "\t\t[Bolt rep]\n"
      "spIRepNodeOnRepTreeRoot->GetDisplayString : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
      "PrintKdnRepTree : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
      "PrintKdnRepTree : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n"
      "PrintKdnRepTree : HRESULT FAILED -> ERROR ( KDNTraceUtil.cpp : line L )\n",
      Dump());

  // This makes a third entry that is a PDM object without the tree node interface; the dump
  // reports it as an error and does not skip it.
  Nodes.Append(spObjects[0]);  // no tree node
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", ErrorOf(KDNTraceUtil::PrintKdnRepNodeList(Nodes, "", 0)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeCont", ErrorOf(KDNTraceUtil::PrintRepNodeContainerContent(NULL_var)));
  pCont->m_Fail.insert("GetAllRepNodes");
  EXPECT_EQ("HResultFailedERR_1001 spIRepNodeCont->GetAllRepNodes",
            ErrorOf(KDNTraceUtil::PrintRepNodeContainerContent(spCont)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnRepTreeRoot", ErrorOf(KDNTraceUtil::PrintKdnRepTree(NULL_var, 0)));
}

TEST_F(KDNDumpTreesTest, PathFromRootGolden) {
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRepPathFromRoot(spReps[0]));  // a root: nothing
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRepPathFromRoot(spReps[2]));  // one relation below
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRepPathFromRoot(spReps[4]));  // two relations below
  // One relation above the node gives the short form on one line. With two, each relation gets a
  // numbered line: left object, relation, right object. Those lines use the names and keys of the
  // PDM nodes (Assembly, A1), not the display texts of the tree (Assembly rep).
  EXPECT_EQ(
      "KDNTraceUtil::PrintRepPathFromRoot:L -> 'Bolt rep (RepObj|)'\n"
      "KDNTraceUtil::PrintRepPathFromRoot:L -> spIRepNode:Nut rep (RepObj|)\n"
      "\t(1/2): 'Uses'/'LEFT_TO_RIGHT'  -> Assembly (Part|A1) <---> uses-1 (Uses|R1) <---> Bolt (Part|B1)\n"
      "\t(2/2):  -> Bolt (Part|B1) <---> holds (Holds|R2) <---> Nut (Part|N1)\n",
      Dump());

  // Without its path the node is written in the short form.
  pReps[4]->m_Fail.insert("GetRootParentObject");
  // The failure to find the root is absorbed: the caller still gets S_OK.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRepPathFromRoot(spReps[4]));
  EXPECT_EQ("KDNTraceUtil::PrintRepPathFromRoot:L -> 'Nut rep (RepObj|)'\n", Dump());
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode", ErrorOf(KDNTraceUtil::PrintRepPathFromRoot(NULL_var)));

  // Relations that cannot be read are traced; the path is written on.
  pReps[4]->m_Fail.erase("GetRootParentObject");
  pReps[1]->m_Fail.insert("GetPdmRelationsToBeDisplayed");
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintRepPathFromRoot(spReps[4]));
  const std::string text = Dump();
  EXPECT_NE(std::string::npos, text.find("spIRepNode->GetPdmRelationsToBeDisplayed")) << text;
  // Step 1 has lost its 'Uses'/'LEFT_TO_RIGHT' text but keeps its nodes, and step 2 shows that the
  // loop went on after the failure. The error trace is in the same output, so parts are searched
  // for.
  EXPECT_NE(std::string::npos, text.find("\t(1/2):  -> Assembly (Part|A1) <---> uses-1 (Uses|R1) <---> Bolt (Part|B1)\n"
                                         "\t(2/2):  -> Bolt (Part|B1)"))
      << text;
}

TEST_F(KDNDumpTreesTest, WindowsGolden) {
  KDNDumpFakeKdnWindow* pPdmWindow = KDNDumpFakeKdnWindow::New("PDM Window", "PDM - Top");
  CATBaseUnknown_var spPdmWindow = Hold<CATBaseUnknown_var>(pPdmWindow);
  KDNDumpFakeCatiaWindow* pCatiaWindow = KDNDumpFakeCatiaWindow::New("Top.CATProduct");
  CATBaseUnknown_var spCatiaWindow = Hold<CATBaseUnknown_var>(pCatiaWindow);

  CATListPtrCATFrmWindow Windows;
  Windows.Append(pPdmWindow);
  Windows.Append(pCatiaWindow);
  // The second window lacks the KDN interface. That is written as a plain line and the result
  // stays S_OK.
  EXPECT_EQ(S_OK, KDNTraceUtil::PrintWindowInformation(Windows));
  EXPECT_EQ(
      "Current Windows in Session:\n"
      "i:[1]:\n"
      "CATFrmWindow Base Name:[PDM Window]\n"
      "KDN Window Title:[PDM - Top], KDN Window Type:[KDN_WINDOW]\n"
      "\n"
      "i:[2]:\n"
      "CATFrmWindow Base Name:[Top.CATProduct]\n"
      "No KDNIKdnFrmWindow interface.\n",
      Dump());

  Windows.Append(nullptr);
  EXPECT_EQ("AssertionFailedERR_1003 pFrmWindow != NULL", ErrorOf(KDNTraceUtil::PrintWindowInformation(Windows)));
  const std::string text = Dump();
  // The position is written before the pointer is tested, so the output tells which entry was
  // null: the third, counting from 1.
  EXPECT_NE(std::string::npos, text.find("i:[3]:\npFrmWindow != NULL : assertion FAILED"));
  pPdmWindow->m_Fail.insert("GetWindowTitle");
  // The cast selects the overload for a single window instead of the one for a list. Here a title
  // that cannot be read is an error, unlike a missing interface above.
  EXPECT_EQ("HResultFailedERR_1001 spIKdnFrmWindow->GetWindowTitle",
            ErrorOf(KDNTraceUtil::PrintWindowInformation(static_cast<CATFrmWindow*>(pPdmWindow))));
}

}  // namespace
