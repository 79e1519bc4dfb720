// The right-click on a tree node of a PDM window: which command headers the
// menu makes available from the PDM node's permission entries (one table),
// the menu itself (the frame's entries, then the node's chain, kept per
// class; a menu of its own for several selected nodes), the refusal while
// an asynchronous request or a script runs, and the preselection of the
// nodes of the same PDM object.

#include <map>

#include "CATApplicationFrame.h"
#include "CATCallbackManager.h"
#include "CATEventSubscriber.h"
#include "CATFrmEditor.h"
#include "CATCmdAccess.h"
#include "CATFrmLayout.h"
#include "CATCmdContainer.h"
#include "CATCmdStarter.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATCommandHeader.h"
#include "CATIContextualMenu.h"
#include "CATIContextualSubMenu.h"
#include "CATPSO.h"
#include "KDNErrorUtil.h"
#include "KDNInfoUtil.h"
#include "KDNNotificationAny.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNRepNodeUiTestFixture.h"
#include "KDNSelectedNodeInfo.h"
#include "CATListValKDNSelectedNodeInfo.h"

namespace repnode_ui_menu_test {

using repnode_ui_test::RepNodeUiTest;

// The headers of the availability table, in its order, both modes.
const char* const kHeaders[] = {"KDNPdmWksCtxCheckInCmdHdr",
                                "KDNPdmWksCtxCheckOutCmdHdr",
                                "KDNPdmWksCtxCheckInAllCmdHdr",
                                "KDNPdmWksCtxCheckOutAllCmdHdr",
                                "KDNPdmWksCtxUnclaimCmdHdr",
                                "KDNPdmWksCtxClaimCmdHdr",
                                "KDNPdmWksCtxUnclaimAllCmdHdr",
                                "KDNPdmWksCtxClaimAllCmdHdr",
                                "KDNPdmWksCtxUpdateSubCmpRelsCmdHdr",
                                "KDNPdmWksCtxUpdateParentCmpRelCmdHdr",
                                "KDNPdmWksCtxPromoteCmdHdr",
                                "KDNPdmWksCtxReviseCmdHdr",
                                "KDNPdmWksCtxDelNewestFileOfBusObjCmdHdr",
                                "KDNPdmWksCtxUnlinkAndDelNewestFileOfBusObjCmdHdr",
                                "KDNPdmWksCtxCreateNewVersionCmdHdr",
                                "KDNGenWksCtxUpdateItemCmdHdr",
                                "KDNPdmWksCtxHighlightCmdHdr",
                                "KDNPdmWksCtxOpenInArasCmdHdr"};

class RepNodeMenuUiTest : public RepNodeUiTest {
 protected:
  void SetUp() override {
    RepNodeUiTest::SetUp();
    // The permissions are read over the selection of CATIA's current window:
    // a window of the frame's layout showing a document, whose selection
    // follows the PDM window's.
    m_bOwnFrame = CATApplicationFrame::GetFrame() == nullptr;
    CATApplicationFrame::CreateFrame();
    ASSERT_EQ(S_OK, CATDocumentServices::New("Product", m_pShownDocument));
    m_pShownEditor = CATIEditor_var(m_pShownDocument)->GetEditor();
    m_pShownEditor->CreateDefaultWindow();
    ASSERT_EQ(S_OK, KDNStoreSession({{"BomPartStructRelType", "Part BOM"}, {"UseBomPartStructure", "true"}}));
  }
  void TearDown() override {
    m_Headers.clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    if (m_pShownEditor) m_pShownEditor->GetCSO()->Empty();
    if (m_pShownDocument) CATDocumentServices::Remove(*m_pShownDocument);
    if (m_bOwnFrame) CATApplicationFrame::DeleteFrame();
    RepNodeUiTest::TearDown();
  }
  // Every header of the table declared anew (available, untouched).
  void DeclareHeaders() {
    m_Headers.clear();
    for (const char* pcId : kHeaders) m_Headers.emplace_back(new CATCommandHeader(pcId), &ReleaseHeader);
  }
  static void ReleaseHeader(CATCommandHeader* pHeader) { pHeader->Release(); }
  // The headers as text: the short name, "+" available, "-" not, nothing
  // when the menu did not touch it.
  std::string HeaderStates() const {
    std::string Text;
    for (const auto& pHeader : m_Headers) {
      if (pHeader->GetStateChangeCount() == 0) continue;
      std::string Id = pHeader->GetID().CastToCharPtr();
      for (const char* pcPrefix : {"KDNPdmWksCtx", "KDNGenWksCtx"})
        if (Id.rfind(pcPrefix, 0) == 0) Id = Id.substr(std::string(pcPrefix).size());
      Id = Id.substr(0, Id.size() - 6);
      Text += (Text.empty() ? "" : " ") + Id + (pHeader->IsAvailable() ? "+" : "-");
    }
    return Text;
  }
  // Right-clicks the node (selected alone, so that the permissions are read
  // over the window's selection): the menu's result; the menu is released as
  // the host releases it.
  HRESULT RightClick(const KDNIRepNode_var& spNode, std::string* pMenu = nullptr) {
    Select({spNode});
    CATCmdContainer* pMenu2 = nullptr;
    const HRESULT hr = CATIContextualMenu_var(spNode)->GetContextualMenu(pMenu2);
    if (pMenu) *pMenu = pMenu2 ? Entries(pMenu2) : "<none>";
    if (pMenu2) pMenu2->Release();
    return hr;
  }
  static std::string Entries(const CATCmdContainer* pMenu) {
    std::string Text;
    for (const CATCmdAccess* p = pMenu->GetChild(); p; p = p->GetNext()) {
      const CATCmdStarter* pStarter = dynamic_cast<const CATCmdStarter*>(p);
      if (!pStarter) continue;
      std::string Id = pStarter->GetCommand().CastToCharPtr();
      if (Id.empty()) continue;
      Text += (Text.empty() ? "" : " ") + Id;
    }
    return Text;
  }

  // Selects the nodes in the PDM window and in the current window.
  void Select(const std::vector<KDNIRepNode_var>& iNodes) {
    RepNodeUiTest::Select(iNodes);
    SelectIn(m_pShownEditor->GetCSO(), iNodes);
  }

  std::vector<std::unique_ptr<CATCommandHeader, void (*)(CATCommandHeader*)>> m_Headers;
  bool m_bOwnFrame = false;
  CATDocument* m_pShownDocument = nullptr;
  CATFrmEditor* m_pShownEditor = nullptr;  // the document's
};

TEST_F(RepNodeMenuUiTest, TheMenuMakesTheHeadersAvailableFromThePermissionEntriesOfThePdmNode) {
  typedef kdn_model_pdm_test::Entries Entries;
  const Entries kAll = {{"KdnIsCheckInAllowed", "true"},   {"KdnIsCheckOutAllowed", "true"},
                        {"KdnIsPromoteAllowed", "true"},   {"KdnIsReviseAllowed", "true"},
                        {"KdnIsLatestVersion", "true"},    {"KdnIsEditAllowed", "true"},
                        {"KdnIsUpdateSubCmpRelsAllowed", "true"}};
  const Entries kNone = {{"KdnIsCheckInAllowed", "false"},  {"KdnIsCheckOutAllowed", "false"},
                         {"KdnIsPromoteAllowed", "false"},  {"KdnIsReviseAllowed", "false"},
                         {"KdnIsLatestVersion", "false"},   {"KdnIsEditAllowed", "false"},
                         {"KdnIsUpdateSubCmpRelsAllowed", "false"}};
  struct Row {
    const char* name;
    Entries child;         // the clicked component's entries
    Entries parent;        // the assembly above it
    CATBoolean claim;
    const char* headers;   // the headers the menu set, in table order
  } Rows[] = {
      {"everything granted", kAll, {{"KdnIsEditAllowed", "true"}}, FALSE,
       "CheckIn+ CheckOut+ CheckInAll+ CheckOutAll+ UpdateSubCmpRels+ UpdateParentCmpRel+ Promote+ Revise+ "
       "DelNewestFileOfBusObj+ UnlinkAndDelNewestFileOfBusObj+ CreateNewVersion+ UpdateItem+ Highlight+ OpenInAras+"},
      {"everything refused", kNone, {{"KdnIsEditAllowed", "false"}}, FALSE,
       "CheckIn- CheckOut- CheckInAll+ CheckOutAll+ UpdateSubCmpRels- UpdateParentCmpRel- Promote- Revise- "
       "DelNewestFileOfBusObj- UnlinkAndDelNewestFileOfBusObj- CreateNewVersion- UpdateItem- Highlight+ OpenInAras+"},
      // No entries at all: the latest version counts as given, editing and
      // revising as refused; every row is still applied.
      {"no entries", {}, {}, FALSE,
       "CheckIn- CheckOut- CheckInAll+ CheckOutAll+ UpdateSubCmpRels- UpdateParentCmpRel- Promote- Revise- "
       "DelNewestFileOfBusObj+ UnlinkAndDelNewestFileOfBusObj+ CreateNewVersion+ UpdateItem- Highlight+ OpenInAras+"},
      {"claim mode", kAll, {{"KdnIsEditAllowed", "true"}}, TRUE,
       "Unclaim+ Claim+ UnclaimAll+ ClaimAll+ UpdateSubCmpRels+ UpdateParentCmpRel+ Promote+ Revise+ "
       "DelNewestFileOfBusObj+ UnlinkAndDelNewestFileOfBusObj+ CreateNewVersion+ UpdateItem+ Highlight+ OpenInAras+"},
      {"entries that are no booleans", {{"KdnIsLatestVersion", "maybe"}, {"KdnIsEditAllowed", "yes"}}, {}, FALSE,
       "CheckIn- CheckOut- CheckInAll+ CheckOutAll+ UpdateSubCmpRels- UpdateParentCmpRel- Promote- Revise- "
       "DelNewestFileOfBusObj- UnlinkAndDelNewestFileOfBusObj- CreateNewVersion- UpdateItem- Highlight+ OpenInAras+"},
  };
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ++iRow;
    const std::string Suffix = std::to_string(iRow);
    UseClaimUnclaim(r.claim);
    const CATBaseUnknown_var spT = Obj("T" + Suffix, "Assembly", r.parent);
    const CATBaseUnknown_var spC = Obj("C" + Suffix, "Component", r.child);
    const CATBaseUnknown_var spR = Bom("R" + Suffix, spT, spC);
    const KDNIRepNode_var spRepT = Rep(m_spCont, spT);
    const KDNIRepNode_var spRepR = Rep(m_spCont, spR, spRepT, kBomLeftToRight);
    const KDNIRepNode_var spRepC = Rep(m_spCont, spC, spRepR, kBomLeftToRight);
    DeclareHeaders();
    const HRESULT hr = RightClick(spRepC);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    KDNErrorUtil::ForgetError(hr);
    EXPECT_EQ(r.headers, HeaderStates());
  }
}

// On a relation node the highlight follows whether the relation joins two
// parts; opening in the web client is a matter of objects and stays as it was.
TEST_F(RepNodeMenuUiTest, OnARelationNodeTheHighlightFollowsThePartToPartClassesAndOpenInArasIsLeftAlone) {
  struct Row {
    const char* partToPart;  // the session's BOM relation class
    const char* highlight;
  } Rows[] = {{"Part BOM", "Highlight+"}, {"Other BOM", "Highlight-"}};
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.partToPart);
    const std::string Suffix = std::to_string(++iRow);
    ASSERT_EQ(S_OK, KDNStoreSession({{"BomPartStructRelType", r.partToPart}, {"UseBomPartStructure", "true"}}));
    const CATBaseUnknown_var spT = Obj("T" + Suffix, "Assembly"), spC = Obj("C" + Suffix, "Component");
    const KDNIRepNode_var spRepT = Rep(m_spCont, spT);
    const KDNIRepNode_var spRepR = Rep(m_spCont, Bom("R" + Suffix, spT, spC), spRepT, kBomLeftToRight);
    DeclareHeaders();
    const HRESULT hr = RightClick(spRepR);
    EXPECT_EQ(S_OK, hr) << ErrorOf(hr);
    KDNErrorUtil::ForgetError(hr);
    const std::string States = HeaderStates();
    EXPECT_NE(std::string::npos, States.find(r.highlight)) << States;
    EXPECT_EQ(std::string::npos, States.find("OpenInAras")) << States;
  }
}

TEST_F(RepNodeMenuUiTest, AnUndeclaredHeaderIsSkippedAndARelationShownRightToLeftRefusesTheParentRelation) {
  const CATBaseUnknown_var spT = Obj("T", "Assembly", {{"KdnIsEditAllowed", "true"}});
  const CATBaseUnknown_var spC = Obj("C", "Component", {{"KdnIsEditAllowed", "true"}});
  const CATBaseUnknown_var spR = Bom("R", spT, spC);
  const KDNIRepNode_var spRepT = Rep(m_spCont, spT);
  const KDNIRepNode_var spRepR = Rep(m_spCont, spR, spRepT, KDNNodeRelationInfo("Part BOM", "RIGHT_TO_LEFT"));
  const KDNIRepNode_var spRepC = Rep(m_spCont, spC, spRepR, KDNNodeRelationInfo("Part BOM", "RIGHT_TO_LEFT"));
  // Only two headers are declared: the others are skipped without error.
  CATCommandHeader* pParent = new CATCommandHeader("KDNPdmWksCtxUpdateParentCmpRelCmdHdr");
  CATCommandHeader* pItem = new CATCommandHeader("KDNGenWksCtxUpdateItemCmdHdr");
  EXPECT_EQ(S_OK, RightClick(spRepC));
  EXPECT_FALSE(pParent->IsAvailable()) << "a relation shown from its right end";
  EXPECT_TRUE(pItem->IsAvailable());
  pParent->Release();
  pItem->Release();
}

TEST_F(RepNodeMenuUiTest, TheNodesEntriesFollowTheFramesOnesAreKeptPerClassAndSeveralNodesGetAMenuOfTheirOwn) {
  const KDNIRepNode_var spA = Rep(m_spCont, Obj("A", "Assembly"));
  const KDNIRepNode_var spB = Rep(m_spCont, Obj("B", "Assembly"));
  // Every menu handed out is announced to the current editor's listeners.
  int iAnnounced = 0;
  CATCallbackManager* pEditorCallbacks = GetDefaultCallbackManager(CATFrmEditor::GetCurrentEditor());
  ASSERT_NE(nullptr, pEditorCallbacks);
  const CATCallback Announcement = pEditorCallbacks->AddCallback(
      nullptr, KDNNotificationAny::CtxMenuSelected(),
      [&iAnnounced](CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { iAnnounced++; },
      nullptr);
  std::string Menu1, Menu2;
  ASSERT_EQ(S_OK, RightClick(spA, &Menu1));
  EXPECT_EQ(0u, Menu1.find("CATAfrCenterGraphHdr CATAfrReframeOnHdr KDNPdmWksCtx")) << Menu1;
  EXPECT_NE(std::string::npos, Menu1.find("KDNPdmWksCtxLoadInContextCmdHdr")) << Menu1;
  ASSERT_EQ(S_OK, RightClick(spA, &Menu2));
  EXPECT_EQ(Menu1, Menu2) << "the same chain, not a second one behind it";

  // Two nodes: the common entries only, in a menu of their own.
  Select({spA, spB});
  CATCmdContainer* pMenu = nullptr;
  ASSERT_EQ(S_OK, CATIContextualMenu_var(spA)->GetContextualMenu(pMenu));
  ASSERT_NE(nullptr, pMenu);
  EXPECT_STREQ("Dummy", pMenu->GetName().CastToCharPtr());
  const std::string Multi = Entries(pMenu);
  EXPECT_EQ(std::string::npos, Multi.find("CATAfr")) << Multi;
  EXPECT_NE(std::string::npos, Multi.find("KDNPdmWksCtxCheckInCmdHdr")) << Multi;
  pMenu->Release();
  ASSERT_EQ(S_OK, RightClick(spA, &Menu2));
  EXPECT_EQ(Menu1, Menu2) << "the node's own menu is unchanged";

  // Refused while an asynchronous request runs or a script drives.
  StartAsync();
  pMenu = nullptr;
  HRESULT hr = CATIContextualMenu_var(spA)->GetContextualMenu(pMenu);
  EXPECT_EQ("KDNMessageUtil.AsyncPdmRequestIsRunning_1290", ErrorOf(hr).substr(0, 44));
  EXPECT_EQ(nullptr, pMenu);
  EXPECT_EQ(nullptr, CATIContextualSubMenu_var(spA)->GetContextualSubMenu());
  EndAsync();
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  hr = CATIContextualMenu_var(spA)->GetContextualMenu(pMenu);
  EXPECT_TRUE(FAILED(hr));
  KDNErrorUtil::ForgetError(hr);
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  EXPECT_EQ(4, iAnnounced) << "one announcement per menu handed out, none when refused";
  pEditorCallbacks->RemoveCallback(Announcement);
}

// A node whose PDM object changed its class shows the entries of the new
// class in place of the old ones, behind the frame's entries.
TEST_F(RepNodeMenuUiTest, ANodeWhoseClassChangedGetsTheEntriesOfItsNewClassInPlaceOfTheOldOnes) {
  const CATBaseUnknown_var spPdm = Obj("A", "Assembly");
  const KDNIRepNode_var spA = Rep(m_spCont, spPdm);
  const KDNIRepNode_var spC = Rep(m_spCont, Obj("C", "Component"));
  std::string AsAssembly, AsComponent, Changed;
  ASSERT_EQ(S_OK, RightClick(spA, &AsAssembly));
  ASSERT_EQ(S_OK, RightClick(spC, &AsComponent));
  ASSERT_NE(AsAssembly, AsComponent) << "the two classes offer different entries";
  kdn_model_pdm_test::Rebind(spPdm, kdn_model_pdm_test::ObjectXml("A", "Component", ""));
  KDNSchemaObject* pSchemaObject = NULL;
  ASSERT_EQ(S_OK, m_Schema.Schema()->GetObjectPtr("Component", &pSchemaObject));
  ASSERT_EQ(S_OK, KDNIPdmObjNode_var(spPdm)->SetSchemaObjectPtr(pSchemaObject));
  ASSERT_EQ(S_OK, KDNIPdmNode_var(spPdm)->SetSchemaNodePtr(pSchemaObject));
  ASSERT_EQ(S_OK, RightClick(spA, &Changed));
  EXPECT_EQ(AsComponent, Changed);
}

TEST_F(RepNodeMenuUiTest, TheSubMenuPreselectsEveryNodeOfTheSamePdmObject) {
  const CATBaseUnknown_var spPdm = Obj("A", "Assembly");
  const KDNIRepNode_var spFirst = Rep(m_spCont, spPdm), spSecond = Rep(m_spCont, spPdm);
  const KDNIRepNode_var spOther = Rep(m_spCont, Obj("B", "Assembly"));
  Select({spFirst});
  CATPSO* pPSO = m_pEditor->GetPSO();
  // Nothing is preselected while an asynchronous request runs.
  StartAsync();
  EXPECT_EQ(nullptr, CATIContextualSubMenu_var(spFirst)->GetContextualSubMenu());
  EXPECT_EQ(0, pPSO->GetSize());
  EndAsync();
  EXPECT_EQ(nullptr, CATIContextualSubMenu_var(spFirst)->GetContextualSubMenu());
  CATListValCATBaseUnknown_var Preselected;
  for (int i = 1; i <= pPSO->GetSize(); i++) {
    CATPathElement* pPath = dynamic_cast<CATPathElement*>(pPSO->GetElement(i));
    Preselected.Append(CATBaseUnknown_var(pPath ? (*pPath)[pPath->GetSize() - 1] : pPSO->GetElement(i)));
  }
  EXPECT_EQ("A|A", kdn_rep_ui_keys(Preselected));
}

// The selection is read from CATIA's current window: without one the menu is
// refused with the failure and nothing is handed out.
TEST_F(RepNodeMenuUiTest, WithoutACurrentWindowTheMenuFailsAndHandsOutNothing) {
  const KDNIRepNode_var spA = Rep(m_spCont, Obj("A", "Assembly"));
  Select({spA});
  CATFrmLayout* pLayout = CATFrmLayout::GetCurrentLayout();
  ASSERT_NE(nullptr, pLayout);
  CATFrmWindow* pCurrent = pLayout->GetCurrentWindow();
  ASSERT_NE(nullptr, pCurrent);
  pLayout->SetCurrentWindow(nullptr);
  CATCmdContainer* pMenu = nullptr;
  const HRESULT hr = CATIContextualMenu_var(spA)->GetContextualMenu(pMenu);
  pLayout->SetCurrentWindow(pCurrent);
  EXPECT_NE(std::string::npos, ErrorOf(hr).find("pFrmWindow != NULL")) << ErrorOf(hr);
  EXPECT_EQ(nullptr, pMenu);
  if (pMenu) pMenu->Release();
}

// The schema can turn the preselection of the same PDM object off.
TEST_F(RepNodeMenuUiTest, TheSubMenuPreselectsNothingWhenTheSchemaSaysSo) {
  const std::string Window =
      "<kdnWindow preselectSamePdmNode=\"false\"><kdnWindowColor red=\"1\" green=\"2\" blue=\"3\"/></kdnWindow>";
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(repnode_ui_test::UiSchemaXml(Window)))) << m_Schema.LastError();
  const CATBaseUnknown_var spPdm = Obj("A", "Assembly");
  const KDNIRepNode_var spFirst = Rep(m_spCont, spPdm), spSecond = Rep(m_spCont, spPdm);
  Select({spFirst});
  EXPECT_EQ(nullptr, CATIContextualSubMenu_var(spFirst)->GetContextualSubMenu());
  EXPECT_EQ(0, m_pEditor->GetPSO()->GetSize());
}

}  // namespace repnode_ui_menu_test
