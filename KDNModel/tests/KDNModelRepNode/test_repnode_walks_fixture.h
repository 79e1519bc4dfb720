#ifndef test_repnode_walks_fixture_h
#define test_repnode_walks_fixture_h
// Trees of tree nodes for the walk and clean-up tests: an object node hangs
// under its parent object through a relation node, both made by the
// container as the tree update makes them; a printer gives the tree as text
// (one line per node, indented by depth: the PDM key, the relation shown by
// a relation node, and " *" for a removal mark), read over the links as they
// are.

#include <string>

#include "../KDNModelRepNodeCont/KDNRepNodeContTestFixture.h"
#include "KDNNodesToRetrieve.h"

namespace repwalk_test {

inline const KDNNodeRelationInfo kBom("Part BOM", "LEFT_TO_RIGHT");
inline const KDNNodeRelationInfo kBomBack("Part BOM", "RIGHT_TO_LEFT");
inline const KDNNodeRelationInfo kDoc("Part Document", "LEFT_TO_RIGHT");

class RepWalkTest : public RepNodeTest {
 protected:
  // Below the object node spParent: a relation node of spRelation showing
  // Info, and under it the object node of spObject, which is returned.
  KDNIRepNode_var Under(const KDNIRepNodeCont_var& spCont, const KDNIRepNode_var& spParent,
                        const CATBaseUnknown_var& spRelation, const CATBaseUnknown_var& spObject,
                        const KDNNodeRelationInfo& Info = kBom, KDNIRepNode_var* pspRelRep = nullptr) {
    const KDNIRepNode_var spRel = Rep(spCont, spRelation, spParent, Info);
    if (pspRelRep) *pspRelRep = spRel;
    return Rep(spCont, spObject, spRel, Info);
  }

  // The PDM keys of tree nodes, joined by "|".
  static std::string Pdm(const CATListValCATBaseUnknown_var& Nodes) {
    std::string Text;
    for (int i = 1; i <= Nodes.Size(); i++) {
      if (i > 1) Text += "|";
      Text += PdmOf(Nodes[i]);
    }
    return Text;
  }
  static std::string PdmOf(const CATBaseUnknown_var& spNode) {
    KDNIRepNode_var spRep(spNode);
    CATUnicodeString usKey;
    if (!spRep || FAILED(spRep->GetPdmNodeKey(&usKey, TRUE))) return "?";
    return usKey.ConvertToStdString();
  }

  // The tree below and including spRoot.
  static std::string Tree(const KDNIRepNode_var& spRoot) {
    std::string Text;
    PrintTree(spRoot, 0, &Text);
    return Text;
  }

 private:
  static void PrintTree(const KDNIRepNode_var& spNode, int iDepth, std::string* pText) {
    *pText += std::string(2 * iDepth, ' ') + PdmOf(spNode);
    CATBoolean bRelation = FALSE;
    if (SUCCEEDED(spNode->RepresentsPdmRelNode(&bRelation, NULL)) && bRelation) {
      KDNNodeRelationInfo Info;
      if (SUCCEEDED(spNode->GetSinglePdmRelationToBeDisplayed(&Info)))
        *pText += " (" + Info.GetRelationName().ConvertToStdString() +
                  (Info.GetRelationDirection() == "RIGHT_TO_LEFT" ? " <-" : " ->") + ")";
    }
    CATBoolean bMarked = FALSE;
    if (SUCCEEDED(spNode->GetMarkForRemoval(&bMarked)) && bMarked) *pText += " *";
    *pText += "\n";
    CATListValCATBaseUnknown_var Children;
    const KDNNodesToRetrieve AllNodes = ALL_NODES;
    KDNINodeRelations_var(spNode)->GetRightNodeList("RepToRep", &Children, AllNodes);
    for (int i = 1; i <= Children.Size(); i++) PrintTree(KDNIRepNode_var(Children[i]), iDepth + 1, pText);
  }
};

}  // namespace repwalk_test

#endif
