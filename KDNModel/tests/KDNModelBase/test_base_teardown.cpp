// Ownership: linked nodes hold each other, so a graph does not free itself;
// the containers' teardown unlinks their nodes, after which every component
// goes with its last holder (the live-component counts come back, and the
// leak checker finds nothing at exit).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CATLiveComponents.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNModelPdmTestSupport.h"
#include "KDNModelTestSupport.h"
#include "KDNNodePool.h"
#include "KDNNodesToRetrieve.h"
#include "KDNTestSupport.h"

using kdn_model_test::MakeKeyedNode;
using kdn_model_test::MakeNode;

namespace {

const KDNPlaceToAdd kTeardownAtEnd = static_cast<KDNPlaceToAdd>(1);

void TeardownLink(const CATBaseUnknown_var& spLeft, const char* iName, const CATBaseUnknown_var& spRight) {
  ASSERT_EQ(KDNINodeRelations_var(spLeft)->AddRightNode(iName, spRight, kTeardownAtEnd, TRUE), S_OK);
}

// The live components made by name, of the node and container late types.
struct TeardownCounts {
  int iAll, iObjects, iRelations, iTreeNodes, iContainers;
  static TeardownCounts Now() {
    return {CATGetLiveComponents(), CATGetLiveComponents("KDNPdmObjNode"), CATGetLiveComponents("KDNPdmRelNode"),
            CATGetLiveComponents("KDNModelFakeRepNode"), CATGetLiveComponents("KDNModelTestNodeCont")};
  }
  std::string Text() const {
    return std::to_string(iAll) + " all, " + std::to_string(iObjects) + " objects, " + std::to_string(iRelations) +
           " relations, " + std::to_string(iTreeNodes) + " tree nodes, " + std::to_string(iContainers) +
           " containers";
  }
};

// A session graph and two PDM windows' trees: a hub part with many children
// through relation nodes, a chain, a part with an embedded object attribute,
// each PDM node shown by tree nodes ("PdmToRep"), the tree nodes linked
// parent to child ("RepToRep"). The PDM nodes are filed in one container,
// the tree nodes in the other; only the containers are held afterwards.
void BuildTeardownGraph(KDNModelTestNodeCont& Pdm, KDNModelTestNodeCont& Tree, int iChildren) {
  CATBaseUnknown_var spHub = MakeKeyedNode("KDNPdmObjNode", "hub");
  ASSERT_EQ(Pdm.AddNode(spHub), S_OK);
  CATBaseUnknown_var spHubRep = MakeKeyedNode("KDNModelFakeRepNode", "rep-hub");
  ASSERT_EQ(Tree.AddNode(spHubRep), S_OK);
  TeardownLink(spHub, "PdmToRep", spHubRep);
  CATBaseUnknown_var spPrevious = spHub;
  for (int i = 0; i < iChildren; i++) {
    const std::string Child = "part-" + std::to_string(i), Rel = "rel-" + std::to_string(i);
    CATBaseUnknown_var spChild = MakeKeyedNode("KDNPdmObjNode", Child.c_str());
    CATBaseUnknown_var spRel = MakeKeyedNode("KDNPdmRelNode", Rel.c_str());
    ASSERT_EQ(Pdm.AddNode(spChild), S_OK);
    ASSERT_EQ(Pdm.AddNode(spRel), S_OK);
    // Star from the hub, and a chain through every child.
    TeardownLink(spHub, "Part BOM", spRel);
    TeardownLink(spRel, "Part BOM", spChild);
    TeardownLink(spPrevious, "Next", spChild);
    spPrevious = spChild;
    if (i % 10 == 0) {
      CATBaseUnknown_var spRep = MakeKeyedNode("KDNModelFakeRepNode", ("rep-" + Child).c_str());
      ASSERT_EQ(Tree.AddNode(spRep), S_OK);
      TeardownLink(spChild, "PdmToRep", spRep);
      TeardownLink(spHubRep, "RepToRep", spRep);
    }
  }
  // An object attribute: its node lives in the attribute, outside the tables.
  CATBaseUnknown_var spOwner = MakeKeyedNode("KDNPdmObjNode", "owner");
  ASSERT_EQ(Pdm.AddNode(spOwner), S_OK);
  CATIDOMElement_var spElement = kdn_test::ParseRoot(
      "<o><a name=\"id\">owner</a><a name=\"maker\" type=\"GenericObject\"><o><a name=\"id\">m</a></o></a></o>");
  ASSERT_EQ(KDNINodeAttributes_var(spOwner)->SetXmlElement(spElement), S_OK);
  TeardownLink(spHub, "Uses", spOwner);
}

}  // namespace

TEST(NodeTeardown, LinkedNodesHoldEachOtherUntilUnlinked) {
  const TeardownCounts Before = TeardownCounts::Now();
  CATBaseUnknown* pA = nullptr;
  {
    CATBaseUnknown_var spA = MakeKeyedNode("KDNPdmObjNode", "a");
    CATBaseUnknown_var spB = MakeKeyedNode("KDNPdmObjNode", "b");
    TeardownLink(spA, "Part BOM", spB);
    pA = spA;
  }
  // No handle is left, yet both live: each holds the other.
  EXPECT_EQ(CATGetLiveComponents("KDNPdmObjNode"), Before.iObjects + 2);
  {
    CATBaseUnknown_var spA(pA);
    ASSERT_EQ(KDNINodeRelations_var(spA)->RemoveAllRels(nullptr), S_OK);
    EXPECT_EQ(CATGetLiveComponents("KDNPdmObjNode"), Before.iObjects + 1) << "b went with its last link";
  }
  EXPECT_EQ(CATGetLiveComponents("KDNPdmObjNode"), Before.iObjects);
}

TEST(NodeTeardown, ContainersUnlinkTheirNodesAndEverythingGoes) {
  KDNModelSessionContainer Session;
  const TeardownCounts Before = TeardownCounts::Now();
  {
    CATBaseUnknown_var spPdmHolder = MakeNode("KDNModelTestNodeCont");
    CATBaseUnknown_var spTreeHolder = MakeNode("KDNModelTestNodeCont");
    KDNModelTestNodeCont* pPdm = KDNModelFakeOf<KDNModelTestNodeCont>(spPdmHolder);
    KDNModelTestNodeCont* pTree = KDNModelFakeOf<KDNModelTestNodeCont>(spTreeHolder);
    ASSERT_TRUE(pPdm && pTree);
    BuildTeardownGraph(*pPdm, *pTree, 200);
    ASSERT_EQ(Session.Container().m_Created, std::vector<std::string>{"owner.maker"});
    const TeardownCounts Built = TeardownCounts::Now();
    EXPECT_EQ(Built.iObjects - Before.iObjects, 200 + 3) << "children, hub, owner and its embedded object";
    EXPECT_EQ(Built.iRelations - Before.iRelations, 200);
    EXPECT_EQ(Built.iTreeNodes - Before.iTreeNodes, 21);

    ASSERT_EQ(pPdm->UnlinkAllNodes(), S_OK);
    EXPECT_EQ(pPdm->Size(), 0);
    EXPECT_EQ(TeardownCounts::Now().iObjects, Before.iObjects) << "the PDM nodes went with their links";
    EXPECT_EQ(TeardownCounts::Now().iTreeNodes, Built.iTreeNodes) << "the tree container still holds its nodes";
    ASSERT_EQ(pTree->UnlinkAllNodes(), S_OK);
    EXPECT_EQ(TeardownCounts::Now().iTreeNodes, Before.iTreeNodes);
  }
  EXPECT_EQ(TeardownCounts::Now().Text(), Before.Text());
}

// The nodes' objects come from the nodes' pool, in this program in the
// sanitizer build too (switched on before its first node is made; a piece
// used after it went back is then the sanitizer's finding): a graph's
// teardown gives every piece back, the slabs it emptied go back, and the
// next graph of the same size takes no more slabs than the first.
const bool s_bNodesPooledHere = KDNNodePool::PoolInSanitizerBuild();

TEST(NodeTeardown, TheNodesMemoryGoesBackWithTheirTeardown) {
  ASSERT_TRUE(s_bNodesPooledHere) << "a node was made before the pool could be switched on";
  KDNModelSessionContainer Session;
  const TeardownCounts Before = TeardownCounts::Now();
  const long lPiecesBefore = KDNNodePool::PiecesHeld();
  std::vector<long> SlabsAfter;
  for (int iRound = 0; iRound < 2; iRound++) {
    CATBaseUnknown_var spPdmHolder = MakeNode("KDNModelTestNodeCont");
    CATBaseUnknown_var spTreeHolder = MakeNode("KDNModelTestNodeCont");
    KDNModelTestNodeCont* pPdm = KDNModelFakeOf<KDNModelTestNodeCont>(spPdmHolder);
    KDNModelTestNodeCont* pTree = KDNModelFakeOf<KDNModelTestNodeCont>(spTreeHolder);
    ASSERT_TRUE(pPdm && pTree);
    BuildTeardownGraph(*pPdm, *pTree, 300);
    const TeardownCounts Built = TeardownCounts::Now();
    const long lNodes = Built.iObjects + Built.iRelations + Built.iTreeNodes - Before.iObjects - Before.iRelations -
                        Before.iTreeNodes;
    EXPECT_GE(KDNNodePool::PiecesHeld() - lPiecesBefore, 3 * lNodes)
        << "each node's component and extensions are pieces of the pool";
    ASSERT_EQ(pPdm->UnlinkAllNodes(), S_OK);
    ASSERT_EQ(pTree->UnlinkAllNodes(), S_OK);
    const TeardownCounts After = TeardownCounts::Now();
    EXPECT_EQ(After.iObjects + After.iRelations + After.iTreeNodes,
              Before.iObjects + Before.iRelations + Before.iTreeNodes);
    EXPECT_EQ(KDNNodePool::PiecesHeld(), lPiecesBefore) << "round " << iRound;
    SlabsAfter.push_back(KDNNodePool::SlabsHeld());
  }
  EXPECT_EQ(SlabsAfter[1], SlabsAfter[0]) << "the second graph reused what the first gave back";
}

namespace {

// Pooled objects whose construction fails, small (from a slab) and large
// (from the C library).
template <size_t Bytes>
struct FailingPooledObject {
  KDN_NODE_POOL_OPERATORS
  FailingPooledObject() { throw std::runtime_error("construction failed"); }
  char Room[Bytes];
};

}  // namespace

namespace {

template <size_t Bytes>
struct PooledObjectOf {
  KDN_NODE_POOL_OPERATORS
  char Room[Bytes];
};

// The pieces one pooled object of that size holds while it lives.
template <size_t Bytes>
long PiecesWhileAlive() {
  const long lBefore = KDNNodePool::PiecesHeld();
  auto* pObject = new PooledObjectOf<Bytes>();
  const long lHeld = KDNNodePool::PiecesHeld() - lBefore;
  delete pObject;
  EXPECT_EQ(KDNNodePool::PiecesHeld(), lBefore) << Bytes << " bytes";
  return lHeld;
}

}  // namespace

// Pieces up to 2 KB come from the slabs (an object node's attribute room is
// some 1.3 KB), larger ones from the C library.
TEST(NodeTeardown, PiecesUpToTwoKilobytesComeFromTheSlabs) {
  ASSERT_TRUE(s_bNodesPooledHere) << "a node was made before the pool could be switched on";
  const struct {
    size_t bytes;
    long pieces;
  } rows[] = {{64, 1}, {1328, 1}, {2048, 1}, {2064, 0}, {4096, 0}};
  const long held[] = {PiecesWhileAlive<64>(), PiecesWhileAlive<1328>(), PiecesWhileAlive<2048>(),
                       PiecesWhileAlive<2064>(), PiecesWhileAlive<4096>()};
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) EXPECT_EQ(held[i], rows[i].pieces) << rows[i].bytes;
}

// A constructor that fails after a pooled new, also a new that returns null
// instead of throwing its own failure, gives its piece back.
TEST(NodeTeardown, APooledObjectWhoseConstructionFailsGivesItsMemoryBack) {
  const long lPiecesBefore = KDNNodePool::PiecesHeld();
  EXPECT_THROW(new FailingPooledObject<64>(), std::runtime_error);
  EXPECT_THROW(new (std::nothrow) FailingPooledObject<64>(), std::runtime_error);
  EXPECT_THROW(new (std::nothrow) FailingPooledObject<4096>(), std::runtime_error);
  EXPECT_EQ(KDNNodePool::PiecesHeld(), lPiecesBefore);
}

TEST(NodeTeardown, AContainerLetGoUnlinksWhatItHolds) {
  KDNModelSessionContainer Session;
  const TeardownCounts Before = TeardownCounts::Now();
  {
    CATBaseUnknown_var spPdmHolder = MakeNode("KDNModelTestNodeCont");
    CATBaseUnknown_var spTreeHolder = MakeNode("KDNModelTestNodeCont");
    BuildTeardownGraph(*KDNModelFakeOf<KDNModelTestNodeCont>(spPdmHolder),
                       *KDNModelFakeOf<KDNModelTestNodeCont>(spTreeHolder), 30);
  }
  EXPECT_EQ(TeardownCounts::Now().Text(), Before.Text());
}

// A PDM graph as the session holds it: object and relation nodes bound to
// their elements, joined through the relations' ends, with information
// entries read into their caches, related nodes of the saved version, the
// container given through either interface (not held by the nodes). The
// container's teardown frees every one of them.
TEST(NodeTeardown, APdmGraphOfObjectAndRelationNodesFreesItself) {
  kdn_current_schema_test::CurrentSchema Schema(kdn_model_pdm_test::PdmSchemaXml());
  const TeardownCounts Before = TeardownCounts::Now();
  const int iContainersBefore = CATGetLiveComponents("KDNModelFakePdmNodeCont");
  {
    CATBaseUnknown_var spHolder = MakeNode("KDNModelTestNodeCont");
    KDNModelTestNodeCont* pCont = KDNModelFakeOf<KDNModelTestNodeCont>(spHolder);
    CATBaseUnknown_var spPdmCont = MakeNode("KDNModelFakePdmNodeCont");
    ASSERT_TRUE(pCont && !!spPdmCont);
    const std::string Info = kdn_model_pdm_test::KdnInfoXml({{"KdnVersion", "1"}, {"KdnRelationKey", "k"}});
    CATBaseUnknown_var spHub = kdn_model_pdm_test::MakeObject("hub", "Assembly", Info);
    ASSERT_EQ(pCont->AddNode(spHub), S_OK);
    ASSERT_EQ(KDNIPdmNode_var(spHub)->SetPdmNodeContainer(KDNIPdmNodeCont_var(spPdmCont)), S_OK);
    CATBaseUnknown_var spPrevious = spHub;
    for (int i = 0; i < 100; i++) {
      const std::string Child = "part-" + std::to_string(i), Rel = "rel-" + std::to_string(i);
      CATBaseUnknown_var spChild = kdn_model_pdm_test::MakeObject(Child, "Component", Info);
      CATBaseUnknown_var spRel = kdn_model_pdm_test::MakeRelation(
          Rel, i % 3 ? "Part BOM" : "Alt BOM", "<parentClasses><class>Part BOM</class></parentClasses>" + Info);
      ASSERT_EQ(pCont->AddNode(spChild), S_OK);
      ASSERT_EQ(pCont->AddNode(spRel), S_OK);
      // The star from the hub and a chain of relations through the children.
      kdn_model_pdm_test::Join(spHub, spRel, spChild);
      if (i % 2) {
        CATBaseUnknown_var spChainRel = kdn_model_pdm_test::MakeRelation("chain-" + Rel, "Part Document");
        ASSERT_EQ(pCont->AddNode(spChainRel), S_OK);
        kdn_model_pdm_test::Join(spPrevious, spChainRel, spChild);
      }
      spPrevious = spChild;
      // Caches filled through both faces, the container set through the
      // derived one, the saved version of the child as related node.
      KDNIPdmRelNode_var spIPdmRelNode(spRel);
      ASSERT_EQ(spIPdmRelNode->SetPdmNodeContainer(KDNIPdmNodeCont_var(spPdmCont)), S_OK);
      ASSERT_EQ(spIPdmRelNode->SetRelatedNode("AsSavedNodeGen", KDNIPdmNode_var(spChild)), S_OK);
      CATBoolean bIsA = FALSE;
      ASSERT_EQ(spIPdmRelNode->IsA("Part BOM", &bIsA), S_OK);
      CATUnicodeString usValue;
      ASSERT_EQ(KDNIPdmNode_var(spChild)->GetKdnInfoAttr("KdnVersion", &usValue, FALSE, NULL, FALSE), S_OK);
      ASSERT_EQ(spIPdmRelNode->SetCachedIsMQty(FALSE), S_OK);
    }
    CATUnicodeString usXml;
    ASSERT_EQ(KDNIPdmObjNode_var(spHub)->ToXml(&usXml, "", "", TRUE, TRUE, TRUE, NULL, NULL, FALSE), S_OK);
    CATListValCATBaseUnknown_var Rels;
    ASSERT_EQ(KDNIPdmObjNode_var(spHub)->GetRightNodes("Part BOM", &Rels, NULL, static_cast<KDNNodesToRetrieve>(0),
                                                       TRUE, CATListValCATUnicodeString(), FALSE),
              S_OK);
    EXPECT_EQ(Rels.Size(), 100);
    const TeardownCounts Built = TeardownCounts::Now();
    EXPECT_EQ(Built.iObjects - Before.iObjects, 101);
    EXPECT_EQ(Built.iRelations - Before.iRelations, 150);
    Rels.RemoveAll();
    spPrevious = NULL_var;
    spHub = NULL_var;
    ASSERT_EQ(pCont->UnlinkAllNodes(), S_OK);
    EXPECT_EQ(TeardownCounts::Now().iObjects, Before.iObjects);
    EXPECT_EQ(TeardownCounts::Now().iRelations, Before.iRelations);
  }
  EXPECT_EQ(TeardownCounts::Now().Text(), Before.Text());
  EXPECT_EQ(CATGetLiveComponents("KDNModelFakePdmNodeCont"), iContainersBefore);
}
