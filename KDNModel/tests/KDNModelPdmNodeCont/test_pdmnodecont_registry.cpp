// The PDM node container: the registry of the PDM windows' tree-node
// containers (registration, update of all trees, removal of windowless
// containers) and the clean-up of the graph at logout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CATListValKDNNodeRelationInfo.h"
#include "KDNModelTestSupport.h"
#include "KDNPdmNodeContTestFixture.h"
#include "KDNNodesToRetrieve.h"
#include "KDNRegisteredRepNodeCont.h"
#include "KDNTestSupport.h"

using kdn_model_pdm_test::Join;
using kdn_test::Outcome;

// A tree-node container of a PDM window as the registry sees it: it links
// to the container (registers), logs its calls in s_Log as "<name>:<call>",
// unregisters in its clean-up, and can close its window during an update.
class PdmNodeContFakeRepCont : public KDNRegisteredRepNodeCont {
  CATDeclareClass;

 public:
  static std::vector<std::string> s_Log;
  std::string m_Name;
  CATBoolean m_bWindow = TRUE;
  bool m_bCloseOnUpdate = false;
  bool m_bFailUpdate = false;
  bool m_bFailGetMode = false;
  KDNNodesToRetrieve m_Mode = ALL_NODES;
  // The options of the last root-node read and tree update, as "a,b".
  std::string m_RootOptions;
  std::string m_UpdateOptions;

  HRESULT KdnFrmWindowPtrIsSet(CATBoolean* pbSet) override {
    *pbSet = m_bWindow;
    return S_OK;
  }
  HRESULT Cleanup() override {
    s_Log.push_back(m_Name + ":Cleanup");
    Unlink();
    return S_OK;
  }
  HRESULT GetRepRootNodes(CATListValCATBaseUnknown_var* pListOfNodes, const CATBoolean& b1,
                          const CATBoolean& b2) override {
    m_RootOptions = std::to_string(static_cast<int>(b1)) + "," + std::to_string(static_cast<int>(b2));
    pListOfNodes->RemoveAll();
    return S_OK;
  }
  HRESULT GetPdmNodesToConsider(KDNNodesToRetrieve* pMode) override {
    s_Log.push_back(m_Name + ":GetMode");
    if (m_bFailGetMode) return E_FAIL;
    *pMode = m_Mode;
    return S_OK;
  }
  HRESULT SetPdmNodesToConsider(const KDNNodesToRetrieve& Mode) override {
    s_Log.push_back(m_Name + ":SetMode" + std::to_string(static_cast<int>(Mode)));
    m_Mode = Mode;
    return S_OK;
  }
  HRESULT UpdateAllRepTrees(const CATBoolean& b1, const CATBoolean& b2, const CATListValKDNNodeRelationInfo* pInfos,
                            CATListValCATBaseUnknown_var* pNewRel, CATListValCATBaseUnknown_var* pNewObj,
                            const CATBoolean& bAddNew) override {
    m_UpdateOptions = std::to_string(static_cast<int>(b1)) + "," + std::to_string(static_cast<int>(b2)) + "," +
                      std::to_string(pInfos ? pInfos->Size() : -1) + "," + (pNewRel && pNewObj ? "lists" : "none") +
                      "," + std::to_string(static_cast<int>(bAddNew));
    s_Log.push_back(m_Name + ":Update");
    if (m_bFailUpdate) return E_FAIL;
    if (m_bCloseOnUpdate) Unlink();
    return S_OK;
  }
};

CATImplementClass(PdmNodeContFakeRepCont, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIRepNodeCont, PdmNodeContFakeRepCont);
std::vector<std::string> PdmNodeContFakeRepCont::s_Log;

namespace {

class PdmNodeContRegistryTest : public PdmNodeContTest {
 protected:
  void SetUp() override {
    PdmNodeContTest::SetUp();
    PdmNodeContFakeRepCont::s_Log.clear();
  }
  void TearDown() override {
    for (PdmNodeContFakeRepCont* pFake : m_Fakes) {
      pFake->Unlink();
      pFake->Release();
    }
    PdmNodeContTest::TearDown();
  }
  PdmNodeContFakeRepCont* NewWindow(const char* iName, bool iLink = true) {
    PdmNodeContFakeRepCont* pFake = new PdmNodeContFakeRepCont;
    pFake->m_Name = iName;
    if (iLink) pFake->Link(m_spCont);
    m_Fakes.push_back(pFake);
    return pFake;
  }
  std::string Log() {
    std::string Text;
    for (const std::string& Entry : PdmNodeContFakeRepCont::s_Log) Text += (Text.empty() ? "" : " ") + Entry;
    PdmNodeContFakeRepCont::s_Log.clear();
    return Text;
  }
  std::vector<PdmNodeContFakeRepCont*> m_Fakes;
};

TEST_F(PdmNodeContRegistryTest, UpdateWalksRegisteredWindowsAndRestoresTheirMode) {
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, TRUE));
  EXPECT_EQ("", Log());

  PdmNodeContFakeRepCont* pA = NewWindow("A");
  PdmNodeContFakeRepCont* pB = NewWindow("B");
  pB->m_Mode = ONLY_CURRENT_NODES;
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("A:Update B:Update", Log());
  // The roots are read with the options the windows expect, and each tree
  // update gets the window-update options, no relation records, lists for
  // the new nodes and the caller's add-new switch unchanged.
  EXPECT_EQ("0,1", pA->m_RootOptions);
  EXPECT_EQ("1,0,0,lists,1", pA->m_UpdateOptions);
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(FALSE, FALSE));
  EXPECT_EQ("1,0,0,lists,0", pB->m_UpdateOptions);
  EXPECT_EQ("A:Update B:Update", Log());
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, TRUE));
  EXPECT_EQ("A:GetMode A:SetMode1 A:Update A:SetMode0 B:GetMode B:SetMode1 B:Update B:SetMode2", Log());
  EXPECT_EQ(ALL_NODES, pA->m_Mode);

  // A window that closes (unregisters) during its update: the walk goes on
  // with the next one, and later walks leave the closed one out.
  pA->m_bCloseOnUpdate = true;
  PdmNodeContFakeRepCont* pC = NewWindow("C");
  (void)pC;
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("A:Update B:Update C:Update", Log());
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("B:Update C:Update", Log());

  // A failed tree update ends the walk with the failure.
  pB->m_bFailUpdate = true;
  EXPECT_NE("ok", Outcome(m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE)));
  EXPECT_EQ("B:Update", Log());
}

TEST_F(PdmNodeContRegistryTest, RegistrationByIdentityAndWindowCheck) {
  PdmNodeContFakeRepCont* pFirst = NewWindow("1");
  PdmNodeContFakeRepCont* pSecond = NewWindow("2");
  PdmNodeContFakeRepCont* pThird = NewWindow("3");
  PdmNodeContFakeRepCont* pStranger = NewWindow("X", false);

  // Null input fails; an unregistered container is removed without fuss.
  EXPECT_NE("ok", Outcome(m_spCont->AddRepNodeContainer(nullptr)));
  CATBaseUnknown_var spNull;
  EXPECT_NE("ok", Outcome(m_spCont->AddRepNodeContainer(&spNull)));
  CATBaseUnknown_var spStranger(pStranger);
  EXPECT_EQ(S_OK, m_spCont->RemoveRepNodeContainer(&spStranger));

  // The window check cleans up and drops only the windowless container.
  pSecond->m_bWindow = FALSE;
  EXPECT_EQ(S_OK, m_spCont->CheckRepNodeContainers());
  EXPECT_EQ("2:Cleanup", Log());
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("1:Update 3:Update", Log());

  // Registered twice: one removal removes one entry; the window check takes
  // every entry of a windowless container and keeps the others.
  pFirst->Link(m_spCont);
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("1:Update 3:Update 1:Update", Log());
  pFirst->m_bWindow = FALSE;
  EXPECT_EQ(S_OK, m_spCont->CheckRepNodeContainers());
  EXPECT_EQ("1:Cleanup", Log());
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("3:Update", Log());
  (void)pThird;
}

// A window whose mode cannot be read is left showing the current nodes only
// after the update; an entry that is no tree-node container stops both walks
// there, the windows before it handled; one removal takes one entry.
TEST_F(PdmNodeContRegistryTest, UnreadableModesStrangeEntriesAndDoubleEntries) {
  PdmNodeContFakeRepCont* pA = NewWindow("A");
  pA->m_bFailGetMode = true;
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, TRUE));
  EXPECT_EQ("A:GetMode A:SetMode1 A:Update A:SetMode2", Log());
  EXPECT_EQ(ONLY_CURRENT_NODES, pA->m_Mode);
  pA->m_bFailGetMode = false;

  CATBaseUnknown_var spNoTreeContainer = AddObject("P", "Assembly");
  ASSERT_EQ(S_OK, m_spCont->AddRepNodeContainer(&spNoTreeContainer));
  NewWindow("B");
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeCont", Outcome(m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE)));
  EXPECT_EQ("A:Update", Log());
  pA->m_bWindow = FALSE;
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeCont", Outcome(m_spCont->CheckRepNodeContainers()));
  EXPECT_EQ("", Log()) << "the walk from the last entry stops before the windowless first one";
  pA->m_bWindow = TRUE;
  ASSERT_EQ(S_OK, m_spCont->RemoveRepNodeContainer(&spNoTreeContainer));

  pA->Link(m_spCont);
  CATBaseUnknown_var spA(pA);
  ASSERT_EQ(S_OK, m_spCont->RemoveRepNodeContainer(&spA));
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("B:Update A:Update", Log()) << "the second entry of A stays";
}

TEST_F(PdmNodeContRegistryTest, CleanupEmptiesRegistryAndGraph) {
  NewWindow("A");
  NewWindow("B");
  ASSERT_EQ(S_OK, m_spCont->CreateDefaultRootNode());
  {
    CATBaseUnknown_var spP = AddObject("P", "Assembly");
    CATBaseUnknown_var spR = AddRelation("R1", "Part BOM");
    CATBaseUnknown_var spC = AddObject("C", "Component");
    Join(spP, spR, spC);
  }
  EXPECT_EQ(4, LiveNodes());

  ASSERT_EQ(S_OK, m_spCont->Cleanup());
  EXPECT_EQ("B:Cleanup A:Cleanup", Log());
  EXPECT_EQ(0, LiveNodes());  // unlinked: nothing keeps the graph alive
  CATListValCATBaseUnknown_var All;
  ASSERT_EQ(S_OK, m_spCont->GetAllPdmNodes(&All));
  EXPECT_EQ(0, All.Size());
  EXPECT_EQ(S_OK, m_spCont->UpdateAllRepNodeContainers(TRUE, FALSE));
  EXPECT_EQ("", Log());

  // The container is filled again after a clean-up.
  AddObject("P", "Assembly");
  EXPECT_EQ(1, LiveNodes());
}

}  // namespace
