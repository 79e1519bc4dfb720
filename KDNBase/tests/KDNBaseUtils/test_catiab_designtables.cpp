// Design tables: the design-table object, the classification of a
// document's design tables against the PDM, and their PDM objects in the
// load registry.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CATDftDrawingModel.h"
#include "CATIDesignTable.h"
#include "CATKnowledgeModel.h"
#include "CATListValKDNDesignTable.h"
#include "KDNDesignTable.h"
#include "KDNDesignTableUtil.h"
#include "KDNDocUtilTestFixture.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLoadManager.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNTestSupport.h"
#include "KDNTraceTestSupport.h"

namespace catiab_dt {

using kdn_test::Outcome;

// A PDM object node with KdnInfo entries and, for a CATIA file object, its
// design-table relations (relation node, object node) in order.
class CatiabDtObjNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  // The key is copied out of m_usKey, the same member GetPdmKey hands back by reference, so both
  // ways of asking for the key agree.
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  CATUnicodeString m_usKey;
  // Values are kept as text, booleans included; an entry with an empty text still counts as
  // existing, which is different from an entry left out.
  std::map<std::string, std::string> m_Info;
  // First is the relation node, second the object at its right end; GetRightNodes delivers the
  // pairs in this order.
  std::vector<std::pair<CATBaseUnknown_var, CATBaseUnknown_var>> m_Relations;
  // Holds the relation class of the last GetRightNodes call, so that a test can check that the
  // class came from the session attribute "CatiaDesignTableRelType".
  std::string m_RelationClassAsked;

  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  // The text must equal kClass, which is declared further down: the session's "CATDesignTableType"
  // and the file-object info of DtObject are built from that constant.
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = "CAD DesignTable";
    return S_OK;
  }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return GetClassName(pusPdmClass); }
  // A missing entry is reported in one of two ways. With pbExists the call succeeds, sets the flag
  // to false and leaves *pusAttrValue as it was; without pbExists the call itself fails with
  // E_FAIL.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  // Same contract for a missing entry as the text form. An existing entry is TRUE for exactly
  // "true"; another spelling, such as "True" or "1", reads as FALSE.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean,
                         CATBoolean* pbExists) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pbAttrValue = it->second == "true" ? TRUE : FALSE;
    return S_OK;
  }
  // The filter arguments are ignored and all pairs come back. Either list may be null. Lists that
  // are given are emptied first and then filled in step, so index i of the relations belongs to
  // index i of the objects.
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                        CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&, const CATBoolean&,
                        const CATListValCATUnicodeString&, const CATBoolean&) override {
    m_RelationClassAsked = usRelationName.ConvertToStdString();
    if (pPdmRels) pPdmRels->RemoveAll();
    if (pPdmObjs) pPdmObjs->RemoveAll();
    for (const auto& r : m_Relations) {
      if (pPdmRels) pPdmRels->Append(r.first);
      if (pPdmObjs) pPdmObjs->Append(r.second);
    }
    return S_OK;
  }
  // The description is the key, so a message that quotes a node's description can be compared with
  // the key given to Make.
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean) override {
    *pusDescriptionString = m_usKey;
    return S_OK;
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;

  // Goes from the interface handle back to the test class, to change its relations or read what it
  // was asked. The dynamic_cast gives null for a node of another class, and callers use the result
  // unchecked, so pass only nodes that came from Make.
  static CatiabDtObjNode* Of(const KDNIPdmNode_var& spNode) {
    return dynamic_cast<CatiabDtObjNode*>(static_cast<KDNIPdmNode*>(spNode));
  }
  // The node is handed out as an interface handle only; a test that needs the concrete object
  // again gets it through Of. Without iInfo the node has a key and no KdnInfo entries at all.
  static KDNIPdmNode_var Make(const char* iKey, std::map<std::string, std::string> iInfo = {}) {
    CatiabDtObjNode* pNode = new CatiabDtObjNode();
    pNode->m_usKey = iKey;
    pNode->m_Info = std::move(iInfo);
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
};

// A relation node that carries nothing but its key. The tests use keys such as "R-KEPT" for
// relations and "O-KEPT" for objects, so the classification text shows which of the two kinds a
// list holds.
class CatiabDtRelNode : public KDNStubPdmRelNode {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  CATUnicodeString m_usKey;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  static KDNIPdmNode_var Make(const char* iKey) {
    CatiabDtRelNode* pNode = new CatiabDtRelNode();
    pNode->m_usKey = iKey;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
};

}  // namespace catiab_dt

using catiab_dt::CatiabDtObjNode;
using catiab_dt::CatiabDtRelNode;
// These macros stand at global scope, which is why the using declarations above bring the two
// class names out of the namespace. Each CATImplementBOA line ties the class to one interface, so
// that a handle of that interface can be obtained from a plain CATBaseUnknown, as Classified::Keys
// does.
CATImplementClass(CatiabDtObjNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, CatiabDtObjNode);
CATImplementBOA(KDNIPdmNode, CatiabDtObjNode);
CATImplementBOA(KDNINode, CatiabDtObjNode);
CATImplementBOA(KDNINodeAttributes, CatiabDtObjNode);
CATImplementClass(CatiabDtRelNode, Implementation, CATBaseUnknown, CATNull);
// The relation node is tied to the relation interface, not to the object or attribute interfaces,
// so a query for KDNIPdmObjNode tells the two node classes apart.
CATImplementBOA(KDNIPdmRelNode, CatiabDtRelNode);
CATImplementBOA(KDNIPdmNode, CatiabDtRelNode);
CATImplementBOA(KDNINode, CatiabDtRelNode);

namespace catiab_dt {

// The second half of a file-object info: a sheet "Bolts.xls" has the info "Bolts/CAD DesignTable".
// The session stores the same text as "CATDesignTableType", and the registry lookups in the tests
// append it to the bare name.
const char* const kClass = "CAD DesignTable";

// Each test starts with an empty load registry and a session that has design tables switched on.
// Both are global state, so they are set before and cleared after every test.
class CatiabDesignTables : public KDNDocUtilTest {
 protected:
  void SetUp() override {
    KDNDocUtilTest::SetUp();
    // The load manager is one global object. An entry left in it would be found by name in a later
    // test and turn a new design table into a related one.
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "true"},
                                     {"CatiaDesignTableRelType", "DT Rel"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATProductType", "CAD Product"},
                                     {"CATDrawingType", "CAD Drawing"},
                                     {"CATDesignTableType", kClass},
                                     {"CatiaFileType", "CAD"}}));
  }
  void TearDown() override {
    // The global state used by these tests is cleared first and the base fixture is taken down
    // last, the reverse of SetUp.
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNDocUtilTest::TearDown();
  }
  // A sheet file with the content, in the exchange folder or elsewhere.
  std::string Sheet(const std::string& iName, bool iInExMap = true, const std::string& iContent = "x") {
    // The folder decides much of the behaviour tested here: a sheet in the exchange folder can be
    // used where it lies, one elsewhere has to be copied or uploaded.
    const std::string path = iInExMap ? ExMapPath(iName.c_str()) : OtherPath(iName.c_str());
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the path is returned. An existing file of that name is replaced; binary mode keeps
    // the content byte for byte.
    std::ofstream(path, std::ios::binary) << iContent;
    return path;
  }
  // A file that does not exist reads as an empty text, so compare with a content that is not empty
  // when the file's presence matters.
  static std::string Content(const std::string& iPath) {
    std::ifstream In(iPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
  }
  // The path is only passed on: no file is created here. That allows a design table with a missing
  // sheet, or with "NONE" in place of a path.
  static CATIDesignTable_var Table(const std::string& iPath, const char* iName = "DesignTable.1") {
    return CATKnowledgeModel::NewDesignTable(iName, iPath.c_str());
  }
  // On failure the outcome text takes the place of the path, so a comparison with an expected path
  // fails and shows the error as well.
  static std::string Path(const KDNDesignTable& DesignTable) {
    CATUnicodeString usPath;
    const HRESULT hr = DesignTable.GetFilePath(&usPath);
    return SUCCEEDED(hr) ? usPath.ConvertToStdString() : Outcome(hr);
  }
  // A PDM design-table object, registered under its file-object info when asked.
  static KDNIPdmNode_var DtObject(const char* iKey, const char* iName, bool iHasFile = true) {
    // For "Taken" the entries are the info "Taken/CAD DesignTable" and the file name "Taken.xls".
    // Two objects made with the same iName therefore share one info, whatever their keys are.
    return CatiabDtObjNode::Make(iKey, {{"KdnPdmFileObjInfo", std::string(iName) + "/" + kClass},
                                       {"KdnHasFile", iHasFile ? "true" : "false"},
                                       {"CatiaFileName", std::string(iName) + ".xls"}});
  }
  // Adds the node to the fake container under its key and then to the load registry. The ASSERT
  // needs a void function and leaves only this one: after a failure here the calling test still
  // runs on.
  static void Register(const KDNIPdmNode_var& spNode) {
    KDNFakePdmNodeCont::AddNode(spNode->GetPdmKey().ConvertToStdString().c_str(), spNode);
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spNode, NULL, "", NULL_var, NULL)));
  }
};

TEST_F(CatiabDesignTables, AnEmptyObjectIsEqualToNothingAndFailsOnTheHandle) {
  KDNDesignTable Empty;
  EXPECT_FALSE(Empty.IsValid());
  // An empty object is unequal even to itself, much like a NaN, so two empty objects never count
  // as the same design table. IsValid is the way to ask for emptiness.
  EXPECT_FALSE(Empty == Empty);
  EXPECT_TRUE(Empty != KDNDesignTable());
  // Calls that need the CATIA object fail and name the missing handle. ToString and ToXml below
  // succeed instead and put "-" for both names.
  EXPECT_EQ("NoInterfaceERR_1002 m_spIDesignTable", Path(Empty));
  CATUnicodeString usText;
  EXPECT_EQ("NoInterfaceERR_1002 m_spIDesignTable", Outcome(Empty.GetPdmFileObjInfo(&usText)));
  EXPECT_EQ("NoInterfaceERR_1002 m_spIDesignTable", Outcome(Empty.CopyToExMap(NULL_var)));
  EXPECT_EQ("NoInterfaceERR_1002 m_spIDesignTable", Outcome(Empty.Rename("/tmp/x.xls")));
  EXPECT_EQ("NoInterfaceERR_1002 m_spIDesignTable", Outcome(Empty.SetCatiaDesignTableObject(NULL_var)));
  EXPECT_EQ("Design Table: '-' / '-'", Empty.ToString().ConvertToStdString());
  // The text already present shows that ToXml appends to its argument and does not replace it.
  CATUnicodeString usXml = "<o>";
  EXPECT_EQ("ok", Outcome(Empty.ToXml(&usXml)));
  EXPECT_EQ("<o><catiaDesignTable pdmObjName=\"-\" fileName=\"-\"></catiaDesignTable>", usXml.ConvertToStdString());

  // Lists compare by the design tables; a list holding an empty object is
  // equal to itself only.
  CATListValKDNDesignTable List;
  List.Append(Empty);
  const CATListValKDNDesignTable Copy(List);
  EXPECT_TRUE(List == List);
  EXPECT_FALSE(List == Copy);
  // List positions start at 1, so 0 means not found: Locate uses the same equality, under which
  // the empty object matches nothing.
  EXPECT_EQ(0, List.Locate(Empty));
  const KDNDesignTable Real(Table(Sheet("a.xls")));
  List.Append(Real);
  // The empty object holds position 1, the real one position 2. The searched object is a separate
  // copy, so a match depends on the design table behind it and not on the address of the wrapper.
  EXPECT_EQ(2, List.Locate(KDNDesignTable(Real)));
}

TEST_F(CatiabDesignTables, NamesInfoDisplayNameActivationAndRequestElement) {
  // The name has two dots, so the rows below show that only the last extension is cut:
  // "Bolts.rev2.xls" becomes "Bolts.rev2", not "Bolts".
  const KDNDesignTable DesignTable(Table(Sheet("Bolts.rev2.xls", false), "Table of bolts"));
  struct Row {
    unsigned char bKeep;
    const char* expected;
  };
  for (const Row& row : {Row{TRUE, "Bolts.rev2.xls"}, Row{FALSE, "Bolts.rev2"}}) {
    CATUnicodeString usName;
    ASSERT_EQ("ok", Outcome(DesignTable.GetFileName(&usName, row.bKeep)));
    EXPECT_EQ(row.expected, usName.ConvertToStdString());
  }
  CATUnicodeString usInfo, usExMap, usDisplay;
  ASSERT_EQ("ok", Outcome(DesignTable.GetPdmFileObjInfo(&usInfo)));
  // The info is the file name without its extension, a slash, and the design-table class from the
  // session. The extension is lost, so "Dup.xls" and "Dup.csv" would have the same info.
  EXPECT_EQ("Bolts.rev2/CAD DesignTable", usInfo.ConvertToStdString());
  ASSERT_EQ("ok", Outcome(DesignTable.GetExMapPath(&usExMap)));
  // The sheet was written outside the exchange folder and nothing has copied it, so GetExMapPath
  // gives the place the file would have there, not proof that it exists.
  EXPECT_EQ(ExMapPath("Bolts.rev2.xls"), usExMap.ConvertToStdString());

  // The alias wins over the name just set.
  KDNDesignTable Named = DesignTable;
  ASSERT_EQ("ok", Outcome(Named.SetDisplayName("Renamed")));
  ASSERT_EQ("ok", Outcome(Named.GetDisplayName(&usDisplay)));
  EXPECT_EQ("Renamed", usDisplay.ConvertToStdString());
  CATIDesignTable_var spTable;
  // The handle leads to the same CATIA object that Named works on: the alias and the activation
  // set through it below are seen by Named.
  Named.GetCatiaDesignTableObject(spTable);
  CATKnowledgeModel::SetAlias(spTable, "Alias");
  // Setting the name still reports success while an alias exists; only reading it back shows that
  // the alias is what the user sees.
  ASSERT_EQ("ok", Outcome(Named.SetDisplayName("Again")));
  ASSERT_EQ("ok", Outcome(Named.GetDisplayName(&usDisplay)));
  EXPECT_EQ("Alias", usDisplay.ConvertToStdString());
  EXPECT_EQ("AssertionFailedERR_1003 usDisplayName.GetLengthInChar() != 0", Outcome(Named.SetDisplayName("")));
  // 7 is neither TRUE nor FALSE, so the check below also proves that IsActivated wrote its result.
  unsigned char bActive = 7;
  CATKnowledgeModel::SetActivated(spTable, FALSE);
  ASSERT_EQ("ok", Outcome(Named.IsActivated(&bActive)));
  EXPECT_EQ(FALSE, bActive);

  // The request element escapes once and appends.
  const KDNDesignTable Amp(Table(Sheet("A&B.xls", false)));
  CATUnicodeString usXml = "<x/>";
  ASSERT_EQ("ok", Outcome(Amp.ToXml(&usXml)));
  EXPECT_EQ("<x/><catiaDesignTable pdmObjName=\"A&amp;B\" fileName=\"A&amp;B.xls\"></catiaDesignTable>",
            usXml.ConvertToStdString());
  // The readable form keeps the plain "&"; escaping belongs to the XML form alone.
  EXPECT_EQ("Design Table: 'A&B' / 'A&B.xls'", Amp.ToString().ConvertToStdString());

  // A design table without file.
  const KDNDesignTable None(Table("NONE"));
  CATUnicodeString usPath;
  // The call fails and yet fills the output with "NONE". A caller must go by the result code,
  // since the text looks like any other path.
  EXPECT_EQ("fail", Outcome(None.GetFilePath(&usPath)));
  EXPECT_EQ("NONE", usPath.ConvertToStdString());
}

TEST_F(CatiabDesignTables, CopyIntoTheExchangeFolderNeverOverwritesAnotherObjectsFile) {
  // No PDM object: the sheet's own name; the design table follows the copy.
  KDNDesignTable Own(Table(Sheet("data.txt", false, "own")));
  // With no PDM object the target name is the sheet's own, here "data.txt". The design table is
  // then set to the copy, which the next line reads back.
  ASSERT_EQ("ok", Outcome(Own.CopyToExMap(NULL_var)));
  EXPECT_EQ(ExMapPath("data.txt"), Path(Own));
  EXPECT_EQ("own", Content(ExMapPath("data.txt")));
  // Already there: nothing happens, and the trace says so under the
  // operation's name.
  std::string sOutcome;
  const std::string Trace =
      kdn_test::TracedOutput("ON", [&] { sOutcome = Outcome(Own.CopyToExMap(NULL_var)); });
  ASSERT_EQ("ok", sOutcome);
  EXPECT_NE(std::string::npos, Trace.find("KDNDesignTable::CopyToExMap -> original file path [" +
                                          ExMapPath("data.txt") + "] is already in the exchange map.\n"))
      << Trace;

  // A PDM object: its name with the sheet's own extension.
  const KDNIPdmNode_var spA = CatiabDtObjNode::Make("K-A", {{"CatiaFileName", "Table_A.xls"}});
  KDNDesignTable Pdm(Table(Sheet("data.txt", false, "pdm")));
  ASSERT_EQ("ok", Outcome(Pdm.CopyToExMap(spA)));
  // The base name comes from the PDM object's "Table_A.xls" and the extension from the sheet
  // "data.txt", which gives "Table_A.txt".
  EXPECT_EQ(ExMapPath("Table_A.txt"), Path(Pdm));
  KDNDesignTable NoExtension(Table(Sheet("noext", false)));
  ASSERT_EQ("ok", Outcome(NoExtension.CopyToExMap(spA)));
  // The dot is kept even when the sheet has no extension: "Table_A" plus "." plus nothing.
  EXPECT_EQ(ExMapPath("Table_A."), Path(NoExtension));

  // The target belongs to another registered PDM object: refused, nothing
  // changes. "Taken" is the registered object of the design table's name.
  const std::string taken = Sheet("Taken.xls", true, "server copy");
  const KDNIPdmNode_var spRegistered = DtObject("K-REG", "Taken");
  Register(spRegistered);
  // Same file name, other folder and other content, so the later checks can tell which of the two
  // files survived.
  const std::string local = Sheet("Taken.xls", false, "local edit");
  KDNDesignTable Clash(Table(local));
  const KDNIPdmNode_var spOther = CatiabDtObjNode::Make("K-OTHER", {{"CatiaFileName", "Taken.xls"}});
  // Both calls aim at "Taken.xls" in the exchange folder: this one through the object's file name,
  // the next through the sheet's own name. The file belongs to K-REG, so neither a different
  // object nor no object at all may take it.
  EXPECT_EQ("fail", Outcome(Clash.CopyToExMap(spOther)));
  EXPECT_EQ("fail", Outcome(Clash.CopyToExMap(NULL_var)));
  EXPECT_EQ(local, Path(Clash));
  EXPECT_EQ("server copy", Content(taken));
  // The same PDM object: its file is used as it is.
  ASSERT_EQ("ok", Outcome(Clash.CopyToExMap(spRegistered)));
  // The design table switches over to the file already there. "local edit" is not copied, so the
  // content in the exchange folder is still the server's.
  EXPECT_EQ(taken, Path(Clash));
  EXPECT_EQ("server copy", Content(taken));

  // A name from the server is one file name or nothing: the user learns
  // which name was refused, nothing is copied and the sheet stays.
  for (const char* pcName : {"../evil.xls", "sub/evil.xls", ".."}) {
    SCOPED_TRACE(pcName);
    const KDNIPdmNode_var spEvil = CatiabDtObjNode::Make("K-E", {{"CatiaFileName", pcName}});
    const std::string sheet = Sheet("e.xls", false);
    KDNDesignTable Evil(Table(sheet));
    // The error carries the refused name unchanged. The three cases are a step to the parent
    // folder, a subfolder, and a name that is only a folder reference.
    EXPECT_EQ(std::string("KDNMessageUtil.FileNameFromPdmNotAllowed_1441 ") + pcName,
              Outcome(Evil.CopyToExMap(spEvil)));
    EXPECT_EQ(sheet, Path(Evil));
  }
  // "../evil.xls" joined to the exchange folder would end up in its parent, and "sub/evil.xls"
  // would need a new subfolder; neither may have appeared.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(ExMapPath("")).parent_path() / "evil.xls"));
  EXPECT_FALSE(std::filesystem::exists(ExMapPath("sub")));
}

TEST_F(CatiabDesignTables, RenameCopiesUnderTheOldExtensionAndNeverOverwrites) {
  const std::string old = Sheet("table.xls", false, "old");
  KDNDesignTable DesignTable(Table(old));
  // The current path as the new path is accepted and changes nothing, even though this sheet lies
  // outside the exchange folder, a place that is refused below for a real move.
  ASSERT_EQ("ok", Outcome(DesignTable.Rename(old.c_str())));
  EXPECT_EQ(old, Path(DesignTable));
  ASSERT_EQ("ok", Outcome(DesignTable.Rename(ExMapPath("Table_B.csv").c_str())));
  // ".csv" was asked for, but the content is still that of an ".xls" sheet, so the old extension
  // wins and the file becomes "Table_B.xls".
  EXPECT_EQ(ExMapPath("Table_B.xls"), Path(DesignTable));
  EXPECT_EQ("old", Content(ExMapPath("Table_B.xls")));
  // The old file is still there with its content: Rename copies and points the design table to the
  // copy, it does not move the file.
  EXPECT_EQ("old", Content(old));
  // A file at the new path is never replaced: the clash is an error.
  Sheet("Busy.xls", true, "someone else's");
  EXPECT_EQ("AssertionFailedERR_1003 bNewFileExists == FALSE",
            Outcome(DesignTable.Rename(ExMapPath("Busy.xls").c_str())));
  EXPECT_EQ("someone else's", Content(ExMapPath("Busy.xls")));
  EXPECT_EQ(ExMapPath("Table_B.xls"), Path(DesignTable));
  // A new path outside the exchange folder is refused: nothing is copied
  // there and the sheet stays where it was.
  const std::filesystem::path ExMapFolder = std::filesystem::path(ExMapPath("Moved.xls")).parent_path();
  // Three ways to be outside: another folder, the parent of the exchange folder, and a subfolder
  // of it. The last one shows that the file must lie directly in the exchange folder; being
  // somewhere below it is not enough.
  for (const std::string& outside : {OtherPath("Moved.xls"), (ExMapFolder.parent_path() / "Moved.xls").string(),
                                     (ExMapFolder / "sub" / "Moved.xls").string()}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ("fail", Outcome(DesignTable.Rename(outside.c_str())));
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(ExMapPath("Table_B.xls"), Path(DesignTable));
  }
  // A refused path is not redirected either: no "Moved.xls" was made in the exchange folder.
  EXPECT_FALSE(std::filesystem::exists(ExMapPath("Moved.xls")));
  EXPECT_EQ("AssertionFailedERR_1003 usNewFilePath.GetLengthInChar() != 0", Outcome(DesignTable.Rename("")));
}

// The classification of a drawing's design tables, as text:
// "dirty:... new:... related:... surplus:... untouched:...".
struct Classified {
  // The design-table lists go with a node list by index: Dirty with DirtyObjs, Related with
  // RelatedObjs, Untouched with UntouchedRels. New has no partner. Surplus holds relations that no
  // design table of the document accounts for.
  CATListValKDNDesignTable Dirty, New, Related, Untouched;
  // The kinds of node differ: DirtyObjs and RelatedObjs hold object nodes, Surplus and
  // UntouchedRels relation nodes.
  CATListValCATBaseUnknown_var DirtyObjs, RelatedObjs, Surplus, UntouchedRels;
  // Calls the form that takes a document. Entries already in the lists are not removed in every
  // case, a catalog for instance leaves them alone, so use a new Classified for each run.
  HRESULT Run(CATDocument* pDocument, const KDNIPdmNode_var& spFile) {
    return KDNDesignTableUtil::GetDesignTableInformation(pDocument, spFile, &Dirty, &DirtyObjs, &New, &Related,
                                                         &RelatedObjs, &Surplus, &Untouched, &UntouchedRels, "test",
                                                         FALSE, NULL_var);
  }
  // Joins the file names without extension in list order; list positions run from 1 to Size().
  static std::string Names(const CATListValKDNDesignTable& List) {
    std::string s;
    for (int i = 1; i <= List.Size(); ++i) {
      CATUnicodeString usName;
      List[i].GetFileName(&usName, FALSE);
      s += (s.empty() ? "" : ",") + usName.ConvertToStdString();
    }
    return s;
  }
  // An entry that gives no KDNIPdmNode handle appears as "?", so it stays visible in the compared
  // text and does not shift the others.
  static std::string Keys(const CATListValCATBaseUnknown_var& List) {
    std::string s;
    for (int i = 1; i <= List.Size(); ++i) {
      const KDNIPdmNode_var spNode(List[i]);
      s += (s.empty() ? "" : ",") + (!!spNode ? spNode->GetPdmKey().ConvertToStdString() : "?");
    }
    return s;
  }
  // One edited sheet and one relation without a sheet read "dirty:Edited(O-EDITED) new: related:()
  // surplus:R-GONE untouched:()". One comparison of this text covers all eight lists.
  std::string Text() const {
    return "dirty:" + Names(Dirty) + "(" + Keys(DirtyObjs) + ") new:" + Names(New) + " related:" + Names(Related) +
           "(" + Keys(RelatedObjs) + ") surplus:" + Keys(Surplus) + " untouched:" + Names(Untouched) + "(" +
           Keys(UntouchedRels) + ")";
  }
};

TEST_F(CatiabDesignTables, ClassificationKeepsTheRelationOfADesignTableThatCouldNotBeRead) {
  CATDocument* pDrawing = NewDoc("Drawing");
  // The design tables are attached to the drawing object inside the document, not to the document
  // itself.
  const CATIDrawing_var spDrawing = CATDftDrawingModel::GetDrawing(*pDrawing);
  // Kept: a downloaded, unchanged sheet; Edited: a sheet outside the exchange
  // folder (to be uploaded); Fresh: no PDM object; Known: a PDM object of its
  // name exists without relation.
  Sheet("Kept.xls");
  // The download record is what makes "Kept" a file from PDM that needs no upload. The other three
  // sheets have no such record.
  ASSERT_EQ("ok", Outcome(KDNGlobVarsUtil::SetDownloadedFileInformation("Kept.xls", "2026-01-01")));
  for (const std::string& path :
       {ExMapPath("Kept.xls"), Sheet("Edited.xls", false), Sheet("Fresh.xls", false), Sheet("Known.xls")})
    ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spDrawing, Table(path)));
  // "Known" has no relation to the file, so it can be found only through the registry, by its info
  // "Known/CAD DesignTable". Its sheet lies in the exchange folder; with a sheet elsewhere the
  // loaded name would count as a different design table.
  Register(DtObject("O-KNOWN", "Known"));
  KDNIPdmNode_var spFile = CatiabDtObjNode::Make("FILE");
  CatiabDtObjNode* pFile = CatiabDtObjNode::Of(spFile);
  // The relations are matched to the sheets by name. "Gone" has no sheet in the drawing, so its
  // relation is the surplus one; "Fresh" and "Known" have no relation here.
  pFile->m_Relations = {{CatiabDtRelNode::Make("R-KEPT"), DtObject("O-KEPT", "Kept")},
                        {CatiabDtRelNode::Make("R-EDITED"), DtObject("O-EDITED", "Edited")},
                        {CatiabDtRelNode::Make("R-GONE"), DtObject("O-GONE", "Gone")}};

  Classified Result;
  ASSERT_EQ("ok", Outcome(Result.Run(pDrawing, spFile)));
  EXPECT_EQ("DT Rel", pFile->m_RelationClassAsked);
  EXPECT_EQ("dirty:Edited(O-EDITED) new:Fresh related:Known(O-KNOWN) surplus:R-GONE untouched:Kept(R-KEPT)",
            Result.Text());

  // One design table of the drawing cannot be read (no sheet): its relation
  // might be the one called surplus, so no relation is surplus.
  const CATIDesignTable_var spUnreadable = Table(Sheet("Lost.xls"));
  ASSERT_EQ(S_OK, CATKnowledgeModel::RemoveSheet(spUnreadable));
  ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spDrawing, spUnreadable));
  Classified Kept;
  ASSERT_EQ("ok", Outcome(Kept.Run(pDrawing, spFile)));
  // Compared with the first run only the surplus part differs: R-GONE is no longer listed. The
  // unreadable design table itself appears in none of the lists.
  EXPECT_EQ("dirty:Edited(O-EDITED) new:Fresh related:Known(O-KNOWN) surplus: untouched:Kept(R-KEPT)", Kept.Text());

  // Without a CATIA file node every design table is new or newly related.
  Classified NoFile;
  ASSERT_EQ("ok", Outcome(NoFile.Run(pDrawing, NULL_var)));
  // With no file node there are no relations to compare with, so nothing can be dirty, untouched
  // or surplus. "Known" is still related because the registry does not depend on the file node.
  EXPECT_EQ("dirty:() new:Kept,Edited,Fresh related:Known(O-KNOWN) surplus: untouched:()", NoFile.Text());
}

TEST_F(CatiabDesignTables, DocumentFormTurnsFailuresIntoInformationAndSkipsCatalogs) {
  struct Row {
    const char* name;
    std::vector<std::string> sheets;  // "-" a missing file
    const char* expected;
    const char* told;  // what the information list tells the user ("" nothing)
    // The default lets the first rows leave this member out; null means that no PDM object is
    // registered for the row.
    const char* registered = nullptr;  // a PDM object of that name is loaded
  };
  // "Dup.xls" and "Dup.csv" clash because the extension is not part of the file-object info: both
  // would be "Dup/CAD DesignTable". The expected texts show that a failure leaves every list
  // empty, not just the entry concerned.
  const std::vector<Row> rows = {
      {"missing sheet file", {"-"}, "dirty:() new: related:() surplus: untouched:()", "does not exist."},
      {"same name, other extension", {"Dup.xls", "Dup.csv"}, "dirty:() new: related:() surplus: untouched:()",
       "share the file name \"Dup\": \"Dup.xls\" and \"Dup.csv\"."},
      {"one good table", {"Good.xls"}, "dirty:() new:Good related:() surplus: untouched:()", ""},
      {"a loaded name whose sheet lies outside the exchange folder", {"Other.xls"},
       "dirty:() new: related:() surplus: untouched:()", "A different design table with the name", "Other"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CATDocument* pDrawing = NewDoc("Drawing");
    const CATIDrawing_var spDrawing = CATDftDrawingModel::GetDrawing(*pDrawing);
    for (const std::string& sheet : row.sheets) {
      // For "-" only a path is made up and no file is written. All other sheets are created
      // outside the exchange folder, which the last row needs for its clash.
      const std::string path = sheet == "-" ? OtherPath("Missing.xls") : Sheet(sheet, false);
      ASSERT_EQ(S_OK, CATKnowledgeModel::AddDesignTable(spDrawing, Table(path)));
    }
    if (row.registered) {
      // The registry is not cleared between rows. This object stays loaded until TearDown, so a
      // row added after this one would still find it.
      Register(DtObject("O-REGISTERED", row.registered));
      // The drawing's own classification fails with the other table's name;
      // only the document form turns that into information.
      CATListValKDNDesignTable New;
      // This form takes the drawing itself, with an empty product handle. Lists that are not
      // wanted may be null, as long as both lists of a pair are.
      EXPECT_NE(std::string::npos,
                Outcome(KDNDesignTableUtil::GetDesignTableInformation(CATIProduct_var(), spDrawing, NULL_var, NULL,
                                                                      NULL, &New, NULL, NULL, NULL, NULL, NULL,
                                                                      "test", FALSE, NULL_var))
                    .find("DesigntableDifferentTableWithSameNameExists_1211"));
    }
    Classified Result;
    // Batch mode collects the messages so that they can be read back. They are fetched while the
    // mode is on, and it is switched off before the first ASSERT below, so a failed check cannot
    // leave it on for later tests.
    KDNGlobVarsUtil::SetUseBatchMode();
    const HRESULT hr = Result.Run(pDrawing, NULL_var);
    CATListValCATUnicodeString Errors, Warnings, Infos;
    EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
    KDNGlobVarsUtil::UnSetUseBatchMode();
    EXPECT_EQ("ok", Outcome(hr));
    EXPECT_EQ(row.expected, Result.Text());
    // The failure reaches the user as information, once.
    EXPECT_EQ(0, Errors.Size() + Warnings.Size());
    if (*row.told == '\0') {
      EXPECT_EQ(0, Infos.Size());
    } else {
      ASSERT_EQ(1, Infos.Size());
      EXPECT_NE(std::string::npos, kdn_test::Narrow(Infos[1]).find(row.told)) << kdn_test::Narrow(Infos[1]);
    }
  }
  // A catalog and a process are left alone: the lists stay as they were.
  for (const char* pcType : {"Catalog", "Process"}) {
    CATDocument* pDocument = NewDoc(pcType);
    Classified Untouched;
    // The entry is put in beforehand so that the size of 1 afterwards rules out both clearing and
    // adding.
    Untouched.New.Append(KDNDesignTable());
    EXPECT_EQ("ok", Outcome(Untouched.Run(pDocument, NULL_var))) << pcType;
    EXPECT_EQ(1, Untouched.New.Size()) << pcType;
  }
  // A part is no drawing document.
  CATDocument* pPart = NewDoc("Part");
  Classified Part;
  // Unlike a catalog or a process, a part is not skipped: the query for the drawing is made and
  // its failure is returned to the caller.
  EXPECT_EQ("HResultFailedERR_1001 pIDftDocServices->QueryInterface(IID_CATIDrawing)", Outcome(Part.Run(pPart, NULL_var)));
  // Pairs go together; no list is touched when one is missing.
  CATListValKDNDesignTable Dirty;
  // The dirty list is given without the list of its PDM objects. The entry put in here must
  // survive, which shows that the arguments are checked before a list is emptied.
  Dirty.Append(KDNDesignTable());
  EXPECT_EQ("AssertionFailedERR_1003 pDirtyDesignTablesPdmObjNodes != NULL",
            Outcome(KDNDesignTableUtil::GetDesignTableInformation(
                CATIProduct_var(), CATDftDrawingModel::GetDrawing(*NewDoc("Drawing")), NULL_var, &Dirty, NULL, NULL,
                NULL, NULL, NULL, NULL, NULL, "test", FALSE, NULL_var)));
  EXPECT_EQ(1, Dirty.Size());
}

TEST_F(CatiabDesignTables, DesignTableObjectsAreRegisteredOnce) {
  KDNIPdmNode_var spFile = CatiabDtObjNode::Make("FILE");
  const KDNIPdmNode_var spObj = DtObject("O-1", "Bolts");
  KDNFakePdmNodeCont::AddNode("O-1", spObj);
  // The same object is in the fake container and at the end of the relation, so the node found
  // through the registry later can be recognised by its key "O-1".
  CatiabDtObjNode::Of(spFile)->m_Relations = {{CatiabDtRelNode::Make("R-1"), spObj}};
  CATListValCATBaseUnknown_var Rels;
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::GetRelatedDesignTablePdmRels(spFile, &Rels)));
  EXPECT_EQ("R-1", Classified::Keys(Rels));
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(spFile)));
  KDNIPdmNode_var spFound;
  // The registry is asked by info, "Bolts/CAD DesignTable", with no file and no relation given.
  // This is how a design table finds its object by name.
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, CATUnicodeString("Bolts/") + kClass,
                                                                    &spFound, FALSE, LINK_INFO_DEFAULT)));
  EXPECT_EQ("O-1", spFound->GetPdmKey().ConvertToStdString());
  // A second object of the same info does not replace the first.
  CatiabDtObjNode::Of(spFile)->m_Relations = {{CatiabDtRelNode::Make("R-2"), DtObject("O-2", "Bolts")}};
  // The second object is passed over without an error; the lookup that follows still gives "O-1".
  // Whoever registers first keeps the info.
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(spFile)));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, CATUnicodeString("Bolts/") + kClass,
                                                                    &spFound, FALSE, LINK_INFO_DEFAULT)));
  EXPECT_EQ("O-1", spFound->GetPdmKey().ConvertToStdString());
  // A null file node is an error here, whereas the classification accepts one.
  EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnCatiaFileNode",
            Outcome(KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(NULL_var)));
  // Without design tables in the session: nothing.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "false"}}));
  // Rels still holds R-1 from the first call, so the size of 0 shows that the list is emptied even
  // when design tables are switched off.
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::GetRelatedDesignTablePdmRels(spFile, &Rels)));
  EXPECT_EQ(0, Rels.Size());
}

// A design-table object the load could neither download nor register is
// left out with a warning naming it: no part number or an empty one, no file
// name or an empty one. The others keep their order; an object without
// file-object info is not registered and fails nothing.
TEST_F(CatiabDesignTables, ObjectsWithoutPartNumberOrFileNameAreLeftOutWithAWarning) {
  struct Row {
    const char* pcKey;
    std::map<std::string, std::string> info;
    // Not the text itself but a choice between the two endings below: "NoFile" or "NoPartNumber".
    const char* pcWarning;  // null: kept
  };
  // Both endings start with the quotation mark that closes the object's name in the full warning.
  const std::string NoPartNumber = "\" has no part number (\"CatiaPartNumber\") in PDM: it is not downloaded, and "
                                   "the documents open without it.";
  const std::string NoFile = "\" has no file or no file name in PDM: it is not downloaded, and the documents open "
                             "without it.";
  // "NOTHING" lacks the part number and the file name but expects one warning, the one about the
  // part number: that check comes first and an object is reported once. The whole objects stand
  // first and last, so removing the five between them must not disturb the order.
  const std::vector<Row> Rows = {
      {"WHOLE-1", {{"CatiaPartNumber", "T1"}, {"CatiaFileName", "T1.xls"}}, nullptr},
      {"NO-NUMBER", {{"CatiaFileName", "T2.xls"}}, "NoPartNumber"},
      {"EMPTY-NUMBER", {{"CatiaPartNumber", ""}, {"CatiaFileName", "T3.xls"}}, "NoPartNumber"},
      {"NO-NAME", {{"CatiaPartNumber", "T4"}}, "NoFile"},
      {"EMPTY-NAME", {{"CatiaPartNumber", "T5"}, {"CatiaFileName", ""}}, "NoFile"},
      {"NOTHING", {}, "NoPartNumber"},
      {"WHOLE-2", {{"CatiaPartNumber", "T7"}, {"CatiaFileName", "T7.csv"}}, nullptr}};
  CATListValCATBaseUnknown_var Objs;
  std::string Kept;
  std::vector<std::string> Expected;
  for (const Row& r : Rows) {
    Objs.Append(CATBaseUnknown_var(CatiabDtObjNode::Make(r.pcKey, r.info)));
    // The expected results are built from the rows: kept keys joined by commas, and one full
    // warning for each of the others, in row order.
    if (!r.pcWarning) Kept += std::string(Kept.empty() ? "" : ",") + r.pcKey;
    else
      Expected.push_back("The design table \"" + std::string(r.pcKey) +
                         (std::string(r.pcWarning) == "NoFile" ? NoFile : NoPartNumber));
  }
  KDNGlobVarsUtil::SetUseBatchMode();
  // The list is changed in place: afterwards it holds only the objects that can be loaded.
  const HRESULT hr = KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(&Objs);
  CATListValCATUnicodeString Errors, Warnings, Infos;
  EXPECT_EQ(S_OK, KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos));
  KDNGlobVarsUtil::UnSetUseBatchMode();
  ASSERT_EQ("ok", Outcome(hr));
  EXPECT_EQ(Kept, Classified::Keys(Objs));
  std::vector<std::string> Told;
  for (int i = 1; i <= Warnings.Size(); i++) Told.push_back(kdn_test::Narrow(Warnings[i]));
  // Compares number, order and full wording of the warnings at once.
  EXPECT_EQ(Expected, Told);
  EXPECT_EQ(0, Errors.Size() + Infos.Size());
  EXPECT_EQ("AssertionFailedERR_1003 pDesignTablePdmObjs != NULL",
            Outcome(KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(NULL)));

  // The registry: an object without file-object info is passed over, the
  // next one still registered.
  KDNIPdmNode_var spFile = CatiabDtObjNode::Make("FILE");
  const KDNIPdmNode_var spObj = DtObject("O-2", "Nuts");
  KDNFakePdmNodeCont::AddNode("O-2", spObj);
  // "NO-FILE" has no KdnInfo entries and comes first, so the lookup of "Nuts" below succeeds only
  // if the loop goes on after passing it over.
  CatiabDtObjNode::Of(spFile)->m_Relations = {{CatiabDtRelNode::Make("R-1"), CatiabDtObjNode::Make("NO-FILE")},
                                              {CatiabDtRelNode::Make("R-2"), spObj}};
  ASSERT_EQ("ok", Outcome(KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(spFile)));
  KDNIPdmNode_var spFound;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, CATUnicodeString("Nuts/") + kClass,
                                                                    &spFound, FALSE, LINK_INFO_DEFAULT)));
  EXPECT_EQ("O-2", spFound->GetPdmKey().ConvertToStdString());
}

}  // namespace catiab_dt
