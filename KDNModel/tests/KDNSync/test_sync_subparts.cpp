// The server's answer to a sub-part synchronisation, applied to a stand-in
// assembly: the reply read into the session's real container, child
// instances linked to the structure relations in the load registry and
// renamed as the server asks (swaps, names held by other children,
// multi-quantity instances), links of vanished children removed.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNRepTreeRefreshDeferral.h"
#include "KDNRegisteredRepNodeCont.h"
#include "KDNSyncTestFixture.h"
#include "KDNSyncUtil.h"
#include "KDNTestSupport.h"

// A PDM window that counts the refreshes of its tree.
class SubPartCountingWindow : public KDNRegisteredRepNodeCont {
  CATDeclareClass;

 public:
  int m_iRefreshes = 0;
  bool m_bFail = false;
  HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbSet) override {
    *pbSet = TRUE;
    return S_OK;
  }
  HRESULT Cleanup() override {
    Unlink();
    return S_OK;
  }
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean&, const CATBoolean&) override {
    pListOfNodes->RemoveAll();
    return S_OK;
  }
  HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pMode) override {
    *pMode = ALL_NODES;
    return S_OK;
  }
  HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve&) override { return S_OK; }
  HRESULT UpdateAllRepTrees(const CATBoolean&, const CATBoolean&, const CATListValKDNNodeRelationInfo*,
                            CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var*,
                            const CATBoolean&) override {
    m_iRefreshes++;
    return m_bFail ? E_FAIL : S_OK;
  }
};

CATImplementClass(SubPartCountingWindow, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, SubPartCountingWindow);

namespace kdn_sync_subparts_test {

using kdn_test::Outcome;

class SubPartResponseTest : public SyncTest {
 protected:
  // The reply of the description (as the server answers
  // "synchronizeSubParts"), applied to the root.
  HRESULT Apply(const std::string& iReply, CATListValCATBaseUnknown_var* pObjects = nullptr,
                CATListValCATBaseUnknown_var* pRelations = nullptr) {
    const kdn_sync_test::PdmTreeText Tree = kdn_sync_test::ReadPdmTreeText(iReply);
    EXPECT_EQ("", Tree.Error);
    const CATIDOMDocument_var spDocument =
        kdn_sync_test::ParseXml(kdn_sync_test::PdmResponseText(Tree, "synchronizeSubParts"));
    EXPECT_TRUE(!!spDocument);
    return KDNSyncUtil::ProcessSynchronizeSubPartResponse(m_spRoot, spDocument, pObjects, pRelations);
  }

  // The structure relation the registry links to each instance info ("-"
  // when none): also names no product bears any more.
  static std::string Links(const std::vector<std::string>& iInstanceInfos) {
    std::string Text;
    for (const auto& Info : iInstanceInfos) {
      KDNIPdmRelNode_var spRel;
      const HRESULT hr = g_KDNLoadManager.GetPdmRelationForInstance(Info.c_str(), &spRel);
      KDNErrorUtil::ForgetError(hr);
      Text += (Text.empty() ? "" : ", ") + Info + "->" +
              (SUCCEEDED(hr) && !!spRel ? kdn_sync_test::KeyOfNode(spRel) : "-");
    }
    return Text;
  }

  static std::string Keys(const CATListValCATBaseUnknown_var& iNodes) {
    std::string Text;
    for (int i = 1; i <= iNodes.Size(); i++) Text += (Text.empty() ? "" : " ") + kdn_sync_test::KeyOfNode(iNodes[i]);
    return Text;
  }

  std::string OrigName(const char* iKey) {
    CATUnicodeString usName;
    const HRESULT hr = KDNInfoUtil::GetOrigCatiaInstanceNameFromPdm(Pdm(iKey), &usName);
    return SUCCEEDED(hr) ? kdn_sync_test::Narrow(usName) : Outcome(hr);
  }

  // A swap of two names X and Y in a session of the class given.
  void Swap(const char* pcRelationClass) {
    BuildCatia("ASM.CATProduct\n  X PX.CATPart\n  Y PY.CATPart\n");
    ASSERT_EQ("ok", Outcome(Apply(std::string("ASM (CATProduct)\n") + "ASM -[" + pcRelationClass +
                                  ":Y | key=A, OrigCatiaInstanceName=X]-> PX (CATPart)\n" + "ASM -[" +
                                  pcRelationClass + ":X | key=B, OrigCatiaInstanceName=Y]-> PY (CATPart)\n")));
    EXPECT_EQ("ASM [CATProduct] dirty\n  Y -> PX [CATPart]\n  X -> PY [CATPart]\n", ProductTree());
    EXPECT_EQ("ASM:\nY: rel=A\nX: rel=B\n", Registry());
    EXPECT_EQ("ASM/Y_RENAMED->-", Links({"ASM/Y_RENAMED"}));
    EXPECT_EQ("Y_RENAMED", OrigName("B"));
  }

  // A root with the child X.1, the registry linking the vanished child
  // Gone.1 (saved at load) and a reply renaming X.1 to X.2.
  void VanishedChild() {
    BuildCatia("ASM.CATProduct\n  X.1 PX.CATPart\n");
    LoadPdm("ASM (CATProduct)\nASM -[CAD:Gone.1 | key=RG, OrigCatiaInstanceName=Gone.1]-> PG (CATPart)\n");
    ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("RG")), "ASM", "Gone.1",
                                                             "Gone.1"));
    CATListValCATUnicodeString Saved;
    Saved.Append("ASM/X.1");
    Saved.Append("ASM/Gone.1");
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", Saved, FALSE));
    CATListValCATBaseUnknown_var Rels;
    ASSERT_EQ("ok", Outcome(Apply("ASM -[CAD:X.2 | key=RX, OrigCatiaInstanceName=X.1]-> PX (CATPart)\n", nullptr,
                                  &Rels)));
    EXPECT_EQ("RX", Keys(Rels));
  }
};

// Single- and multi-quantity relations in one reply: an unchanged name is
// linked as it is, a changed one renamed first; a multi-quantity instance
// whose current name is empty takes "#" and its matrix index; a relation
// without a current name and a relation of another class change nothing.
// The lists given are appended to; without lists the reply is processed all
// the same.
TEST_F(SubPartResponseTest, LinksAndRenamesSingleAndMultiQuantityRelations) {
  BuildCatia(
      "ASM.CATProduct\n  X.1 PX.CATPart\n  Y.1 PY.CATPart\n  Bolt.1 PB.CATPart\n  Bolt.2 PB.CATPart\n"
      "  Nut.1 PN.CATPart\n");
  const std::string Reply =
      "ASM (CATProduct)\n"
      "ASM -[CAD:X.1 | key=RX, OrigCatiaInstanceName=X.1]-> PX (CATPart)\n"
      "ASM -[CAD:Y.9 | key=RY, OrigCatiaInstanceName=Y.1]-> PY (CATPart)\n"
      "ASM -[CAD | key=RB, CatiaInstanceNames={Bolt.1}{}, CatiaMatrixIndices={1}{3}, "
      "OrigCatiaInstanceNames={Bolt.1}{Bolt.2}]-> PB (CATPart)\n"
      "ASM -[CAD | key=RN, CatiaInstanceName=, OrigCatiaInstanceName=Nut.1]-> PN (CATPart)\n"
      "ASM -[DOC:Nut.1 | key=RD]-> PN\n";
  CATListValCATBaseUnknown_var Objs, Rels;
  Objs.Append(CATBaseUnknown_var());
  ASSERT_EQ("ok", Outcome(Apply(Reply, &Objs, &Rels)));

  EXPECT_EQ(
      "ASM [CATProduct] dirty\n  X.1 -> PX [CATPart]\n  Y.9 -> PY [CATPart]\n  Bolt.1 -> PB [CATPart]\n"
      "  #3 -> PB [CATPart]\n  Nut.1 -> PN [CATPart]\n",
      ProductTree());
  EXPECT_EQ("ASM:\nX.1: rel=RX\nY.9: rel=RY\nBolt.1: rel=RB\n#3: rel=RB\nNut.1:\n", Registry());
  EXPECT_EQ("ASM/Y.1->-, ASM/Bolt.2->-", Links({"ASM/Y.1", "ASM/Bolt.2"}));
  EXPECT_EQ("? ASM PX PY PB PN", Keys(Objs));
  EXPECT_EQ("RX RY RB RN RD", Keys(Rels));

  ASSERT_EQ("ok", Outcome(Apply(Reply)));
  EXPECT_EQ("ASM:\nX.1: rel=RX\nY.9: rel=RY\nBolt.1: rel=RB\n#3: rel=RB\nNut.1:\n", Registry());
}

// A swap of two names: A (X -> Y) comes first and finds Y taken; the child
// named Y waits under a temporary name that B (Y -> X) is told as its
// original name, so B renames that child and not the one A just renamed.
// The same with part-to-part relations of a BOM session and with document
// structure relations of a CAD-instance session.
TEST_F(SubPartResponseTest, ASwapOfTwoNamesInABomSession) {
  Session({{"UseBomPartStructure", "true"}});
  Swap("BOM");
}

TEST_F(SubPartResponseTest, ASwapOfTwoNamesInACadInstanceSession) { Swap("CAD"); }

// A child already named "Y_RENAMED": the child that must give up Y takes the
// next free temporary name instead of failing half-way, and nothing else is
// touched.
TEST_F(SubPartResponseTest, ATemporaryNameInUseIsPassedOver) {
  BuildCatia("ASM.CATProduct\n  X PX.CATPart\n  Y PY.CATPart\n  Y_RENAMED PZ.CATPart\n  Y_RENAMED_2 PW.CATPart\n");
  ASSERT_EQ("ok", Outcome(Apply("ASM (CATProduct)\nASM -[CAD:Y | key=A, OrigCatiaInstanceName=X]-> PX (CATPart)\n")));
  EXPECT_EQ(
      "ASM [CATProduct] dirty\n  Y -> PX [CATPart]\n  Y_RENAMED_3 -> PY [CATPart]\n  Y_RENAMED -> PZ [CATPart]\n"
      "  Y_RENAMED_2 -> PW [CATPart]\n",
      ProductTree());
  EXPECT_EQ("ASM:\nY: rel=A\nY_RENAMED_3: rel=A\nY_RENAMED:\nY_RENAMED_2:\n", Registry());
}

// A name held by a child the synchronisation leaves out (an "IgnoreNode"
// component) is taken away from it as from any other child: that child
// waits under the temporary name.
TEST_F(SubPartResponseTest, ANameHeldByAnIgnoredChildIsFreedFirst) {
  UseBehaviors("<catiaNodeBehavior catiaNodeType=\"CATProduct\" partNumberPrefix=\"IG\" behavior=\"IgnoreNode\"/>");
  BuildCatia("ASM.CATProduct\n  X.1 PX.CATPart\n  Hidden.1 IGN.CATProduct\n");
  ASSERT_EQ("ok", Outcome(Apply("ASM (CATProduct)\n"
                                "ASM -[CAD:Hidden.1 | key=RX, OrigCatiaInstanceName=X.1]-> PX (CATPart)\n")));
  EXPECT_EQ(
      "ASM [CATProduct] dirty\n  Hidden.1 -> PX [CATPart]\n  Hidden.1_RENAMED -> IGN [CATProduct] {IgnoreNode}\n",
      ProductTree());
}

// A rename CATIA refuses undoes the renames made before it: the assembly
// keeps its names and nothing is linked.
TEST_F(SubPartResponseTest, ARefusedRenameUndoesTheRenamesMade) {
  BuildCatia("ASM.CATProduct\n  X.1 PX.CATPart\n  Y.1 PY.CATPart\n  Z.1 PZ.CATPart\n");
  CATAsmFailNextRename(1, 1);
  const HRESULT hr = Apply(
      "ASM (CATProduct)\n"
      "ASM -[CAD:X.9 | key=RX, OrigCatiaInstanceName=X.1]-> PX (CATPart)\n"
      "ASM -[CAD:Y.9 | key=RY, OrigCatiaInstanceName=Y.1]-> PY (CATPart)\n"
      "ASM -[CAD:Z.9 | key=RZ, OrigCatiaInstanceName=Z.1]-> PZ (CATPart)\n");
  CATAsmFailNextRename(0);
  EXPECT_EQ("KDNMessageUtil.CouldNotSetInstanceName_1030 Y.9", Outcome(hr));
  EXPECT_EQ("ASM [CATProduct] dirty\n  X.1 -> PX [CATPart]\n  Y.1 -> PY [CATPart]\n  Z.1 -> PZ [CATPart]\n",
            ProductTree());
  EXPECT_EQ("ASM:\nX.1:\nY.1:\nZ.1:\n", Registry());
  EXPECT_EQ("ASM/X.9->-", Links({"ASM/X.9"}));
}

// Links of vanished children go when the root is a non-BOM node of a
// CAD-instance session; a BOM root keeps them; a session with neither the
// BOM part structure nor CAD instances reads the reply and changes nothing
// else.
TEST_F(SubPartResponseTest, VanishedChildLinksGoForANonBomRoot) {
  VanishedChild();
  EXPECT_EQ("ASM [CATProduct] dirty\n  X.2 -> PX [CATPart]\n", ProductTree());
  EXPECT_EQ("ASM/X.2->RX, ASM/Gone.1->-", Links({"ASM/X.2", "ASM/Gone.1"}));
}

// A child still there whose part number no longer fits its relation (its
// new part is not in PDM) is reported missing and additional by the
// comparison; it has not vanished and keeps its link, whether or not the
// reply names any relation, while the vanished child's link goes.
TEST_F(SubPartResponseTest, AChildWithAnotherPartNumberKeepsItsLink) {
  BuildCatia("ASM.CATProduct\n  S.1 PS2.CATPart\n");
  LoadPdm("ASM (CATProduct)\nASM -[CAD:S.1 | key=RS, OrigCatiaInstanceName=S.1]-> PS (CATPart)\n"
          "ASM -[CAD:Gone.1 | key=RG, OrigCatiaInstanceName=Gone.1]-> PG (CATPart)\n");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("RS")), "ASM", "S.1", "S.1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(Pdm("RG")), "ASM", "Gone.1",
                                                           "Gone.1"));
  CATListValCATUnicodeString Saved;
  Saved.Append("ASM/S.1");
  Saved.Append("ASM/Gone.1");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("ASM", Saved, FALSE));
  ASSERT_EQ("ok", Outcome(Apply("ASM (CATProduct)\n")));
  EXPECT_EQ("ASM/S.1->RS, ASM/Gone.1->-", Links({"ASM/S.1", "ASM/Gone.1"}));
  ASSERT_EQ("ok", Outcome(Apply("ASM -[CAD:Other.1 | key=RO, OrigCatiaInstanceName=Other.1]-> PO (CATPart)\n")));
  EXPECT_EQ("ASM/S.1->RS", Links({"ASM/S.1"}));
  EXPECT_EQ("ASM [CATProduct]\n  S.1 -> PS2 [CATPart]\n", ProductTree());
}

TEST_F(SubPartResponseTest, VanishedChildLinksStayForABomRoot) {
  Session({{"UseBomPartStructure", "true"}});
  VanishedChild();
  EXPECT_EQ("ASM [CATProduct] dirty\n  X.2 -> PX [CATPart]\n", ProductTree());
  EXPECT_EQ("ASM/X.2->RX, ASM/Gone.1->RG", Links({"ASM/X.2", "ASM/Gone.1"}));
}

TEST_F(SubPartResponseTest, ASessionWithoutBomOrCadInstancesOnlyReadsTheReply) {
  Session({{"UseCadInstance", "false"}});
  VanishedChild();
  EXPECT_EQ("ASM [CATProduct]\n  X.1 -> PX [CATPart]\n", ProductTree());
  EXPECT_EQ("ASM/X.2->-, ASM/X.1->-, ASM/Gone.1->RG", Links({"ASM/X.2", "ASM/X.1", "ASM/Gone.1"}));
}

// The PDM windows while replies are applied in a synchronise-part walk: the
// replies of several transactions refresh them once, when the walk ends,
// and then they show every reply's nodes; outside a walk each reply
// refreshes them at once.
class SubPartRefreshTest : public SubPartResponseTest {
 protected:
  void SetUp() override {
    SubPartResponseTest::SetUp();
    m_pCounter = new SubPartCountingWindow;
    m_pCounter->Link(m_spPdmCont);
    BuildCatia("ASM.CATProduct\n  X.1 PX.CATPart\n  Y.1 PY.CATPart\n");
    LoadPdm("ASM (CATProduct)\nASM -[CAD:Z.1 | key=RZ, OrigCatiaInstanceName=Z.1]-> PZ (CATPart)\n");
    ASSERT_TRUE(!!ShowInWindow("ASM"));
    m_pCounter->m_iRefreshes = 0;
    m_Before = Window();
  }
  void TearDown() override {
    m_pCounter->Unlink();
    m_pCounter->Release();
    SubPartResponseTest::TearDown();
  }
  HRESULT ApplyX() { return Apply("ASM -[CAD:X.1 | key=RX, OrigCatiaInstanceName=X.1]-> PX (CATPart)\n"); }
  // The later reply holds the earlier child as well.
  HRESULT ApplyY() {
    return Apply(
        "ASM -[CAD:X.1 | key=RX, OrigCatiaInstanceName=X.1]-> PX (CATPart)\n"
        "ASM -[CAD:Y.1 | key=RY, OrigCatiaInstanceName=Y.1]-> PY (CATPart)\n");
  }
  static bool Shows(const std::string& iTree, const char* iKey) {
    return iTree.find(std::string(" ") + iKey + "\n") != std::string::npos ||
           iTree.find(std::string(" ") + iKey + " ") != std::string::npos;
  }
  SubPartCountingWindow* m_pCounter = nullptr;
  std::string m_Before;
};

TEST_F(SubPartRefreshTest, AWalkOfSeveralRepliesRefreshesTheWindowsOnceAtItsEnd) {
  ASSERT_FALSE(Shows(m_Before, "PX")) << m_Before;
  {
    KDNRepTreeRefreshDeferral Walk;
    ASSERT_EQ("ok", Outcome(ApplyX()));
    ASSERT_EQ("ok", Outcome(ApplyY()));
    EXPECT_EQ(0, m_pCounter->m_iRefreshes);
    EXPECT_EQ(m_Before, Window()) << "no refresh during the walk";
    EXPECT_TRUE(KDNRepTreeRefreshDeferral::RefreshIsDue());
    {
      // A nested walk leaves the refresh to the outer one.
      KDNRepTreeRefreshDeferral Inner;
      ASSERT_EQ("ok", Outcome(KDNRepTreeRefreshDeferral::RefreshOrDefer()));
      EXPECT_EQ("ok", Outcome(Inner.Finish()));
    }
    EXPECT_EQ(0, m_pCounter->m_iRefreshes);
    EXPECT_EQ("ok", Outcome(Walk.Finish()));
    EXPECT_EQ(1, m_pCounter->m_iRefreshes);
  }
  EXPECT_EQ(1, m_pCounter->m_iRefreshes) << "the finished scope refreshes no more";
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::IsDeferring());
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::RefreshIsDue());
  // The trees the replies would have left one refresh each.
  const std::string After = Window();
  EXPECT_TRUE(Shows(After, "PX") && Shows(After, "PY")) << After;

  // Outside a walk every reply refreshes at once, to the same trees.
  ASSERT_EQ("ok", Outcome(ApplyX()));
  EXPECT_EQ(2, m_pCounter->m_iRefreshes);
  EXPECT_TRUE(Shows(Window(), "PX")) << Window();
  ASSERT_EQ("ok", Outcome(ApplyY()));
  EXPECT_EQ(3, m_pCounter->m_iRefreshes);
  EXPECT_EQ(After, Window());
  // A walk whose replies refresh nothing ends without a refresh.
  { KDNRepTreeRefreshDeferral Empty; }
  EXPECT_EQ(3, m_pCounter->m_iRefreshes);
}

TEST_F(SubPartRefreshTest, AWalkLeftByAFailureOrAThrowStillRefreshes) {
  // A reader mid-walk has the due refresh run first, once.
  {
    KDNRepTreeRefreshDeferral Walk;
    ASSERT_EQ("ok", Outcome(ApplyX()));
    EXPECT_EQ("ok", Outcome(KDNRepTreeRefreshDeferral::RefreshIfDue()));
    EXPECT_EQ(1, m_pCounter->m_iRefreshes);
    EXPECT_TRUE(Shows(Window(), "PX")) << Window();
    EXPECT_EQ("ok", Outcome(KDNRepTreeRefreshDeferral::RefreshIfDue()));
    EXPECT_EQ(1, m_pCounter->m_iRefreshes);
  }
  EXPECT_EQ(1, m_pCounter->m_iRefreshes);

  // Left by a throw: the destructor refreshes and the throw goes on.
  bool bCaught = false;
  try {
    KDNRepTreeRefreshDeferral Walk;
    EXPECT_EQ("ok", Outcome(ApplyY()));
    throw std::runtime_error("the walk failed");
  } catch (const std::runtime_error&) {
    bCaught = true;
  }
  EXPECT_TRUE(bCaught);
  EXPECT_EQ(2, m_pCounter->m_iRefreshes);
  EXPECT_TRUE(Shows(Window(), "PY")) << Window();
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::IsDeferring());

  // Left with a failed refresh: Finish reports it, the next walk starts clean.
  {
    KDNRepTreeRefreshDeferral Walk;
    ASSERT_EQ("ok", Outcome(ApplyX()));
    m_pCounter->m_bFail = true;
    EXPECT_NE("ok", Outcome(Walk.Finish()));
    m_pCounter->m_bFail = false;
  }
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::RefreshIsDue());
  EXPECT_FALSE(KDNRepTreeRefreshDeferral::IsDeferring());
}

}  // namespace kdn_sync_subparts_test
