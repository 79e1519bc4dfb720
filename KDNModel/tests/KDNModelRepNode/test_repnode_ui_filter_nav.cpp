// The selection filter of PDM-window nodes (the multiple selection kept for
// the load-in-context command, the CSO rewrite, repeated nodes, the refusal
// while an asynchronous request runs), the navigator's view of a PDM window
// (text lines, children, icons, colours, refreshed only once touched), the
// alias, the clipboard formats and the property editors.

#include <map>
#include <string>

#include "CATApplicationFrame.h"
#include "CATCSO.h"
#include "CATFormat.h"
#include "CATFrmLayout.h"
#include "CATIAlias.h"
#include "CATICSOFilter.h"
#include "CATICutAndPastable.h"
#include "CATIRootProperties.h"
#include "CATINavigateObject.h"
#include "CATIUIActivate.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRepNodeUiTestFixture.h"
#include "KDNSessionTestSupport.h"
#include "KDNSyncReason.h"
#include "KDNTraceTestSupport.h"

namespace repnode_ui_filter_nav_test {

using repnode_ui_test::RepNodeUiTest;

// Counts the selection changes the current layout publishes.
class CsoPublications : public CATEventSubscriber {
 public:
  void OnChanged(CATCallbackEvent, void*, CATNotification*, CATSubscriberData, CATCallback) { m_iCount++; }
  int m_iCount = 0;
};

class RepNodeFilterNavTest : public RepNodeUiTest {
 protected:
  // Asks the filter of the last selected node (as the host does when the
  // selection changes) about the header.
  HRESULT Ask(const KDNIRepNode_var& spFilterOf, const char* pcHeader) {
    return CATICSOFilter_var(spFilterOf)->CommandIsAvailable(pcHeader, m_pEditor->GetCSO());
  }
  std::string Kept(const KDNIRepNode_var& spRoot) {
    CATListValCATBaseUnknown_var Nodes;
    EXPECT_EQ(S_OK, spRoot->GetChildRepNodesForSelection(&Nodes));
    return kdn_rep_ui_keys(Nodes);
  }
  // The root added to the window's navigator: the node the navigator shows
  // for it (null when it shows none).
  CATNavigNode* ShownRoot(CATNavigController* pNavigator, const KDNIRepNode_var& spRoot) {
    m_pWindow->GetNavigBox()->AddRoot(spRoot);
    CATListValCATBaseUnknown_var* pElements = pNavigator->GetAssociatedElements(spRoot);
    if (!pElements) return nullptr;
    CATNavigNode* pNode =
        pElements->Size() > 0 ? dynamic_cast<CATNavigNode*>(CATIGraphNode_var((*pElements)[1]).operator->()) : nullptr;
    delete pElements;
    return pNode;
  }
};

TEST_F(RepNodeFilterNavTest, CopyKeepsTheMultipleSelectionOnTheRootAndWritesItBackAfterAnEmptySelection) {
  const CATBaseUnknown_var spT = Obj("T", "Assembly");
  const KDNIRepNode_var spRoot = Rep(m_spCont, spT);
  auto Child = [&](const std::string& iKey) {
    const CATBaseUnknown_var spObj = Obj(iKey, "Assembly");
    const KDNIRepNode_var spRel = Rep(m_spCont, Bom("R" + iKey, spT, spObj), spRoot, kBomLeftToRight);
    return Rep(m_spCont, spObj, spRel, kBomLeftToRight);
  };
  const KDNIRepNode_var spA = Child("A"), spB = Child("B"), spC = Child("C"), spD = Child("D");
  const KDNIRepNode_var spSelf = spA;  // one filter object asked throughout

  Select({spA, spB, spC});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("A|B|C", Kept(spRoot));
  EXPECT_EQ("A|B|C", Selected()) << "the fix is on: the selection stays";
  Select({});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("A|B|C", Kept(spRoot)) << "an empty selection leaves the list";
  Select({spA});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("A|B|C", Kept(spRoot));
  EXPECT_EQ("A|B|C", Selected()) << "the earlier multiple selection is written back";
  Select({spD});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("D", Kept(spRoot));
  EXPECT_EQ("D", Selected());
  // A node twice: both occurrences drop out.
  Select({spB, spC, spB});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("C", Kept(spRoot));
  // One node straight after a selection (no empty one between) replaces the
  // list, also when it was part of it.
  Select({spA, spB});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("A|B", Kept(spRoot));
  Select({spA});
  EXPECT_EQ(S_OK, Ask(spSelf, "Copy"));
  EXPECT_EQ("A", Kept(spRoot));
  EXPECT_EQ("A", Selected());
}

// With the highlight fix switched off ("False": the setting's letter case
// does not matter) every "Copy" query writes the list back into the
// selection, also when it is only this selection's own nodes.
TEST_F(RepNodeFilterNavTest, CopyWithTheHighlightFixOffRewritesTheSelectionEveryTime) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
      repnode_ui_test::UiSchemaXml(
          "<settings><setting name=\"ActivatePdmWindowHighlightFix\" value=\"False\"/></settings>"))))
      << m_Schema.LastError();
  const CATBaseUnknown_var spT = Obj("T", "Assembly");
  const KDNIRepNode_var spRoot = Rep(m_spCont, spT);
  auto Child = [&](const std::string& iKey) {
    const CATBaseUnknown_var spObj = Obj(iKey, "Assembly");
    const KDNIRepNode_var spRel = Rep(m_spCont, Bom("R" + iKey, spT, spObj), spRoot, kBomLeftToRight);
    return Rep(m_spCont, spObj, spRel, kBomLeftToRight);
  };
  const KDNIRepNode_var spA = Child("A"), spB = Child("B"), spC = Child("C");
  // The rewrite is not published: what follows the selection is not asked
  // again from inside the query.
  ASSERT_NE(CATApplicationFrame::CreateFrame(), nullptr);
  CsoPublications* pWatcher = new CsoPublications();
  ASSERT_TRUE(::AddCallback(pWatcher, CATFrmLayout::GetCurrentLayout(), CATCSO::CSO_CHANGED(),
                            (CATSubscriberMethod)&CsoPublications::OnChanged, nullptr));
  Select({spB, spC, spB});
  pWatcher->m_iCount = 0;
  EXPECT_EQ(S_OK, Ask(spA, "Copy"));
  EXPECT_EQ("C", Kept(spRoot));
  EXPECT_EQ("C", Selected()) << "the fix is off: the processed list replaces the selection";
  EXPECT_EQ(0, pWatcher->m_iCount) << "the rewritten selection was published";
  Select({spA});
  EXPECT_EQ(S_OK, Ask(spA, "Copy"));
  EXPECT_EQ("A", Kept(spRoot));
  EXPECT_EQ("A", Selected());
  pWatcher->RemoveSubscriberCallbacks(CATFrmLayout::GetCurrentLayout());
  pWatcher->Release();
  CATApplicationFrame::DeleteFrame();
}

TEST_F(RepNodeFilterNavTest, NothingIsOfferedDuringARequestAndCutPasteSpecialAndLinkNever) {
  // A component below a root (its class offers no load in context).
  const CATBaseUnknown_var spT = Obj("T", "Assembly"), spObj = Obj("A", "Component");
  const KDNIRepNode_var spRoot = Rep(m_spCont, spT);
  const KDNIRepNode_var spA =
      Rep(m_spCont, spObj, Rep(m_spCont, Bom("RA", spT, spObj), spRoot, kBomLeftToRight), kBomLeftToRight);
  Select({spA});
  struct Row {
    const char* header;
    HRESULT expected;
  } Rows[] = {{"Cut", S_FALSE}, {"PasteSpecial", S_FALSE}, {"Link", S_FALSE}, {"Copy", S_OK}, {"Other", S_OK}};
  for (const Row& r : Rows) EXPECT_EQ(r.expected, Ask(spA, r.header)) << r.header;
  EXPECT_EQ("", Kept(spRoot)) << "no load in context on the class: the root keeps no list";
  // The filter's trace lines carry the method's name.
  HRESULT hrTracedCut = S_OK;
  const std::string Trace = kdn_test::TracedOutput("ON", [&] { hrTracedCut = Ask(spA, "Cut"); });
  EXPECT_EQ(S_FALSE, hrTracedCut);
  EXPECT_NE(std::string::npos,
            Trace.find("KDNECSOFilterOnRepNode::CommandIsAvailable -> usHeaderID is 'Cut', returning (1)\n"))
      << Trace;
  EXPECT_EQ(S_FALSE, CATICSOFilter_var(spA)->CommandIsAvailable("Other", NULL));
  // A running script blocks every command but still lets the elements through.
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  for (const Row& r : Rows) EXPECT_EQ(S_FALSE, Ask(spA, r.header)) << r.header;
  CATListValCATBaseUnknown_var ScriptElements, *pScriptElements = &ScriptElements;
  EXPECT_EQ(S_OK, CATICSOFilter_var(spA)->AvailableElements("Other", m_pEditor->GetCSO(), &pScriptElements));
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  EXPECT_EQ("A", kdn_rep_ui_keys(ScriptElements));
  StartAsync();
  for (const Row& r : Rows) EXPECT_EQ(S_FALSE, Ask(spA, r.header)) << r.header;
  CATListValCATBaseUnknown_var Elements, *pElements = &Elements;
  EXPECT_EQ(S_OK, CATICSOFilter_var(spA)->AvailableElements("Other", m_pEditor->GetCSO(), &pElements));
  EXPECT_EQ(0, Elements.Size());
  EndAsync();
  EXPECT_EQ(S_OK, CATICSOFilter_var(spA)->AvailableElements("Other", m_pEditor->GetCSO(), &pElements));
  EXPECT_EQ("A", kdn_rep_ui_keys(Elements));
}

TEST_F(RepNodeFilterNavTest, TheNavigatorShowsObjectsUnderTheirRelationsWithIconsColoursAndTooltips) {
  const CATBaseUnknown_var spT =
      Obj("T", "Assembly", {{"KdnIsEditAllowed", "true"}}, kdn_model_pdm_test::AttrXml("description", "the top"));
  const KDNIRepNode_var spRoot = Rep(m_spCont, spT);
  const CATBaseUnknown_var spA = Obj("A", "Component", {{"KdnIsEditAllowed", "false"}});
  const KDNIRepNode_var spRel = Rep(m_spCont, Bom("RA", spT, spA), spRoot, kBomLeftToRight);
  const KDNIRepNode_var spA1 = Rep(m_spCont, spA, spRel, kBomLeftToRight);
  CATNavigController* pNavigator = m_pWindow->GetNavigBox()->GetController();
  pNavigator->Show();
  m_pWindow->GetNavigBox()->AddRoot(spRoot);
  // Relations hidden: A hangs directly under T with the relation's text.
  // (the nodes of this schema have no description: they show their class)
  EXPECT_EQ("Assembly {I_KdnAssembly} #246 [the top]\n  BOM (Part BOM) / Component {I_KdnComponent}\n",
            pNavigator->Dump());

  // A refresh of the window refreshes each shown node's element once; a
  // node no action touched keeps its look.
  CATListValCATBaseUnknown_var* pElements = pNavigator->GetAssociatedElements(spA1);
  ASSERT_NE(nullptr, pElements);
  CATNavigNode* pNodeA = dynamic_cast<CATNavigNode*>(CATIGraphNode_var((*pElements)[1]).operator->());
  delete pElements;
  ASSERT_NE(nullptr, pNodeA);
  ASSERT_EQ(S_OK, m_spCont->UpdateKdnWindow(FALSE, FALSE));
  EXPECT_EQ(1, pNodeA->GetUpdateCount());
  pNodeA->SetPixelImage("changed by hand");
  ASSERT_EQ(S_OK, m_spCont->UpdateKdnWindow(FALSE, FALSE));
  EXPECT_EQ("changed by hand", pNodeA->GetIconName().ConvertToStdString()) << "untouched: not looked at again";
  // A colour of the tree node itself wins once its PDM node is touched.
  spA1->SetNodeColor(249);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  kdn_model_pdm_test::Stamp({spA}, KDNGlobVarsUtil::GetCurrentActionIndex());
  ASSERT_EQ(S_OK, m_spCont->UpdateKdnWindow(FALSE, FALSE));
  EXPECT_EQ(249u, pNodeA->GetColor());
  EXPECT_TRUE(pNodeA->GetColorShown());
}

// With relations shown the navigator shows the relation nodes between the
// objects; with relations hidden each object hangs under the text of the
// relation above it. Of two object nodes below one relation node the one a
// PDM action touched last is shown.
TEST_F(RepNodeFilterNavTest, TheNavigatorShowsRelationNodesOnlyWhenAskedAndTheLatestObjectBelowARelation) {
  struct Row {
    CATBoolean bShowRelations;
    const char* dump;
  } Rows[] = {
      {TRUE, "Assembly {I_KdnAssembly} #246\n  BOM (Part BOM) {I_KdnPartBom}\n    Assembly {I_KdnAssembly} #246\n"},
      {FALSE, "Assembly {I_KdnAssembly} #246\n  BOM (Part BOM) / Assembly {I_KdnAssembly} #246\n"},
  };
  CATNavigController* pNavigator = m_pWindow->GetNavigBox()->GetController();
  pNavigator->Show();
  int iRow = 0;
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.bShowRelations ? "relations shown" : "relations hidden");
    // Nodes of their own per row: the navigator keeps what it computed for a
    // node until a PDM action touches it.
    const std::string Suffix = std::to_string(++iRow);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(r.bShowRelations));
    const CATBaseUnknown_var spT = Obj("T" + Suffix, "Assembly", {{"KdnIsEditAllowed", "true"}});
    const KDNIRepNode_var spRoot = Rep(m_spCont, spT);
    const CATBaseUnknown_var spOld = Obj("OLD" + Suffix, "Component", {{"KdnIsEditAllowed", "true"}});
    const CATBaseUnknown_var spNew = Obj("NEW" + Suffix, "Assembly", {{"KdnIsEditAllowed", "true"}});
    const KDNIRepNode_var spRel = Rep(m_spCont, Bom("RA" + Suffix, spT, spOld), spRoot, kBomLeftToRight);
    Rep(m_spCont, spOld, spRel, kBomLeftToRight);
    Rep(m_spCont, spNew, spRel, kBomLeftToRight);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    kdn_model_pdm_test::Stamp({spNew}, KDNGlobVarsUtil::GetCurrentActionIndex());
    m_pWindow->GetNavigBox()->AddRoot(spRoot);
    EXPECT_EQ(r.dump, pNavigator->Dump());
    m_pWindow->GetNavigBox()->RemoveAllRoots();
  }
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(FALSE));
}

namespace {

// The navigator's answers of one tree node: its children's PDM keys ("null"
// for no list) and its text lines.
std::string NavChildren(const KDNIRepNode_var& spRep) {
  CATINavigateObject_var spNavigate(spRep);
  if (!spNavigate) return "no navigator extension";
  CATListValCATBaseUnknown_var* pChildren = spNavigate->GetChildren();
  if (!pChildren) return "null";
  std::string Text;
  for (int i = 1; i <= pChildren->Size(); i++) {
    KDNIPdmNode_var spPdm;
    KDNIRepNode_var spChild((*pChildren)[i]);
    if (!!spChild) kdn_test::ForgetError(spChild->GetPdmNode(&spPdm, FALSE, NULL));
    Text += (i > 1 ? " " : "") + (!!spPdm ? kdn_test::Narrow(spPdm->GetPdmKey()) : std::string("?"));
  }
  delete pChildren;
  return Text;
}

std::string NavLines(const KDNIRepNode_var& spRep) {
  CATINavigateObject_var spNavigate(spRep);
  if (!spNavigate) return "no navigator extension";
  CATListValCATUnicodeString* pLines = spNavigate->GetIdentificators();
  if (!pLines) return "null";
  std::string Text = kdn_test::Join(*pLines, "|");
  delete pLines;
  return Text;
}

}  // namespace

// The navigator's answers are kept until a PDM action touches the node's PDM
// node or the node asks for fresh data: a child added in between shows only
// then. A node without children answers no list; a relation node without its
// object empties the answer of the node above it.
TEST_F(RepNodeFilterNavTest, TheNavigatorKeepsItsAnswersUntilTheNodeIsTouched) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(FALSE));
  const CATBaseUnknown_var spT = Obj("NT", "Assembly", {{"KdnIsEditAllowed", "true"}});
  const CATBaseUnknown_var spA = Obj("NA", "Component");
  const CATBaseUnknown_var spB = Obj("NB", "Component");
  const KDNIRepNode_var spRoot = Rep(m_spCont, spT);
  const KDNIRepNode_var spRelA = Rep(m_spCont, Bom("NRA", spT, spA), spRoot, kBomLeftToRight);
  const KDNIRepNode_var spA1 = Rep(m_spCont, spA, spRelA, kBomLeftToRight);
  EXPECT_EQ("NA", NavChildren(spRoot));
  EXPECT_EQ("Assembly", NavLines(spRoot)) << "a root shows its own text";
  EXPECT_EQ("BOM (Part BOM) / Component", NavLines(spA1));
  EXPECT_EQ("null", NavChildren(spA1)) << "no children: no list";

  // A second relation below the root, no PDM action: the kept answer.
  const KDNIRepNode_var spRelB = Rep(m_spCont, Bom("NRB", spT, spB), spRoot, kBomLeftToRight);
  Rep(m_spCont, spB, spRelB, kBomLeftToRight);
  ASSERT_EQ(S_OK, spRoot->UseCachedDataAtUpdate(1));
  EXPECT_EQ("NA", NavChildren(spRoot));
  // Fresh data asked for: both answers are made again, and the flag is on.
  ASSERT_EQ(S_OK, spRoot->UseCachedDataAtUpdate(0));
  EXPECT_EQ("NA NB", NavChildren(spRoot));
  CATBoolean bUseCached = FALSE;
  ASSERT_EQ(S_OK, spRoot->UseCachedDataAtUpdate(&bUseCached));
  EXPECT_TRUE(bUseCached);

  // A relation node that lost its object: the root shows no children, until
  // a PDM action touches it again after the repair.
  const CATBaseUnknown_var spC = Obj("NC", "Component");
  const KDNIRepNode_var spRelC = Rep(m_spCont, Bom("NRC", spT, spC), spRoot, kBomLeftToRight);
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  kdn_model_pdm_test::Stamp({spT}, KDNGlobVarsUtil::GetCurrentActionIndex());
  EXPECT_EQ("null", NavChildren(spRoot));
  Rep(m_spCont, spC, spRelC, kBomLeftToRight);
  ASSERT_EQ(S_OK, spRoot->UseCachedDataAtUpdate(1));
  EXPECT_EQ("null", NavChildren(spRoot)) << "kept";
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
  kdn_model_pdm_test::Stamp({spT}, KDNGlobVarsUtil::GetCurrentActionIndex());
  EXPECT_EQ("NA NB NC", NavChildren(spRoot));

  // With relations shown the relation nodes are the children.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(TRUE));
  ASSERT_EQ(S_OK, spRoot->UseCachedDataAtUpdate(0));
  EXPECT_EQ("NRA NRB NRC", NavChildren(spRoot));
  EXPECT_EQ("BOM (Part BOM) / Component", NavLines(spA1)) << "kept until the node is touched";
  ASSERT_EQ(S_OK, spA1->UseCachedDataAtUpdate(0));
  EXPECT_EQ("Component", NavLines(spA1));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(FALSE));
}

// The state colour of a part node in the navigator, by its edit rights: only
// a session with the BOM part structure checks part nodes for edit and
// check-out rights; a superseded version shows as outdated when the schema
// asks for it.
TEST_F(RepNodeFilterNavTest, PartNodesAreColouredByTheirEditRights) {
  ASSERT_TRUE(SUCCEEDED(m_Schema.Install(
      repnode_ui_test::UiSchemaXml("<colorSupersededNodesAsOutdated value=\"true\"/>"
                                   "<object name=\"Product Document\" displayName=\"Product Document\" icon=\"I_KdnDocument\"/>"
                                   "<object name=\"Archive Document\" displayName=\"Archive Document\" icon=\"I_KdnDocument\"/>"
                                   "<settings><setting name=\"PdmWnd-ShowMoveRelsToCurrentAsModified\" "
                                   "value=\"true\"/></settings>"))))
      << m_Schema.LastError();
  CATNavigController* pNavigator = m_pWindow->GetNavigBox()->GetController();
  pNavigator->Show();
  struct Row {
    const char* key;
    bool bBom;
    const char *edit, *checkOut, *latest;
    unsigned int color;  // 0: the colour switched off
    const char* cls = "Assembly";
    const char* hasFile = "true";  // a CATIA file object's "KdnHasFile"
    const char* outdated = nullptr;  // "KdnOutdated" when set
    bool bMovedToCurrent = false;  // its children wait to be moved to current
  } Rows[] = {
      {"EDITABLE", true, "true", "false", "true", 246},
      {"CHECKOUT", true, "false", "true", "true", 0},
      {"LOCKED", true, "false", "false", "true", 249},
      {"SUPERSEDED", true, "false", "false", "false", 243},
      {"NOBOM-LOCKED", false, "false", "false", "true", 0},
      {"NOBOM-EDITABLE", false, "true", "false", "true", 246},
      // A CATIA file object whose PDM object has no file yet, whatever its rights.
      {"NOFILE", true, "true", "false", "true", 248, "Document", "false"},
      {"WITHFILE", true, "true", "false", "true", 246, "Document", "true"},
      // An outdated CATIA file shows as outdated before its edit rights; the
      // flag on a part object is not looked at.
      {"OUTDATED", true, "true", "false", "true", 243, "Document", "true", "true"},
      {"PART-OUTDATED", true, "true", "false", "true", 246, "Assembly", "true", "true"},
      // A CATIA file whose name gives no place in the exchange folder counts as
      // changed: modified while editable, changed but locked otherwise.
      {"..", true, "true", "false", "true", 244, "Document", "true"},
      {"..", true, "false", "false", "true", 247, "Document", "true"},
      // A CATProduct whose child relations wait to be moved from as saved to
      // current shows as modified; one without that reason keeps its colour.
      {"MOVED", true, "false", "false", "true", 244, "Product Document", "true", nullptr, true},
      {"STAYED", true, "false", "false", "true", 249, "Product Document", "true"},
      // A structure archive is modified only when its product in CATIA says
      // so: without one it is not, even where a file of that name could not
      // be looked at.
      {"..", true, "true", "false", "true", 246, "Archive Document", "true"},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.key);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", r.bBom ? "true" : "false"},
                                     {"CATPartType", "Document"},
                                     {"CATProductType", "Product Document"},
                                     {"CATDrawingType", "Drawing Document"},
                                     {"RVQArchiveType", "Archive Document"}}));
    std::map<std::string, std::string> Entries = {
        {"KdnIsEditAllowed", r.edit}, {"KdnIsCheckOutAllowed", r.checkOut}, {"KdnIsLatestVersion", r.latest}};
    if (std::string(r.cls) == "Product Document") {
      Entries["CatiaFileName"] = std::string(r.key) + ".CATProduct";
      Entries[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString()] = r.key;
      Entries["KdnHasFile"] = r.hasFile;
    } else if (std::string(r.cls) == "Document" || std::string(r.cls) == "Archive Document") {
      Entries["CatiaFileName"] = std::string(r.key) == ".." ? std::string("..") : std::string(r.key) + ".CATPart";
      Entries["KdnHasFile"] = r.hasFile;
    }
    if (r.outdated) Entries["KdnOutdated"] = r.outdated;
    const CATBaseUnknown_var spObj = Obj(r.key, r.cls, {Entries.begin(), Entries.end()});
    if (r.bMovedToCurrent)
      ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(KDNIPdmObjNode_var(spObj),
                                                          KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT));
    const KDNIRepNode_var spRoot = Rep(m_spCont, spObj);
    CATNavigNode* pNode = ShownRoot(pNavigator, spRoot);
    ASSERT_NE(nullptr, pNode);
    EXPECT_EQ(r.color != 0, pNode->GetColorShown() != 0);
    EXPECT_EQ(r.color != 0, pNode->GetColorUsed() != 0);
    if (r.color != 0) EXPECT_EQ(r.color, pNode->GetColor());
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A CATProduct whose child relations wait to be moved to current shows as
// modified only while "PdmWnd-ShowMoveRelsToCurrentAsModified" is exactly
// "true": another letter case, "false" or no setting in the file (the
// built-in value is "false") keep its own colour.
TEST_F(RepNodeFilterNavTest, MovedToCurrentShowsAsModifiedOnlyWhenTheSettingIsExactlyTrue) {
  CATNavigController* pNavigator = m_pWindow->GetNavigBox()->GetController();
  pNavigator->Show();
  const struct {
    const char* key;
    const char* setting;  // null: none in the file
    unsigned int color;
  } Rows[] = {{"MOVED-NONE", nullptr, 249}, {"MOVED-TRUE", "true", 244}, {"MOVED-UPPER", "True", 249},
              {"MOVED-FALSE", "false", 249}};
  for (const auto& r : Rows) {
    SCOPED_TRACE(r.key);
    const std::string Settings =
        r.setting ? std::string("<settings><setting name=\"PdmWnd-ShowMoveRelsToCurrentAsModified\" value=\"") +
                        r.setting + "\"/></settings>"
                  : std::string();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(repnode_ui_test::UiSchemaXml(
        "<object name=\"Product Document\" displayName=\"Product Document\" icon=\"I_KdnDocument\"/>" + Settings))))
        << m_Schema.LastError();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", "true"},
                                     {"CATPartType", "Document"},
                                     {"CATProductType", "Product Document"},
                                     {"CATDrawingType", "Drawing Document"}}));
    const CATBaseUnknown_var spObj =
        Obj(r.key, "Product Document",
            {{"KdnIsEditAllowed", "false"},
             {"KdnIsCheckOutAllowed", "false"},
             {"KdnIsLatestVersion", "true"},
             {"CatiaFileName", std::string(r.key) + ".CATProduct"},
             {KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), r.key},
             {"KdnHasFile", "true"}});
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(KDNIPdmObjNode_var(spObj),
                                                        KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT));
    const KDNIRepNode_var spRoot = Rep(m_spCont, spObj);
    CATNavigNode* pNode = ShownRoot(pNavigator, spRoot);
    ASSERT_NE(nullptr, pNode);
    EXPECT_EQ(r.color, pNode->GetColor());
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// An NX object of a class without an NX icon has no icon of its own: its
// node shows the program's icon.
TEST_F(RepNodeFilterNavTest, ANodeWithoutAnIconOfItsOwnShowsTheProgramsIcon) {
  CATNavigController* pNavigator = m_pWindow->GetNavigBox()->GetController();
  pNavigator->Show();
  const KDNIRepNode_var spRoot = Rep(m_spCont, Obj("NX-A", "Assembly", {{"KdnIsEditAllowed", "true"}},
                                                   kdn_model_pdm_test::AttrXml("authoring_tool", "NX")));
  CATNavigNode* pNode = ShownRoot(pNavigator, spRoot);
  ASSERT_NE(nullptr, pNode);
  EXPECT_EQ("KDNCatiaV5", pNode->GetIconName().ConvertToStdString());
}

TEST_F(RepNodeFilterNavTest, AliasFormatsEditorsAndActivation) {
  const KDNIRepNode_var spA = Rep(m_spCont, Obj("A", "Assembly"));
  const KDNIRepNode_var spC = Rep(m_spCont, Obj("C", "Component"));
  CATUnicodeString usDisplay;
  ASSERT_EQ(S_OK, spA->GetDisplayString(&usDisplay, FALSE));
  EXPECT_EQ(usDisplay.ConvertToStdString(), CATIAlias_var(spA)->GetAlias().ConvertToStdString());
  CATIAlias_var(spA)->SetAlias("other");
  EXPECT_EQ(usDisplay.ConvertToStdString(), CATIAlias_var(spA)->GetAlias().ConvertToStdString());
  // The default node of a window has a display string of its own but is
  // always called "Default Node".
  const KDNIRepNode_var spDefault(kdn_model_test::MakeKeyedNode("KDNRepNode", "DEFAULT_ROOT_NODE-Rep-12"));
  CATBoolean bDefault = FALSE;
  ASSERT_EQ(S_OK, spDefault->IsRepDefaultNode(&bDefault));
  ASSERT_TRUE(bDefault);
  EXPECT_EQ("Default Node", CATIAlias_var(spDefault)->GetAlias().ConvertToStdString());
  // A node whose PDM node is gone is called by the text the window shows for
  // it, not by the fallback name.
  const KDNIRepNode_var spGone(kdn_model_test::MakeKeyedNode("KDNRepNode", "GONE-1-Rep-13"));
  EXPECT_EQ("GONE-1-Rep-13: PDM node not found!", CATIAlias_var(spGone)->GetAlias().ConvertToStdString());

  // No format before one was bound, none during a request, one afterwards.
  CATICutAndPastable_var spCutPaste(spA);
  if (!CATFormat::GetRegisteredFormat("KDNRepNode")) EXPECT_EQ(0, spCutPaste->ListExtractFormats(NULL).Size());
  CATFormat* pFormat = SpecBindNativeFormat("KDNRepNode");
  StartAsync();
  EXPECT_EQ(0, spCutPaste->ListPasteFormats(NULL_var).Size());
  EXPECT_EQ(0, CATIRootProperties_var(spA)->GetListOfEditors().Size()) << "no forms during a request";
  EndAsync();
  ASSERT_EQ(1, spCutPaste->ListRemoveFormats(NULL).Size());
  EXPECT_EQ(pFormat, spCutPaste->ListLinkFormats(NULL_var)[1]);
  // Nor while a macro drives the session.
  KDNGlobVarsUtil::SetScriptApiIsActive(TRUE);
  EXPECT_EQ(0, spCutPaste->ListExtractFormats(NULL).Size());
  KDNGlobVarsUtil::SetScriptApiIsActive(FALSE);
  EXPECT_EQ(1, spCutPaste->ListExtractFormats(NULL).Size());

  const CATListValCATString EditorsA = CATIRootProperties_var(spA)->GetListOfEditors();
  ASSERT_EQ(2, EditorsA.Size());
  EXPECT_STREQ("KDNPropertyEditor", EditorsA[1].CastToCharPtr());
  EXPECT_STREQ("KDNUpdateItemEditor", EditorsA[2].CastToCharPtr());
  const CATListValCATString EditorsC = CATIRootProperties_var(spC)->GetListOfEditors();
  ASSERT_EQ(1, EditorsC.Size());
  EXPECT_STREQ("KDNUpdateItemEditor", EditorsC[1].CastToCharPtr());
  // A class without either form offers none, nor does a node that shows no
  // PDM node.
  const KDNIRepNode_var spD = Rep(m_spCont, Obj("D", "Document"));
  EXPECT_EQ(0, CATIRootProperties_var(spD)->GetListOfEditors().Size());
  EXPECT_EQ(0, CATIRootProperties_var(spDefault)->GetListOfEditors().Size());
  EXPECT_STREQ("KDNPdmWks", CATIUIActivate_var(spA)->GetWorkshop().CastToCharPtr());
  EXPECT_STREQ("CATAfrSelectHdr", CATIUIActivate_var(spA)->GetHeaderId().CastToCharPtr());
}

}  // namespace repnode_ui_filter_nav_test
