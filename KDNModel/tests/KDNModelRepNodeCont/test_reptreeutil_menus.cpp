// The context menu of a multiple selection of rep nodes: the entry lists of
// the query dialog and the action-name sets of the PDM window, reduced to
// what every selected node offers and without the single-node actions.

#include <algorithm>

#include "CATErrorMacros.h"
#include "CATListValKDNContextMenuInfo.h"
#include "KDNContextMenuInfo.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"
#include "KDNSystemUtil.h"

// Reaches the inner steps of the menu reduction.
class KDNRepTreeUtilMenuTestAccess {
 public:
  // Whatever the set held before is gone afterwards: a set started with "Other" and "Open" ends up
  // holding just the 17 names of kSingleSelect.
  static HRESULT SingleSelect(CATHashTabKDNHashTableStringValue* pHt) {
    return KDNRepTreeUtil::GetSingleSelectCtxActions(pHt);
  }
  // Names of Set that pHt lacks are no error, so the full single-node set can be taken from a
  // target that holds two of its names.
  static HRESULT RemoveFromSet(const CATHashTabKDNHashTableStringValue& Set, CATHashTabKDNHashTableStringValue* pHt) {
    return KDNRepTreeUtil::RemoveFromSet(Set, pHt);
  }
  // Matches entries by InternalName and takes out every entry of that name, not just the first;
  // the entries left keep their order.
  static HRESULT RemoveSetFromList(const CATHashTabKDNHashTableStringValue& Set, CATListValKDNContextMenuInfo* pList) {
    return KDNRepTreeUtil::RemoveSetFromList(Set, pList);
  }
};

namespace reptreeutil_menus_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::TreeObj;

// A set of names owned by the test.
class NameSet {
 public:
  NameSet()
      : m_Ht(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare,
             KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)) {}
  // Delegates first, so the table exists before Fill runs. The filling sits in a function of its
  // own because a gtest ASSERT_ returns from a void function and cannot stand in a constructor. A
  // failing ASSERT_ in Fill leaves just Fill: the set is then incomplete and the test is marked as
  // failed, but goes on.
  explicit NameSet(const std::vector<std::string>& iNames) : NameSet() { Fill(&m_Ht, iNames); }
  // Empties the table before the member itself goes. A destructor has no way to return the result,
  // hence the cast to void.
  ~NameSet() { (void)KDNHashTableUtil::RemoveAll(&m_Ht, TRUE); }
  // Gives the table, not the address of the NameSet, so that &Menu fits the CATHashTab pointer
  // parameters of the utilities. Code that needs the address of the object itself must use
  // std::addressof.
  CATHashTabKDNHashTableStringValue* operator&() { return &m_Ht; }
  // The read-only counterpart of operator&, for parameters that take the table by const reference,
  // as in RemoveFromSet(*Set, &Target).
  const CATHashTabKDNHashTableStringValue& operator*() const { return m_Ht; }

  // Replaces the content instead of adding to it, so afterwards the table holds exactly iNames. It
  // is static because the tests also use it on tables they don't own, namely a rep node's own menu
  // sets.
  static void Fill(CATHashTabKDNHashTableStringValue* pHt, const std::vector<std::string>& iNames) {
    ASSERT_EQ(S_OK, KDNHashTableUtil::RemoveAll(pHt, TRUE));
    // The names are the keys; the value stays empty because the tests compare keys alone.
    for (const std::string& Name : iNames) ASSERT_EQ(S_OK, KDNHtUtil::SetValue(Name.c_str(), "", pHt, TRUE));
  }

 private:
  CATHashTabKDNHashTableStringValue m_Ht;
};

// The names of a set, sorted and joined by " ".
std::string Names(const CATHashTabKDNHashTableStringValue* pHt) {
  std::vector<std::string> List;
  // Next moves iPosition on by itself; the loop must not change it and ends at the first null
  // value.
  int iPosition = 0;
  while (KDNHashTableValue* pValue = pHt->Next(iPosition)) List.push_back(pValue->GetKey().ConvertToChar());
  // The order in which a hash table is walked says nothing, so without sorting the comparisons
  // with fixed texts would depend on the hash. A set of "Open" and "CheckIn" gives "CheckIn Open".
  std::sort(List.begin(), List.end());
  std::string Text;
  for (const std::string& Name : List) Text += (Text.empty() ? "" : " ") + Name;
  return Text;
}

// Unlike Names, this keeps the list's order, so a comparison also checks the order of the entries.
// With display names an entry becomes "BOM_Part Document"; since such a name may contain blanks,
// the text cannot be split back into entries.
std::string EntriesText(const CATListValKDNContextMenuInfo& List, bool bWithDisplayName = false) {
  std::string Text;
  // CATIA lists count from 1 up to and including Size().
  for (int i = 1; i <= List.Size(); i++) {
    Text += (i > 1 ? " " : "") + std::string(List[i].InternalName.ConvertToChar());
    if (bWithDisplayName) Text += "_" + std::string(List[i].DisplayName.ConvertToChar());
  }
  return Text;
}

KDNContextMenuInfo Entry(const char* pcName, const char* pcDisplayName = "") {
  return KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, pcName, pcDisplayName, "", TRUE);
}

// Must stay sorted and separated by single blanks, because it is compared with the text that Names
// builds. A name added here also changes the count of 17 checked in the last test.
const char* const kSingleSelect =
    "AddTemp CompareStructure CopyAttributes CreateNewVersion Duplicate DuplicateDelete DuplicateStructure "
    "DuplicateSupersede Execute Highlight OpenInAras RelateNonBomToPart RelateToPart ShowNeighbor TempOpen "
    "UpdateItem UpdateParentCmpRel";

// The schema of these tests: "Assembly" offers single-node actions and
// others in both menus and an expand sub-menu over "Part BOM"; "Component"
// offers three actions.
kdn_current_schema_test::SchemaXml MenusSchemaXml() {
  // Each action is declared for both windows, so the sets of the PDM window and the lists of the
  // query dialog start from the same names.
  auto Actions = [](const std::vector<std::string>& iNames) {
    std::string Xml;
    for (const std::string& Name : iNames)
      Xml += "<contextAction name=\"" + Name + "\" usedIn=\"PdmWindow,QueryDialog\"/>";
    return Xml;
  };
  // "Document" shares "Open" and "Expand" with "Assembly" and is the class used for a mixed
  // selection. Its relation reuses the relationship name "BOM" with the display name "Part
  // Document", which lets a test tell a match by name from a match by name and display name.
  kdn_current_schema_test::SchemaXml Xml;
  Xml.Add("<partClasses baseClassName=\"Part\">"
          "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
          "<partClassName name=\"Component\" canHaveSubParts=\"false\"/>"
          "</partClasses>")
      .Add("<object name=\"Assembly\" displayName=\"Assembly\" icon=\"I_KdnAssembly\">" +
           Actions({"CheckIn", "CheckOut", "UpdateItem", "Highlight", "Open", "Properties", "Expand",
                    "MultipleExpand"}) +
           "</object>")
      .Add("<object name=\"Component\" displayName=\"Component\" icon=\"I_KdnComponent\">" +
           Actions({"Open", "Properties", "UpdateItem"}) + "</object>")
      .Add("<object name=\"Document\" displayName=\"Document\" icon=\"I_KdnDocument\">" +
           Actions({"Open", "Expand"}) + "</object>")
      .Add("<relation name=\"Part BOM\" displayName=\"Part BOM\" icon=\"I_KdnPartBom\" createAllowed=\"true\" "
           "expandAllowed=\"true\">"
           "<leftToRightRelationship name=\"BOM\" displayName=\"BOM\" multipleExpand=\"true\"/>"
           "<rightToLeftRelationship name=\"UsedIn\" displayName=\"UsedIn\" multipleExpand=\"true\"/>"
           "<leftObject name=\"Assembly\"/><rightObject name=\"Component\"/></relation>")
      // The same relationship name as "Part BOM", shown under another name.
      .Add("<relation name=\"Document BOM\" displayName=\"Document BOM\" icon=\"I_KdnPartBom\" "
           "createAllowed=\"true\" expandAllowed=\"true\">"
           "<leftToRightRelationship name=\"BOM\" displayName=\"Part Document\"/>"
           "<rightToLeftRelationship name=\"DocumentOf\" displayName=\"DocumentOf\"/>"
           "<leftObject name=\"Document\"/><rightObject name=\"Component\"/></relation>");
  return Xml;
}

class RepTreeMenusTest : public RepTreeTest {
 protected:
  void SetUp() override {
    RepTreeTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(m_Schema.Install(MenusSchemaXml()))) << m_Schema.LastError();
    // These are static flags that outlive the test, so TearDown has to set them again; it writes
    // fixed values, not the ones found here.
    KDNSystemUtil::s_bIomChecked = TRUE;
    KDNSystemUtil::s_bUseClaimUnclaim = FALSE;
    KDNGlobVarsUtil::SetContextMenusInitialized(TRUE);
  }
  void TearDown() override {
    // The container is let go while the base fixture is still set up; RepTreeTest::TearDown runs
    // last.
    m_spCont = NULL_var;
    KDNSystemUtil::s_bIomChecked = FALSE;
    KDNSystemUtil::s_bUseClaimUnclaim = TRUE;
    RepTreeTest::TearDown();
  }
  // Reads one PDM object with the given info entries, stamps it and shows it as a root of the
  // shared container. No relations are passed, so the node gets no children. The checks are
  // EXPECT_ because ASSERT_ cannot be used in a function that returns a value.
  KDNIRepNode_var Node(const std::string& iKey, const std::string& iClass, const kdn_model_pdm_test::Entries& iInfo) {
    // The first call in a test makes the container, later calls add to it, so all nodes of a test
    // live in the same one.
    if (!m_spCont) m_spCont = NewCont();
    EXPECT_EQ(S_OK, Read(TreeObj(iKey, iClass, KdnInfoXml(iInfo))));
    Stamp({iKey});
    EXPECT_EQ(S_OK, m_spCont->UpdateRepTrees(Pdm(iKey), NULL, TRUE, NULL, NULL, TRUE));
    return RepOf(m_spCont, iKey);
  }
  // The rep node's own menu and sub-menu sets.
  static void Sets(const KDNIRepNode_var& spRep, CATHashTabKDNHashTableStringValue** ppMenu,
                   CATHashTabKDNHashTableStringValue** ppSub) {
    // The pointers lead to the node's own tables and not to copies: filling them changes what the
    // node offers from then on. They must not be deleted by the caller.
    ASSERT_EQ(S_OK, spRep->GetContextMenuInfoSetHtPtrs(ppMenu, ppSub, NULL, NULL));
  }
  // Keeps order and duplicates. Both matter: the dialog lists ask the first node of a class, and
  // one node given twice counts as a multiple selection.
  static CATListValCATBaseUnknown_var Selection(const std::vector<CATBaseUnknown_var>& iNodes) {
    CATListValCATBaseUnknown_var List;
    for (const CATBaseUnknown_var& spNode : iNodes) List.Append(spNode);
    return List;
  }

  // How the query dialog's lists were read: "ok", the returned error's key
  // and first parameter, or "thrown" and those of the error thrown.
  static std::string ListsOutcome(const KDNIRepNode_var& spRep, const CATListValCATBaseUnknown_var& Selected,
                                  CATListValKDNContextMenuInfo* pList, KDNContextMenuInfo* pSub,
                                  CATListValKDNContextMenuInfo* pExpand) {
    // The text is collected here and returned after CATEndTry, so that no path leaves the CATTry
    // and CATCatch blocks early.
    std::string Outcome;
    CATTry { Outcome = kdn_test::Outcome(KDNRepTreeUtil::GetContextMenuInfoLists(spRep, Selected, pList, pSub, pExpand)); }
    CATCatch(CATError, pError) {
      Outcome = "thrown " + (pError ? std::string(pError->GetMsgId()) + " " + kdn_test::Narrow(pError->GetNLSParameter(1))
                                    : std::string("<null>"));
      // The caught error is released after its id and parameter have been copied into Outcome;
      // neither may be read from it later.
      if (pError) pError->Release();
    }
    CATEndTry;
    return Outcome;
  }

  // Null until the first call of Node, and dropped in TearDown.
  KDNIRepNodeCont_var m_spCont;
};

// All three entries are needed: a node made without "KdnIsEditAllowed" fails in
// GetContextMenuInfo, which the dialog test uses for its broken nodes.
const kdn_model_pdm_test::Entries kAllowed = {{"KdnIsCheckOutAllowed", "true"},
                                              {"KdnIsCheckInAllowed", "true"},
                                              {"KdnIsEditAllowed", "true"}};

TEST_F(RepTreeMenusTest, TheWindowSetsKeepWhatEverySelectedNodeOffersWithoutSingleNodeActions) {
  const KDNIRepNode_var spA = Node("A", "Assembly", kAllowed), spB = Node("B", "Assembly", kAllowed);
  CATHashTabKDNHashTableStringValue *pMenuA = nullptr, *pSubA = nullptr, *pMenuB = nullptr, *pSubB = nullptr;
  Sets(spA, &pMenuA, &pSubA);
  Sets(spB, &pMenuB, &pSubB);
  // The sets are overwritten by hand so that the result can be worked out without the schema. A
  // and B share "Open", "CheckIn" and "UpdateItem"; "UpdateItem" is a single-node action, which
  // leaves "CheckIn Open". In the sub-menus they share "Exp1" and "UpdateItem", and there both
  // stay.
  NameSet::Fill(pMenuA, {"Open", "CheckIn", "UpdateItem", "Highlight", "Properties"});
  NameSet::Fill(pSubA, {"Exp1", "Exp2", "UpdateItem"});
  NameSet::Fill(pMenuB, {"Open", "CheckIn", "UpdateItem", "Other"});
  NameSet::Fill(pSubB, {"Exp1", "UpdateItem"});

  // The stale names show that the outputs are emptied before they are filled.
  NameSet Menu({"stale"}), Sub({"stale"});
  struct Row {
    // With none or one selected, the full own sets are expected. With the same node twice nothing
    // is lost to the other node, but "Highlight" and "UpdateItem" still go: the number of selected
    // elements decides, not the number of different nodes.
    std::vector<CATBaseUnknown_var> Selected;
    const char* pcMenu;
    const char* pcSub;
  } Rows[] = {
      {{}, "CheckIn Highlight Open Properties UpdateItem", "Exp1 Exp2 UpdateItem"},
      {{spA}, "CheckIn Highlight Open Properties UpdateItem", "Exp1 Exp2 UpdateItem"},
      {{spA, spB}, "CheckIn Open", "Exp1 UpdateItem"},  // the sub-menu keeps single-node actions
      {{spA, spA}, "CheckIn Open Properties", "Exp1 Exp2 UpdateItem"},
  };
  for (const Row& Row : Rows) {
    ASSERT_EQ(S_OK, KDNRepTreeUtil::GetContextMenuInfoSets(spA, Selection(Row.Selected), &Menu, &Sub));
    EXPECT_EQ(Row.pcMenu, Names(&Menu)) << Row.Selected.size();
    EXPECT_EQ(Row.pcSub, Names(&Sub)) << Row.Selected.size();
  }
  EXPECT_EQ("CheckIn Highlight Open Properties UpdateItem", Names(pMenuA)) << "the node's own sets are only read";
  EXPECT_EQ("CheckIn Open Other UpdateItem", Names(pMenuB));

  // A node whose menu was never built builds it: it restricts like any other
  // node instead of emptying the menu.
  const KDNIRepNode_var spFresh = Node("FRESH", "Assembly", kAllowed);
  // "NotOfferedAnywhere" appears in no schema object, so it has to disappear once the fresh node
  // restricts the menu.
  NameSet::Fill(pMenuA, {"Open", "CheckIn", "Properties", "NotOfferedAnywhere"});
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetContextMenuInfoSets(spA, Selection({spA, spFresh}), &Menu, &Sub));
  // Fetched after the call on purpose, because the call is what has to build this node's menu.
  CATHashTabKDNHashTableStringValue *pMenuFresh = nullptr, *pSubFresh = nullptr;
  Sets(spFresh, &pMenuFresh, &pSubFresh);
  EXPECT_NE("", Names(pMenuFresh)) << "built on request";
  std::string Expected;
  // Which of the three names the built menu holds is looked up, not assumed. None of them is a
  // single-node action, so just the comparison of the two menus counts. They stand in sorted order
  // to give the same text as Names.
  for (const char* pcName : {"CheckIn", "Open", "Properties"}) {
    KDNHashTableValue* pFound = nullptr;
    if (SUCCEEDED(KDNHashTableUtil::Find(pcName, pMenuFresh, &pFound, FALSE)) && pFound)
      Expected += (Expected.empty() ? "" : " ") + std::string(pcName);
  }
  // Without this check, two empty texts would match and the comparison below would prove nothing.
  EXPECT_NE("", Expected);
  EXPECT_EQ(Expected, Names(&Menu));

  // Refusals: an element that is no rep node, missing outputs.
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnCurrentSelected",
            ErrorOf(KDNRepTreeUtil::GetContextMenuInfoSets(spA, Selection({spA, Pdm("B")}), &Menu, &Sub)));
  EXPECT_EQ("AssertionFailedERR_1003 pPdmWndCtxSubMenuInfoSetHt != NULL",
            ErrorOf(KDNRepTreeUtil::GetContextMenuInfoSets(spA, Selection({}), &Menu, NULL)));
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNode",
            ErrorOf(KDNRepTreeUtil::GetContextMenuInfoSets(NULL_var, Selection({}), &Menu, &Sub)));
}

TEST_F(RepTreeMenusTest, TheDialogListsKeepTheOwnEntriesThatTheOtherClassesOfferToo) {
  const KDNIRepNode_var spOwn = Node("OWN", "Assembly", kAllowed), spSame = Node("SAME", "Assembly", kAllowed);
  // No edit entry: this node's entries cannot be read.
  const KDNIRepNode_var spBroken =
      Node("BROKEN", "Component", {{"KdnIsCheckOutAllowed", "true"}, {"KdnIsCheckInAllowed", "true"}});

  // The lists the node gives by itself serve as the reference for all later comparisons in this
  // test, so they must stay unchanged.
  CATListValKDNContextMenuInfo OwnList, OwnExpand;
  KDNContextMenuInfo OwnSub;
  ASSERT_EQ(S_OK, spOwn->GetContextMenuInfo(&OwnList, &OwnSub, &OwnExpand, NULL));
  ASSERT_GT(OwnList.Size(), 0);

  CATListValKDNContextMenuInfo List, Expand;
  KDNContextMenuInfo Sub;
  List.Append(Entry("stale"));
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetContextMenuInfoLists(spOwn, Selection({spOwn}), &List, &Sub, &Expand));
  EXPECT_EQ(EntriesText(OwnList), EntriesText(List)) << "a single node: its own lists";
  EXPECT_EQ(EntriesText(OwnExpand, true), EntriesText(Expand, true));

  // Two nodes of one class: the own lists without the single-node actions.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetContextMenuInfoLists(spOwn, Selection({spOwn, spSame}), &List, &Sub, &Expand));
  NameSet SingleSelect;
  ASSERT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::SingleSelect(&SingleSelect));
  // Works on a copy, because OwnList is still needed at full length. The expected list comes from
  // the same removal step that the last test checks on its own.
  CATListValKDNContextMenuInfo Expected = OwnList;
  ASSERT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::RemoveSetFromList(*SingleSelect, &Expected));
  // "Assembly" declares "UpdateItem" and "Highlight"; if neither had been removed, the comparison
  // below would not show any reduction.
  EXPECT_LT(Expected.Size(), OwnList.Size());
  EXPECT_EQ(EntriesText(Expected), EntriesText(List));
  // The single-node actions are taken from the main list; the expand list of two nodes of one
  // class stays complete.
  EXPECT_EQ(EntriesText(OwnExpand, true), EntriesText(Expand, true));
  EXPECT_TRUE(Sub.InternalName == OwnSub.InternalName);

  // A node whose entries cannot be read empties both lists; the call succeeds
  // and the sub-menu entry stays the own one.
  ASSERT_TRUE(FAILED(spBroken->GetContextMenuInfo(&List, NULL, NULL, NULL)));
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetContextMenuInfoLists(spOwn, Selection({spOwn, spBroken}), &List, &Sub, &Expand));
  EXPECT_EQ("", EntriesText(List));
  EXPECT_EQ(0, Expand.Size());
  EXPECT_TRUE(Sub.InternalName == OwnSub.InternalName);

  // Only the first selected node of a class is asked: a later node of that
  // class whose entries cannot be read changes nothing.
  const KDNIRepNode_var spSameBroken =
      Node("SAMEBROKEN", "Assembly", {{"KdnIsCheckOutAllowed", "true"}, {"KdnIsCheckInAllowed", "true"}});
  // Makes sure that this node really cannot be read; otherwise the success below would say nothing
  // about skipping it. List serves as a mere scratch output here.
  ASSERT_TRUE(FAILED(spSameBroken->GetContextMenuInfo(&List, NULL, NULL, NULL)));
  ASSERT_EQ(S_OK,
            KDNRepTreeUtil::GetContextMenuInfoLists(spOwn, Selection({spOwn, spSameBroken}), &List, &Sub, &Expand));
  EXPECT_EQ(EntriesText(Expected), EntriesText(List));
  EXPECT_EQ(EntriesText(OwnExpand, true), EntriesText(Expand, true));

  // A selected node without its PDM node, or one that is no rep node: the rep
  // node cannot read the selection's permissions and throws the internal
  // error.
  const CATBaseUnknown_var spGonePdm = Pdm("SAME");
  // Takes the rep node out of its PDM node's "PdmToRep" relation, where the PDM node is the left
  // end. This damages spSame for good, so it must come after the checks that use it as a sound
  // node.
  ASSERT_EQ(S_OK, KDNINodeRelations_var(spGonePdm)->RemoveRightNode("PdmToRep", spSame));
  EXPECT_EQ("thrown HResultFailedERR_1001 spIRepNodeOnSelected->GetPdmNode",
            ListsOutcome(spOwn, Selection({spOwn, spSame}), &List, &Sub, &Expand));
  EXPECT_EQ("thrown NoInterfaceERR_1002 spIRepNodeOnSelected",
            ListsOutcome(spOwn, Selection({spOwn, Pdm("OWN")}), &List, &Sub, &Expand));
  // A missing output comes back as an error code instead of being thrown, so no CATTry is needed
  // here.
  EXPECT_EQ("AssertionFailedERR_1003 pContextSubMenuInfo != NULL",
            ErrorOf(KDNRepTreeUtil::GetContextMenuInfoLists(spOwn, Selection({}), &List, NULL, &Expand)));
}

// An expand entry is the same entry only under the same action and display
// name: the one the other node offers under another display name goes.
TEST_F(RepTreeMenusTest, AnExpandEntryStaysOnlyWhereTheOtherNodeShowsItUnderTheSameName) {
  const KDNIRepNode_var spOwn = Node("OWN", "Assembly", kAllowed), spDoc = Node("DOC", "Document", kAllowed);
  CATListValKDNContextMenuInfo OwnList, OwnExpand, DocList, DocExpand;
  KDNContextMenuInfo OwnSub, DocSub;
  ASSERT_EQ(S_OK, spOwn->GetContextMenuInfo(&OwnList, &OwnSub, &OwnExpand, NULL));
  ASSERT_EQ(S_OK, spDoc->GetContextMenuInfo(&DocList, &DocSub, &DocExpand, NULL));
  const std::string Own = EntriesText(OwnExpand, true), Doc = EntriesText(DocExpand, true);
  // Blanks are put around the text so that the search finds a whole entry and not part of a longer
  // name. Both checks are preconditions: the two nodes must offer "BOM" under different display
  // names, or the test would compare nothing.
  ASSERT_NE(std::string::npos, (" " + Own + " ").find(" BOM_BOM ")) << Own;
  ASSERT_NE(std::string::npos, (" " + Doc + " ").find(" BOM_Part Document ")) << Doc;

  CATListValKDNContextMenuInfo List, Expand;
  KDNContextMenuInfo Sub;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetContextMenuInfoLists(spOwn, Selection({spOwn, spDoc}), &List, &Sub, &Expand));
  const std::string Kept = EntriesText(Expand, true);
  // Searching for " BOM_" without a display name shows that neither form survives, not the own
  // "BOM_BOM" and not the other node's "BOM_Part Document".
  EXPECT_EQ(std::string::npos, (" " + Kept + " ").find(" BOM_")) << Kept;
  EXPECT_EQ("Open", EntriesText(List)) << "the actions both offer";
}

TEST_F(RepTreeMenusTest, TheSingleNodeActionsAndTheirRemovalFromSetsAndLists) {
  NameSet Set({"Other", "Open"});
  ASSERT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::SingleSelect(&Set));
  EXPECT_EQ(kSingleSelect, Names(&Set));
  EXPECT_EQ(17, (&Set)->Size());

  NameSet Target({"Open", "Highlight", "Execute", "Properties"});
  ASSERT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::RemoveFromSet(*Set, &Target));
  EXPECT_EQ("Open Properties", Names(&Target));

  // Every entry of a removed name goes; the others keep their order.
  CATListValKDNContextMenuInfo List;
  // "Highlight" stands twice with another entry between, so a removal that stops at the first
  // match, or skips an entry after removing one, would show in the result.
  for (const char* pcName : {"Open", "Highlight", "Sep1", "Highlight", "Properties", "Execute"}) List.Append(Entry(pcName));
  ASSERT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::RemoveSetFromList(*Set, &List));
  EXPECT_EQ("Open Sep1 Properties", EntriesText(List));
  // Running the removal again finds nothing to take out, which is a success and changes nothing;
  // the same goes for the empty list below.
  ASSERT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::RemoveSetFromList(*Set, &List));
  EXPECT_EQ("Open Sep1 Properties", EntriesText(List));
  CATListValKDNContextMenuInfo Empty;
  EXPECT_EQ(S_OK, KDNRepTreeUtilMenuTestAccess::RemoveSetFromList(*Set, &Empty));
  EXPECT_EQ("AssertionFailedERR_1003 pListToRemoveFrom != NULL",
            ErrorOf(KDNRepTreeUtilMenuTestAccess::RemoveSetFromList(*Set, NULL)));
  EXPECT_EQ(S_OK, KDNRepTreeUtil::PrintLists(List, Entry("Expand"), Empty));
}

}  // namespace reptreeutil_menus_test
