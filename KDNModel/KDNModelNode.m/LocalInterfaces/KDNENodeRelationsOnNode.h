#ifndef KDNENodeRelationsOnNode_h
#define KDNENodeRelationsOnNode_h
// Data extension of the late type "KDNNode" implementing KDNINodeRelations:
// the node's named relations to the nodes on its left (parent or source side)
// and on its right (child or target side).
//
// Every link is held by both nodes: when A holds B on its right under a name,
// B holds A on its left under the same name. The add, remove and set
// operations change this node's half, then ask the other node for the
// opposite half (which asks back, finds its half and stops). Within one list
// a node occurs at most once; a relation list, once made, stays (possibly
// empty). The left and right operations are the same work on opposite sides;
// each pair is one function over the side.
//
// Reads may filter a list by the action index of its PDM nodes (the most
// recently updated ones, or those of the current action); the lists of a
// relation node, the tree relations "PdmToRep" and "RepToRep" and the
// design-table relation class of the session are never filtered.

#include <utility>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNNodeRelationList.h"
#include "KDNNodeRelationLists.h"
#include "CATMetaClass.h"
#include "KDNINodeRelations.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTreeLinkStamp.h"
#include "KDNNodePool.h"

class KDNENodeRelationsOnNode : public KDNINodeRelations {
  CATDeclareClass;
  KDN_NODE_POOL_OPERATORS

 public:
  KDNENodeRelationsOnNode();
  ~KDNENodeRelationsOnNode() override;

  // A number that changes whenever a link other than a tree relation is made
  // or dissolved anywhere in the process, or a node holding such links ends:
  // what is worked out from the links of the PDM graph alone stays valid
  // while the number stays the same.
  static unsigned long GetPdmLinkGeneration();
  // Counts a change of the PDM links without making one: what was worked out
  // from the links and the nodes they join is worked out again, as after a
  // link made or dissolved.
  static void NotePdmLinksTouched();
  // The same for the tree relations ("PdmToRep", "RepToRep"): what a tree
  // node worked out from its own tree links stays valid while it stays.
  static unsigned long GetTreeLinkGeneration();

  enum Side { LeftSide = 0, RightSide = 1 };
  // The stamp of the node's own tree links on the side, taken before they
  // are read; and whether the component's are still as they were when it was taken
  // (the stamp then follows the process-wide count again, so that the next
  // test is the cheap one). A stamp not taken never holds.
  KDNTreeLinkStamp StampTreeLinks(Side iSide) const;
  static bool TreeLinksUnchanged(CATBaseUnknown* pComponent, Side iSide, KDNTreeLinkStamp* pStamp);
  // The relations extension of the component, or null (it lives as long as
  // its component).
  static KDNENodeRelationsOnNode* Of(CATBaseUnknown* pComponent);
  // The same from the component's relations interface.
  static KDNENodeRelationsOnNode* OfInterface(KDNINodeRelations* pINodeRelations);
  // How many nodes the node links on the side under the relation, and the
  // node when that is exactly one (else null); no list is made and no
  // reference is added (the link holds the node). Lists are not filtered:
  // for the tree relations this is what the list reads answer.
  int GetNodeCount(Side iSide, const CATUnicodeString& usRelationName, CATBaseUnknown** ppSingleNode);
  // Hands each node linked on the left (lists and nodes in their order, the
  // tree relation "PdmToRep" left out) to Visit (as KDNNodeRelationList::
  // VisitValues) until it answers false; no list is made. The links must not
  // change meanwhile.
  template <class Visitor>
  void VisitLeftNodes(Visitor&& Visit) const {
    for (int n = 1; n <= m_LeftLists.Size(); n++) {
      const KDNNodeRelationList& List = m_LeftLists[n];
      if (List.Size() == 0 || IsPdmToRep(List)) continue;
      if (!List.VisitValues(Visit)) return;
    }
  }

  // Each list of the side in its order, by its relation name, with all its
  // nodes (none filtered): what the reads of the side's names and of every
  // name's list for ALL_NODES give. No reference is taken but the lists'.
  void ReadSideLists(Side iSide, std::vector<std::pair<CATUnicodeString, CATListValCATBaseUnknown_var>>* pLists) const;

  // Every link off the node at the teardown of a whole set of nodes (a
  // container's): a link to a node of the set (by identity, see
  // KDNNodeRelationList::Identity; Going holds the identities in ascending
  // order) loses this node's half only, since that node drops its own half
  // in the same teardown; a link to any other node is taken off both nodes,
  // as RemoveAllRels takes it. The lists stay, empty. The nodes of the set
  // must be held while the teardown runs.
  HRESULT DropAllRelsAtTeardown(const std::vector<const CATBaseUnknown*>& Going);

  // How many nodes the node links on the right under the relation (no list
  // is made).
  int GetRightNodeCount(const CATUnicodeString& usRelationName);

  // Whether the node links nothing on the side under any name but the one
  // given and the tree relation "PdmToRep" (lists of other names are empty).
  bool LinksOnlyUnder(Side iSide, const CATUnicodeString& usRelationName);
  // Whether the list of the side under the name ends with exactly the nodes
  // of Tail (by identity, see KDNNodeRelationList::Identity), in that order.
  bool ListEndsWith(Side iSide, const CATUnicodeString& usRelationName, const std::vector<const CATBaseUnknown*>& Tail);

  HRESULT SetRightNodeList(const CATUnicodeString& usRelationName, const CATListValCATBaseUnknown_var& Nodes) override;
  HRESULT AddRightNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                       KDNPlaceToAdd PlaceToAdd, CATBoolean bFailIfPresent) override;
  HRESULT RemoveRightNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode) override;
  HRESULT RightNodeExists(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                          CATBoolean* pbExists) override;
  HRESULT SetLeftNodeList(const CATUnicodeString& usRelationName, const CATListValCATBaseUnknown_var& Nodes) override;
  HRESULT AddLeftNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                      KDNPlaceToAdd PlaceToAdd, CATBoolean bFailIfPresent) override;
  HRESULT RemoveLeftNode(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode) override;
  HRESULT LeftNodeExists(const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                         CATBoolean* pbExists) override;
  HRESULT RemoveAllRels(KDNINodeRelations_var* pspINodeRelationsOnNodeToTransferRelationsTo) override;
  HRESULT GetRightNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList,
                           const KDNNodesToRetrieve& NodesToRetrieve) override;
  HRESULT GetLeftNodeList(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList,
                          const KDNNodesToRetrieve& NodesToRetrieve) override;
  HRESULT GetRightRelationNames(CATListValCATUnicodeString* pRelationNames, const CATBoolean& bWithoutPdmToRep) override;
  HRESULT GetLeftRelationNames(CATListValCATUnicodeString* pRelationNames, const CATBoolean& bWithoutPdmToRep) override;
  HRESULT GetRightRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) override;
  HRESULT GetLeftRelationsCount(int* pCount, CATBoolean bWithoutTreeRelations) override;
  HRESULT GetAllRightRelations(CATListValCATBaseUnknown_var* pNodeList, CATBoolean bWithoutPdmToRep,
                               const KDNNodesToRetrieve& NodesToRetrieve) override;
  HRESULT GetAllLeftRelations(CATListValCATBaseUnknown_var* pNodeList, CATBoolean bWithoutPdmToRep,
                              const KDNNodesToRetrieve& NodesToRetrieve) override;
  HRESULT GetFirstNodeOfEachRightPdmRelation(CATListValCATBaseUnknown_var* pNodeList) override;
  HRESULT GetFirstNodeOfEachLeftPdmRelation(CATListValCATBaseUnknown_var* pNodeList) override;

  // The reads' filters (outside the interface).
  HRESULT FilterNodesIfNecessary(const CATListValCATBaseUnknown_var& Nodes, const CATUnicodeString& usRelationName,
                                 const KDNNodesToRetrieve& NodesToRetrieve, CATListValCATBaseUnknown_var* pResult);
  HRESULT FilterForMostRecentlyUpdatedNodes(const CATListValCATBaseUnknown_var& Nodes,
                                            CATListValCATBaseUnknown_var* pResult);
  HRESULT FilterForCurrentNodes(const CATListValCATBaseUnknown_var& Nodes, CATListValCATBaseUnknown_var* pResult);

 private:
  KDNENodeRelationsOnNode(const KDNENodeRelationsOnNode&) = delete;
  KDNENodeRelationsOnNode& operator=(const KDNENodeRelationsOnNode&) = delete;

  // Whether the list is the one of the tree relation "PdmToRep" (its name's
  // hash is compared first: other names are not read).
  static bool IsPdmToRep(const KDNNodeRelationList& List);
  KDNNodeRelationLists& ListsOf(Side iSide) { return iSide == LeftSide ? m_LeftLists : m_RightLists; }
  // The relation list of that name on the side, or null.
  KDNNodeRelationList* FindList(Side iSide, const CATUnicodeString& usRelationName);

  HRESULT AddNode(Side iSide, const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                  KDNPlaceToAdd PlaceToAdd, const CATBoolean& bFailIfPresent);
  HRESULT RemoveNode(Side iSide, const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode);
  HRESULT NodeExists(Side iSide, const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                     CATBoolean* pbExists);
  HRESULT SetNodeList(Side iSide, const CATUnicodeString& usRelationName, const CATListValCATBaseUnknown_var& Nodes);
  HRESULT GetNodeList(Side iSide, const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pNodeList,
                      const KDNNodesToRetrieve& NodesToRetrieve);
  HRESULT GetRelationNames(Side iSide, CATListValCATUnicodeString* pRelationNames, const CATBoolean& bWithoutPdmToRep);
  HRESULT GetRelationsCount(Side iSide, int* pCount, const CATBoolean& bWithoutTreeRelations);
  HRESULT GetAllRelations(Side iSide, CATListValCATBaseUnknown_var* pNodeList, const CATBoolean& bWithoutPdmToRep,
                          const KDNNodesToRetrieve& NodesToRetrieve);
  HRESULT GetFirstNodeOfEachPdmRelation(Side iSide, CATListValCATBaseUnknown_var* pNodeList);
  // Every link of the side off this node, handed to the target when given.
  HRESULT RemoveAllRelsOfSide(Side iSide, KDNINodeRelations_var* pspTarget);

  // Adds spNode to this node's own list of the side (the other half is the
  // caller's).
  HRESULT AddToOwnList(Side iSide, const CATUnicodeString& usRelationName, const CATBaseUnknown_var& spNode,
                       KDNPlaceToAdd PlaceToAdd, const CATBoolean& bFailIfPresent);

  KDNNodeRelationLists m_RightLists;
  KDNNodeRelationLists m_LeftLists;
  // Counts of the changes of this node's tree links, per side.
  unsigned long m_TreeLinkVersions[2] = {0, 0};
};

#endif
