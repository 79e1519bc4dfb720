// The PDM window in which to highlight a CATIA file, and the ways between a
// node of the product tree and the nodes of a PDM window along instance names.

#include <gtest/gtest.h>

#include <string>

#include "CATListOfCATUnicodeString.h"
#include "KDNArchiveManager.h"
#include "KDNMessageUtil.h"
#include "KDNMsgbTestSupport.h"
#include "KDNTraceUtil.h"
#include "KDNVisUtil.h"
#include "KDNVisUtilTestFixture.h"

// A relation that answers its multi-quantity reads from its entries each
// time and keeps nothing cached.
class VisPathsUncachedRelation : public KDNXmlRequestFakeRelNode {
  CATDeclareClass;

 public:
  static VisPathsUncachedRelation* New(const char* iKey) {
    VisPathsUncachedRelation* pNode = new VisPathsUncachedRelation();
    pNode->m_usKey = iKey;
    pNode->m_usClass = "DocStructure";
    return pNode;
  }
  HRESULT SetCachedIsMQty(const CATBoolean&) override { return S_OK; }
  HRESULT SetCachedMQtyLocalInstances(const CATListValCATUnicodeString&, const CATListValCATUnicodeString&) override {
    return S_OK;
  }
  HRESULT SetCachedMQtyLocalOrigInstances(const CATListValCATUnicodeString&) override { return S_OK; }
  HRESULT SetCachedMQtyInstances(const CATRawCollint&, const CATListValCATUnicodeString&) override { return S_OK; }
  HRESULT SetCachedMQtyOrigInstances(const CATListValCATUnicodeString&) override { return S_OK; }
};
CATImplementClass(VisPathsUncachedRelation, Implementation, KDNXmlRequestFakeRelNode, CATNull);

namespace catia_a2_vis {

using kdn_test::Outcome;

class VisHighlight : public VisTest {
 protected:
  // A CATIA file root node (a new PDM object each time).
  CatiaA2VisRepNode* FileRoot(const char* iFileName) {
    return Rep(File(iFileName, "CATProduct", iFileName, "PN"));
  }
  // "<outcome> w<layout position of the window> <roots found>" of the search.
  static std::string Search(int iType, const char* iName) {
    CATFrmWindow* pWindow = nullptr;
    CATListValCATBaseUnknown_var Roots;
    const HRESULT hr =
        KDNVisUtil::GetKdnWindowForHighlight(static_cast<KDNRootRepNodeType>(iType), iName, &pWindow, &Roots);
    return Outcome(hr) + " w" + std::to_string(pWindow ? PositionOf(pWindow) : 0) + " " +
           std::to_string(Roots.Size());
  }
  static std::string All(int iType, const char* iName) {
    CATListPtrCATFrmWindow Windows;
    const HRESULT hr = KDNVisUtil::GetKdnWindowsForHighlight(static_cast<KDNRootRepNodeType>(iType), iName, &Windows);
    std::string Text = Outcome(hr);
    for (int i = 1; i <= Windows.Size(); i++) Text += " w" + std::to_string(PositionOf(Windows[i]));
    return Text;
  }
};

TEST_F(VisHighlight, SingleRootWindowsWinThenTheFirstMultiRootWindowWithAllItsMatches) {
  EXPECT_EQ(Search(1, "Sub.CATProduct"), "fail w0 0");
  EXPECT_EQ(All(1, "Sub.CATProduct"), "ok");
  ShowInWindow(NewDoc("Product", "Sub"));                                       // w1: no PDM window
  KdnWindow({FileRoot("Sub.CATProduct"), FileRoot("x.CATPart"), FileRoot("Sub.CATProduct")});  // w2
  KdnWindow({FileRoot("Other.CATProduct")});                                    // w3
  EXPECT_EQ(Search(1, "Sub.CATProduct"), "ok w2 2");
  EXPECT_EQ(All(1, "Sub.CATProduct"), "ok");
  KdnWindow({FileRoot("Sub.CATProduct")});                                      // w4
  KdnWindow({FileRoot("Sub.CATProduct")});                                      // w5
  EXPECT_EQ(Search(1, "Sub.CATProduct"), "ok w4 1");
  EXPECT_EQ(All(1, "Sub.CATProduct"), "ok w4 w5");
  // Names are compared exactly; other kinds of root match nothing.
  EXPECT_EQ(Search(1, "sub.CATProduct"), "fail w0 0");
  EXPECT_EQ(Search(2, "Sub.CATProduct"), "fail w0 0");
  EXPECT_EQ(All(2, "Sub.CATProduct"), "ok");
  CATFrmWindow* pWindow = nullptr;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetKdnWindowForHighlight(KDN_ROOT_REP_NODE_TYPE_CATIA_FILE, "a",
                                                                       &pWindow, nullptr)),
            kdn_test::kAssertionFailed + "pRootRepNodesToCheck != NULL");
}

TEST_F(VisHighlight, ARootThatIsNoTreeNodeFailsNamedAfterItsWindowKind) {
  // A root that is no tree node is an error; the error says whether it was
  // the root of a single-root or of a multi-root window.
  const struct {
    int iGoodRoots;
    const char* pcExpected;
  } Cases[] = {{0, "NoInterfaceERR_1002 spIRepNodeOnSingleRootNode"},
               {1, "NoInterfaceERR_1002 spIRepNodeOnCurrentRootNode"}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pcExpected);
    std::vector<CatiaA2VisRepNode*> Roots;
    for (int i = 0; i < Case.iGoodRoots; i++) Roots.push_back(FileRoot("Good.CATProduct"));
    CATFrmWindow* pKdnWindow = KdnWindow(Roots);
    KDNIRepNodeCont_var spCont;
    ASSERT_EQ(KDNDocUtil::GetRepNodeContainer(pKdnWindow, &spCont), S_OK);
    auto* pCont = dynamic_cast<CatiaA2VisRepNodeCont*>(static_cast<KDNIRepNodeCont*>(spCont));
    ASSERT_NE(pCont, nullptr);
    pCont->m_Roots.Append(CATBaseUnknown_var(static_cast<CATIProduct*>(Product("P", "P.1", nullptr))));
    CATFrmWindow* pWindow = nullptr;
    CATListValCATBaseUnknown_var Found;
    EXPECT_EQ(kdn_test::ErrorOrNone(
                  KDNVisUtil::GetKdnWindowForHighlight(KDN_ROOT_REP_NODE_TYPE_CATIA_FILE, "x", &pWindow, &Found)),
              Case.pcExpected);
    pCont->m_Roots.RemoveAll();
  }
}

TEST_F(VisHighlight, WindowsOfOtherDocumentsHaveNoPdmObjectsHere) {
  CATFrmWindow* pPdm = KdnWindow({});
  KDNIPdmObjNode_var spPart = File("P", "Part", nullptr, "x"), spFile = spPart;
  EXPECT_EQ(Outcome(KDNVisUtil::GetCorrespondingPdmNodes(pPdm, &spPart, &spFile, nullptr, KDNIPdmUpdCtx_var())),
            "fail");
  EXPECT_TRUE(!!spPart);
  // A drawing not in the load registry: no part, no file, a plain failure.
  CATDocument* pDrawing = SavedDoc("Drawing", ExMapPath("Sheet.CATDrawing"));
  CATFrmWindow* pDrw = ShowInWindow(pDrawing);
  EXPECT_EQ(Outcome(KDNVisUtil::GetCorrespondingPdmNodes(pDrw, &spPart, nullptr, nullptr, KDNIPdmUpdCtx_var())),
            "fail");
  EXPECT_FALSE(!!spPart);
  EXPECT_EQ(Outcome(KDNVisUtil::GetCorrespondingPdmNodes(pDrw, nullptr, &spFile, nullptr, KDNIPdmUpdCtx_var())),
            "fail");
  EXPECT_FALSE(!!spFile);
  // For the current window that is an error.
  KDNIPdmObjNode_var spP, spF;
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetPdmNodesOnActiveNode(&spP, &spF, nullptr, KDNIPdmUpdCtx_var())),
            "HResultFailedERR_1001 GetCorrespondingPdmNodes");
}

// ---- instance-name paths ----

// A PDM window whose root is the file Sub.CATProduct; below it Bolt.CATPart
// twice (instances "Bolt.1" and "Bolt.2") and once through a relation without
// an instance name, and a relation "Bolt.1" to another part number.
class VisPaths : public VisHighlight {
 protected:
  void SetUp() override {
    VisHighlight::SetUp();
    m_spSub = File("S", "CATProduct", "Sub.CATProduct", "Sub");
    m_spBolt = File("B", "CATPart", "Bolt.CATPart", "Bolt");
    m_spNut = File("N", "CATPart", "Nut.CATPart", "Nut");
    m_pSub = Rep(m_spSub);
    m_pBolt1 = Rep(m_spBolt);
    Below(m_pSub, Rel("R1", m_spBolt, "Bolt.1"), m_pBolt1);
    m_pBolt2 = Rep(m_spBolt);
    Below(m_pSub, Rel("R2", m_spBolt, "Bolt.2"), m_pBolt2);
    m_pBoltNoName = Rep(m_spBolt);
    Below(m_pSub, Rel("R3", m_spBolt, nullptr), m_pBoltNoName);
    m_pNut = Rep(m_spNut);
    Below(m_pSub, Rel("R4", m_spNut, "Bolt.1"), m_pNut);
  }
  static std::string Path(const CATListValCATUnicodeString& Names, const CATListValCATUnicodeString& Numbers) {
    return kdn_test::Join(Names) + " / " + kdn_test::Join(Numbers);
  }
  KDNIPdmObjNode_var m_spSub, m_spBolt, m_spNut;
  CatiaA2VisRepNode *m_pSub, *m_pBolt1, *m_pBolt2, *m_pBoltNoName, *m_pNut;
};

TEST_F(VisPaths, FromAProductUpToTheHighestLevelShownAsAPdmWindowRoot) {
  // Sub.CATProduct holds the instance Bolt.1 of Bolt.CATPart.
  CATDocument* pBoltDoc = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pSubDoc = SavedDoc("Product", ExMapPath("Sub.CATProduct"), "Sub");
  const CATIProduct_var spBoltInSub = RootOf(pSubDoc)->AddProduct(RootOf(pBoltDoc));
  ASSERT_TRUE(!!spBoltInSub);
  CATUnicodeString usInstanceName;
  ASSERT_EQ(spBoltInSub->GetPrdInstanceName(usInstanceName), S_OK);
  CATListValCATUnicodeString Names, Numbers;
  Names.Append("stale");
  KDNIRepNode_var spRoot;

  // No PDM window: no level found, empty lists, the start handle kept.
  CATIProduct_var spStart = spBoltInSub;
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(spStart, &Names, &Numbers, &spRoot)), "fail");
  EXPECT_EQ(Path(Names, Numbers), " / ");
  EXPECT_TRUE(spStart == spBoltInSub);
  EXPECT_FALSE(!!spRoot);

  // Only Bolt.CATPart is a root: the path has the start level alone.
  KdnWindow({Rep(m_spBolt)});
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(spStart, &Names, &Numbers, &spRoot)), "ok");
  EXPECT_EQ(Path(Names, Numbers), kdn_test::Narrow(usInstanceName) + " / Bolt");

  // Sub.CATProduct is a root too: the higher level wins, and the way down
  // finds the tree node of the instance.
  KdnWindow({m_pSub});
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(spStart, &Names, &Numbers, &spRoot)), "ok");
  EXPECT_EQ(Path(Names, Numbers), kdn_test::Narrow(usInstanceName) + "|Sub / Bolt|Sub");
  EXPECT_TRUE(spRoot == H(m_pSub));
  ASSERT_EQ(kdn_test::Narrow(usInstanceName), "Bolt.1");
  CATListValCATBaseUnknown_var Found;
  EXPECT_EQ(Outcome(KDNVisUtil::GetTargetChildFileNodes(spRoot, Names, Numbers, Names.Size(), &Found)), "ok");
  ASSERT_EQ(Found.Size(), 1);
  EXPECT_TRUE(Found[1] == H(m_pBolt1));
}

// The broken-link message puts the instance path up to the highest level a
// PDM window shows as its root in front of the product's label, each name
// followed by "/"; without such a level the label alone.
TEST_F(VisPaths, TheBrokenLinkMessageNamesTheInstancePath) {
  CATDocument* pBoltDoc = SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  CATDocument* pSubDoc = SavedDoc("Product", ExMapPath("Sub.CATProduct"), "Sub");
  const CATIProduct_var spBoltInSub = RootOf(pSubDoc)->AddProduct(RootOf(pBoltDoc));
  ASSERT_TRUE(!!spBoltInSub);
  const std::string Label = kdn_test::Narrow(KDNTraceUtil::GetNodeString(spBoltInSub, 0, 0, 0, 0));
  const auto Parameter = [&]() {
    const KDNMsgbMade Made(KDNMessageUtil::ChildNodeIsBrokenLink(spBoltInSub, KDN_MESSAGE_TYPE_WARNING));
    EXPECT_EQ(Made.m_Class, "KDNWarning");
    return Made.m_Parameters.size() == 1 ? Made.m_Parameters[0] : std::string("<parameters>");
  };
  EXPECT_EQ(Parameter(), Label);
  KdnWindow({m_pSub});
  EXPECT_EQ(Parameter(), "Bolt.1/Sub/" + Label);
}

TEST_F(VisPaths, FromATreeNodeUpToTheHighestFileOpenFromTheExchangeFolder) {
  CATListValCATUnicodeString Names, Numbers;
  CATIProduct_var spRoot;
  KdnWindow({m_pSub});
  // Nothing open: no level.
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(m_pBolt2), &Names, &Numbers, &spRoot)), "fail");
  EXPECT_EQ(Path(Names, Numbers), " / ");

  // Bolt open: the start level alone, named by its part number.
  SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(m_pBolt2), &Names, &Numbers, &spRoot)), "ok");
  EXPECT_EQ(Path(Names, Numbers), "Bolt.2 / Bolt");
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(kdn_test::Narrow(spRoot->GetPartNumber()), "Bolt");

  // Sub open too: the instance name of the relation, then the top's part number.
  SavedDoc("Product", ExMapPath("Sub.CATProduct"), "Sub");
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(m_pBolt2), &Names, &Numbers, &spRoot)), "ok");
  EXPECT_EQ(Path(Names, Numbers), "Bolt.2|Sub / Bolt|Sub");
  EXPECT_EQ(kdn_test::Narrow(spRoot->GetPartNumber()), "Sub");

  // A relation without an instance name leads no further up: the node itself
  // is the top, named by its part number, with equal list lengths.
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(m_pBoltNoName), &Names, &Numbers, &spRoot)), "ok");
  EXPECT_EQ(Path(Names, Numbers), "Bolt / Bolt");
  EXPECT_EQ(kdn_test::Narrow(spRoot->GetPartNumber()), "Bolt");

  // A relation whose object has no part number fails the walk; the level's
  // instance name, read before, stays in the path.
  const KDNIPdmObjNode_var spWasher = File("W", "CATPart", "Washer.CATPart", nullptr);
  CatiaA2VisRepNode* pWasher = Rep(spWasher);
  Below(m_pSub, Rel("R5", spWasher, "Washer.1"), pWasher);
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(pWasher), &Names, &Numbers, &spRoot)),
            "HResultFailedERR_1001 KDNInfoUtil::GetCatiaPartNumberFromPdm");
  EXPECT_EQ(Path(Names, Numbers), "Washer.1 / ");
}

// Below a packed structure archive only the archive's root file is ever
// opened: every level is looked for at that file, none at its own.
TEST_F(VisPaths, BelowAStructureArchiveEveryLevelIsLookedForAtTheArchivesRootFile) {
  ASSERT_EQ(KDNStoreSession({{"CATPartType", "CATPart"},
                             {"CATProductType", "CATProduct"},
                             {"CATDrawingType", "CATDrawing"},
                             {"RVQArchiveType", "RVQArchive"}}),
            S_OK);
  kdn_test::WriteFile(ExMapPath("Top.xml"),
                      "<RVQArchive><Root><PartData><AttributeList><Attribute Name=\"FILENAME\">Top.CATProduct"
                      "</Attribute></AttributeList></PartData><Children/></Root></RVQArchive>");
  ASSERT_TRUE(g_KDNArchiveManager.Read(ExMapPath("Top.xml").c_str()));
  KDNXmlRequestFakeObjNode* pArchive = KDNXmlRequestFakeObjNode::New("T", "RVQArchive");
  pArchive->SetKdnInfo({{Attr(&KDNPdmSessionUtil::GetFileNameAttr), "Top.RVQArchive"},
                        {Attr(&KDNPdmSessionUtil::GetCatiaPartNumberAttr), "Top"},
                        {Attr(&KDNPdmSessionUtil::GetArchiveContentFileNameAttr), "Top.xml"}});
  const KDNIPdmObjNode_var spArchive = kdn_test::Hold<KDNIPdmObjNode_var>(pArchive);
  CatiaA2VisRepNode* pTop = Rep(spArchive);
  CatiaA2VisRepNode* pBolt = Rep(m_spBolt);
  Below(pTop, Rel("RT", m_spBolt, "Bolt.1"), pBolt);
  KdnWindow({pTop});

  CATListValCATUnicodeString Names, Numbers;
  CATIProduct_var spRoot;
  // The files of the levels themselves do not count.
  SavedDoc("Part", ExMapPath("Bolt.CATPart"), "Bolt");
  SavedDoc("Product", ExMapPath("Top.RVQArchive"), "Archive");
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(pBolt), &Names, &Numbers, &spRoot)), "fail");
  EXPECT_EQ(Path(Names, Numbers), " / ");

  // The archive's root file open: found at the highest level.
  SavedDoc("Product", ExMapPath("Top.CATProduct"), "TopRoot");
  EXPECT_EQ(Outcome(KDNVisUtil::GetPathToRootInstanceNames(H(pBolt), &Names, &Numbers, &spRoot)), "ok");
  EXPECT_EQ(Path(Names, Numbers), "Bolt.1|Top / Bolt|Top");
  ASSERT_TRUE(!!spRoot);
  EXPECT_EQ(kdn_test::Narrow(spRoot->GetPartNumber()), "TopRoot");
}

TEST_F(VisPaths, DownAPdmWindowByInstanceNameAndPartNumber) {
  struct Row {
    const char* pcCase;
    const char* pcName;
    const char* pcPartNumber;
    std::vector<CatiaA2VisRepNode*> Expected;
  };
  const Row Rows[] = {
      {"name and part number", "Bolt.1", "Bolt", {m_pBolt1}},
      {"no part number: every object of the name", "Bolt.1", "", {m_pBolt1, m_pNut}},
      {"another part number", "Bolt.2", "Nut", {}},
      {"unknown name", "Bolt.9", "", {}},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcCase);
    CATListValCATUnicodeString Names, Numbers;
    Names.Append(r.pcName);
    Numbers.Append(r.pcPartNumber);
    Names.Append("Sub");
    Numbers.Append("Sub");
    CATListValCATBaseUnknown_var Found;
    EXPECT_EQ(Outcome(KDNVisUtil::GetTargetChildFileNodes(H(m_pSub), Names, Numbers, 2, &Found)), "ok");
    ASSERT_EQ(Found.Size(), static_cast<int>(r.Expected.size()));
    for (int i = 1; i <= Found.Size(); i++) EXPECT_TRUE(Found[i] == H(r.Expected[static_cast<size_t>(i - 1)]));
  }
  // At index 1 the node itself is compared by its part number.
  CATListValCATUnicodeString Names, Numbers;
  Names.Append("Sub");
  Numbers.Append("Sub");
  CATListValCATBaseUnknown_var Found;
  EXPECT_EQ(Outcome(KDNVisUtil::GetTargetChildFileNodes(H(m_pSub), Names, Numbers, 1, &Found)), "ok");
  EXPECT_EQ(Found.Size(), 1);
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetTargetChildFileNodes(H(m_pSub), Names, Numbers, 2, &Found)),
            kdn_test::kAssertionFailed + "CurrentIndex <= SizeOfList");
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetTargetChildFileNodes(H(m_pSub), Names, Numbers, 0, &Found)),
            kdn_test::kAssertionFailed + "CurrentIndex > 0");

  // One relation for three instances of Bolt (no single instance name): it
  // leads to its object by any of its names, once however often the name is
  // listed; a session with one relation per instance reads its single name
  // only, and a relation without one is passed over.
  VisPathsUncachedRelation* pMultiQuantity = VisPathsUncachedRelation::New("R5");
  pMultiQuantity->m_spRightObject = m_spBolt;
  pMultiQuantity->SetKdnInfo({{Attr(&KDNPdmSessionUtil::GetMatrixIndicesAttr), "{1}{2}{3}"},
                              {Attr(&KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr), "{Bolt.5}{Bolt.6}{Bolt.6}"}});
  CatiaA2VisRepNode* pBoltOfThree = Rep(m_spBolt);
  Below(m_pSub, kdn_test::Hold<KDNIPdmNode_var>(pMultiQuantity), pBoltOfThree);
  const struct {
    const char* pcName;
    bool bSeparateRelations;
    int iFound;
  } Names3[] = {{"Bolt.5", false, 1}, {"Bolt.6", false, 1}, {"Bolt.7", false, 0}, {"Bolt.6", true, 0}};
  for (const auto& r : Names3) {
    SCOPED_TRACE(std::string(r.pcName) + (r.bSeparateRelations ? ", one relation per instance" : ""));
    KDNSessionAttrs Session = {{"CATPartType", "CATPart"},
                               {"CATProductType", "CATProduct"},
                               {"CATDrawingType", "CATDrawing"}};
    if (r.bSeparateRelations) {
      Session.push_back({"UseSeparateRelationsForInstances", "true"});
      Session.push_back({"UseBomPartStructure", "true"});
    }
    ASSERT_EQ(KDNStoreSession(Session), S_OK);
    CATListValCATUnicodeString Wanted, WantedNumbers;
    Wanted.Append(r.pcName);
    WantedNumbers.Append("Bolt");
    Wanted.Append("Sub");
    WantedNumbers.Append("Sub");
    CATListValCATBaseUnknown_var Targets;
    EXPECT_EQ(Outcome(KDNVisUtil::GetTargetChildFileNodes(H(m_pSub), Wanted, WantedNumbers, 2, &Targets)), "ok");
    ASSERT_EQ(Targets.Size(), r.iFound);
    if (r.iFound) EXPECT_TRUE(Targets[1] == H(pBoltOfThree));
  }
}

TEST_F(VisPaths, DownTheProductTreeDepthFirstAcrossMatchingChildren) {
  // Assy > A.1 (A) > X.1 (X), X.2 (X); Assy > A.2 (A) > X.1 (X);
  // Assy > B.1 (B, plain name "A.1") > X.1 (X).
  CatiaA2VisProduct* pAssy = Product("Assy", "Assy", nullptr);
  CatiaA2VisProduct* pA1 = Product("A", "A.1", pAssy);
  CatiaA2VisProduct* pX11 = Product("X", "X.1", pA1);
  Product("X", "X.2", pA1);
  CatiaA2VisProduct* pA2 = Product("A", "A.2", pAssy);
  Product("X", "X.1", pA2);
  CatiaA2VisProduct* pB1 = Product("", "B.1", pAssy);
  pB1->m_usPlainName = "A.1";
  pB1->m_bPlainNameApplies = true;
  CatiaA2VisProduct* pX1InB = Product("X", "X.1", pB1);

  CATListValCATUnicodeString Names, Numbers;
  for (const char* p : {"X.1", "A.1", "Assy"}) Names.Append(p);
  for (const char* p : {"X", "A", "Assy"}) Numbers.Append(p);
  CATListValCATBaseUnknown_var Found;
  EXPECT_EQ(Outcome(KDNVisUtil::GetTargetChildFileNodes(H(pAssy), Names, Numbers, 3, &Found)), "ok");
  ASSERT_EQ(Found.Size(), 2);
  EXPECT_TRUE(Found[1] == H(pX11));
  EXPECT_TRUE(Found[2] == H(pX1InB));

  // A child the product tree knows by no name fails the way down.
  Product("X", "", pA1);
  EXPECT_EQ(kdn_test::ErrorOrNone(KDNVisUtil::GetTargetChildFileNodes(H(pAssy), Names, Numbers, 3, &Found)),
            kdn_test::kAssertionFailed + "!usCurrentInstanceName.IsNull()");
}

}  // namespace catia_a2_vis
