#ifndef KDNRepTreeTestSupport_h
#define KDNRepTreeTestSupport_h
// Helpers of the tree-update tests: a session with the document-structure
// classes, a PDM graph read from response text by the real PDM node
// container, and a tree printer that turns a container's trees into text.
//
// The printed tree: one line per tree node, indented two spaces per level,
// the PDM key; a relation node adds its relation record ("[Part BOM >]" for
// left to right, "[Part BOM <]" for right to left); a colour adds " {246}".
// Roots come in the order of the container's registry.

#include <memory>
#include <string>
#include <vector>

#include "CATIGraphNode.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATNavigBox.h"
#include "CATNavigController.h"
#include "CATNavigNode.h"
#include "KDNGlobalConstants.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmRelNode.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNRepNodeContTestFixture.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

namespace kdn_rep_tree_test {

using kdn_model_pdm_test::AttrXml;

// How often the navigator's elements of a node in the window were
// refreshed.
inline int NavigatorRefreshes(CATNavigBox* pBox, const KDNIRepNode_var& spRep) {
  int iCount = 0;
  std::unique_ptr<CATListValCATBaseUnknown_var> pElements(pBox->GetController()->GetAssociatedElements(spRep));
  for (int i = 1; pElements && i <= pElements->Size(); i++)
    if (CATNavigNode* pNode = dynamic_cast<CATNavigNode*>(CATIGraphNode_var((*pElements)[i]).operator->()))
      iCount += pNode->GetUpdateCount() + pNode->GetProcessUpdateCount();
  return iCount;
}

inline std::string TreeObj(const std::string& iKey, const std::string& iClass = "Component",
                           const std::string& iExtra = "") {
  return kdn_model_pdm_test::ObjectXml(iKey, iClass, iExtra);
}
inline std::string TreeRel(const std::string& iKey, const std::string& iLeft, const std::string& iRight,
                           const std::string& iExtra = "", const std::string& iClass = "Part BOM") {
  return kdn_model_pdm_test::RelationXml(
      iKey, iClass, AttrXml("itemtype", iClass) + AttrXml("source_id", iLeft) + AttrXml("related_id", iRight) + iExtra);
}

// One line per node of the trees below the roots (see above).
inline std::string PrintTrees(const CATListValCATBaseUnknown_var& Roots) {
  std::string Text;
  std::vector<std::pair<CATBaseUnknown_var, int>> Stack;
  for (int i = Roots.Size(); i >= 1; i--) Stack.push_back({Roots[i], 0});
  while (!Stack.empty()) {
    const auto Entry = Stack.back();
    Stack.pop_back();
    KDNIRepNode_var spIRepNode(Entry.first);
    std::string Line(2 * Entry.second, ' ');
    CATUnicodeString usPdmKey;
    if (!!spIRepNode && SUCCEEDED(spIRepNode->GetPdmNodeKey(&usPdmKey, FALSE)))
      Line += usPdmKey.ConvertToChar();
    else
      Line += "?";
    CATBoolean bIsRelation = FALSE;
    if (!!spIRepNode && SUCCEEDED(spIRepNode->RepresentsPdmRelNode(&bIsRelation, NULL)) && bIsRelation) {
      KDNNodeRelationInfo Info;
      if (SUCCEEDED(spIRepNode->GetSinglePdmRelationToBeDisplayed(&Info)))
        Line += std::string(" [") + Info.GetRelationName().ConvertToChar() +
                (Info.GetRelationDirection() == usLEFT_TO_RIGHT ? " >]" : " <]");
    }
    if (!!spIRepNode && spIRepNode->GetNodeColor() != 0) Line += " {" + std::to_string(spIRepNode->GetNodeColor()) + "}";
    Text += Line + "\n";
    KDNINodeRelations_var spINodeRelations(Entry.first);
    CATListValCATBaseUnknown_var Children;
    const KDNNodesToRetrieve AllNodes = ALL_NODES;
    if (!!spINodeRelations) (void)spINodeRelations->GetRightNodeList("RepToRep", &Children, AllNodes);
    for (int i = Children.Size(); i >= 1; i--) Stack.push_back({Children[i], Entry.second + 1});
  }
  return Text;
}

inline std::string PrintTrees(const KDNIRepNodeCont_var& spCont) {
  CATListValCATBaseUnknown_var Roots;
  if (FAILED(spCont->GetRepRootNodes(&Roots, FALSE, TRUE))) return "<no roots>";
  return PrintTrees(Roots);
}

// The PDM keys of the tree nodes, joined by "|".
inline std::string PdmKeys(const CATListValCATBaseUnknown_var& RepNodes) {
  std::string Text;
  for (int i = 1; i <= RepNodes.Size(); i++) {
    KDNIRepNode_var spIRepNode(RepNodes[i]);
    CATUnicodeString usKey;
    if (!spIRepNode || FAILED(spIRepNode->GetPdmNodeKey(&usKey, FALSE))) usKey = "?";
    Text += (i > 1 ? "|" : "") + std::string(usKey.ConvertToChar());
  }
  return Text;
}

inline CATListValKDNNodeRelationInfo Relations(const std::vector<KDNNodeRelationInfo>& iInfos) {
  CATListValKDNNodeRelationInfo List;
  for (const KDNNodeRelationInfo& Info : iInfos) List.Append(Info);
  return List;
}

}  // namespace kdn_rep_tree_test

// The tree-update fixture: a session naming the document-structure classes
// and a graph read through the real container's response reading.
class RepTreeTest : public RepNodeTest {
 protected:
  void SetUp() override {
    RepNodeTest::SetUp();
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"}}));
  }

  // Reads the objects and relations of the response body into the session's
  // graph; the nodes read carry the current action index.
  HRESULT Read(const std::string& iBody) {
    CATIDOMElement_var spRoot =
        kdn_test::ParseRoot(("<response><function>" + iBody + "</function></response>").c_str());
    return m_spPdmCont->UpdatePdmGraph(spRoot, NULL, NULL, "function", FALSE, TRUE);
  }
  KDNIPdmNode_var Pdm(const std::string& iKey) {
    KDNIPdmNode_var spIPdmNode;
    CATBoolean bFound = FALSE;
    EXPECT_EQ(S_OK, m_spPdmCont->GetPdmNodeByKey(iKey.c_str(), &spIPdmNode, &bFound)) << iKey;
    EXPECT_TRUE(bFound) << iKey;
    return spIPdmNode;
  }
  // The tree node of the PDM node in the container (the only one expected).
  KDNIRepNode_var RepOf(const KDNIRepNodeCont_var& spCont, const std::string& iKey) {
    CATListValCATBaseUnknown_var RepNodes;
    KDNIPdmNode_var spIPdmNode = Pdm(iKey);
    if (!spIPdmNode) return NULL_var;
    EXPECT_EQ(S_OK, spIPdmNode->GetRepNodes(&RepNodes, spCont));
    EXPECT_EQ(1, RepNodes.Size()) << iKey;
    return RepNodes.Size() ? KDNIRepNode_var(RepNodes[1]) : NULL_var;
  }
  // Stamps the PDM nodes with the current action index (what a caller does
  // before it asks for an update).
  void Stamp(const std::vector<std::string>& iKeys) {
    for (const std::string& Key : iKeys) {
      KDNIPdmNode_var spIPdmNode = Pdm(Key);
      ASSERT_EQ(S_OK, KDNPdmGraphUtil::SetCurrentActionIndex(&spIPdmNode)) << Key;
    }
  }
  void MaxLevel(const std::string& iValue) {
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(kdn_model_pdm_test::PdmSchemaXml(
        iValue.empty() ? "" : "<maxExpansionLevel value=\"" + iValue + "\"/>"))));
  }
};

#endif
