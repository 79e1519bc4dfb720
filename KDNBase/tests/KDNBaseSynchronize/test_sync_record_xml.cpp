// The element of a synchronisation record in the synchronise-part request
// and reply: the start tag with status, class, information, new-version and
// supersede attributes; the PDM node's class, key and part number, or, for a
// relation, its ends, copied attributes, relation key, instance and design
// table; every value escaped once. The reply sets status and node together,
// and only for a node the session holds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include <map>
#include <string>

#include "CATKnowledgeModel.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmNodeForSync.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNTestSupport.h"
#include "KDNXmlRequestTestSupport.h"

namespace sync_record_xml {

using kdn_test::AttributeOf;
using kdn_test::ChildElements;
using kdn_test::Outcome;
using kdn_test::TextOf;

// The KdnInfo entries and string attributes of a fake node; a value "!"
// makes the reading fail.
struct SyncRxValues {
  // Both maps are looked up by exact name. m_Info answers Info and m_Attrs answers Attr, and a
  // missing name means something different in each.
  std::map<std::string, std::string> m_Info, m_Attrs;

  // An absent entry is reported in one of two ways: a caller that passes pbExists gets S_OK with
  // FALSE, one that doesn't gets E_FAIL. Both output pointers may be null.
  HRESULT Info(const CATUnicodeString& usName, CATUnicodeString* pusValue, CATBoolean* pbExists,
               CATBoolean bAcceptEmpty) const {
    const auto it = m_Info.find(usName.ConvertToStdString());
    // An empty value counts as absent unless the caller accepts empty ones. With
    // {"KdnCreateNewVersion", ""} and bAcceptEmpty false, the entry exists in the map but bPresent
    // is false.
    const bool bPresent = it != m_Info.end() && (bAcceptEmpty || !it->second.empty());
    if (pbExists) *pbExists = bPresent ? TRUE : FALSE;
    if (pusValue) *pusValue = bPresent ? it->second.c_str() : "";
    // The condition groups as (bPresent || pbExists), so E_FAIL is returned only when the entry is
    // absent and the caller gave no pbExists to learn it from.
    return bPresent || pbExists ? S_OK : E_FAIL;
  }
  // Unlike Info, a missing attribute is no error here: the value becomes empty and the result is
  // S_OK. On the "!" marker the output is left untouched. pusValue must not be null.
  HRESULT Attr(const CATUnicodeString& usName, CATUnicodeString* pusValue) const {
    const auto it = m_Attrs.find(usName.ConvertToStdString());
    if (it != m_Attrs.end() && it->second == "!") return E_FAIL;
    *pusValue = it != m_Attrs.end() ? it->second.c_str() : "";
    return S_OK;
  }
};

// Object node for the tests: the stubs supply the rest of the interfaces, while the overrides
// answer key, class, entries and attributes from members that a test may change at any time.
class SyncRxObjNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes, public SyncRxValues {
  CATDeclareClass;

 public:
  // ppNode hands out the same object as a plain pointer so that a test can fill m_Info or m_Attrs
  // afterwards. The tests keep the returned handle alive while they use that pointer.
  static KDNIPdmNode_var Make(const char* iKey, const char* iClass, SyncRxObjNode** ppNode = nullptr) {
    SyncRxObjNode* pNode = new SyncRxObjNode();
    pNode->m_usKey = iKey;
    pNode->m_usClass = iClass;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  CATUnicodeString m_usKey, m_usClass;

  // The comma expression assigns first and then yields S_OK as the return value; the other
  // one-line getters work the same way.
  HRESULT GetKey(CATUnicodeString* pusKey) override { return *pusKey = m_usKey, S_OK; }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  // This query and the two class queries after it give the same m_usClass, so the expected text
  // doesn't depend on which of them the record asks.
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return *pusClassName = m_usClass, S_OK; }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return *pusPdmClass = m_usClass, S_OK; }
  // The second output parameter has no name and is never written.
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) override {
    return *pusAttrValue = m_usClass, S_OK;
  }
  // The unnamed CATBoolean has no effect on the result. The using declaration after this override
  // keeps the stub's other overloads visible, which the override would otherwise hide.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    return Info(usEntryName, pusAttrValue, pbExists, bAcceptEmpty);
  }
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    return Attr(usAttrName, pusValue);
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
};

// Relation counterpart of the object node: it adds the keys of the two ends, and a test reaches
// its members through Of instead of an output pointer of Make.
class SyncRxRelNode : public KDNStubPdmRelNode, public KDNStubNodeAttributes, public SyncRxValues {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, const char* iLeft, const char* iRight) {
    SyncRxRelNode* pNode = new SyncRxRelNode();
    pNode->m_usKey = iKey;
    pNode->m_usLeft = iLeft;
    pNode->m_usRight = iRight;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  // Goes from the interface handle to its plain pointer and from there, by dynamic_cast, to the
  // concrete class. The result is null if the handle holds another kind of node.
  static SyncRxRelNode* Of(const KDNIPdmNode_var& spNode) {
    return dynamic_cast<SyncRxRelNode*>(static_cast<KDNIPdmNode*>(spNode));
  }
  // The class has a default because Make takes none; a test that needs another class overwrites
  // m_usClass through Of.
  CATUnicodeString m_usKey, m_usLeft, m_usRight, m_usClass = "Doc Struct";

  using KDNStubPdmRelNode::IsA;
  HRESULT GetKey(CATUnicodeString* pusKey) override { return *pusKey = m_usKey, S_OK; }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override { return *pusClassName = m_usClass, S_OK; }
  // Both ends are plain key strings, so no node has to exist for either. The CATBoolean argument
  // is ignored.
  HRESULT GetObjectKeys(CATUnicodeString* pusLeftObjKey, CATUnicodeString* pusRightObjKey, CATBoolean) override {
    *pusLeftObjKey = m_usLeft;
    *pusRightObjKey = m_usRight;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    return Info(usEntryName, pusAttrValue, pbExists, bAcceptEmpty);
  }
  using KDNStubPdmRelNode::GetKdnInfoAttr;
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override {
    return Attr(usAttrName, pusValue);
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
};

// Each interface needs its own tie to the class, since a query on the handle finds only the
// interfaces declared here. KDNINodeAttributes is among them for the string attributes, beside the
// node interfaces.
CATImplementClass(SyncRxObjNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, SyncRxObjNode);
CATImplementBOA(KDNIPdmNode, SyncRxObjNode);
CATImplementBOA(KDNINode, SyncRxObjNode);
CATImplementBOA(KDNINodeAttributes, SyncRxObjNode);
CATImplementClass(SyncRxRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, SyncRxRelNode);
CATImplementBOA(KDNIPdmNode, SyncRxRelNode);
CATImplementBOA(KDNINode, SyncRxRelNode);
CATImplementBOA(KDNINodeAttributes, SyncRxRelNode);

// The schema of the request tests names the key "id" and the class
// "itemtype".
class SyncRecordXml : public KDNXmlRequestTest {
 protected:
  // Returns the text the record appended, or the outcome text if ToXml failed, so one string
  // comparison covers both cases.
  static std::string Write(const KDNPdmNodeForSync& Record, const KDNDesignTable* pDesignTable = nullptr,
                           const char* iInstanceInformation = "") {
    // Starting with a non-empty string shows whether ToXml appends or overwrites; an empty one
    // would look the same either way.
    CATUnicodeString usXml("<!--before-->");
    const HRESULT hr = Record.ToXml(&usXml, pDesignTable, iInstanceInformation);
    if (FAILED(hr)) return Outcome(hr);
    const std::string Text = kdn_test::Narrow(usXml);
    EXPECT_EQ(0u, Text.find("<!--before-->")) << "the element is appended";
    // 13 is the length of "<!--before-->": 4 characters for the opening, 6 for the word and 3 for
    // the closing. The two must change together.
    return Text.substr(13);
  }
  // "status/class/info/key" of a record.
  static std::string State(const KDNPdmNodeForSync& Record) {
    // GetPdmNode fails on a record without node, so PdmNodeExists is asked first and "-" stands
    // for the missing key. Class and information come from the getters unchanged: a fresh record
    // gives "INVALID///-", although its XML shows "-" for both.
    KDNIPdmNode_var spNode;
    const std::string Key =
        Record.PdmNodeExists() && SUCCEEDED(Record.GetPdmNode(&spNode)) ? spNode->GetPdmKey().ConvertToStdString() : "-";
    return Record.GetPdmStatusString().ConvertToStdString() + "/" + Record.GetPdmClassString().ConvertToStdString() +
           "/" + Record.GetPdmInfoString().ConvertToStdString() + "/" + Key;
  }
  // Gives "ok" on success and otherwise the error text, which the tests compare in full.
  static std::string Read(KDNPdmNodeForSync& Record, const std::string& iElement) {
    const CATIDOMElement_var spElement = kdn_test::ParseRoot(iElement.c_str());
    return Outcome(Record.UpdateFromXml(spElement));
  }
  // A reply record of that status for a node of that class and key.
  static std::string Reply(const char* iStatus, const char* iKey, const char* iClass = "CAD Part") {
    // "Other" and "Else" differ from anything the records hold, so a reader that took over class
    // or information would show up in State. The values are inserted without escaping, so a key
    // with markup can't be passed here.
    return std::string("<filePdmObj pdmStatus=\"") + iStatus + "\" pdmClass=\"Other\" pdmInfo=\"Else\"><pdmNode>" +
           "<a name=\"itemtype\">" + iClass + "</a><a name=\"id\">" + iKey + "</a></pdmNode></filePdmObj>";
  }
};

TEST_F(SyncRecordXml, ARecordWithoutNodeIsAnEmptyElementOfThreeAttributes) {
  KDNPdmNodeForSync Record("filePdmNodeForSync");
  EXPECT_EQ("<filePdmNodeForSync pdmStatus=\"INVALID\" pdmClass=\"-\" pdmInfo=\"-\" ></filePdmNodeForSync>",
            Write(Record));
  // NOT_IN_PDM is set without a node, so the element stays empty while the attributes take the
  // given values instead of "-".
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "CAD Part", "RELATED_TO_PART", NULL_var));
  EXPECT_EQ("<filePdmNodeForSync pdmStatus=\"NOT_IN_PDM\" pdmClass=\"CAD Part\" pdmInfo=\"RELATED_TO_PART\" >"
            "</filePdmNodeForSync>",
            Write(Record));
  EXPECT_EQ("AssertionFailedERR_1003 pusXmlString != NULL", Outcome(Record.ToXml(nullptr, nullptr, "")));
}

// An object carries its CATIA part number (control characters removed),
// the new-version entry when set and, with a "KdnSupersedes" entry (empty
// or not), the supersede attribute named after "KdnNewlyCreated".
TEST_F(SyncRecordXml, AnObjectCarriesClassKeyPartNumberAndItsEntries) {
  // The name is asked from the session utility, so the rows follow whatever attribute name it
  // uses.
  const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  // Each row gives the node's entries and the two fragments they should add: "start" goes behind
  // pdmInfo in the start tag, "partNumber" behind the key. An empty fragment means that nothing
  // may be written.
  const struct {
    const char* name;
    std::map<std::string, std::string> info;
    const char* start;
    const char* partNumber;
  } Rows[] = {
      {"plain", {{PartNumberAttr, "P-1"}}, "", "<a name=\"PdmPartNumber\">P-1</a>"},
      {"no part number", {}, "", ""},
      {"control characters", {{PartNumberAttr, "P\t-\n2"}}, "", "<a name=\"PdmPartNumber\">P-2</a>"},
      {"new version", {{"KdnCreateNewVersion", "true"}}, " createNewVersion=\"true\"", ""},
      {"empty new version", {{"KdnCreateNewVersion", ""}}, "", ""},
      {"superseding, created now",
       {{"KdnSupersedes", "OLD-1"}, {"KdnNewlyCreated", "true"}},
       " KdnNewlyCreatedInPrevStepSupersedes = \"OLD-1\"",
       ""},
      {"superseding, created before", {{"KdnSupersedes", ""}}, " KdnNewlyCreatedInEarlierStepSupersedes = \"\"", ""},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.name);
    SyncRxObjNode* pNode = nullptr;
    const KDNIPdmNode_var spNode = SyncRxObjNode::Make("K-1", "CAD Part", &pNode);
    pNode->m_Info = Row.info;
    KDNPdmNodeForSync Record("partPdmNodeForSync");
    ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "Part", "", spNode));
    // Everything but the two row fragments is fixed text. For "new version" the start tag ends
    // with pdmInfo="-" createNewVersion="true" > and the node holds only class and key.
    EXPECT_EQ(std::string("<partPdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"Part\" pdmInfo=\"-\"") + Row.start +
                  " ><pdmNode><a name=\"itemtype\">CAD Part</a><a name=\"id\">K-1</a>" + Row.partNumber +
                  "</pdmNode></partPdmNodeForSync>",
              Write(Record));
  }
}

TEST_F(SyncRecordXml, ARelationCarriesItsEndsCopiedAttributesKeyAndInstance) {
  // The list is separated by bars and has one at each end. The written order follows this list,
  // Quantity before Position, whereas the map of the node would sort Position first.
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadStructureAttrsToCopyToNewGen", "|Quantity|Broken|Empty|Position|"}}));
  const KDNIPdmNode_var spRel = SyncRxRelNode::Make("R-1", "L-1", "RI-1");
  SyncRxRelNode* pRel = SyncRxRelNode::Of(spRel);
  // An attribute that can't be read ("!") and an empty one are both left out, and neither stops
  // the writing: Position comes after them in the list and still appears.
  pRel->m_Attrs = {{"Quantity", "2"}, {"Broken", "!"}, {"Empty", ""}, {"Position", "3"}};
  // The part number entry belongs to objects; the exact comparison below would fail if the
  // relation wrote it.
  pRel->m_Info = {{KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString(), "never for a relation"}};
  KDNPdmNodeForSync Record("structRelPdmNodeForSync");
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "Doc Struct", "", spRel));
  const std::string Start =
      "<structRelPdmNodeForSync pdmStatus=\"EXISTING\" pdmClass=\"Doc Struct\" pdmInfo=\"-\" ><pdmNode>"
      "<a name=\"itemtype\">Doc Struct</a><a name=\"id\">R-1</a><a name=\"Left\">L-1</a><a name=\"Right\">RI-1</a>"
      "<a name=\"Quantity\">2</a><a name=\"Position\">3</a>";
  const std::string End = "</pdmNode></structRelPdmNodeForSync>";
  EXPECT_EQ(Start + End, Write(Record));

  // The entry is added after SetStatus and after the first Write, so it can only appear if ToXml
  // reads the node anew on every call.
  pRel->m_Info["KdnRelationKey"] = "RK-1";
  const std::string Instance = std::string("<") + KDNPdmSessionUtil::GetCatiaPropertiesAttr().ConvertToStdString() +
                               "><a name=\"" + KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr().ConvertToStdString() +
                               "\">Bolt.1</a></" + KDNPdmSessionUtil::GetCatiaPropertiesAttr().ConvertToStdString() +
                               ">";
  // Of the instance information only the part behind the slash is written: "Frame/Bolt.1" gives
  // "Bolt.1". The instance element comes last inside pdmNode, after the relation key.
  EXPECT_EQ(Start + "<a name=\"KdnRelationKey\">RK-1</a>" + Instance + End, Write(Record, nullptr, "Frame/Bolt.1"));
}

TEST_F(SyncRecordXml, ADesignTableRelationTellsWhetherTheTableIsActive) {
  const CATIDesignTable_var spTable = CATKnowledgeModel::NewDesignTable("Sizes", "/tmp/Sizes.xls");
  // Table is built once from the same handle that the loop switches on and off, so each Write has
  // to fetch the activation state afresh.
  const KDNDesignTable Table(spTable);
  CATUnicodeString usDisplayName;
  ASSERT_EQ(S_OK, Table.GetDisplayName(&usDisplayName));
  KDNPdmNodeForSync Record("designTablePdmRel");
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "DT Rel", "", SyncRxRelNode::Make("R-2", "F-1", "D-1")));
  for (const bool bActive : {true, false}) {
    ASSERT_EQ(S_OK, CATKnowledgeModel::SetActivated(spTable, bActive ? TRUE : FALSE));
    const CATIDOMElement_var spRoot = ParseRequest(Write(Record, &Table).c_str());
    const std::vector<CATIDOMElement_var> Entries = ChildElements(ChildElements(spRoot)[0]);
    // The six entries are class, key, Left, Right, TableActive and TableName, which is why the
    // table starts at index 4. The assertion also guards the indexing that follows.
    ASSERT_EQ(6u, Entries.size());
    EXPECT_EQ("TableActive", AttributeOf(Entries[4], "name"));
    EXPECT_EQ(bActive ? "1" : "0", TextOf(Entries[4]));
    EXPECT_EQ("TableName", AttributeOf(Entries[5], "name"));
    EXPECT_EQ(usDisplayName.ConvertToStdString(), TextOf(Entries[5]));
  }
  // An object record writes no design table.
  KDNPdmNodeForSync Object("designTablePdmObj");
  // Handing over a table isn't enough, nor is a class named like one: the record's node here is an
  // object, not a relation.
  ASSERT_EQ(S_OK, Object.SetStatus(KDN_PDM_STATUS_EXISTING, "", "", SyncRxObjNode::Make("D-1", "CAD DesignTable")));
  EXPECT_EQ(std::string::npos, Write(Object, &Table).find("TableActive"));
}

// Markup in any value survives the way to the server and back.
TEST_F(SyncRecordXml, HostileValuesAreEscapedOnceAndRoundTrip) {
  // The literal "&amp;" at the end tells the three cases apart: escaped once it reads back
  // unchanged, not escaped it would read back as "&", and escaped twice as "&amp;amp;".
  const std::string Hostile = "A&B <C> 'D' \"E\" &amp;";
  ASSERT_EQ(S_OK, KDNStoreSession({{"CadStructureAttrsToCopyToNewGen", "Note"}}));
  const KDNIPdmNode_var spRel = SyncRxRelNode::Make(("R" + Hostile).c_str(), ("L" + Hostile).c_str(), "R");
  SyncRxRelNode* pRel = SyncRxRelNode::Of(spRel);
  pRel->m_usClass = ("C" + Hostile).c_str();
  pRel->m_Attrs = {{"Note", Hostile}};
  // KdnSupersedes is set without KdnNewlyCreated, so the value is expected in the attribute for
  // the earlier step.
  pRel->m_Info = {{"KdnRelationKey", Hostile}, {"KdnCreateNewVersion", Hostile}, {"KdnSupersedes", Hostile}};
  KDNPdmNodeForSync Record("structRelPdmNodeForSync");
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, Hostile.c_str(), Hostile.c_str(), spRel));
  // The text before the slash is cut off, which leaves exactly Hostile as the instance name.
  const std::string Written = Write(Record, nullptr, ("P/" + Hostile).c_str());
  const CATIDOMElement_var spRoot = ParseRequest(Written.c_str());
  // Text that isn't well-formed gives no root element, and the checks below would then have
  // nothing to read, so the test stops here and shows what was written.
  ASSERT_TRUE(!!spRoot) << Written;
  for (const char* pcAttr : {"pdmClass", "pdmInfo", "createNewVersion", "KdnNewlyCreatedInEarlierStepSupersedes"})
    EXPECT_EQ(Hostile, AttributeOf(spRoot, pcAttr)) << pcAttr;
  const std::vector<CATIDOMElement_var> Entries = ChildElements(ChildElements(spRoot)[0]);
  // Six plain entries and the instance element, whose own child carries the name.
  ASSERT_EQ(7u, Entries.size());
  // Class, key, left end, right end, the copied attribute, the relation key.
  const std::string Expected[] = {"C" + Hostile, "R" + Hostile, "L" + Hostile, "R", Hostile, Hostile};
  // The prefixes C, R and L show whether a value ended up in the wrong entry, which equal texts
  // would hide.
  for (int i = 0; i < 6; i++) EXPECT_EQ(Expected[i], TextOf(Entries[i])) << AttributeOf(Entries[i], "name");
  EXPECT_EQ(Hostile, TextOf(ChildElements(Entries[6])[0])) << "instance name";

  // Read back by the reply reader: the key with its markup finds its node.
  SyncRxObjNode* pObj = nullptr;
  const KDNIPdmNode_var spObj = SyncRxObjNode::Make(Hostile.c_str(), "CAD Part", &pObj);
  // The node is stored under the unescaped key, so the look-up succeeds only if the reader has
  // resolved the markup exactly once.
  KDNFakePdmNodeCont::AddNode(Hostile.c_str(), CATBaseUnknown_var(spObj));
  KDNPdmNodeForSync Object("filePdmNodeForSync");
  ASSERT_EQ(S_OK, Object.SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Part", "", spObj));
  // This record has a different element name from the one it reads, and reading still succeeds:
  // the name of the element isn't compared.
  KDNPdmNodeForSync Reread("mainFilePdmNodeForSync");
  EXPECT_EQ("ok", Read(Reread, Write(Object)));
  // Class and information stay empty although the element sent pdmClass "CAD Part".
  EXPECT_EQ("EXISTING///" + Hostile, State(Reread));
}

// The reply sets the status; only an existing or created record reads the
// PDM node, by its key; class and information stay the record's.
TEST_F(SyncRecordXml, TheReplySetsTheStatusAndTheNodeOfItsKey) {
  // OLD is known only to the record and NEW only to the session, so the key in State tells whether
  // the node was kept or looked up.
  const KDNIPdmNode_var spOld = SyncRxObjNode::Make("OLD", "CAD Part");
  KDNFakePdmNodeCont::AddNode("NEW", CATBaseUnknown_var(SyncRxObjNode::Make("NEW", "CAD Part")));
  // Statuses are compared exactly: an empty, lower-case or space-padded text becomes INVALID
  // without an error, and the record keeps its old node.
  const struct {
    const char* status;
    const char* after;
  } Rows[] = {
      {"NOT_IN_PDM", "NOT_IN_PDM/C/I/OLD"},
      {"NEW_IN_TRANSACTION", "NEW_IN_TRANSACTION/C/I/NEW"},
      {"EXISTING", "EXISTING/C/I/NEW"},
      {"TO_BE_DELETED", "TO_BE_DELETED/C/I/OLD"},
      {"TO_BE_MOVED", "TO_BE_MOVED/C/I/OLD"},
      {"INVALID", "INVALID/C/I/OLD"},
      {"", "INVALID/C/I/OLD"},
      {"existing", "INVALID/C/I/OLD"},
      {"EXISTING ", "INVALID/C/I/OLD"},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.status);
    KDNPdmNodeForSync Record("filePdmObj");
    ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "C", "I", spOld));
    EXPECT_EQ("ok", Read(Record, Reply(Row.status, "NEW")));
    EXPECT_EQ(Row.after, State(Record));
  }
  // The class the reply names is only traced: the node is the one of the key.
  {
    KDNPdmNodeForSync Record("filePdmObj");
    ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "C", "I", spOld));
    EXPECT_EQ("ok", Read(Record, Reply("NEW_IN_TRANSACTION", "NEW", "Component")));
    EXPECT_EQ("NEW_IN_TRANSACTION/C/I/NEW", State(Record));
  }
  // Statuses that need no node never look at the "pdmNode" element.
  KDNPdmNodeForSync Record("filePdmObj");
  ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "C", "I", spOld));
  // Two pdmNode elements would make the reader fail for EXISTING; with TO_BE_DELETED the same
  // content is accepted.
  EXPECT_EQ("ok", Read(Record, "<filePdmObj pdmStatus=\"TO_BE_DELETED\"><pdmNode/><pdmNode/></filePdmObj>"));
  EXPECT_EQ("TO_BE_DELETED/C/I/OLD", State(Record));
  EXPECT_EQ("NoInterfaceERR_1002 spIDOMElement", Outcome(Record.UpdateFromXml(CATIDOMElement_var())));
}

// A reply that cannot give an existing or created record its node fails and
// leaves the record as it was; an item the reply names without sending it is
// named to the user.
TEST_F(SyncRecordXml, AnUnreadableOrUnknownNodeFailsTheReplyAndChangesNothing) {
  KDNFakePdmNodeCont::AddNode("NEW", CATBaseUnknown_var(SyncRxObjNode::Make("NEW", "CAD Part")));
  // The key is one the session knows, so the row using this text can fail only because of the
  // doubled class.
  const std::string Two = "<a name=\"itemtype\">X</a><a name=\"itemtype\">Y</a><a name=\"id\">NEW</a>";
  // The two searches differ in depth: a second pdmNode nested inside another element still counts
  // and breaks the "single child" rule, while a class entry must stand directly under pdmNode to
  // count at all.
  const struct {
    const char* name;
    std::string element;
    const char* outcome;
  } Rows[] = {
      {"no pdmNode", "<filePdmObj pdmStatus=\"EXISTING\"/>", "HResultFailedERR_1001 KDNXmlUtil::GetSingleChildElement"},
      {"two pdmNode", "<filePdmObj pdmStatus=\"EXISTING\"><pdmNode/><x><pdmNode/></x></filePdmObj>",
       "HResultFailedERR_1001 KDNXmlUtil::GetSingleChildElement"},
      {"two classes", "<filePdmObj pdmStatus=\"EXISTING\"><pdmNode>" + Two + "</pdmNode></filePdmObj>",
       "AssertionFailedERR_1003 ClassNameNodeList.Size() == 1"},
      {"class deeper down",
       "<filePdmObj pdmStatus=\"NEW_IN_TRANSACTION\"><pdmNode><b><a name=\"itemtype\">X</a></b><a name=\"id\">NEW</a>"
       "</pdmNode></filePdmObj>",
       "AssertionFailedERR_1003 ClassNameNodeList.Size() == 1"},
      {"no key", "<filePdmObj pdmStatus=\"EXISTING\"><pdmNode><a name=\"itemtype\">X</a></pdmNode></filePdmObj>",
       "AssertionFailedERR_1003 KeyNodeList.Size() == 1"},
      {"unknown key", Reply("NEW_IN_TRANSACTION", "NOBODY"), "KDNMessageUtil.SyncReplyItemNotSent_1583 NOBODY"},
      {"empty key", Reply("EXISTING", ""), "KDNMessageUtil.SyncReplyItemWithoutKey_1584 "},
  };
  for (const auto& Row : Rows) {
    SCOPED_TRACE(Row.name);
    KDNPdmNodeForSync Record("filePdmObj");
    // The start status differs from every status in the rows, so a reader that stored the status
    // before it had found the node would be noticed.
    ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_NOT_IN_PDM, "C", "I", NULL_var));
    EXPECT_EQ(Row.outcome, Read(Record, Row.element));
    EXPECT_EQ("NOT_IN_PDM/C/I/-", State(Record));
  }
  // A look-up that itself fails is reported with the failing call, unlike a key that is merely
  // unknown, which gives the user message.
  KDNFakePdmNodeCont::s_bFailLookUp = true;
  KDNPdmNodeForSync Record("filePdmObj");
  EXPECT_EQ("HResultFailedERR_1001 spIPdmNodeCont->GetPdmNodeByKey", Read(Record, Reply("EXISTING", "NEW")));
  // The record was never set, so its untouched state is INVALID with empty class and information.
  EXPECT_EQ("INVALID///-", State(Record));
}

// A part or CATIA-file object the server created is new in this update for
// the load registry, whether the reply or the record's owner sets the
// status; an existing one is not.
TEST_F(SyncRecordXml, ACreatedPartOrFileIsMarkedNewInTheUpdate) {
  // Maps the CATIA document types to the class names of the session; the node below has the class
  // "CAD Part" and therefore counts as a part.
  ASSERT_EQ(S_OK, KDNStoreSession(
                      {{"CATPartType", "CAD Part"}, {"CATProductType", "CAD Product"}, {"CATDrawingType", "CAD Drawing"}}));
  const std::string PartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString();
  const std::string FileNameAttr = KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString();
  for (const bool bFromReply : {true, false})
  for (const char* pcStatus : {"EXISTING", "NEW_IN_TRANSACTION"}) {
    SCOPED_TRACE(std::string(pcStatus) + (bFromReply ? " from the reply" : " set by its owner"));
    // The registry and the node container are global, and all four rounds use the key F-1; without
    // clearing, the flag of one round could satisfy the next.
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    SyncRxObjNode* pNode = nullptr;
    const KDNIPdmNode_var spNode = SyncRxObjNode::Make("F-1", "CAD Part", &pNode);
    pNode->m_Info = {{PartNumberAttr, "Bolt"}, {FileNameAttr, "Bolt.CATPart"}};
    KDNFakePdmNodeCont::AddNode("F-1", CATBaseUnknown_var(spNode));
    KDNPdmNodeForSync Record("filePdmObj");
    if (bFromReply)
      ASSERT_EQ("ok", Read(Record, Reply(pcStatus, "F-1")));
    else
      ASSERT_EQ(S_OK, Record.SetStatus(std::string(pcStatus) == "EXISTING" ? KDN_PDM_STATUS_EXISTING
                                                                            : KDN_PDM_STATUS_NEW_IN_TRANSACTION,
                                       "", "", spNode));
    // The registry knows no flag it was never given.
    unsigned char bNew = 7;
    // bNew starts as 7, which is neither TRUE nor FALSE, so the check below can't pass on a value
    // that the registry never wrote.
    const HRESULT hr = g_KDNLoadManager.GetNewInUpdate(spNode, &bNew);
    kdn_test::ForgetError(hr);
    // For NEW_IN_TRANSACTION the call must succeed and give TRUE. For EXISTING a failed call is as
    // good as another value, since both mean not marked as new.
    EXPECT_EQ(std::string(pcStatus) == "NEW_IN_TRANSACTION", SUCCEEDED(hr) && bNew == TRUE);
  }
}

// What a record accepts: a record not in PDM has no node, an existing or
// created one must have one; an empty class or information keeps the old
// value; a rejected call changes nothing.
TEST_F(SyncRecordXml, SetStatusKeepsItsNodeRulesAndNeverEmptiesClassOrInformation) {
  // An empty class or information keeps the old text, but a missing node isn't kept: "to be
  // deleted, nothing given" turns EXISTING/Old/OldInfo/P-1 into TO_BE_DELETED/Old/OldInfo/-.
  const struct {
    const char* pLabel;
    KDNPdmStatus Status;
    const char* pClass;
    const char* pInfo;
    bool bWithNode;
    const char* pOutcome;
    const char* pStateAfter;
  } Cases[] = {
      {"not in PDM with a node", KDN_PDM_STATUS_NOT_IN_PDM, "New", "NewInfo", true,
       "AssertionFailedERR_1003 spIPdmNode == NULL_var", "EXISTING/Old/OldInfo/P-1"},
      {"existing without node", KDN_PDM_STATUS_EXISTING, "New", "NewInfo", false, "NoInterfaceERR_1002 spIPdmNode",
       "EXISTING/Old/OldInfo/P-1"},
      {"created without node", KDN_PDM_STATUS_NEW_IN_TRANSACTION, "", "", false, "NoInterfaceERR_1002 spIPdmNode",
       "EXISTING/Old/OldInfo/P-1"},
      {"to be deleted, nothing given", KDN_PDM_STATUS_TO_BE_DELETED, "", "", false, "ok",
       "TO_BE_DELETED/Old/OldInfo/-"},
      {"to be moved with a new class", KDN_PDM_STATUS_TO_BE_MOVED, "New", "", true, "ok", "TO_BE_MOVED/New/OldInfo/P-2"},
      {"not in PDM with new information", KDN_PDM_STATUS_NOT_IN_PDM, "", "NewInfo", false, "ok",
       "NOT_IN_PDM/Old/NewInfo/-"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.pLabel);
    KDNPdmNodeForSync Record("partPdmNodeForSync");
    ASSERT_EQ(S_OK, Record.SetStatus(KDN_PDM_STATUS_EXISTING, "Old", "OldInfo", SyncRxObjNode::Make("P-1", "Part")));
    // The new node has another key than the one in place, so P-1 after a rejected call proves that
    // the old node stayed, and P-2 that the new one was taken.
    const KDNIPdmNode_var spNode = Case.bWithNode ? SyncRxObjNode::Make("P-2", "Part") : KDNIPdmNode_var();
    EXPECT_EQ(Case.pOutcome, Outcome(Record.SetStatus(Case.Status, Case.pClass, Case.pInfo, spNode)));
    EXPECT_EQ(Case.pStateAfter, State(Record));
  }
}

// Assignment takes the content and keeps the element name of its owner;
// equality is the node's alone.
TEST_F(SyncRecordXml, AssignmentKeepsTheTagAndEqualityIsByNode) {
  const KDNIPdmNode_var spNode = SyncRxObjNode::Make("F-1", "CAD Part");
  // Source and Target have different element names, so the check on the written tag shows which of
  // the two survives the assignment.
  KDNPdmNodeForSync Source("filePdmNodeForSync"), Target("filePdmObj"), Empty("filePdmObj");
  ASSERT_EQ(S_OK, Source.SetStatus(KDN_PDM_STATUS_EXISTING, "CAD Part", "RELATED_TO_PART", spNode));
  Target = Source;
  EXPECT_EQ("EXISTING/CAD Part/RELATED_TO_PART/F-1", State(Target));
  EXPECT_EQ(0u, Write(Target).find("<filePdmObj ")) << Write(Target);
  EXPECT_TRUE(Target == Source);
  EXPECT_FALSE(Empty == Empty) << "a record without node matches nothing, not even itself";
  EXPECT_FALSE(Empty == Source);

  // Losing the node on an existing record makes it one not in PDM, class kept.
  ASSERT_EQ(S_OK, Target.SetToExistingPdmNode(KDNIPdmNode_var()));
  EXPECT_EQ("NOT_IN_PDM/CAD Part/RELATED_TO_PART/-", State(Target));
  KDNIPdmNode_var spOut;
  EXPECT_EQ("NoInterfaceERR_1002 m_spIPdmNode", Outcome(Target.GetPdmNode(&spOut)));
  CATBoolean bInList = TRUE;
  // Asking about a null node is no error: the answer is FALSE with S_OK. bInList starts as TRUE so
  // that the answer must really be written.
  EXPECT_EQ(S_OK, Target.PdmNodeKeyIsInList(KDNIPdmNode_var(), CATListValCATUnicodeString(), &bInList));
  EXPECT_FALSE(bInList);

  // Each of these operations opens its trace scope (level 3 writes every
  // scope's begin).
  setenv("KDN_DEBUG", "ON3", 1);
  // The trace state is reset after each change of KDN_DEBUG, here and at the end, so that neither
  // setting carries over. One scope is then opened before the capture starts, which keeps its
  // output out of the checked text.
  KDNDebugUtil::ResetTraceStateForTests();
  { KDNDebugUtil First("SyncRecordXml::Trace", 1); }
  // Text still buffered in std::cout would otherwise be written after the redirection and end up
  // in the capture.
  std::cout.flush();
  testing::internal::CaptureStdout();
  Target = Source;
  (void)(Target == Source);
  (void)(Target != Source);
  (void)Target.GetPdmStatusString();
  (void)Target.CreateNewVersionNeeded();
  // The capture sees only what has left the stream buffer, so the last scopes could be missing
  // without this flush.
  std::cout.flush();
  const std::string Trace = testing::internal::GetCapturedStdout();
  // The environment belongs to the whole process; left set, the variable would switch tracing on
  // for later tests too.
  unsetenv("KDN_DEBUG");
  KDNDebugUtil::ResetTraceStateForTests();
  for (const char* pScope : {"KDNPdmNodeForSync::operator=", "KDNPdmNodeForSync::operator==",
                             "KDNPdmNodeForSync::operator!=", "KDNPdmNodeForSync::GetPdmStatusString",
                             "KDNPdmNodeForSync::CreateNewVersionNeeded"})
    EXPECT_NE(std::string::npos, Trace.find(pScope)) << pScope << "\n" << Trace;
}

}  // namespace sync_record_xml
