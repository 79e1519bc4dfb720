// The design tables of a referenced CATIA file: the record of one design
// table with its PDM object and relation, the lists of a document, and the
// renaming of the sheet files after the names PDM gave them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "KDNMainPsnNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "SyncRefFilesTestSupport.h"
#include "SyncStateFakes.h"

namespace sync_dt {

using kdn_test::Outcome;
using Access = KDNSyncRefFilesTestAccess;

// "status/class/key" of a record.
std::string Record(const KDNPdmNodeForSync& Rec) {
  KDNIPdmNode_var spNode;
  const std::string Key =
      Rec.PdmNodeExists() && SUCCEEDED(Rec.GetPdmNode(&spNode)) ? spNode->GetPdmKey().ConvertToStdString() : "-";
  return Rec.GetPdmStatusString().ConvertToStdString() + "/" + Rec.GetPdmClassString().ConvertToStdString() + "/" + Key;
}

class SyncDesignTables : public SyncRfTest {
 protected:
  void SetUp() override {
    SyncRfTest::SetUp();
    std::filesystem::create_directory(m_Folder / "one");
    std::filesystem::create_directory(m_Folder / "two");
  }
  // A sheet file outside the exchange folder.
  std::string Sheet(const std::string& iRelativePath, const std::string& iContent) {
    const std::string path = (m_Folder / iRelativePath).string();
    std::ofstream(path, std::ios::binary) << iContent;
    return path;
  }
  static std::string Path(const CATIDesignTable_var& spTable) {
    CATUnicodeString usPath;
    const HRESULT hr = KDNDesignTable(spTable).GetFilePath(&usPath);
    return SUCCEEDED(hr) ? usPath.ConvertToStdString() : Outcome(hr);
  }
};

TEST_F(SyncDesignTables, ARecordPairsTheDesignTableWithItsObjectOrRelation) {
  const KDNIPdmNode_var spObject = SyncRfObjNode::Make("O-1");
  const struct {
    const char* name;
    KDNIPdmNode_var node;
    const char* object;
    const char* relation;
  } Rows[] = {
      {"none", KDNIPdmNode_var(), "NOT_IN_PDM/CAD DesignTable/-", "NOT_IN_PDM/DT Rel/-"},
      {"object", spObject, "EXISTING/CAD DesignTable/O-1", "NOT_IN_PDM/DT Rel/-"},
      {"relation", SyncRfRelNode::Make("R-1", spObject), "EXISTING/CAD DesignTable/O-1", "EXISTING/DT Rel/R-1"},
  };
  for (const auto& Row : Rows) {
    KDNDesignTableInfoForSync Info;
    ASSERT_EQ(S_OK, Info.Build(KDNDesignTable(), Row.node)) << Row.name;
    EXPECT_EQ(Row.object, Record(Access::ObjRecord(Info))) << Row.name;
    EXPECT_EQ(Row.relation, Record(Access::RelRecord(Info))) << Row.name;
  }
  KDNDesignTableInfoForSync Info;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmRelNode->GetRightObject",
            Outcome(Info.Build(KDNDesignTable(), SyncRfRelNode::Make("R-2", KDNIPdmNode_var()))));
  EXPECT_EQ("AssertionFailedERR_1003 pspIPdmNode != NULL", Outcome(Info.GetPdmNode(nullptr)));

  // Equality is that of the design tables; two empty ones are never equal.
  const KDNDesignTable Table(CATKnowledgeModel::NewDesignTable("T", Sheet("one/T.xls", "t").c_str()));
  KDNDesignTableInfoForSync WithTable, SameTable, Empty;
  ASSERT_EQ(S_OK, WithTable.Build(Table, spObject));
  ASSERT_EQ(S_OK, SameTable.Build(Table, KDNIPdmNode_var()));
  ASSERT_EQ(S_OK, Empty.Build(KDNDesignTable(), spObject));
  EXPECT_TRUE(WithTable == SameTable);
  EXPECT_FALSE(WithTable != SameTable);
  EXPECT_FALSE(Empty == Empty);
  EXPECT_TRUE(Empty != KDNDesignTableInfoForSync(Empty));
  EXPECT_FALSE(WithTable == Empty);
}

TEST_F(SyncDesignTables, ARecordNeedsASessionUsingDesignTables) {
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDesignTableType", "CAD DesignTable"}}));
  KDNDesignTableInfoForSync Info;
  EXPECT_EQ("AssertionFailedERR_1003 bUseDesignTables == TRUE", Outcome(Info.Build(KDNDesignTable(), KDNIPdmNode_var())));
}

TEST_F(SyncDesignTables, OnlyADirtyDocumentFillsTheListsAndThoseFromPdmStay) {
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  pProduct->AddTable(Sheet("one/A.xls", "a"));
  pProduct->AddTable(Sheet("two/B.xls", "b"));
  KDNDesignTableMgrForSync Mgr{KDNIPdmUpdCtx_var()};
  Access::List(Mgr, 5).Append(Access::FromPdm("A.xls", SyncRfObjNode::Make("O-A")));
  Access::List(Mgr, 3).Append(KDNDesignTableInfoForSync());  // left over from a build before

  ASSERT_EQ(S_OK, Mgr.BuildFromPsnNode(spProduct));
  for (int l = 0; l < 5; l++) EXPECT_EQ(0, Access::List(Mgr, l).Size()) << "list " << l;
  EXPECT_EQ(1, Access::List(Mgr, 5).Size());
  EXPECT_TRUE(Access::Product(Mgr) == spProduct);

  pProduct->m_bDirty = true;
  ASSERT_EQ(S_OK, Mgr.BuildFromPsnNode(spProduct));
  ASSERT_EQ(2, Access::List(Mgr, 0).Size());
  EXPECT_EQ("NOT_IN_PDM/CAD DesignTable/-", Record(Access::ObjRecord(Access::List(Mgr, 0)[1])));
  EXPECT_TRUE(Access::Table(Access::List(Mgr, 0)[1]).IsValid());
  EXPECT_EQ(1, Access::List(Mgr, 5).Size());
  EXPECT_EQ("NoInterfaceERR_1002 spPsnNode", Outcome(Mgr.BuildFromPsnNode(SyncStBareProduct::Make("Bare"))));
}

// A design-table relation of the file whose sheet the modified document no
// longer has is listed to be deleted, with the relation and its object, so
// that the request asks PDM to remove it; the document's own sheet is new.
TEST_F(SyncDesignTables, ARelationWhoseSheetIsGoneIsListedToBeDeleted) {
  SyncRfObjNode* pFile = nullptr;
  const KDNIPdmNode_var spFile = SyncRfObjNode::Make("F-1", "P.CATPart", &pFile);
  SyncRfObjNode* pGone = nullptr;
  const KDNIPdmNode_var spGone = SyncRfObjNode::Make("O-GONE", "GONE.xls", &pGone);
  pGone->m_Info["KdnPdmFileObjInfo"] = "GONE.xls";
  pFile->m_RightNodes["DT Rel"].push_back(CATBaseUnknown_var(SyncRfRelNode::Make("R-9", spGone)));
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  pProduct->m_spFile = spFile;
  pProduct->m_bDirty = true;
  pProduct->AddTable(Sheet("one/A.xls", "a"));
  KDNDesignTableMgrForSync Mgr{KDNIPdmUpdCtx_var()};
  ASSERT_EQ("ok", Outcome(Mgr.BuildFromPsnNode(spProduct)));
  EXPECT_EQ(1, Access::List(Mgr, 0).Size());
  ASSERT_EQ(1, Access::List(Mgr, 2).Size());
  EXPECT_EQ("EXISTING/CAD DesignTable/O-GONE", Record(Access::ObjRecord(Access::List(Mgr, 2)[1])));
  EXPECT_EQ("EXISTING/DT Rel/R-9", Record(Access::RelRecord(Access::List(Mgr, 2)[1])));
  EXPECT_FALSE(Access::Table(Access::List(Mgr, 2)[1]).IsValid());
}

// Each record named by PDM renames one sheet file: the one of its PDM object,
// or, for an object PDM made in this transaction, the first sheet of that
// file name not renamed yet. A rename is registered once the copy exists.
TEST_F(SyncDesignTables, SheetsAreRenamedOncePairedByPdmObjectAndRegisteredAfterTheCopy) {
  SyncRfUpdCtx* pCtx = nullptr;
  const KDNIPdmUpdCtx_var spCtx = SyncRfUpdCtx::Make(&pCtx);
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  const std::string a = Sheet("one/A.xls", "a"), b = Sheet("two/B.xls", "b");
  const CATIDesignTable_var spA = pProduct->AddTable(a), spB = pProduct->AddTable(b);

  KDNDesignTableMgrForSync Mgr{spCtx};
  EXPECT_EQ(S_OK, Mgr.RenameDesignTablesFromPdm(spProduct)) << "nothing named by PDM";
  EXPECT_EQ("NoInterfaceERR_1002 spProduct", Outcome(Mgr.RenameDesignTablesFromPdm(CATIProduct_var())));

  // B is the untouched design table of object O-9: the record of O-9 takes
  // B even under A's name. Two new objects of A's name: the first takes A,
  // the second finds no sheet left. A name matching no sheet is left too.
  const KDNIPdmNode_var spKnown = SyncRfObjNode::Make("O-9", "Known.xls");
  KDNDesignTableInfoForSync Untouched;
  ASSERT_EQ(S_OK, Untouched.Build(KDNDesignTable(spB), SyncRfRelNode::Make("R-9", spKnown)));
  Access::List(Mgr, 4).Append(Untouched);
  Access::List(Mgr, 5).Append(Access::FromPdm("A.xls", spKnown));
  Access::List(Mgr, 5).Append(Access::FromPdm("A.xls", SyncRfObjNode::Make("O-1", "Pdm_1.xls")));
  Access::List(Mgr, 5).Append(Access::FromPdm("A.xls", SyncRfObjNode::Make("O-2", "Pdm_2.xls")));
  Access::List(Mgr, 5).Append(Access::FromPdm("Gone.xls", SyncRfObjNode::Make("O-3", "Pdm_3.xls")));
  ASSERT_EQ(S_OK, Mgr.RenameDesignTablesFromPdm(spProduct));
  EXPECT_EQ(ExMapFile("Known.xls").string(), Path(spB));
  EXPECT_EQ(ExMapFile("Pdm_1.xls").string(), Path(spA));
  EXPECT_EQ("b", ReadExMapFile("Known.xls"));
  EXPECT_EQ("a", ReadExMapFile("Pdm_1.xls"));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Pdm_2.xls")));
  EXPECT_FALSE(std::filesystem::exists(ExMapFile("Pdm_3.xls")));
  ASSERT_EQ(2, pCtx->m_Renamed.size());
  EXPECT_EQ(b + " -> O-9", pCtx->m_Renamed[0]);
  EXPECT_EQ(a + " -> O-1", pCtx->m_Renamed[1]);
}

TEST_F(SyncDesignTables, AFailedCopyIsNotRegistered) {
  SyncRfUpdCtx* pCtx = nullptr;
  const KDNIPdmUpdCtx_var spCtx = SyncRfUpdCtx::Make(&pCtx);
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  const std::string a = Sheet("one/A.xls", "a");
  const CATIDesignTable_var spA = pProduct->AddTable(a);

  // The target is taken: the copy fails and nothing is registered.
  WriteExMapFile("Busy.xls", "someone else's");
  KDNDesignTableMgrForSync Busy{spCtx};
  Access::List(Busy, 5).Append(Access::FromPdm("A.xls", SyncRfObjNode::Make("O-B", "Busy.xls")));
  EXPECT_EQ("AssertionFailedERR_1003 bNewFileExists == FALSE", Outcome(Busy.RenameDesignTablesFromPdm(spProduct)));
  EXPECT_EQ(a, Path(spA));
  EXPECT_EQ("someone else's", ReadExMapFile("Busy.xls"));
  EXPECT_EQ(0, pCtx->m_Renamed.size());

  // A sheet found by name for a record without PDM object.
  KDNDesignTableMgrForSync NoObject{spCtx};
  Access::List(NoObject, 5).Append(Access::FromPdm("A.xls", KDNIPdmNode_var()));
  EXPECT_NE("ok", Outcome(NoObject.RenameDesignTablesFromPdm(spProduct)));
  EXPECT_EQ(a, Path(spA));
  EXPECT_EQ(0, pCtx->m_Renamed.size());
}

// A main node whose design-table check the test calls itself.
class DtCheckNode : public KDNMainPsnNodeForSync {
 public:
  DtCheckNode() : KDNMainPsnNodeForSync(KDNIPdmUpdCtx_var(), FALSE) {}
  using KDNCatiaNodeForSync::DesignTableNeedsPdmUpdate;
  // "needed: texts" of one check.
  std::string Check() const {
    CATListValCATUnicodeString Actions;
    unsigned char bNeeded = FALSE;
    const HRESULT hr = DesignTableNeedsPdmUpdate(&Actions, &bNeeded);
    if (FAILED(hr)) return Outcome(hr);
    std::string Text = bNeeded ? "needed:" : "not needed:";
    for (int i = 1; i <= Actions.Size(); i++) Text += " " + Actions[i].ConvertToStdString();
    return Text;
  }
};

// The checks of one build classify the design tables of the node's document
// once (the file's design-table relations are read once); each build of the
// node, the reply and the finalisation classify them anew.
TEST_F(SyncDesignTables, TheChecksOfABuildClassifyTheDesignTablesOnce) {
  SyncRfObjNode* pFile = nullptr;
  const KDNIPdmNode_var spFile = SyncRfObjNode::Make("F-1", "P.CATPart", &pFile);
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  pProduct->m_spFile = spFile;
  pProduct->AddTable(Sheet("one/A.xls", "a"));
  DtCheckNode Node;
  ASSERT_EQ("ok", Outcome(Node.BuildFromMainPsnNode(spProduct, CATListValCATUnicodeString())));
  for (int iCheck = 1; iCheck <= 3; iCheck++)
    EXPECT_EQ("needed: NewDesignTables (1)", Node.Check()) << "check " << iCheck;
  EXPECT_EQ(1u, pFile->m_Asked.size()) << "one classification for the three checks";

  // A second sheet is seen by the next build, not by the checks before it.
  pProduct->AddTable(Sheet("two/B.xls", "b"));
  EXPECT_EQ("needed: NewDesignTables (1)", Node.Check());
  ASSERT_EQ("ok", Outcome(Node.BuildFromMainPsnNode(spProduct, CATListValCATUnicodeString())));
  EXPECT_EQ("needed: NewDesignTables (2)", Node.Check());
  EXPECT_EQ("needed: NewDesignTables (2)", Node.Check());
  EXPECT_EQ(2u, pFile->m_Asked.size());
  Node.ForgetDesignTableChanges();
  EXPECT_EQ("needed: NewDesignTables (2)", Node.Check());
  EXPECT_EQ(3u, pFile->m_Asked.size());

  // A session without design tables classifies nothing.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDesignTableType", "CAD DesignTable"}}));
  Node.ForgetDesignTableChanges();
  EXPECT_EQ("not needed:", Node.Check());
  EXPECT_EQ(3u, pFile->m_Asked.size());
}

// The texts of one check, in the order new, newly related, deleted, each
// with its count: one sheet PDM does not know and two relations of the file
// whose sheets are gone.
TEST_F(SyncDesignTables, TheCheckCountsNewAndDeletedDesignTablesInThatOrder) {
  SyncRfObjNode* pFile = nullptr;
  const KDNIPdmNode_var spFile = SyncRfObjNode::Make("F-1", "P.CATPart", &pFile);
  for (const char* pcGone : {"GONE1", "GONE2"}) {
    const std::string Key = std::string("O-") + pcGone, Name = std::string(pcGone) + ".xls",
                      Rel = std::string("R-") + pcGone;
    SyncRfObjNode* pGone = nullptr;
    const KDNIPdmNode_var spGone = SyncRfObjNode::Make(Key.c_str(), Name.c_str(), &pGone);
    pGone->m_Info["KdnPdmFileObjInfo"] = Name;
    pFile->m_RightNodes["DT Rel"].push_back(CATBaseUnknown_var(SyncRfRelNode::Make(Rel.c_str(), spGone)));
  }
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  pProduct->m_spFile = spFile;
  pProduct->AddTable(Sheet("one/A.xls", "a"));
  DtCheckNode Node;
  ASSERT_EQ("ok", Outcome(Node.BuildFromMainPsnNode(spProduct, CATListValCATUnicodeString())));
  EXPECT_EQ("needed: NewDesignTables (1) DeletedDesignTables (2)", Node.Check());
}

}  // namespace sync_dt
