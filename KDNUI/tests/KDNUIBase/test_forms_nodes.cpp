// PDM nodes in a multi-column list: icons, display strings and attribute
// columns, and beside the exchange folder's files their changed state and
// the files without a PDM object.

#include "CATTime.h"
#include "KDNFakeNodes.h"
#include "KDNFileUtil.h"
#include "KDNFormsTestSupport.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNSessionTestSupport.h"

// A PDM object: its class, KdnInfo entries and string attributes.
class KDNFormsListNode : public KDNFakePdmObjNode {
  // Belongs with CATImplementClass below the class, which names KDNFakePdmObjNode as the base; the
  // two must be kept in step.
  CATDeclareClass;

 public:
  std::string m_Class;
  // Both tables are filled by the test before the node is listed. A key that is left out means the
  // object does not carry that entry, which is different from an entry with an empty text.
  std::map<std::string, std::string> m_Info, m_Attrs;
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = m_Class.c_str();
    return S_OK;
  }
  // A missing entry gives E_FAIL and leaves the output untouched, while an entry holding "" is
  // found and gives S_OK. The tests of a missing and of an empty last update rest on this
  // difference. The exists flag may be null.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusValue, CATBoolean, CATBoolean* pbExists,
                         CATBoolean) override {
    const auto Found = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = Found != m_Info.end();
    if (Found == m_Info.end()) return E_FAIL;
    *pusValue = Found->second.c_str();
    return S_OK;
  }
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    return kdn_forms_test::AnswerFromTable(m_Attrs, usAttrName, pusValue);
  }
  using KDNFakePdmObjNode::GetStringAttributeValue;
  CATBoolean BelongsToExternalAuthoringTool() override { return FALSE; }
};
CATImplementClass(KDNFormsListNode, Implementation, KDNFakePdmObjNode, CATNull);

// A tree node showing a PDM object.
class KDNFormsListRepNode : public KDNFakeRepNode {
  CATDeclareClass;

 public:
  // The smart pointer keeps the PDM node alive for as long as the tree node lives, so the creator
  // can give up its own reference.
  KDNIPdmNode_var m_spPdmNode;
  std::string m_Display, m_Icon;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    *pspIPdmNode = m_spPdmNode;
    return S_OK;
  }
  HRESULT GetDisplayString(CATUnicodeString* pusDisplayString, CATBoolean) override {
    *pusDisplayString = m_Display.c_str();
    return S_OK;
  }
  HRESULT GetIconName(CATUnicodeString* pusIconName, int) override {
    *pusIconName = m_Icon.c_str();
    return S_OK;
  }
};
CATImplementClass(KDNFormsListRepNode, Implementation, KDNFakeRepNode, CATNull);

namespace kdn_forms_nodes_test {

using namespace kdn_forms_test;
using FileTable = kdn_test::OwningTable<CATHashTabKDNHashTableStringValue, KDNHashTableStringValue>;

class FormsNodesTest : public FormsTest {
 protected:
  // The base class comes first, because the list is created in the frame of its dialog.
  void SetUp() override {
    FormsTest::SetUp();
    // Node() uses these class names: "CAD Part" is the session's class for CATPart files, while
    // its other class, "Part", is not among them.
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"}, {"CATPartType", "CAD Part"}, {"CATProductType", "CAD Product"}, {"CATDrawingType", "CAD Drawing"}}));
    m_pList = new CATDlgMultiList(m_pDialog->Frame(), "results");
    // There is one title more than there are attributes. The first column, without a title, takes
    // the icon and display string, and the names in m_Columns follow in the order of the other
    // titles.
    const CATUnicodeString Titles[4] = {"", "filename", "modified", "modified_on"};
    m_pList->SetColumnTitles(4, Titles);
    m_Columns.Append("filename");
    m_Columns.Append("modified");
    m_Columns.Append("modified_on");
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the session first, then what the base class built.
    KDNClearTestSession();
    FormsTest::TearDown();
  }
  // A tree node of a CATIA file (iFile not null) or of a part.
  CATBaseUnknown_var Node(const char* pcDisplay, const char* pcFile, const char* pcLastUpdate = nullptr) {
    KDNFormsListNode* pPdm = new KDNFormsListNode();
    pPdm->m_Class = pcFile ? "CAD Part" : "Part";
    // The key is asked from the session utility instead of being written out, so the fake follows
    // the name the utility gives.
    if (pcFile) pPdm->m_Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = pcFile;
    // Null leaves the entry out, while "" stores an empty one; listing the node with its file
    // fails in a different way for each.
    if (pcLastUpdate) pPdm->m_Info["KdnLastUpdate"] = pcLastUpdate;
    // Set for both kinds of node, so a cell tells its source: "part-file-attr" came from the
    // string attribute, a name such as "bracket.CATPart" from the KdnInfo entry.
    pPdm->m_Attrs["filename"] = "part-file-attr";
    pPdm->m_Attrs["modified_on"] = "2024-01-02";
    KDNFormsListRepNode* pRep = new KDNFormsListRepNode();
    pRep->m_spPdmNode = KDNIPdmNode_var(static_cast<KDNIPdmObjNode*>(pPdm));
    // The tree node's smart pointer has taken its own reference by now. Releasing the creator's
    // reference before that would destroy the node.
    pPdm->Release();
    pRep->m_Display = pcDisplay;
    pRep->m_Icon = pcFile ? "I_CadPart16x16" : "I_Part16x16";
    CATBaseUnknown_var spRep(static_cast<KDNIRepNode*>(pRep));
    // As above, spRep must hold the tree node before the creator's reference goes; afterwards the
    // returned pointer keeps both nodes alive.
    pRep->Release();
    return spRep;
  }
  // The file's time is given as text, in seconds since 1970. A failed insert ends this helper
  // alone; the calling test records the failure and goes on.
  static void AddFile(FileTable& ioTable, const char* pcName, const char* pcSeconds) {
    ASSERT_EQ(S_OK, KDNHashTableUtil::Insert(new KDNHashTableStringValue(pcName, pcSeconds), &ioTable, 1, 0));
  }
  // The rows: cells joined by "," (icon in brackets), rows by " | ".
  std::string Rows() const {
    std::string Text;
    for (int r = 0; r < m_pList->GetLineCount(); ++r) {
      Text += r ? " | " : "";
      for (int c = 0; c < m_pList->GetColumnCount(); ++c) {
        CATUnicodeString usCell;
        // The column comes before the row here, both counted from 0.
        m_pList->GetColumnItem(c, usCell, r);
        Text += (c ? "," : "") + usCell.ConvertToStdString();
        const std::string Icon = m_pList->GetColumnItemIcon(c, r).CastToCharPtr();
        // Cells without an icon get no brackets, so an icon in an unexpected column would show in
        // the comparison.
        if (!Icon.empty()) Text += "[" + Icon + "]";
      }
    }
    return Text;
  }
  CATDlgMultiList* m_pList = nullptr;
  CATListValCATUnicodeString m_Columns;
};

TEST_F(FormsNodesTest, AQueryListShowsFileNamesAndAttributes) {
  CATListValCATBaseUnknown_var Nodes;
  // No nodes is a valid input: the call succeeds and the list has no rows.
  ASSERT_EQ(S_OK, KDNDialogUtil::FillListWithRepNodeData(Nodes, m_Columns, nullptr, m_pList));
  EXPECT_EQ("", Rows());
  Nodes.Append(Node("Bracket", "bracket.CATPart", "2024-03-01T10:00:00"));
  Nodes.Append(Node("Assembly part", nullptr));
  ASSERT_EQ(S_OK, KDNDialogUtil::FillListWithRepNodeData(Nodes, m_Columns, nullptr, m_pList));
  // No file table was given, so the CATIA file's "modified" cell stays empty. The part has no file
  // entry and falls back to its "filename" attribute; it carries no "modified" attribute, which
  // shows as "---".
  EXPECT_EQ(
      "Bracket[I_CadPart16x16],bracket.CATPart,,2024-01-02 | Assembly part[I_Part16x16],part-file-attr,---,2024-01-02",
      Rows());
  EXPECT_EQ("AssertionFailedERR_1003 pDlgMultiList != NULL",
            kdn_test::ErrorOrNone(KDNDialogUtil::FillListWithRepNodeData(Nodes, m_Columns, nullptr, nullptr)));
}

TEST_F(FormsNodesTest, TheExchangeFolderTellsChangedFilesAndFilesWithoutAnObject) {
  long long iSeconds = 0;
  CATUnicodeString usSeconds;
  // The file time is converted from the very timestamp the node carries, so the two agree without
  // a number written down here.
  ASSERT_EQ(S_OK, KDNFileUtil::ConvertTimestampPdmToClient("2024-03-01T10:00:00", &iSeconds, &usSeconds));
  FileTable Files;
  AddFile(Files, "bracket.CATPart", usSeconds.ConvertToChar());
  // One second after the start of 1970 cannot match the node's date in 2024, so this file counts
  // as changed.
  AddFile(Files, "plate.CATPart", "1");
  // A file time after January 2038.
  AddFile(Files, "later.CATProduct", "4102444800");
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(Node("Bracket", "bracket.CATPart", "2024-03-01T10:00:00"));
  Nodes.Append(Node("Plate", "plate.CATPart", "2024-03-01T10:00:00"));
  Nodes.Append(Node("Bracket again", "bracket.CATPart", "2024-03-01T10:00:00"));
  ASSERT_EQ(S_OK, KDNDialogUtil::FillListWithRepNodeData(Nodes, m_Columns, &Files, m_pList));
  // The same file under a second node: its entry went with the first.
  const std::string Later = CATTime(4102444800LL).ConvertToString("%Y-%m-%dT%H:%M:%S").ConvertToStdString();
  // The last row has no node behind it: no display string, an icon for the file's type, "-" as its
  // state and the file's own time under "modified_on".
  EXPECT_EQ("Bracket[I_CadPart16x16],bracket.CATPart,Unchanged,2024-01-02 | "
            "Plate[I_CadPart16x16],plate.CATPart,Changed,2024-01-02 | "
            "Bracket again[I_CadPart16x16],bracket.CATPart,,2024-01-02 | "
            "[CATProduct16x16],later.CATProduct,-," + Later,
            Rows());
  // Three files went in. The bracket and the plate were taken out when their nodes were listed;
  // the product, shown without an object, stays in the table.
  EXPECT_EQ(1, Files.Size());

  // A file node without its last update, listed with its file, fails.
  FileTable Again;
  AddFile(Again, "bracket.CATPart", "5");
  CATListValCATBaseUnknown_var Undated;
  Undated.Append(Node("Undated", "bracket.CATPart"));
  // The text names the failed call and the entry it asked for, so a failure elsewhere in the
  // listing would not pass for this one.
  EXPECT_EQ("HResultFailedERR_1001 spIPdmObjNode->GetKdnInfoAttr KdnLastUpdate",
            kdn_test::ErrorOrNone(KDNDialogUtil::FillListWithRepNodeData(Undated, m_Columns, &Again, m_pList)));
  // An empty last update is read, but it is no time.
  CATListValCATBaseUnknown_var Empty;
  // With "" the entry exists and reading it succeeds, so the listing gets as far as the check of
  // the value itself.
  Empty.Append(Node("Empty", "bracket.CATPart", ""));
  EXPECT_EQ("AssertionFailedERR_1003 usPdmTimeStamp != \"\"",
            kdn_test::ErrorOrNone(KDNDialogUtil::FillListWithRepNodeData(Empty, m_Columns, &Again, m_pList)));
}

// A schema that shows no display strings in list views: the first column
// holds the icons alone; a column of an attribute nobody has shows "---",
// on the rows of the nodes and on those of the files without an object.
TEST_F(FormsNodesTest, WithoutDisplayStringsTheFirstColumnShowsOnlyIcons) {
  // The schema installed by the fixture has to go before another one is put in its place.
  m_Schema.Uninstall();
  kdn_current_schema_test::SchemaXml Xml;
  // The plain login attribute is swapped for the fixture's whole login form, and the forms and the
  // switch under test are added to that.
  Xml.Replace("<formAttribute name=\"login_name\"/>", kdn_test::ReadFile(FixtureDir() + "/login-form.xml"));
  Xml.Add(kdn_test::ReadFile(FixtureDir() + "/forms-schema.xml"));
  Xml.Add("<showDisplayStringInQueryListView value=\"false\"/>");
  ASSERT_EQ(S_OK, m_Schema.Install(Xml)) << m_Schema.LastError();
  const CATUnicodeString Titles[5] = {"", "filename", "modified", "modified_on", "owner"};
  m_pList->SetColumnTitles(5, Titles);
  // A copy, so that the fixture's own list keeps its three names while this test adds a fourth.
  CATListValCATUnicodeString Columns(m_Columns);
  Columns.Append("owner");
  FileTable Files;
  AddFile(Files, "plate.CATPart", "1");
  CATListValCATBaseUnknown_var Nodes;
  Nodes.Append(Node("Bracket", "bracket.CATPart", "2024-03-01T10:00:00"));
  Nodes.Append(Node("Assembly part", nullptr));
  ASSERT_EQ(S_OK, KDNDialogUtil::FillListWithRepNodeData(Nodes, Columns, &Files, m_pList));
  // Formatted by CATTime like the expected time in the test above, so no fixed text for the local
  // time is needed.
  const std::string First = CATTime(1LL).ConvertToString("%Y-%m-%dT%H:%M:%S").ConvertToStdString();
  // The bracket's file is not in the table, so its state stays empty. The plate has a file but no
  // node and comes last; its "owner" cell shows "---" like those of the nodes.
  EXPECT_EQ("[I_CadPart16x16],bracket.CATPart,,2024-01-02,--- | "
            "[I_Part16x16],part-file-attr,---,2024-01-02,--- | "
            "[CATPart16x16],plate.CATPart,-," + First + ",---",
            Rows());
}

}  // namespace kdn_forms_nodes_test
