// The tree utilities over real rep trees: rep nodes for result lists, the
// node-list filters, the rep nodes a selection stands for, the sub-structure
// collectors and copying one tree's state onto another container.

#include <string>
#include <vector>

#include "CATCommand.h"
#include "CATDlgDialog.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNContextMenuInfo.h"
#include "CATRawCollPV.h"
#include "KDNContextMenuInfo.h"
#include "KDNCreateRelationNotif.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsFakes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNIGlobal.h"
#include "KDNRepTreeTestSupport.h"
#include "KDNRepTreeUtil.h"

// Reaches the private members of the tree utilities.
class KDNRepTreeUtilTestAccess {
 public:
  // The forwarders return the utility's HRESULT unchanged, so a test can check both the success
  // and the error text. The two ChangeToSubset overloads differ in their container: one narrows a
  // list of menu entries, the other a hash table of string values. The argument types alone pick
  // between them.
  static HRESULT ChangeToSubset(const CATListValKDNContextMenuInfo& List, CATListValKDNContextMenuInfo* pSubset,
                                unsigned char bUseDisplayName) {
    return KDNRepTreeUtil::ChangeToSubset(List, pSubset, bUseDisplayName);
  }
  static HRESULT ChangeToSubset(const CATHashTabKDNHashTableStringValue& Set, CATHashTabKDNHashTableStringValue* pSubset) {
    return KDNRepTreeUtil::ChangeToSubset(Set, pSubset);
  }
  static HRESULT FilterRepNodesByClass(const CATListValCATBaseUnknown_var& RepNodes,
                                       const CATListValCATUnicodeString& ClassNames,
                                       CATListValCATBaseUnknown_var* pFiltered) {
    return KDNRepTreeUtil::FilterRepNodesByClass(RepNodes, ClassNames, pFiltered);
  }
  static HRESULT CheckForDuplicateInstanceName(const CATListValCATBaseUnknown_var& Rels, unsigned char* pbDuplicate,
                                               CATUnicodeString* pusName,
                                               CATHashTabKDNHashTableCatBaseUnknownValue* pHt) {
    return KDNRepTreeUtil::CheckForDuplicateInstanceName(Rels, pbDuplicate, pusName, pHt);
  }
  // Hands over the caller's arguments with the node color fixed at 243. The test that copies R2
  // and R1 below another parent reads 243 back from the new rep node, so the two numbers have to
  // change together.
  static HRESULT AddNodeListAsChildNodes(const CATListValKDNNodeRelationInfo& Infos, unsigned char bFirstLevelOnly,
                                         const KDNIRepNode_var& spSourceParent,
                                         const CATListValCATBaseUnknown_var& SourceChildren,
                                         KDNIRepNodeCont_var* pspTargetCont, KDNIRepNode_var* pspTargetParent,
                                         CATListValCATBaseUnknown_var* pNewNodes) {
    return KDNRepTreeUtil::AddNodeListAsChildNodes(Infos, bFirstLevelOnly, spSourceParent, SourceChildren, 243,
                                                   pspTargetCont, pspTargetParent, pNewNodes);
  }
  static void ReleaseCreateRelationNotification() { KDNRepTreeUtil::ReleaseCreateRelationNotification(); }
};

namespace reptreeutil_test {

using kdn_model_pdm_test::KdnInfoXml;
using kdn_rep_tree_test::PdmKeys;
using kdn_rep_tree_test::PrintTrees;
using kdn_rep_tree_test::Relations;
using kdn_rep_tree_test::TreeObj;
using kdn_rep_tree_test::TreeRel;

// One step along the BOM, from the left object of a relation to the right one. PrintTrees shows
// such a step as "[Part BOM >]", and the expected tree texts below rely on that form.
const KDNNodeRelationInfo kBomDown("Part BOM", "LEFT_TO_RIGHT");

// Info XML with a single CatiaInstanceName entry. An empty argument still writes the entry, with
// an empty name, which is how S5 in the repeated-name test gets a name that must not count.
std::string Instance(const std::string& iName) { return KdnInfoXml({{"CatiaInstanceName", iName}}); }

// T has A and B below it (instances a1, b1), A has C (c1); D is a document.
const std::string kTree = TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                          TreeObj("D", "Document") + TreeRel("R1", "T", "A", Instance("a1")) +
                          TreeRel("R2", "T", "B", Instance("b1")) + TreeRel("R3", "A", "C", Instance("c1"));

// Base of most tests here. Containers that a utility creates itself are not known to the fixture
// until Adopt registers them in m_Conts; those from NewCont need no such step in the tests.
class RepTreeUtilTest : public RepTreeTest {
 protected:
  // A container showing T expanded along the BOM over all levels.
  KDNIRepNodeCont_var ExpandedTree() {
    // The tree is built in two passes. The first makes T a root and goes one level down (third
    // argument TRUE); the second starts at T's rep node and goes through all levels (FALSE), which
    // brings in R3 and C below A.
    const KDNIRepNodeCont_var spCont = NewCont();
    EXPECT_EQ(S_OK, Read(kTree));
    const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
    EXPECT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
    // Has to come before the deep update, which takes the nodes stamped for the current action.
    // The tests that later add a relation to a shown tree likewise stamp the new relation and its
    // object before they update.
    Stamp({"R1", "R2", "R3", "A", "B", "C"});
    EXPECT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "T"), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
    return spCont;
  }
  // Takes over the cleanup of the container of the rep node.
  void Adopt(const CATBaseUnknown_var& spRepNode) {
    // A failing ASSERT here leaves only Adopt, not the calling test: the failure is recorded, the
    // container is not registered and the test goes on.
    KDNIRepNodeCont_var spCont;
    ASSERT_EQ(S_OK, KDNIRepNode_var(spRepNode)->GetRepNodeContainer(&spCont));
    // Several rep nodes can share one container, as A and B of one CreateRepNodes call do. A
    // container that is already listed is not added again, so it stands in m_Conts once.
    for (const KDNIRepNodeCont_var& spKnown : m_Conts)
      if (spKnown == spCont) return;
    m_Conts.push_back(spCont);
  }
  // Builds the list type the utilities take, in the given order and with repeats kept; several
  // tests depend on both. The vector counts from 0 but the resulting list from 1, so iNodes[0]
  // becomes Nodes[1].
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown_var>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (const CATBaseUnknown_var& spNode : iNodes) Nodes.Append(spNode);
    return Nodes;
  }
};

// Goes through three calls of CreateRepNodes: an empty input, an input with a repeated node and an
// input that fails midway. The output list has to match the input position by position, even
// though a repeated node shares one rep node.
TEST_F(RepTreeUtilTest, ResultListsGetRootsInOneWindowlessContainerParallelToTheInput) {
  ASSERT_EQ(S_OK, Read(kTree));
  const int iContsBefore = CATGetLiveComponents("KDNRepNodeCont");
  CATListValCATBaseUnknown_var NewRepNodes;
  // Puts an entry into the output first, so that the size 0 after the call shows that the list was
  // emptied and not merely left alone.
  NewRepNodes.Append(CATBaseUnknown_var());
  EXPECT_EQ(S_OK, KDNRepTreeUtil::CreateRepNodes(CATListValCATBaseUnknown_var(), &NewRepNodes));
  EXPECT_EQ(0, NewRepNodes.Size());
  EXPECT_EQ(iContsBefore, CATGetLiveComponents("KDNRepNodeCont")) << "no container for an empty list";

  // B twice: the second entry gets the rep node made for the first.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CreateRepNodes(List({Pdm("A"), Pdm("B"), Pdm("A")}), &NewRepNodes));
  // The input A, B, A gives three entries but two rep nodes: entry 3 is the very rep node of entry
  // 1. The container therefore prints two roots, A and B.
  ASSERT_EQ(3, NewRepNodes.Size());
  Adopt(NewRepNodes[1]);
  EXPECT_EQ("A|B|A", PdmKeys(NewRepNodes));
  EXPECT_TRUE(NewRepNodes[1] == NewRepNodes[3]);
  // The two start values differ on purpose. If neither call wrote its output, -1 and -2 would
  // still fail the comparison below.
  int iId1 = -1, iId2 = -2;
  EXPECT_EQ(S_OK, KDNIRepNode_var(NewRepNodes[1])->GetContainerId(&iId1));
  EXPECT_EQ(S_OK, KDNIRepNode_var(NewRepNodes[2])->GetContainerId(&iId2));
  EXPECT_EQ(iId1, iId2) << "one container per call";
  CATFrmNavigGraphicWindow* pWindow = nullptr;
  KDNIRepNodeCont_var spCont;
  ASSERT_EQ(S_OK, KDNIRepNode_var(NewRepNodes[1])->GetRepNodeContainer(&spCont));
  // Either answer counts as having no window: a failed call, or a successful one that delivers a
  // null pointer.
  EXPECT_TRUE(FAILED(spCont->GetKdnFrmWindowPtr(&pWindow)) || pWindow == nullptr);
  EXPECT_EQ("A\nB\n", PrintTrees(spCont));

  // A relation node ends the call; the node before it keeps its rep node.
  CATListValCATBaseUnknown_var Second;
  // C comes before the relation R1, so the call has already made a rep node when it fails. The
  // result is kept in a variable because both the failure check and the error text need the same
  // HRESULT.
  const HRESULT hr = KDNRepTreeUtil::CreateRepNodes(List({Pdm("C"), Pdm("R1")}), &Second);
  EXPECT_TRUE(FAILED(hr));
  // Compares the first 19 characters, the length of "NoInterfaceERR_1002", so the rest of the
  // error text may vary without breaking the test.
  EXPECT_EQ("NoInterfaceERR_1002", ErrorOf(hr).substr(0, 19));
  ASSERT_EQ(1, Second.Size());
  // The failed call has left C's rep node in the list, and that node lives in a container of its
  // own. It needs the same cleanup as one from a successful call.
  Adopt(Second[1]);
  int iId3 = -3;
  EXPECT_EQ(S_OK, KDNIRepNode_var(Second[1])->GetContainerId(&iId3));
  EXPECT_NE(iId1, iId3) << "a new container per call";
}

// Compares the two unique filters, the two membership checks and the class filter on one input.
// The filters work by PDM node, while CheckIfExistsInObjList works by rep node; D, shown by two
// rep nodes, makes the difference visible.
TEST_F(RepTreeUtilTest, UniquePdmNodesComePartsFirstWithTheFirstRepNodeOfEach) {
  const KDNIRepNodeCont_var spCont = ExpandedTree();
  // D (no part), A (part), D again, C (part), a relation.
  const KDNIRepNode_var spD1 = Rep(spCont, Pdm("D"));
  // Each Rep call makes a further rep node for the same PDM node, whereas RepOf looks up the one
  // the tree already shows. spD1 and spD2 thus share a key but are different objects.
  const KDNIRepNode_var spD2 = Rep(spCont, Pdm("D"));
  const CATListValCATBaseUnknown_var Input = List({spD1, RepOf(spCont, "A"), spD2, RepOf(spCont, "C"), RepOf(spCont, "R1")});
  CATListValCATBaseUnknown_var PdmNodes, RepNodes;
  // The input D, A, D, C, R1 comes out as A, C, D, R1: first the parts A and C in input order,
  // then the document D once, then the relation. The last argument FALSE leaves the CATIA-file
  // switch off.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::FilterForUniquePdmNodes(Input, &PdmNodes, &RepNodes, FALSE));
  EXPECT_EQ("A|C|D|R1", kdn_model_test::Keys(PdmNodes));
  EXPECT_EQ("A|C|D|R1", PdmKeys(RepNodes));
  EXPECT_TRUE(RepNodes[3] == CATBaseUnknown_var(spD1)) << "the first rep node of D is kept";

  CATListValCATBaseUnknown_var Objs, Rels, ObjReps, RelReps;
  // The second filter gives the same order but splits it, so R1 moves from the end of one list
  // into the relation lists.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::FilterForUniquePdmNodes2(Input, &Objs, &Rels, &ObjReps, &RelReps));
  EXPECT_EQ("A|C|D", kdn_model_test::Keys(Objs));
  EXPECT_EQ("R1", kdn_model_test::Keys(Rels));
  EXPECT_EQ("A|C|D", PdmKeys(ObjReps));
  // Each of the four outputs may be left out; the call has to succeed even when nothing is asked
  // for.
  EXPECT_EQ(S_OK, KDNRepTreeUtil::FilterForUniquePdmNodes2(Input, NULL, NULL, NULL, NULL));

  // Starts as TRUE so that the FALSE expected next has to be written by the call itself.
  unsigned char bExists = TRUE;
  EXPECT_EQ(S_OK, KDNRepTreeUtil::CheckIfExistsInObjList(spD2, List({spD1}), &bExists));
  EXPECT_FALSE(bExists) << "another rep node of the same PDM node";
  EXPECT_EQ(S_OK, KDNRepTreeUtil::CheckIfExistsInObjListByPdmNodeKey(spD2, List({spD1}), &bExists));
  EXPECT_TRUE(bExists);

  // The class filter appends to what the caller's list holds, in input order.
  CATListValCATUnicodeString Classes;
  Classes.Append("Assembly");
  Classes.Append("Document");
  // C is put in beforehand and has neither of the two classes. From D, A, D, C, R1 the filter
  // appends D, A, D behind it: unlike the unique filters it keeps repeats, and the order of the
  // class names has no influence.
  CATListValCATBaseUnknown_var ByClass = List({RepOf(spCont, "C")});
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::FilterRepNodesByClass(Input, Classes, &ByClass));
  EXPECT_EQ("C|D|A|D", PdmKeys(ByClass));
}

// With the CATIA-file switch on only nodes of files other than CATProducts
// count; a node without any CATIA file name stops the filter.
TEST_F(RepTreeUtilTest, UniqueCatiaFileNodesLeaveOutProductsAndNamesWithoutExtension) {
  const KDNIRepNodeCont_var spCont = NewCont();
  auto File = [](const std::string& iKey, const std::string& iName) {
    return TreeObj(iKey, "Document", KdnInfoXml({{"CatiaFileName", iName}}));
  };
  // One node for each kind of name: a part file, a product, an empty name, a name without
  // extension and a drawing. X has no file name entry at all, which is a different case from the
  // empty name of E.
  ASSERT_EQ(S_OK, Read(File("P", "Wheel.CATPart") + File("Q", "Car.CATProduct") + File("E", "") +
                       File("N", "README") + File("W", "Sheet.CATDrawing") + TreeObj("X", "Document")));
  const KDNIRepNode_var spP1 = Rep(spCont, Pdm("P"));
  // Traced with the switch on: Q is a product, E is empty and N has no extension, so all three
  // drop out. P stays with its first rep node, its second one is a repeat, and W stays. The result
  // is P, W.
  const CATListValCATBaseUnknown_var Input = List({Rep(spCont, Pdm("Q")), Rep(spCont, Pdm("E")), spP1,
                                                   Rep(spCont, Pdm("N")), Rep(spCont, Pdm("P")),
                                                   Rep(spCont, Pdm("W"))});
  CATListValCATBaseUnknown_var PdmNodes, RepNodes;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::FilterForUniquePdmNodes(Input, &PdmNodes, &RepNodes, TRUE));
  EXPECT_EQ("P|W", kdn_model_test::Keys(PdmNodes));
  EXPECT_TRUE(RepNodes.Size() == 2 && RepNodes[1] == CATBaseUnknown_var(spP1));
  // PdmNodes still holds P and W from the call before, yet the result is exactly the five nodes of
  // this input, so the output is emptied first. The rep node list is optional here too.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::FilterForUniquePdmNodes(Input, &PdmNodes, NULL, FALSE));
  EXPECT_EQ("Q|E|P|N|W", kdn_model_test::Keys(PdmNodes)) << "the switch off keeps every file";

  // P alone would pass. X, which lacks the file name entry, makes the whole call fail, while the
  // empty name of E above was merely left out.
  EXPECT_TRUE(FAILED(
      KDNRepTreeUtil::FilterForUniquePdmNodes(List({spP1, Rep(spCont, Pdm("X"))}), &PdmNodes, NULL, TRUE)));
}

// Without a table the whole list is read and the last repeated name is reported; with the caller's
// table the reading stops at the first name already in it. The checks also cover empty names, a
// single entry and an entry of the wrong kind.
TEST_F(RepTreeUtilTest, RepeatedInstanceNamesAreFoundWithAndWithoutTheCallersTable) {
  ASSERT_EQ(S_OK, Read(TreeObj("P", "Assembly") + TreeObj("X") + TreeRel("S1", "P", "X", Instance("x")) +
                       TreeRel("S2", "P", "X", Instance("y")) + TreeRel("S3", "P", "X", Instance("x")) +
                       TreeRel("S4", "P", "X", Instance("y")) + TreeRel("S5", "P", "X", Instance(""))));
  const KDNIRepNodeCont_var spCont = NewCont();
  std::vector<CATBaseUnknown_var> Rels;
  // The names in order are x, y, x, y and an empty one. This is a vector counted from 0, so
  // Rels[0] is S1 and Rels[4] is S5.
  for (const char* Key : {"S1", "S2", "S3", "S4", "S5"}) Rels.push_back(Rep(spCont, Pdm(Key)));

  unsigned char bDuplicate = FALSE;
  CATUnicodeString usName;
  // x is met again at S3 and y at S4. Both are repeated, and the later find replaces the earlier
  // one, so y is reported.
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::CheckForDuplicateInstanceName(List(Rels), &bDuplicate, &usName, NULL));
  EXPECT_TRUE(bDuplicate);
  EXPECT_EQ("y", std::string(usName.ConvertToChar())) << "the last repeated name in list order";

  // Set to TRUE beforehand so that the check proves the call clears the flag when it finds no
  // repeat.
  bDuplicate = TRUE;
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::CheckForDuplicateInstanceName(List({Rels[0], Rels[1], Rels[4]}),
                                                                            &bDuplicate, &usName, NULL));
  EXPECT_FALSE(bDuplicate) << "empty names never count";

  // The first name met again at once, and a name alone.
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::CheckForDuplicateInstanceName(List({Rels[4], Rels[0], Rels[2]}),
                                                                            &bDuplicate, &usName, NULL));
  EXPECT_TRUE(bDuplicate);
  EXPECT_EQ("x", std::string(usName.ConvertToChar()));
  bDuplicate = TRUE;
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::CheckForDuplicateInstanceName(List({Rels[0]}), &bDuplicate, &usName, NULL));
  EXPECT_FALSE(bDuplicate);
  // An entry that is no tree node ends the call before a repeated name
  // read earlier is reported.
  const HRESULT hrNoRepNode = KDNRepTreeUtilTestAccess::CheckForDuplicateInstanceName(
      List({Rels[0], Rels[2], CATBaseUnknown_var(Pdm("S2"))}), &bDuplicate, &usName, NULL);
  EXPECT_TRUE(FAILED(hrNoRepNode));
  // The error was expected and its text is of no interest here, so it is dropped from the error
  // store instead of being read through ErrorOf.
  KDNErrorUtil::ForgetError(hrNoRepNode);
  EXPECT_FALSE(bDuplicate) << "nothing reported by a failed call";

  // A table that already holds "y" stops at the first "y".
  CATHashTabKDNHashTableCatBaseUnknownValue Names(KDNHashTableCatBaseUnknownValue::Hash,
                                                  KDNHashTableCatBaseUnknownValue::Compare, 20);
  ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableCatBaseUnknownValue("y"), &Names, TRUE, FALSE));
  // S1 enters x, then S2 meets the y that was put in beforehand and the call returns. The table
  // then holds y and x, which makes the size 2. This early stop also means that S3 to S5 are not
  // looked at.
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::CheckForDuplicateInstanceName(List(Rels), &bDuplicate, &usName, &Names));
  EXPECT_TRUE(bDuplicate);
  EXPECT_EQ("y", std::string(usName.ConvertToChar()));
  EXPECT_EQ(2, Names.Size()) << "x entered, nothing after the first y";
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&Names, TRUE));
}

// ChangeToSubset cuts its second argument down in place to what the first one also has. What stays
// keeps the order and the values of the subset, not those of the compare side.
TEST(RepTreeUtilSubsetTest, MenuEntriesKeepTheirOrderAndAreKeyedWithOrWithoutDisplayNames) {
  auto Entry = [](const char* iName, const char* iDisplay) {
    return KDNContextMenuInfo(KDN_CTXMNU_INFO_COMMAND, iName, iDisplay, "", TRUE);
  };
  auto Names = [](const CATListValKDNContextMenuInfo& iList) {
    std::string Text;
    for (int i = 1; i <= iList.Size(); i++) Text += std::string(i > 1 ? "|" : "") + iList[i].InternalName.ConvertToChar();
    return Text;
  };
  // Open stands before Load here but after it in the subset, so the expected "Load|Open" can only
  // come from the subset's order. Open also has a display name, "Open it", that differs from the
  // subset's "Open".
  CATListValKDNContextMenuInfo Compare;
  Compare.Append(Entry("Open", "Open it"));
  Compare.Append(Entry("Load", "Load"));
  // Without display names Load and Open match by internal name. With them Open drops out, because
  // "Open" and "Open it" differ, and Load alone remains. Cut is missing from the compare list and
  // goes in both cases.
  struct Case {
    unsigned char bUseDisplayName;
    const char* pExpected;
  } Cases[] = {{FALSE, "Load|Open"}, {TRUE, "Load"}};
  for (const Case& C : Cases) {
    // Built anew for each case because the call changes the list; a list cut down by the first
    // case would distort the second.
    CATListValKDNContextMenuInfo Subset;
    Subset.Append(Entry("Load", "Load"));
    Subset.Append(Entry("Cut", "Cut"));
    Subset.Append(Entry("Open", "Open"));
    ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::ChangeToSubset(Compare, &Subset, C.bUseDisplayName));
    EXPECT_EQ(C.pExpected, Names(Subset)) << int(C.bUseDisplayName);
  }
  CATListValKDNContextMenuInfo Subset;
  Subset.Append(Entry("Load", "Load"));
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::ChangeToSubset(CATListValKDNContextMenuInfo(), &Subset, FALSE));
  EXPECT_EQ(0, Subset.Size()) << "an empty compare list empties the subset";

  // Tables: the keys both have, with the subset's own values.
  CATHashTabKDNHashTableStringValue Set(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 20);
  CATHashTabKDNHashTableStringValue SubsetHt(KDNHashTableStringValue::Hash, KDNHashTableStringValue::Compare, 20);
  for (const char* Key : {"a", "b"}) ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue(Key, "set"), &Set, TRUE, FALSE));
  for (const char* Key : {"b", "c"}) ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue(Key, "own"), &SubsetHt, TRUE, FALSE));
  // The keys are a, b on one side and b, c on the other, so b alone stays. Both tables have a
  // value for b, "set" and "own", which shows whose entry survives.
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::ChangeToSubset(Set, &SubsetHt));
  ASSERT_EQ(1, SubsetHt.Size());
  KDNHashTableValue* pFound = nullptr;
  ASSERT_EQ(S_OK, KDNHashTableUtil::Find("b", &SubsetHt, &pFound, FALSE));
  // The cast relies on this table being filled with KDNHashTableStringValue entries alone; Find
  // hands back the base type.
  EXPECT_EQ("own", std::string(static_cast<KDNHashTableStringValue*>(pFound)->GetValue().ConvertToChar()));
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&Set, TRUE));
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&SubsetHt, TRUE));
}

// The object and relation outputs can both be filled for one selection. The single-node variant
// then prefers the relation, and the list variant delivers both, the object first.
TEST_F(RepTreeUtilTest, ASelectionStandsForItsObjectAndWithHiddenRelationsForTheRelationAbove) {
  const KDNIRepNodeCont_var spCont = ExpandedTree();
  const KDNIRepNode_var spRoot = RepOf(spCont, "T"), spA = RepOf(spCont, "A"), spR1 = RepOf(spCont, "R1");
  struct Case {
    const char* pName;
    KDNIRepNode_var spSelected;
    CATBoolean bShowRelations;
    unsigned char bIncludeHidden;
    const char* pObject;
    const char* pRelation;
    const char* pSingle;
  } Cases[] = {
      {"relation selected", spR1, FALSE, TRUE, "", "R1", "R1"},
      {"relation selected, shown", spR1, TRUE, FALSE, "", "R1", "R1"},
      {"object, relations shown", spA, TRUE, TRUE, "A", "", "A"},
      {"root, relations hidden", spRoot, FALSE, TRUE, "T", "", "T"},
      {"object below a hidden relation", spA, FALSE, TRUE, "A", "R1", "R1"},
      {"hidden relation not asked for", spA, FALSE, FALSE, "A", "", "A"},
  };
  // Take A below R1 with relations hidden: with bIncludeHidden TRUE the object is A, the relation
  // R1 and the single node R1. With FALSE the relation stays empty and the single node is A. The
  // root T has no relation above it, so it stands for itself.
  for (const Case& C : Cases) {
    // The show-relations switch is global state that the utilities consult, so it has to be set
    // before both calls of the case.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(C.bShowRelations)) << C.pName;
    KDNIRepNode_var spObject, spRelation, spSingle;
    ASSERT_EQ(S_OK, KDNRepTreeUtil::GetActualRepNodesFromSelectedNode(C.spSelected, &spObject, &spRelation,
                                                                      C.bIncludeHidden))
        << C.pName;
    // With no object the text is cut to length 0, so the expected empty string does not depend on
    // how a null entry prints.
    EXPECT_EQ(C.pObject, PdmKeys(List({spObject})).substr(0, !spObject ? 0 : std::string::npos)) << C.pName;
    EXPECT_EQ(C.pRelation, !spRelation ? std::string() : PdmKeys(List({spRelation}))) << C.pName;
    ASSERT_EQ(S_OK, KDNRepTreeUtil::GetActualRepNodeFromSelectedNode(C.spSelected, &spSingle, C.bIncludeHidden));
    EXPECT_EQ(C.pSingle, PdmKeys(List({spSingle}))) << C.pName;
  }
  // The loop leaves the switch at the value of its last case; it is set again so that the list
  // check does not depend on the order of the table.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(FALSE));
  CATListValCATBaseUnknown_var Actual;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetActualRepNodesFromSelectedNodes(List({spA, RepOf(spCont, "C")}), &Actual, TRUE));
  EXPECT_EQ("A|R1|C|R3", PdmKeys(Actual));
  // Actual still holds the four nodes of the previous call, so size 0 shows that an empty
  // selection empties the output.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetActualRepNodesFromSelectedNodes(CATListValCATBaseUnknown_var(), &Actual, TRUE));
  EXPECT_EQ(0, Actual.Size());
}

TEST_F(RepTreeUtilTest, SubStructureComesLevelBlockFirstAndRepeatedInstanceNamesStopIt) {
  const KDNIRepNodeCont_var spCont = ExpandedTree();
  // The collectors take the relation classes to follow from the session, so these values must be
  // stored before the first call. Here the BOM structure is switched on with "Part BOM" as its
  // class, the class of R1 to R3.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"UseBomPartStructure", "true"},
                                   {"BomPartStructRelType", "Part BOM"}}));
  CATListValCATBaseUnknown_var Rels, Objs;
  // T's own relations R1 and R2 come before R3, which lies below A: a whole level is listed before
  // the collection goes down into its nodes. The objects follow the same order.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllSubStructureNodes(RepOf(spCont, "T"), &Rels, &Objs));
  EXPECT_EQ("R1|R2|R3", PdmKeys(Rels));
  EXPECT_EQ("A|B|C", PdmKeys(Objs));

  CATListValCATBaseUnknown_var PdmObjs, PdmRels;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes(RepOf(spCont, "C"), &PdmObjs, &PdmRels, NULL, NULL));
  EXPECT_EQ("C", kdn_model_test::Keys(PdmObjs)) << "a part without shown children gives itself";
  EXPECT_EQ(0, PdmRels.Size());

  // A second instance named "a1" below T.
  ASSERT_EQ(S_OK, Read(TreeRel("R9", "T", "B", Instance("a1"))));
  Stamp({"R9", "B"});
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  // The new relation has to be shown in the tree before it can matter, since the collector walks
  // rep nodes. One level below T is enough to bring up R9.
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "T"), &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  Rels.RemoveAll();
  // R1 and R9 both carry "a1" below T, so the collection ends with error 1023. The object list is
  // left out, which does not switch off the name check.
  const HRESULT hr = KDNRepTreeUtil::GetAllSubStructureNodes(RepOf(spCont, "T"), &Rels, NULL);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(std::string::npos, ErrorOf(hr).find("InstanceNameOccursMoreThanOnce_1023")) << ErrorOf(hr);
}

// A repeated instance name below a part ends the collection with the warning
// unless CAD is the master: then the warning goes to the information list
// once and every child is still collected.
TEST_F(RepTreeUtilTest, ARepeatedInstanceNameIsOnlyAWarningWhenCadIsTheMaster) {
  const KDNIRepNodeCont_var spCont = ExpandedTree();
  ASSERT_EQ(S_OK, Read(TreeRel("R9", "T", "B", Instance("a1"))));
  Stamp({"R9", "B"});
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "T"), &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
  // The interface gives no access to the recorded messages, so the pointer is cast to the fake
  // behind it. If another implementation were installed, the cast would give null and the
  // assertion would end the test.
  KDNGVFakeGlobal* pGlobal = dynamic_cast<KDNGVFakeGlobal*>(static_cast<KDNIGlobal*>(spIGlobal));
  ASSERT_NE(pGlobal, nullptr);

  struct Row {
    const char* name;
    const char* pcCadIsMaster;
    const char* outcome;  // "ok", else a text the error holds
    const char* rels;
    size_t iInfoLines;
  } Rows[] = {{"CAD is master", "true", "ok", "R1|R2|R9", 1},
              {"PDM is master", "false", "InstanceNameOccursMoreThanOnce_1023", "", 0}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    pGlobal->m_InfoList.clear();
    // The BOM structure is switched off this time because the relation class is passed to the call
    // directly. UseCadIsMaster is the one setting that differs between the two rows.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                     {"CadDocStructMainClass", "CAD Structure"},
                                     {"UseBomPartStructure", "false"},
                                     {"UseCadIsMaster", r.pcCadIsMaster}}));
    // A new table for each row. One kept from the first row would already hold a1 and b1, and the
    // second row would then fail at R1 instead of at the real repeat, R9.
    CATHashTabKDNHashTableCatBaseUnknownValue Names(KDNHashTableCatBaseUnknownValue::Hash,
                                                    KDNHashTableCatBaseUnknownValue::Compare,
                                                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_SMALL));
    CATListValCATUnicodeString Classes;
    Classes.Append("Part BOM");
    CATListValCATBaseUnknown_var Rels, Objs;
    // R1 enters a1, R2 enters b1, and R9 meets a1 again. With CAD as master this adds one
    // information line and the reading goes on; otherwise the call fails and the relation list
    // stays empty, although R1 and R2 were read before the repeat.
    const HRESULT hr =
        KDNRepTreeUtil::GetAllDirectSubStructureNodes(RepOf(spCont, "T"), Classes, &Rels, &Objs, &Names, TRUE, NULL);
    const std::string Outcome = SUCCEEDED(hr) ? "ok" : ErrorOf(hr);
    EXPECT_NE(std::string::npos, Outcome.find(r.outcome)) << Outcome;
    EXPECT_EQ(r.rels, PdmKeys(Rels));
    ASSERT_EQ(r.iInfoLines, pGlobal->m_InfoList.size()) << ::testing::PrintToString(pGlobal->m_InfoList);
    if (r.iInfoLines > 0) {
      // The repeated name and the part it stands below, each in its place.
      EXPECT_NE(std::string::npos, pGlobal->m_InfoList[0].find("The instance name \"a1\" occurs more than once below"))
          << pGlobal->m_InfoList[0];
      // B appears twice because R2 and R9 are two relations to it, each with its own rep node. The
      // collector does not reduce by PDM node as the unique filters do.
      EXPECT_EQ("A|B|B", PdmKeys(Objs)) << "every child";
      EXPECT_EQ(2, Names.Size()) << "each name once";
    }
    KDNHashTableUtil::RemoveAll(&Names, TRUE);
    kdn_test::ForgetError(hr);
  }
  pGlobal->m_InfoList.clear();
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// The expanded sub-structure of a part whose tree shows one part twice (B
// below T and below A) and a document: each PDM node once with the first rep
// node that shows it, the node itself and the parts first, then the other
// objects, the relations in the order of the tree; the same answer as the
// unique filter of the node, its sub-structure's relations and its objects.
TEST_F(RepTreeUtilTest, ExpandedSubStructureTakesEachPdmNodeOncePartsFirstInTreeOrder) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B") + TreeObj("C") +
                       TreeObj("D", "Document") + TreeRel("R1", "T", "A", Instance("a1")) +
                       TreeRel("R2", "T", "B", Instance("b1")) + TreeRel("R4", "T", "D", Instance("d1")) +
                       TreeRel("R5", "A", "B", Instance("b2")) + TreeRel("R3", "A", "C", Instance("c1"))));
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaDocStructRelType", "CAD Structure"},
                                   {"CadDocStructMainClass", "CAD Structure"},
                                   {"UseBomPartStructure", "true"},
                                   {"BomPartStructRelType", "Part BOM"}}));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
  Stamp({"R1", "R2", "R3", "R4", "R5", "A", "B", "C", "D"});
  const KDNIRepNode_var spT = RepOf(spCont, "T");
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(spT, &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));

  CATListValCATBaseUnknown_var SubRels, SubObjs;
  // The objects come as A, B, D from T's level and then B, C from below A, which makes five
  // entries for four different parts and documents.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllSubStructureNodes(spT, &SubRels, &SubObjs));
  ASSERT_EQ(5, SubObjs.Size()) << "B is shown twice";
  CATListValCATBaseUnknown_var Joined;
  // The order of joining matters: T goes in first so that it leads the parts. Of the objects T, A,
  // B, D, B, C the filter keeps T, A, B, C as parts and then D, and drops the second B.
  Joined.Append(spT);
  Joined.Append(SubRels);
  Joined.Append(SubObjs);
  CATListValCATBaseUnknown_var ExpectedObjs, ExpectedRels;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::FilterForUniquePdmNodes2(Joined, NULL, NULL, &ExpectedObjs, &ExpectedRels));

  // C and R3 are in the lists beforehand. They are also part of the result, so an output that was
  // not emptied would show them in the first place instead of the last.
  CATListValCATBaseUnknown_var Objs = List({RepOf(spCont, "C")}), Rels = List({RepOf(spCont, "R3")});
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes(spT, &Objs, &Rels));
  EXPECT_EQ("T|A|B|C|D", PdmKeys(Objs)) << "the outputs are emptied first";
  EXPECT_EQ("R1|R2|R4|R5|R3", PdmKeys(Rels));
  // Compares the rep nodes themselves, not their keys. Equal keys would not tell whether B is
  // represented by its node below R2 or the one below R5.
  EXPECT_TRUE(Objs == ExpectedObjs) << "the same rep nodes as the filter of the joined lists";
  EXPECT_TRUE(Rels == ExpectedRels);
  KDNIRepNode_var spBParent;
  ASSERT_EQ(S_OK, KDNIRepNode_var(Objs[3])->GetParent(&spBParent));
  EXPECT_EQ("R2", PdmKeys(List({spBParent}))) << "B through the first rep node that shows it";

  CATListValCATBaseUnknown_var PdmObjs, PdmRels, ObjReps, RelReps;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllExpandedSubStrucPdmNodes(spT, &PdmObjs, &PdmRels, &ObjReps, &RelReps));
  EXPECT_EQ("T|A|B|C|D", kdn_model_test::Keys(PdmObjs));
  EXPECT_EQ("R1|R2|R4|R5|R3", kdn_model_test::Keys(PdmRels));
  EXPECT_TRUE(ObjReps == Objs);
  EXPECT_TRUE(RelReps == Rels);

  // A repeated instance name below A ends the collection: the outputs keep
  // what they held.
  ASSERT_EQ(S_OK, Read(TreeRel("R9", "A", "D", Instance("c1"))));
  Stamp({"R9", "D"});
  ASSERT_EQ(S_OK, spCont->UpdateRepTree(RepOf(spCont, "A"), &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  // The lists go in with the result of the successful call. Since they must come out unchanged,
  // the collection has to be complete before the outputs are emptied; emptying them at the start
  // would lose the caller's nodes on failure.
  const HRESULT hr = KDNRepTreeUtil::GetAllExpandedSubStrucRepNodes(spT, &Objs, &Rels);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_NE(std::string::npos, ErrorOf(hr).find("InstanceNameOccursMoreThanOnce_1023")) << ErrorOf(hr);
  EXPECT_EQ("T|A|B|C|D", PdmKeys(Objs));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// The direct sub-structure of a wide part: every relation and object once,
// in the order of the tree, also when a relation class is named twice and
// when the caller's lists already hold some of them (kept where they are).
TEST_F(RepTreeUtilTest, DirectSubStructureOfAFanTakesEachNodeOnceInTreeOrder) {
  std::string Body = TreeObj("T", "Assembly");
  std::string AllRels, AllObjs;
  const int iChildren = 12;
  // The expected texts grow in the same loop as the tree, so they follow the order in which the
  // relations are read. For i = 3 the loop adds F03 and R03, and both keys go to the end of their
  // text.
  for (int i = 1; i <= iChildren; i++) {
    const std::string Number = (i < 10 ? "0" : "") + std::to_string(i);
    Body += TreeObj("F" + Number) + TreeRel("R" + Number, "T", "F" + Number);
    AllRels += (i > 1 ? "|R" : "R") + Number;
    AllObjs += (i > 1 ? "|F" : "F") + Number;
  }
  ASSERT_EQ(S_OK, Read(Body));
  const KDNIRepNodeCont_var spCont = NewCont();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, spCont->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
  const KDNIRepNode_var spT = RepOf(spCont, "T");

  // The same class twice makes the collector go over the children twice. Without a check for nodes
  // already taken, the result would have 24 relations instead of 12.
  CATListValCATUnicodeString Twice;
  Twice.Append("Part BOM");
  Twice.Append("Part BOM");
  CATListValCATBaseUnknown_var Rels = List({RepOf(spCont, "R05")}), Objs;
  // The sixth argument TRUE empties the lists first, so the R05 put in above ends up in its tree
  // position, fifth, and not at the front.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllDirectSubStructureNodes(spT, Twice, &Rels, &Objs, NULL, TRUE, NULL));
  EXPECT_EQ(AllRels, PdmKeys(Rels)) << "emptied first";
  EXPECT_EQ(AllObjs, PdmKeys(Objs));

  // Added to what the lists hold: those stay first, in their order.
  Rels = List({RepOf(spCont, "R05"), RepOf(spCont, "R02")});
  Objs = List({RepOf(spCont, "F07")});
  // With FALSE the lists are kept: R05 and R02 stay in front, and the other ten follow in tree
  // order without these two. The object list is handled on its own, with F07 in front.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::GetAllDirectSubStructureNodes(spT, Twice, &Rels, &Objs, NULL, FALSE, NULL));
  EXPECT_EQ("R05|R02|R01|R03|R04|R06|R07|R08|R09|R10|R11|R12", PdmKeys(Rels));
  EXPECT_EQ("F07|F01|F02|F03|F04|F05|F06|F08|F09|F10|F11|F12", PdmKeys(Objs));
  ASSERT_EQ(S_OK, spCont->Cleanup());
}

// Uses one source and one target through several copies: into an empty container, onto a tree that
// shows more, and onto a tree that reaches A twice. Each step builds on the state the one before
// it left, so their order matters.
TEST_F(RepTreeUtilTest, ACopiedTreeShowsTheSourcesExpansionAndLeavesTheContainersModes) {
  const KDNIRepNodeCont_var spSource = ExpandedTree();
  const KDNIRepNodeCont_var spTarget = NewCont();
  // The copy takes a pointer to a handle it may change, which the const spTarget does not allow.
  // Both handles refer to the same container, so the result can be read through spTarget.
  KDNIRepNodeCont_var spTargetVar = spTarget;
  CATListValKDNNodeRelationInfo NoRelations;
  // The source's R2 branch collapsed: the copy does not show it.
  KDNIRepNode_var spR2 = RepOf(spSource, "R2");
  ASSERT_EQ(S_OK, spSource->DeExpand(&spR2));
  // Taken after R2 was collapsed, so the text is what the source shows at that moment and serves
  // as the reference for both copies below.
  const std::string Expected = PrintTrees(spSource);
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(RepOf(spSource, "T"), &spTargetVar, NoRelations));
  EXPECT_EQ(Expected, PrintTrees(spTarget));
  // Starts with the value that is not expected, so ONLY_CURRENT_NODES must really have been read
  // from the container.
  KDNNodesToRetrieve eNodes = ALL_NODES;
  ASSERT_EQ(S_OK, spTarget->GetPdmNodesToConsider(&eNodes));
  EXPECT_EQ(ONLY_CURRENT_NODES, eNodes);

  // A target with more than the source shows loses the extra branch.
  ASSERT_EQ(S_OK, Read(TreeObj("E") + TreeRel("R5", "A", "E", Instance("e1"))));
  Stamp({"R5", "E"});
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  KDNIRepNode_var spTargetA = RepOf(spTarget, "A");
  // Only the target is updated, so E shows up there and not in the source. That is the extra
  // branch the next copy has to remove.
  ASSERT_EQ(S_OK, spTarget->UpdateRepTree(spTargetA, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  // Makes sure that E is really there before the copy; otherwise the comparison with Expected
  // would pass without anything having been removed. A single letter is enough to search for, as
  // no other key and no class name in this tree has a capital E.
  ASSERT_NE(std::string::npos, PrintTrees(spTarget).find("E"));
  KDNIRepNode_var spTargetRoot = RepOf(spTarget, "T");
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CopyRepTreeInformation(RepOf(spSource, "T"), &spTargetRoot, NoRelations, TRUE));
  EXPECT_EQ(Expected, PrintTrees(spTarget));

  // A target that reaches the source's object over another relation too:
  // the object there is the one the source shows, and comes up expanded as
  // the source shows it.
  ASSERT_EQ(S_OK, Read(TreeRel("R9", "T", "A", Instance("a2"))));
  Stamp({"R9", "A"});
  // One level below T brings up R9 with a second rep node for A that shows no children yet. The R3
  // branch expected below R9 must therefore come from the copy.
  ASSERT_EQ(S_OK, spTarget->UpdateRepTree(spTargetRoot, &Down, TRUE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  ASSERT_NE(std::string::npos, PrintTrees(spTarget).find("R9")) << PrintTrees(spTarget);
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CopyRepTreeInformation(RepOf(spSource, "T"), &spTargetRoot, NoRelations, TRUE));
  // Looks for one piece of the text and not for the whole of Expected, because the target now has
  // R9, which the source does not show.
  EXPECT_NE(std::string::npos, PrintTrees(spTarget).find("  R9 [Part BOM >]\n    A\n      R3 [Part BOM >]\n        C\n"))
      << PrintTrees(spTarget);

  CATListValCATBaseUnknown_var Empty;
  EXPECT_EQ("AssertionFailedERR_1003",
            ErrorOf(KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(Empty, &spTargetVar, NoRelations)).substr(0, 23));

  // A relation node among the sources gets no root; the object beside it is
  // copied with its branch.
  const KDNIRepNodeCont_var spPicked = NewCont();
  KDNIRepNodeCont_var spPickedVar = spPicked;
  CATListValCATBaseUnknown_var Sources;
  Sources.Append(RepOf(spSource, "R1"));
  Sources.Append(RepOf(spSource, "A"));
  // R1 is passed over without an error, while A becomes a root. Its branch is the one from the
  // source, printed four spaces further left because the levels of T and R1 are gone.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(Sources, &spPickedVar, NoRelations));
  EXPECT_EQ("A\n  R3 [Part BOM >]\n    C\n", PrintTrees(spPicked));
  EXPECT_NE(std::string::npos, Expected.find("    A\n      R3 [Part BOM >]\n        C\n")) << Expected;
}

// A copy that fails below the top (a relation node of the source that lost
// its object node) leaves the target container in the modes it had: the
// nodes it considered before, and later updates that follow the relations
// they are given.
TEST_F(RepTreeUtilTest, ACopyThatFailsLeavesTheContainersModesAsTheyWere) {
  const KDNIRepNodeCont_var spSource = ExpandedTree();
  const KDNIRepNodeCont_var spTarget = NewCont();
  KDNIRepNodeCont_var spTargetVar = spTarget;
  CATListValKDNNodeRelationInfo NoRelations;
  ASSERT_EQ(S_OK, KDNRepTreeUtil::CopyRepTreeInfoToRepNodeCont(RepOf(spSource, "T"), &spTargetVar, NoRelations));
  const KDNNodesToRetrieve eAll = ALL_NODES;
  // Differs on purpose from ONLY_CURRENT_NODES, the mode seen after the successful copy. A
  // container that fell back to that mode would be noticed here.
  ASSERT_EQ(S_OK, spTarget->SetPdmNodesToConsider(eAll));

  // The source no longer shows R2, which comes after R1 in the target.
  KDNIRepNode_var spSourceR2 = RepOf(spSource, "R2");
  const HRESULT hrDeExpand = spSource->DeExpand(&spSourceR2);
  ASSERT_EQ(S_OK, hrDeExpand) << ErrorOf(hrDeExpand);
  KDNIRepNode_var spSourceC = RepOf(spSource, "C");
  // Removes C's rep node but leaves R3 in place. A relation node without an object below it breaks
  // the rule, checked by the copy, that a relation has exactly one object child.
  ASSERT_EQ(S_OK, spSource->RecursiveRemoveRepTree(&spSourceC, FALSE, FALSE));
  KDNIRepNode_var spTargetRoot = RepOf(spTarget, "T");
  // A's level reads the object nodes below the source's A: R3 has none.
  EXPECT_EQ("AssertionFailedERR_1003 ObjChildren.Size() == 1",
            ErrorOf(KDNRepTreeUtil::CopyRepTreeInformation(RepOf(spSource, "T"), &spTargetRoot, NoRelations, TRUE)));
  // The copy ends where R1's branch fails, before it reaches R2: the target
  // keeps the R2 branch.
  EXPECT_NE(std::string::npos, PrintTrees(spTarget).find("R2")) << PrintTrees(spTarget);

  // Starts with the other mode, so that ALL_NODES has to come from the container.
  KDNNodesToRetrieve eNodes = ONLY_CURRENT_NODES;
  ASSERT_EQ(S_OK, spTarget->GetPdmNodesToConsider(&eNodes));
  EXPECT_EQ(ALL_NODES, eNodes);
  // An update asked for another relation follows only that one: a new BOM
  // child of A does not come up with it.
  ASSERT_EQ(S_OK, Read(TreeObj("E") + TreeRel("R5", "A", "E", Instance("e1"))));
  Stamp({"R5", "E"});
  const CATListValKDNNodeRelationInfo Documents = Relations({KDNNodeRelationInfo("Part Document", "LEFT_TO_RIGHT")});
  KDNIRepNode_var spTargetA = RepOf(spTarget, "A");
  // The copy was to follow what the source shows and not a list of relations. If that mode were
  // still on, or the list were ignored, the stamped R5 would come up below A and the text would
  // contain E.
  ASSERT_EQ(S_OK, spTarget->UpdateRepTree(spTargetA, &Documents, TRUE, NULL, NULL, TRUE, FALSE, FALSE, 0, NULL));
  EXPECT_EQ(std::string::npos, PrintTrees(spTarget).find("E")) << PrintTrees(spTarget);
}

// The new nodes must come back in the order of the sources, not of the tree, because a caller
// pairs the two lists by position.
TEST_F(RepTreeUtilTest, ChildrenCopiedBelowAnotherParentMapToTheirSourcesByInstance) {
  const KDNIRepNodeCont_var spSource = ExpandedTree();
  const KDNIRepNodeCont_var spDiff = NewCont();
  KDNIRepNodeCont_var spDiffVar = spDiff;
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(TRUE));
  Stamp({"T"});
  // No relation list is given, so the difference tree starts with T alone. The children below it
  // then come from AddNodeListAsChildNodes and can be told from those of the source.
  ASSERT_EQ(S_OK, spDiff->UpdateRepTrees(Pdm("T"), NULL, TRUE, NULL, NULL, TRUE));
  KDNIRepNode_var spTargetRoot = RepOf(spDiff, "T");
  // Sources given in the reverse order of the tree.
  const CATListValCATBaseUnknown_var Sources = List({RepOf(spSource, "R2"), RepOf(spSource, "R1")});
  CATListValCATBaseUnknown_var NewNodes;
  // The sources are R2, R1 while the tree order is R1, R2. A result of "R1|R2" would mean that the
  // new nodes were handed back as the tree lists them.
  ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::AddNodeListAsChildNodes(Down, TRUE, RepOf(spSource, "T"), Sources,
                                                                    &spDiffVar, &spTargetRoot, &NewNodes));
  EXPECT_EQ("R2|R1", PdmKeys(NewNodes));
  EXPECT_FALSE(NewNodes[1] == Sources[1]) << "new rep nodes of the difference tree";
  EXPECT_EQ(243, KDNIRepNode_var(NewNodes[1])->GetNodeColor());
}

// Two instances under one relation identifier (one part used twice under
// the same instance name): each source still gets the new node of its own
// relation, not one node for both.
TEST_F(RepTreeUtilTest, ChildrenOfOneIdentifierMapToTheNewNodesOfTheirOwnRelations) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("B") + TreeRel("S1", "T", "B", Instance("same")) +
                       TreeRel("S2", "T", "B", Instance("same"))));
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  const KDNIRepNodeCont_var spSource = NewCont();
  ASSERT_EQ(S_OK, spSource->UpdateRepTrees(Pdm("T"), &Down, TRUE, NULL, NULL, TRUE));
  Stamp({"S1", "S2", "B"});
  ASSERT_EQ(S_OK, spSource->UpdateRepTree(RepOf(spSource, "T"), &Down, FALSE, NULL, NULL, TRUE, TRUE, FALSE, 0, NULL));
  // Both orders are needed. Pairing by position in the tree would pass for S1, S2 and be found out
  // only by the reversed list, while one node given to both sources would fail either way.
  for (const bool bReversed : {false, true}) {
    SCOPED_TRACE(bReversed ? "sources reversed" : "sources in tree order");
    const CATListValCATBaseUnknown_var Sources =
        bReversed ? List({RepOf(spSource, "S2"), RepOf(spSource, "S1")})
                  : List({RepOf(spSource, "S1"), RepOf(spSource, "S2")});
    // Each order starts from a new container with nothing below T, so no node from the first round
    // can be taken for a new one in the second.
    const KDNIRepNodeCont_var spFresh = NewCont();
    KDNIRepNodeCont_var spFreshVar = spFresh;
    Stamp({"T"});
    ASSERT_EQ(S_OK, spFresh->UpdateRepTrees(Pdm("T"), NULL, TRUE, NULL, NULL, TRUE));
    KDNIRepNode_var spFreshRoot = RepOf(spFresh, "T");
    CATListValCATBaseUnknown_var NewNodes;
    ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::AddNodeListAsChildNodes(Down, TRUE, RepOf(spSource, "T"), Sources,
                                                                      &spFreshVar, &spFreshRoot, &NewNodes));
    EXPECT_EQ(bReversed ? "S2|S1" : "S1|S2", PdmKeys(NewNodes));
  }
}

// A one-level copy lets the tree update take the target parent and the
// sources themselves; a copy of the sub-structure also everything below them.
TEST_F(RepTreeUtilTest, ACopyStampsOneLevelOrTheWholeSubStructureOfItsSources) {
  const KDNIRepNodeCont_var spSource = ExpandedTree();
  const CATListValKDNNodeRelationInfo Down = Relations({kBomDown});
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetShowRelations(TRUE));
  // Only R1 is given as source. One level stamps the target parent T and R1; the sub-structure
  // adds A, R3 and C. R2 and B appear in neither row, because they do not lie below a source.
  const struct {
    unsigned char bFirstLevelOnly;
    const char* pStamped;
  } Rows[] = {{TRUE, "T R1"}, {FALSE, "T R1 A R3 C"}};
  for (const auto& Row : Rows) {
    const KDNIRepNodeCont_var spDiff = NewCont();
    KDNIRepNodeCont_var spDiffVar = spDiff;
    Stamp({"T"});
    ASSERT_EQ(S_OK, spDiff->UpdateRepTrees(Pdm("T"), NULL, TRUE, NULL, NULL, TRUE));
    KDNIRepNode_var spTargetRoot = RepOf(spDiff, "T");
    // Comes after T was stamped and shown. The old stamp of T no longer equals the current index,
    // so finding T among the stamped nodes proves that the copy itself stamped it.
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::IncActionIndex());
    const int iCurrent = KDNGlobVarsUtil::GetCurrentActionIndex();
    ASSERT_EQ(S_OK, KDNRepTreeUtilTestAccess::AddNodeListAsChildNodes(Down, Row.bFirstLevelOnly, RepOf(spSource, "T"),
                                                                      List({RepOf(spSource, "R1")}), &spDiffVar,
                                                                      &spTargetRoot, NULL));
    std::string Stamped;
    // The keys are tried in a fixed order, so the text does not depend on the order of stamping.
    // R2 and B are in the list so that a stamp too many would show.
    for (const char* pKey : {"T", "R1", "A", "R3", "C", "R2", "B"})
      if (Pdm(pKey)->GetActionIndex() == iCurrent) Stamped += (Stamped.empty() ? "" : " ") + std::string(pKey);
    EXPECT_EQ(Row.pStamped, Stamped) << static_cast<int>(Row.bFirstLevelOnly);
  }
}

// The create-relation dialog of the session as far as the notification goes:
// what it was sent, as "<left key> -> <right keys> [<copy-position list
// sizes>] <relation class>".
class RepTreeUtilCreateRelationDialog : public CATDlgDialog {
 public:
  RepTreeUtilCreateRelationDialog() : CATDlgDialog(nullptr, "RepTreeUtilCreateRelationDialog") {}
  CATNotifPropagationMode AnalyseNotification(CATCommand* iSender, CATNotification* iNotification) override {
    // The dialog may be sent other notifications as well. Those, and any without a sender, are
    // recorded as "other" and passed on to the father, so a wrong call shows up in m_Received
    // instead of getting lost.
    KDNCreateRelationNotif* pNotif = dynamic_cast<KDNCreateRelationNotif*>(iNotification);
    if (!iSender || !pNotif) {
      m_Received.push_back("other");
      return CATNotifTransmitToFather;
    }
    KDNIRepNode_var spLeft;
    CATListValCATBaseUnknown_var Rights;
    CATRawCollPV Lists;
    // Lists runs parallel to Rights: entry i points to the instance rep nodes of right object i.
    // It is empty when the sender gave no instances.
    pNotif->GetLeftAndRightObject(&spLeft, &Rights, &Lists);
    std::string Text = PdmKeys(List({CATBaseUnknown_var(spLeft)})) + " -> " + PdmKeys(Rights) + " [";
    // The raw collection holds untyped pointers, so each one has to be cast back to the list type
    // it was filled with. Only the sizes are read; two right objects with one instance each give
    // "1 1".
    for (int i = 1; i <= Lists.Size(); i++)
      Text += (i > 1 ? " " : "") + std::to_string(static_cast<CATListValCATBaseUnknown_var*>(Lists[i])->Size());
    CATUnicodeString usClass;
    pNotif->GetRelationClassName(&usClass);
    m_Received.push_back(Text + "] " + usClass.ConvertToStdString());
    // Ends the notification here, so no father command sees a request that the dialog has handled.
    return CATNotifDontTransmitToFather;
  }
  std::vector<std::string> m_Received;

 private:
  // The helper of the same name in the fixture is protected and belongs to a class this dialog
  // does not derive from, hence a copy of its own.
  static CATListValCATBaseUnknown_var List(const std::vector<CATBaseUnknown_var>& iNodes) {
    CATListValCATBaseUnknown_var Nodes;
    for (const CATBaseUnknown_var& spNode : iNodes) Nodes.Append(spNode);
    return Nodes;
  }
};

// A paste onto a node hands the session's create-relation dialog the left
// object, the right objects and, per right object, its instance rep nodes;
// the dialog forwards a ready notification with the other form. Without a
// dialog nothing is sent and the call fails.
TEST_F(RepTreeUtilTest, TheCreateRelationRequestReachesTheSessionsDialog) {
  ASSERT_EQ(S_OK, Read(TreeObj("T", "Assembly") + TreeObj("A", "Assembly") + TreeObj("B", "Assembly")));
  const KDNIRepNodeCont_var spCont = NewCont();
  const KDNIRepNode_var spT = Rep(spCont, Pdm("T")), spA = Rep(spCont, Pdm("A")), spB = Rep(spCont, Pdm("B"));
  // Second rep nodes of A and B, used as their instances. They have the same PDM nodes as spA and
  // spB, which is how each can be matched to its right object.
  const KDNIRepNode_var spA2 = Rep(spCont, Pdm("A")), spB2 = Rep(spCont, Pdm("B"));
  KDNIGlobal_var spIGlobal;
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::GetGlobalInterface(&spIGlobal));
  KDNGVFakeGlobal* pGlobal = dynamic_cast<KDNGVFakeGlobal*>(static_cast<KDNIGlobal*>(spIGlobal));
  ASSERT_NE(pGlobal, nullptr);

  // Created but not yet entered in the global object, so the first request below still finds no
  // dialog and fails with the name of the getter.
  RepTreeUtilCreateRelationDialog* pDialog = new RepTreeUtilCreateRelationDialog();
  EXPECT_EQ("HResultFailedERR_1001 spIGlobal->GetCreateRelationDialogPtr",
            kdn_test::Outcome(KDNRepTreeUtil::SendCreateRelationNotification(spT, List({spA}),
                                                                              CATListValCATBaseUnknown_var())))
      << "no dialog";
  pGlobal->m_pCreateRelationDialog = pDialog;
  // A2 goes with A and B2 with B, hence "[1 1]". The second request has no instances and gives
  // "[]". Neither sets a relation class, so both expected texts end in a space after the bracket.
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SendCreateRelationNotification(spT, List({spA, spB}), List({spA2, spB2})));
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SendCreateRelationNotification(spT, List({spB}), CATListValCATBaseUnknown_var()));
  EXPECT_EQ(pDialog->m_Received, (std::vector<std::string>{"T -> A|B [1 1] ", "T -> B [] "}));
  // Without a left object the notification cannot be filled. The count checked next must stay at
  // 2, which shows that the filling comes before the sending.
  EXPECT_EQ("NoInterfaceERR_1002 spIRepNodeOnLeftObject",
            kdn_test::Outcome(KDNRepTreeUtil::SendCreateRelationNotification(KDNIRepNode_var(), List({spA}),
                                                                              CATListValCATBaseUnknown_var())));
  EXPECT_EQ(pDialog->m_Received.size(), 2u) << "a failed fill sends nothing";

  // In this form the caller fills the notification and keeps its reference: it is still valid
  // after the call, and the test gives it up with its own Release.
  KDNCreateRelationNotif* pOwn = new KDNCreateRelationNotif();
  ASSERT_EQ(S_OK, pOwn->SetLeftAndRightObject(spA, List({spB}), CATListValCATBaseUnknown_var()));
  pOwn->SetRelationClassName("Part BOM");
  ASSERT_EQ(S_OK, KDNRepTreeUtil::SendCreateRelationNotification(pOwn));
  EXPECT_EQ(pDialog->m_Received.back(), "A -> B [] Part BOM");
  pOwn->Release();
  EXPECT_EQ(kdn_test::kAssertionFailed + "pNotification != NULL",
            kdn_test::Outcome(KDNRepTreeUtil::SendCreateRelationNotification(nullptr)));
  // Taken out of the global object before it is released, so that the global object does not keep
  // a pointer to a dialog that is gone.
  pGlobal->m_pCreateRelationDialog = nullptr;
  pDialog->Release();
  KDNRepTreeUtilTestAccess::ReleaseCreateRelationNotification();
}

}  // namespace reptreeutil_test
