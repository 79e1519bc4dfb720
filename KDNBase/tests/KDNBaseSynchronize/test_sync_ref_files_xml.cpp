// The elements of referenced CATIA files and their design tables in the
// synchronise-part request and reply: the request element with the file's
// properties, record and four design-table lists; the reply's file record
// and "All" list; the referenced files of a part brought up to date from a
// reply so that the next request of the transaction still writes them; the
// sheets renamed after the names PDM gave them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CATKnowledgeModel.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNXmlRequestFakes.h"
#include "SyncExchangeTestAccess.h"
#include "SyncRefFilesTestSupport.h"

namespace sync_ref_files_xml {

using kdn_test::Outcome;
using Access = KDNSyncRefFilesTestAccess;

// A PDM object that also names its class.
class SyncRfxObjNode : public SyncRfObjNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, const char* iClass, const char* iFileName = nullptr) {
    SyncRfxObjNode* pNode = new SyncRfxObjNode();
    pNode->m_usKey = iKey;
    pNode->m_usClass = iClass;
    if (iFileName) pNode->m_Info["CatiaFileName"] = iFileName;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return *pusClassName = m_usClass, S_OK; }
};

// A design-table relation that also gives its key, class and ends.
class SyncRfxRelNode : public SyncRfRelNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, const KDNIPdmNode_var& spRight, bool iKeysFail = false) {
    SyncRfxRelNode* pNode = new SyncRfxRelNode();
    pNode->m_usKey = iKey;
    pNode->m_spRight = spRight;
    pNode->m_bKeysFail = iKeysFail;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  // The keys of the ends cannot be read.
  bool m_bKeysFail = false;
  HRESULT GetKey(CATUnicodeString* pusKey) override { return *pusKey = m_usKey, S_OK; }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return *pusClassName = "DT Rel", S_OK; }
  HRESULT GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey, CATBoolean) override {
    if (m_bKeysFail) return E_FAIL;
    *pusLeftObjKey = "F-1";
    *pusRightObjKey = m_spRight->GetPdmKey();
    return S_OK;
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using SyncRfRelNode::GetStringAttributeValue;
};

CATImplementClass(SyncRfxObjNode, Implementation, SyncRfObjNode, CATNull);
CATImplementClass(SyncRfxRelNode, Implementation, SyncRfRelNode, CATNull);
CATImplementBOA(KDNINodeAttributes, SyncRfxRelNode);

class SyncRefFilesXml : public SyncRfTest {
 protected:
  void SetUp() override {
    SyncRfTest::SetUp();
    KDNFakePdmNodeCont::Clear();
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&m_usClassAttr));
    ASSERT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&m_usKeyAttr));
  }
  void TearDown() override {
    // The products' documents go before the session does.
    m_Products.clear();
    KDNFakePdmNodeCont::Clear();
    SyncRfTest::TearDown();
  }
  // A node of the session's container.
  KDNIPdmNode_var Known(const KDNIPdmNode_var& spNode) {
    const std::string Key = spNode->GetPdmKey().ConvertToStdString();
    KDNFakePdmNodeCont::AddNode(Key.c_str(), CATBaseUnknown_var(spNode));
    CATUnicodeString usClass;
    EXPECT_EQ(S_OK, spNode->GetClassName(&usClass));
    m_Classes[Key] = usClass.ConvertToStdString();
    return spNode;
  }
  // A reply record; a key only for the statuses that carry a node, with the
  // class of the session's node of the key.
  std::string Record(const char* iTag, const char* iStatus, const char* iKey = "") const {
    std::string Xml = std::string("<") + iTag + " pdmStatus=\"" + iStatus + "\" pdmClass=\"X\" pdmInfo=\"Y\">";
    const auto Class = m_Classes.find(iKey);
    if (*iKey)
      Xml += "<pdmNode><a name=\"" + m_usClassAttr.ConvertToStdString() + "\">" +
             (Class != m_Classes.end() ? Class->second : std::string("C")) + "</a><a name=\"" +
             m_usKeyAttr.ConvertToStdString() + "\">" + iKey + "</a></pdmNode>";
    return Xml + "</" + iTag + ">";
  }
  std::map<std::string, std::string> m_Classes;
  // A design table of the reply's "All" list.
  std::string DesTab(const char* iRelKey, const char* iObjKey, const char* iFileName,
                     const char* iTableTag = "cadDesignTable") const {
    return "<designTableInfoForSync>" + Record("designTablePdmRel", "NEW_IN_TRANSACTION", iRelKey) +
           Record("designTablePdmObj", "NEW_IN_TRANSACTION", iObjKey) + "<" + iTableTag + " pdmObjName=\"x\" fileName=\"" +
           iFileName + "\"/></designTableInfoForSync>";
  }
  // A referenced file of the reply; iDesignTables, when not null, is the
  // content of its "All" list.
  std::string RefFile(const char* iStatus, const char* iKey, const char* iDesignTables = nullptr) const {
    const std::string Tag = KDNPdmSessionUtil::GetRefFileNodeTag().ConvertToStdString();
    std::string Xml = "<" + Tag + "><psnNode/>" + Record("filePdmObj", iStatus, iKey);
    if (iDesignTables)
      Xml += std::string("<designTableMgrForSync><designTableInfosForSync_All>") + iDesignTables +
             "</designTableInfosForSync_All></designTableMgrForSync>";
    return Xml + "</" + Tag + ">";
  }
  std::string Section(const std::string& iFiles) const {
    const std::string Tag = KDNPdmSessionUtil::GetRefFileNodesTag().ConvertToStdString();
    return "<" + Tag + ">" + iFiles + "</" + Tag + ">";
  }
  static CATIDOMElement_var Parse(const std::string& iXml) { return kdn_test::ParseRoot(iXml.c_str()); }

  // A referenced file of a product that can be written, with its file
  // record.
  KDNRefCatiaFileNodeForSync FileNode(const char* iPartNumber, KDNPdmStatus Status, const KDNIPdmNode_var& spFile) {
    m_Products.push_back(kdn_test::Hold<CATIProduct_var>(KDNXmlRequestFakeProduct::New(iPartNumber)));
    KDNPdmNodeForSync FileRecord("filePdmNodeForSync");
    EXPECT_EQ(S_OK, FileRecord.SetStatus(Status, "CAD Part", "", spFile));
    KDNRefCatiaFileNodeForSync Node{KDNIPdmUpdCtx_var()};
    EXPECT_EQ(S_OK, Node.Build(m_Products.back(), FileRecord));
    return Node;
  }
  static std::string Write(const KDNRefCatiaFileNodeForSync& Node) {
    CATUnicodeString usXml;
    const HRESULT hr = Node.ToXml(&usXml);
    return SUCCEEDED(hr) ? kdn_test::Narrow(usXml) : Outcome(hr);
  }
  // "part number/status/key" of a node ("-" for no product or no node).
  static std::string Summary(const KDNRefCatiaFileNodeForSync& Node) {
    const CATIProduct_var& spProduct = Access::Product(Node);
    const KDNPdmNodeForSync& FileRecord = Access::FileRecord(Node);
    KDNIPdmNode_var spFile;
    const std::string Key =
        FileRecord.PdmNodeExists() && SUCCEEDED(FileRecord.GetPdmNode(&spFile)) ? spFile->GetPdmKey().ConvertToStdString()
                                                                                 : "-";
    return (!!spProduct ? spProduct->GetPartNumber().ConvertToStdString() : "-") + "/" +
           FileRecord.GetPdmStatusString().ConvertToStdString() + "/" + Key;
  }
  static std::string Summary(const CATListValKDNRefCatiaFileNodeForSync& List) {
    std::string Text;
    for (int i = 1; i <= List.Size(); i++) Text += (i > 1 ? " " : "") + Summary(List[i]);
    return Text;
  }
  static std::string FromPdm(KDNRefCatiaFileNodeForSync& Node) {
    const CATListValKDNDesignTableInfoForSync& List = Access::List(Access::Mgr(Node), 5);
    std::string Text;
    for (int i = 1; i <= List.Size(); i++) {
      KDNIPdmNode_var spObj;
      const std::string Key = SUCCEEDED(List[i].GetPdmNode(&spObj)) ? spObj->GetPdmKey().ConvertToStdString() : "-";
      Text += (i > 1 ? " " : "") + Key + ":" + Access::RelRecord(List[i]).GetPdmStatusString().ConvertToStdString();
    }
    return Text;
  }

  CATUnicodeString m_usClassAttr, m_usKeyAttr;
  std::vector<CATIProduct_var> m_Products;
};

// The four lists the server is sent, in their order and also when empty;
// Dirty design tables are saved with their document, never sent. A sheet
// name with markup is written with entities.
TEST_F(SyncRefFilesXml, TheManagerSendsFourListsAndNeverTheDirtyOne) {
  KDNDesignTableMgrForSync Mgr{KDNIPdmUpdCtx_var()};
  EXPECT_EQ("AssertionFailedERR_1003 pusXmlString != NULL", Outcome(Mgr.ToXml(nullptr)));
  CATUnicodeString usEmpty;
  ASSERT_EQ(S_OK, Mgr.ToXml(&usEmpty));
  EXPECT_EQ("<designTableMgrForSync><designTableInfosForSync_New></designTableInfosForSync_New>"
            "<designTableInfosForSync_NewlyRelated></designTableInfosForSync_NewlyRelated>"
            "<designTableInfosForSync_Deleted></designTableInfosForSync_Deleted>"
            "<designTableInfosForSync_Untouched></designTableInfosForSync_Untouched></designTableMgrForSync>",
            kdn_test::Narrow(usEmpty));

  const KDNDesignTable Sheet(CATKnowledgeModel::NewDesignTable("Sizes", "/data/A&B's.xls"));
  const KDNDesignTable Dirty(CATKnowledgeModel::NewDesignTable("Dirty", "/data/Dirty.xls"));
  KDNDesignTableInfoForSync New, Deleted, DirtyInfo;
  ASSERT_EQ(S_OK, New.Build(Sheet, KDNIPdmNode_var()));
  ASSERT_EQ(S_OK, Deleted.Build(KDNDesignTable(), SyncRfxRelNode::Make("R-9", SyncRfxObjNode::Make("D-9", "DT"))));
  ASSERT_EQ(S_OK, DirtyInfo.Build(Dirty, KDNIPdmNode_var()));
  Access::List(Mgr, 0).Append(New);
  Access::List(Mgr, 2).Append(Deleted);
  Access::List(Mgr, 3).Append(DirtyInfo);
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Mgr.ToXml(&usXml));
  const std::string Tag = KDNPdmSessionUtil::GetDesignTableTag().ConvertToStdString();
  EXPECT_EQ("<designTableMgrForSync><designTableInfosForSync_New><designTableInfoForSync><" + Tag +
                " pdmObjName=\"A&amp;B&apos;s\" fileName=\"A&amp;B&apos;s.xls\"></" + Tag +
                "><designTablePdmRel pdmStatus=\"NOT_IN_PDM\" pdmClass=\"DT Rel\" pdmInfo=\"-\" ></designTablePdmRel>"
                "<designTablePdmObj pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD DesignTable\" pdmInfo=\"-\" >"
                "</designTablePdmObj></designTableInfoForSync></designTableInfosForSync_New>"
                "<designTableInfosForSync_NewlyRelated></designTableInfosForSync_NewlyRelated>"
                "<designTableInfosForSync_Deleted><designTableInfoForSync><" +
                Tag + " pdmObjName=\"-\" fileName=\"-\"></" + Tag +
                "><designTablePdmRel pdmStatus=\"EXISTING\" pdmClass=\"DT Rel\" pdmInfo=\"-\" ><pdmNode>"
                "<a name=\"" + m_usClassAttr.ConvertToStdString() + "\">DT Rel</a><a name=\"" +
                m_usKeyAttr.ConvertToStdString() +
                "\">R-9</a><a name=\"Left\">F-1</a><a name=\"Right\">D-9</a></pdmNode></designTablePdmRel>"
                "<designTablePdmObj pdmStatus=\"EXISTING\" pdmClass=\"CAD DesignTable\" pdmInfo=\"-\" ><pdmNode>"
                "<a name=\"" + m_usClassAttr.ConvertToStdString() + "\">DT</a><a name=\"" +
                m_usKeyAttr.ConvertToStdString() +
                "\">D-9</a></pdmNode></designTablePdmObj></designTableInfoForSync></designTableInfosForSync_Deleted>"
                "<designTableInfosForSync_Untouched></designTableInfosForSync_Untouched></designTableMgrForSync>",
            kdn_test::Narrow(usXml));

  // An untouched design table's relation tells whether the table is active.
  KDNDesignTableInfoForSync Untouched;
  ASSERT_EQ(S_OK, Untouched.Build(Sheet, SyncRfxRelNode::Make("R-1", SyncRfxObjNode::Make("D-1", "DT"))));
  CATUnicodeString usUntouched;
  ASSERT_EQ(S_OK, Untouched.ToXml(&usUntouched));
  EXPECT_NE(std::string::npos, kdn_test::Narrow(usUntouched).find("<a name=\"TableActive\">"));
}

// One list's element: "designTableInfosForSync_" and the list's name, the
// records in the list's order; parsed back it holds them unchanged. A
// record that cannot be written fails the list: what was written stays and
// the element is left open, and the manager's request fails as a whole.
TEST_F(SyncRefFilesXml, AListOfDesignTablesIsOneElementWithItsRecordsInOrder) {
  KDNDesignTableMgrForSync Mgr{KDNIPdmUpdCtx_var()};
  CATListValKDNDesignTableInfoForSync List;
  const char* const Names[] = {"B & <C>.xls", "A.xls"};
  for (const char* pcName : Names) {
    KDNDesignTableInfoForSync Info;
    ASSERT_EQ(S_OK, Info.Build(KDNDesignTable(CATKnowledgeModel::NewDesignTable(
                                   "T", (std::string("/data/") + pcName).c_str())),
                               KDNIPdmNode_var()));
    List.Append(Info);
  }
  CATUnicodeString usXml("before");
  ASSERT_EQ("ok", Outcome(Access::ListToXml(Mgr, List, "NewlyRelated", &usXml)));
  const std::string Written = kdn_test::Narrow(usXml);
  ASSERT_EQ(0u, Written.find("before<designTableInfosForSync_NewlyRelated><designTableInfoForSync>")) << Written;
  const CATIDOMElement_var spList = Parse(Written.substr(6));
  ASSERT_TRUE(!!spList) << Written;
  EXPECT_EQ("designTableInfosForSync_NewlyRelated", kdn_test::TagOf(spList));
  const std::vector<CATIDOMElement_var> Records = kdn_test::ChildElements(spList);
  ASSERT_EQ(2u, Records.size());
  for (size_t i = 0; i < Records.size(); i++) {
    SCOPED_TRACE(Names[i]);
    CATUnicodeString usOne;
    ASSERT_EQ(S_OK, List[static_cast<int>(i) + 1].ToXml(&usOne));
    const std::vector<CATIDOMElement_var> Parts = kdn_test::ChildElements(Records[i]);
    ASSERT_EQ(3u, Parts.size());
    EXPECT_EQ(Names[i], kdn_test::AttributeOf(Parts[0], "fileName"));
    EXPECT_NE(std::string::npos, Written.find(kdn_test::Narrow(usOne))) << "each record as it writes itself";
  }

  CATUnicodeString usEmpty;
  ASSERT_EQ(S_OK, Access::ListToXml(Mgr, CATListValKDNDesignTableInfoForSync(), "All", &usEmpty));
  EXPECT_EQ("<designTableInfosForSync_All></designTableInfosForSync_All>", kdn_test::Narrow(usEmpty));
  EXPECT_EQ("AssertionFailedERR_1003 pusXmlString != NULL", Outcome(Access::ListToXml(Mgr, List, "New", nullptr)));

  KDNDesignTableInfoForSync Unwritable;
  ASSERT_EQ(S_OK, Unwritable.Build(KDNDesignTable(),
                                   SyncRfxRelNode::Make("R-9", SyncRfxObjNode::Make("D-9", "DT"), true)));
  CATListValKDNDesignTableInfoForSync Failing;
  Failing.Append(List[1]);
  Failing.Append(Unwritable);
  CATUnicodeString usPartial;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmRelNode->GetObjectKeys",
            Outcome(Access::ListToXml(Mgr, Failing, "Deleted", &usPartial)));
  const std::string Partial = kdn_test::Narrow(usPartial);
  EXPECT_EQ(0u, Partial.find("<designTableInfosForSync_Deleted><designTableInfoForSync>")) << Partial;
  EXPECT_EQ(std::string::npos, Partial.find("</designTableInfosForSync_Deleted>")) << Partial;
  Access::List(Mgr, 2).Append(Unwritable);
  CATUnicodeString usRequest;
  EXPECT_EQ("HResultFailedERR_1001 spIPdmRelNode->GetObjectKeys", Outcome(Mgr.ToXml(&usRequest)));
}

TEST_F(SyncRefFilesXml, AFileIsSentWithItsPropertiesRecordAndDesignTables) {
  const KDNIPdmNode_var spFile = SyncRfxObjNode::Make("F-1", "CAD Part");
  const KDNRefCatiaFileNodeForSync Node = FileNode("Frame & <Co>", KDN_PDM_STATUS_EXISTING, spFile);
  const std::string Written = Write(Node);
  const CATIDOMElement_var spRoot = Parse(Written);
  ASSERT_TRUE(!!spRoot) << Written;
  EXPECT_EQ(KDNPdmSessionUtil::GetRefFileNodeTag().ConvertToStdString(), kdn_test::TagOf(spRoot));
  const std::vector<CATIDOMElement_var> Parts = kdn_test::ChildElements(spRoot);
  ASSERT_EQ(3u, Parts.size());
  EXPECT_EQ("psnNode", kdn_test::TagOf(Parts[0]));
  EXPECT_EQ("Frame & <Co>", kdn_test::TextOf(kdn_test::ChildElements(kdn_test::ChildElements(Parts[0])[0])[0]));
  EXPECT_EQ("filePdmObj", kdn_test::TagOf(Parts[1]));
  EXPECT_EQ("EXISTING", kdn_test::AttributeOf(Parts[1], "pdmStatus"));
  EXPECT_EQ("designTableMgrForSync", kdn_test::TagOf(Parts[2]));
  EXPECT_EQ(4u, kdn_test::ChildElements(Parts[2]).size());

  // A node the reply made has no product to describe: the element stays
  // unclosed after its start tag.
  const KDNRefCatiaFileNodeForSync FromReply{KDNIPdmUpdCtx_var()};
  CATUnicodeString usXml("kept");
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Outcome(FromReply.ToXml(&usXml)));
  EXPECT_EQ("kept<" + KDNPdmSessionUtil::GetRefFileNodeTag().ConvertToStdString() + ">", kdn_test::Narrow(usXml));
  EXPECT_EQ("AssertionFailedERR_1003 pusXmlString != NULL", Outcome(Node.ToXml(nullptr)));
}

// The file record is required; the design tables are read only in a session
// that uses them, and only from one manager element.
TEST_F(SyncRefFilesXml, AFileOfTheReplyGivesItsRecordAndTheDesignTablesPdmNames) {
  Known(SyncRfxObjNode::Make("F-1", "CAD Part"));
  Known(SyncRfxObjNode::Make("D-1", "DT"));
  Known(SyncRfxRelNode::Make("R-1", SyncRfxObjNode::Make("D-1", "DT")));
  KDNRefCatiaFileNodeForSync Node{KDNIPdmUpdCtx_var()};
  ASSERT_EQ("ok", Outcome(Node.UpdateFromXml(Parse(RefFile("EXISTING", "F-1", DesTab("R-1", "D-1", "A&amp;B.xls").c_str())))));
  EXPECT_EQ("-/EXISTING/F-1", Summary(Node));
  EXPECT_EQ("D-1:NEW_IN_TRANSACTION", FromPdm(Node));

  // An empty list names none.
  ASSERT_EQ("ok", Outcome(Node.UpdateFromXml(Parse(RefFile("EXISTING", "F-1", "")))));
  EXPECT_EQ("", FromPdm(Node));
  ASSERT_EQ("ok", Outcome(Node.UpdateFromXml(Parse(RefFile("EXISTING", "F-1", DesTab("R-1", "D-1", "A.xls").c_str())))));
  // Read again without a manager element: PDM names no design table now.
  ASSERT_EQ("ok", Outcome(Node.UpdateFromXml(Parse(RefFile("TO_BE_MOVED", "")))));
  EXPECT_EQ("-/TO_BE_MOVED/F-1", Summary(Node));
  EXPECT_EQ("", FromPdm(Node));

  const std::string Tag = KDNPdmSessionUtil::GetRefFileNodeTag().ConvertToStdString();
  const std::string TwoManagers = "<" + Tag + ">" + Record("filePdmObj", "NOT_IN_PDM") +
                                  "<designTableMgrForSync/><designTableMgrForSync/></" + Tag + ">";
  const struct {
    const char* name;
    std::string element;
    const char* outcome;
  } Rows[] = {
      {"two managers are none", TwoManagers, "ok"},
      {"no file record", "<" + Tag + "><psnNode/></" + Tag + ">",
       "HResultFailedERR_1001 KDNXmlUtil::GetSingleChildElement"},
      {"no All list", "<" + Tag + ">" + Record("filePdmObj", "NOT_IN_PDM") + "<designTableMgrForSync/></" + Tag + ">",
       "HResultFailedERR_1001 KDNXmlUtil::GetSingleChildElement"},
      {"the session's tag", RefFile("NOT_IN_PDM", "", DesTab("R-1", "D-1", "A.xls", "catiaDesignTable").c_str()),
       "HResultFailedERR_1001 KDNXmlUtil::GetSingleChildElement"},
      {"an unknown design table", RefFile("NOT_IN_PDM", "", DesTab("R-1", "D-7", "A.xls").c_str()),
       "KDNMessageUtil.SyncReplyItemNotSent_1583 D-7"},
  };
  for (const auto& Row : Rows) {
    KDNRefCatiaFileNodeForSync Fresh{KDNIPdmUpdCtx_var()};
    EXPECT_EQ(Row.outcome, Outcome(Fresh.UpdateFromXml(Parse(Row.element)))) << Row.name;
  }

  // Without design tables in the session the manager element is not read.
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"CATDesignTableType", "CAD DesignTable"}}));
  KDNRefCatiaFileNodeForSync Off{KDNIPdmUpdCtx_var()};
  EXPECT_EQ("ok", Outcome(Off.UpdateFromXml(Parse(RefFile("NOT_IN_PDM", "", DesTab("R-1", "D-7", "A.xls").c_str())))));
  EXPECT_EQ("", FromPdm(Off));
}

// With CATIA names the request names the design table "catiaDesignTable";
// the reply names it "cadDesignTable" all the same.
TEST_F(SyncRefFilesXml, TheReplyNamesTheDesignTableAlikeInEverySessionNaming) {
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  ASSERT_EQ(S_OK, KDNStoreSession({{"UseCatiaSpecificAttributes", "true"},
                                   {"UseDesignTables", "true"},
                                   {"CatiaDesignTableRelType", "DT Rel"},
                                   {"CATDesignTableType", "CAD DesignTable"}}));
  KDNDesignTableInfoForSync New;
  ASSERT_EQ(S_OK, New.Build(KDNDesignTable(CATKnowledgeModel::NewDesignTable("T", "/data/T.xls")), KDNIPdmNode_var()));
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, New.ToXml(&usXml));
  EXPECT_EQ(0u, kdn_test::Narrow(usXml).find("<designTableInfoForSync><catiaDesignTable pdmObjName=\"T\" fileName=\"T.xls\">"))
      << kdn_test::Narrow(usXml);

  Known(SyncRfxObjNode::Make("D-1", "DT"));
  Known(SyncRfxRelNode::Make("R-1", SyncRfxObjNode::Make("D-1", "DT")));
  KDNRefCatiaFileNodeForSync Node{KDNIPdmUpdCtx_var()};
  EXPECT_EQ("refCatiaFileNodeForSync", KDNPdmSessionUtil::GetRefFileNodeTag().ConvertToStdString());
  ASSERT_EQ("ok", Outcome(Node.UpdateFromXml(Parse(RefFile("NOT_IN_PDM", "", DesTab("R-1", "D-1", "T.xls").c_str())))));
  EXPECT_EQ("D-1:NEW_IN_TRANSACTION", FromPdm(Node));
}

// A whole request writes every referenced file with the properties of its
// own product: two files of one product the same block, a file of another
// product that product's, each as the file written alone would.
TEST_F(SyncRefFilesXml, EveryFileOfARequestIsWrittenWithItsOwnProduct) {
  SyncRfUpdCtx* pCtx = nullptr;
  const KDNIPdmUpdCtx_var spCtx = SyncRfUpdCtx::Make(&pCtx);
  KDNSynchronizePartState State(spCtx, FALSE);
  CATListValKDNRefCatiaFileNodeForSync& Files = Access::StateRefFiles(State);
  Files.Append(FileNode("A", KDN_PDM_STATUS_NOT_IN_PDM, KDNIPdmNode_var()));
  // A second file of the product of A (another record), then B.
  KDNPdmNodeForSync SecondRecord("filePdmNodeForSync");
  ASSERT_EQ(S_OK, SecondRecord.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "CAD Drawing", "", NULL_var));
  KDNRefCatiaFileNodeForSync SecondOfA{KDNIPdmUpdCtx_var()};
  ASSERT_EQ(S_OK, SecondOfA.Build(m_Products.back(), SecondRecord));
  Files.Append(SecondOfA);
  Files.Append(FileNode("B", KDN_PDM_STATUS_NOT_IN_PDM, KDNIPdmNode_var()));
  Files.Append(FileNode("C", KDN_PDM_STATUS_NOT_IN_PDM, KDNIPdmNode_var()));

  CATUnicodeString usRequest;
  ASSERT_EQ("ok", Outcome(State.ToXml(&usRequest, TRUE, FALSE)));
  std::string Alone;
  for (int i = 1; i <= Files.Size(); i++) Alone += Write(Files[i]);
  const std::string Request = kdn_test::Narrow(usRequest);
  EXPECT_NE(std::string::npos, Request.find(Alone)) << Request;
  for (const char* pcPartNumber : {"A", "B", "C"})
    EXPECT_NE(std::string::npos, Alone.find("\">" + std::string(pcPartNumber) + "</a>")) << pcPartNumber;
}

// The request's files answered by the reply keep their products: paired by
// their PDM file, else by position where neither names another file. The
// next request of the transaction writes them again.
TEST_F(SyncRefFilesXml, TheNextRequestAfterAReplyStillWritesTheFilesWithTheirProducts) {
  const KDNIPdmNode_var spA = Known(SyncRfxObjNode::Make("F-A", "CAD Part"));
  Known(SyncRfxObjNode::Make("F-B", "CAD Part"));
  Known(SyncRfxObjNode::Make("F-X", "CAD Part"));
  const KDNIPdmNode_var spC = Known(SyncRfxObjNode::Make("F-C", "CAD Part"));
  KDNSynchronizePartState State{KDNIPdmUpdCtx_var(), FALSE};
  CATListValKDNRefCatiaFileNodeForSync Files;
  Files.Append(FileNode("A", KDN_PDM_STATUS_EXISTING, spA));
  Files.Append(FileNode("B", KDN_PDM_STATUS_NOT_IN_PDM, KDNIPdmNode_var()));
  Files.Append(FileNode("C", KDN_PDM_STATUS_EXISTING, spC));

  // B is created; the third element names a file of no request node, and C,
  // at its position, names another.
  ASSERT_EQ(S_OK, KDNSyncExchangeTestAccess::RefFiles(
                      State,
                      Parse(Section(RefFile("EXISTING", "F-A") + RefFile("NEW_IN_TRANSACTION", "F-B") +
                                    RefFile("EXISTING", "F-X"))),
                      &Files));
  EXPECT_EQ("A/EXISTING/F-A B/NEW_IN_TRANSACTION/F-B -/EXISTING/F-X", Summary(Files));
  EXPECT_EQ("CAD Part", Access::FileRecord(Files[2]).GetPdmClassString().ConvertToStdString())
      << "the record keeps its class";
  const std::string Next = Write(Files[2]);
  EXPECT_NE(std::string::npos, Next.find("<a name=\"" + KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString() +
                                         "\">B</a>"))
      << Next;
  EXPECT_NE(std::string::npos, Next.find("pdmStatus=\"NEW_IN_TRANSACTION\" pdmClass=\"CAD Part\"")) << Next;
  EXPECT_NE(std::string::npos, Next.find(">F-B</a></pdmNode>")) << Next;
  EXPECT_NE(std::string::npos, Write(Files[1]).find("\">A</a>"));
  EXPECT_EQ("NoInterfaceERR_1002 spIProduct", Write(Files[3])) << "a file of the reply alone";

  // The next reply, in another order: the files follow their PDM file.
  ASSERT_EQ(S_OK, KDNSyncExchangeTestAccess::RefFiles(
                      State, Parse(Section(RefFile("EXISTING", "F-B") + RefFile("EXISTING", "F-A"))), &Files));
  EXPECT_EQ("B/EXISTING/F-B A/EXISTING/F-A", Summary(Files));

  // A status that names no item (paired by position) leaves the request
  // node its own item, as its own reading of the element would.
  ASSERT_EQ(S_OK, KDNSyncExchangeTestAccess::RefFiles(
                      State, Parse(Section(RefFile("TO_BE_DELETED", "F-X") + RefFile("EXISTING", "F-A"))), &Files));
  EXPECT_EQ("B/TO_BE_DELETED/F-B A/EXISTING/F-A", Summary(Files));
  ASSERT_EQ(S_OK, KDNSyncExchangeTestAccess::RefFiles(
                      State, Parse(Section(RefFile("EXISTING", "F-B") + RefFile("EXISTING", "F-A"))), &Files));

  // A reply element that cannot be read fails the reading; the list keeps
  // the nodes of the elements before it.
  const HRESULT hr = KDNSyncExchangeTestAccess::RefFiles(
      State, Parse(Section(RefFile("EXISTING", "F-A") + RefFile("EXISTING", "F-UNKNOWN"))), &Files);
  kdn_test::ForgetError(hr);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ("A/EXISTING/F-A", Summary(Files));
  ASSERT_EQ(S_OK, KDNSyncExchangeTestAccess::RefFiles(State, Parse(Section("")), &Files));
  EXPECT_EQ("", Summary(Files));
}

// A sheet file the reply names (its markup decoded once) is renamed after
// PDM's name for the design table's document, through the file node that
// kept its product.
TEST_F(SyncRefFilesXml, TheSheetsAreRenamedAfterTheNamesOfTheReply) {
  SyncRfUpdCtx* pCtx = nullptr;
  const KDNIPdmUpdCtx_var spCtx = SyncRfUpdCtx::Make(&pCtx);
  SyncRfProduct* pProduct = nullptr;
  const CATIProduct_var spProduct = SyncRfProduct::Make("P", &pProduct);
  std::filesystem::create_directory(m_Folder / "sheets");
  const std::string Path = (m_Folder / "sheets" / "A&B's.xls").string();
  std::ofstream(Path, std::ios::binary) << "a";
  const CATIDesignTable_var spTable = pProduct->AddTable(Path);
  pProduct->m_bDirty = true;

  KDNRefCatiaFileNodeForSync Node{spCtx};
  KDNPdmNodeForSync FileRecord("filePdmNodeForSync");
  ASSERT_EQ(S_OK, FileRecord.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "CAD Part", "", KDNIPdmNode_var()));
  ASSERT_EQ(S_OK, Node.Build(spProduct, FileRecord));
  ASSERT_EQ(1, Access::List(Access::Mgr(Node), 0).Size()) << "a new design table";
  CATListValKDNRefCatiaFileNodeForSync Files;
  Files.Append(Node);

  Known(SyncRfxObjNode::Make("F-1", "CAD Part"));
  Known(SyncRfxObjNode::Make("D-1", "CAD DesignTable", "Pdm_A.xls"));
  Known(SyncRfxRelNode::Make("R-1", SyncRfxObjNode::Make("D-1", "CAD DesignTable")));
  ASSERT_EQ(S_OK, KDNRefCatiaFileNodeForSync::UpdateListFromXml(
                      Parse(Section(RefFile("NEW_IN_TRANSACTION", "F-1", DesTab("R-1", "D-1", "A&amp;B&apos;s.xls").c_str()))),
                      spCtx, &Files));
  ASSERT_EQ(1, Files.Size());
  EXPECT_EQ(1, Access::List(Access::Mgr(Files[1]), 0).Size()) << "the lists as built stay";
  ASSERT_EQ(S_OK, Files[1].RenameDesignTablesFromPdm(spProduct));
  CATUnicodeString usPath;
  ASSERT_EQ(S_OK, KDNDesignTable(spTable).GetFilePath(&usPath));
  EXPECT_EQ(ExMapFile("Pdm_A.xls").string(), usPath.ConvertToStdString());
  EXPECT_EQ("a", ReadExMapFile("Pdm_A.xls"));
  ASSERT_EQ(1u, pCtx->m_Renamed.size());
  EXPECT_EQ(Path + " -> D-1", pCtx->m_Renamed[0]);
}

}  // namespace sync_ref_files_xml
