// Documents of the session against PDM objects: the use of a PDM part in the
// session's structures, and the load commands' check for a document of the
// file to be loaded that belongs to another PDM file object (version).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATMetaClass.h"
#include "CATSessionServices.h"
#include "KDNCmd.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILoadCtx.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubPdmNodes.h"
#include "KDNTestSupport.h"
#include "KDNUiTestNodes.h"
#include "KDNUserInterfaceUtil.h"

// A command whose protected check the tests call.
class VersionsCmd : public KDNCmd {
 public:
  VersionsCmd() : KDNCmd("VersionsCmd", FALSE, FALSE, FALSE, FALSE) {}
  HRESULT Execute() override { return S_OK; }
  // The three trailing arguments default to null, so a test names only what it is about: the
  // null-node call passes just the node, the load-context test leaves out the table. Being static,
  // it needs no command object.
  static HRESULT Check(const KDNIPdmNode_var& spNode, KDNILoadCtx_var* pspCtx = nullptr,
                       unsigned char* pbOther = nullptr,
                       const CATHashTabKDNHashTableCatBaseUnknownValue* pTable = nullptr) {
    return KDNCmd::CheckFileIdentity(spNode, pspCtx, pbOther, pTable);
  }
};

// A PDM object node whose left neighbours per relation class are given; it
// notes the classes it is asked for.
class VersionsPartNode : public KDNStubPdmObjNode {
  CATDeclareClass;

 public:
  // The node starts with one reference from new. The handle takes its own before Release drops the
  // first, so the returned handle keeps the node alive and *ppNode is usable only as long as a
  // handle exists. Releasing before the handle is made would destroy the node.
  static KDNIPdmObjNode_var New(VersionsPartNode** ppNode) {
    *ppNode = new VersionsPartNode;
    KDNIPdmObjNode_var spNode(static_cast<KDNIPdmObjNode*>(*ppNode));
    (*ppNode)->Release();
    return spNode;
  }
  // Notes the class asked for, empties the lists it was given, then appends this node itself once
  // per configured parent; the count matters here, not which node the parent is. Either list may
  // be null.
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                       CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&, const CATBoolean&,
                       const CATListValCATUnicodeString&, const CATBoolean&) override {
    m_Asked.push_back(usRelationName.ConvertToStdString());
    if (pPdmRels) pPdmRels->RemoveAll();
    if (pPdmObjs) pPdmObjs->RemoveAll();
    // operator[] on the map adds a zero entry for a class that was not configured, so asking for
    // an unknown relation class gives no parents instead of an error.
    for (int i = 0; i < m_Parents[usRelationName.ConvertToStdString()]; i++)
      if (pPdmObjs) pPdmObjs->Append(CATBaseUnknown_var(static_cast<KDNIPdmObjNode*>(this)));
    // The lists are already filled at this point, so a failing node still hands out its parents.
    // That lets the failing row show that a parent delivered together with an error does not count
    // as use.
    return m_bFails ? E_FAIL : S_OK;
  }
  // Number of parents to report, keyed by relation class name.
  std::map<std::string, int> m_Parents;
  // The class names in the order of the calls, repeats included, so a test sees a superfluous
  // query as well as a missing one.
  std::vector<std::string> m_Asked;
  bool m_bFails = false;
};
CATImplementClass(VersionsPartNode, Implementation, CATBaseUnknown, CATNull);
// Both interfaces are implemented by the node object itself. Conversions such as
// KDNIPdmNode_var(spPart) in the test find the interface through these two registrations.
CATImplementBOA(KDNIPdmObjNode, VersionsPartNode);
CATImplementBOA(KDNIPdmNode, VersionsPartNode);

namespace {

using kdn_test::Outcome;

class UiUtilVersions : public KDNGlobVarsTest {
 protected:
  // Session and PDM attributes are removed before the base fixture cleans up, so settings such as
  // BOM mode do not carry over into the next test.
  void TearDown() override {
    Delete_Session("test");
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsTest::TearDown();
  }
  // The fixed type names come first and the caller's attributes are appended. No row repeats a
  // fixed name, so nothing here depends on which of two equal names would win. "CATPart" is among
  // the fixed values and "Part" is not, which is what the "no CATIA file" row relies on.
  static HRESULT Session(const KDNSessionAttrs& iAttrs) {
    KDNSessionAttrs Attrs = {{"CATPartType", "CATPart"}, {"CATProductType", "CATProduct"},
                             {"CATDrawingType", "CATDrawing"}, {"CatiaFileType", "CATPart"}};
    Attrs.insert(Attrs.end(), iAttrs.begin(), iAttrs.end());
    return KDNStoreSession(Attrs);
  }
  // A PDM object node of the node model: a CATPart file object of the file
  // name, or an object of another class.
  static KDNIPdmNode_var PdmNode(const std::string& iKey, const std::string& iClass, const std::string& iFileName,
                                 const std::string& iVersion = "1") {
    // The file name is stored under the attribute name that the session utility returns, so the
    // checked code reads it back under the same name.
    return KDNIPdmNode_var(kdn_ui_test::ModelObjNode(
        iKey, iClass, {{KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString(), iFileName}, {"KdnVersion", iVersion}}));
  }
  // A CATPart document saved in the exchange folder under the file name,
  // its root linked to the PDM file node (none when null).
  CATDocument* Document(const std::string& iFileName, const KDNIPdmNode_var& spLinked) {
    CATDocument* pDocument = nullptr;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a pointer. The null check below does the early exit, and the callers
    // assert on the result.
    EXPECT_EQ(CATDocumentServices::New("Part", pDocument), S_OK);
    if (!pDocument) return nullptr;
    EXPECT_EQ(CATDocumentServices::SaveAs(*pDocument, ExMapFile(iFileName).string().c_str()), S_OK);
    // The new document's own roots go first, so the linked product is the only root and the only
    // source of a PDM link.
    pDocument->RemoveAllRoots();
    pDocument->AddRoot(KDNFileLinkedProduct::New("Root", spLinked));
    return pDocument;
  }
  static KDNILoadCtx_var LoadCtx() { return kdn_ui_test::Made<KDNILoadCtx_var>("KDNContext"); }
};

TEST_F(UiUtilVersions, APartIsUsedWhenItHasAParentThroughAPartStructureRelation) {
  // The raw pointer reaches the stub's settings and its record; spPart holds the reference that
  // keeps it valid to the end of the test.
  VersionsPartNode* pPart = nullptr;
  const KDNIPdmObjNode_var spPart = VersionsPartNode::New(&pPart);
  struct Row {
    const char* name;
    bool bom;
    int parents;
    bool fails;
    const char* outcome;
    unsigned char used;
    // The relation classes asked for, each followed by a space, so one query gives "BOM Structure
    // " and none gives "".
    const char* asked;
  } Rows[] = {
      {"outside BOM mode: no relation class, nothing asked", false, 1, false, "ok", 0, ""},
      {"BOM mode, no parent", true, 0, false, "ok", 0, "BOM Structure "},
      {"BOM mode, a parent", true, 1, false, "ok", 1, "BOM Structure "},
      {"the node fails", true, 1, true, "HResultFailedERR_1001 spIPdmObjNodeOnSourcePartObj->GetLeftNodes", 0,
       "BOM Structure "},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, Session({{"UseBomPartStructure", r.bom ? "true" : "false"},
                             {"BomPartStructRelType", "BOM Structure"}}));
    // The first row also has one parent. Its expected 0 therefore comes from BOM mode being off,
    // not from a lack of parents.
    pPart->m_Parents = {{"BOM Structure", r.parents}};
    pPart->m_bFails = r.fails;
    pPart->m_Asked.clear();
    // 7 is neither of the expected values, so a 0 afterwards was written by the call, in the
    // failing row too.
    unsigned char bUsed = 7;
    EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(KDNIPdmNode_var(spPart), &bUsed)),
              r.outcome);
    EXPECT_EQ(bUsed, r.used);
    std::string Asked;
    for (const std::string& s : pPart->m_Asked) Asked += s + " ";
    EXPECT_EQ(Asked, r.asked);
  }
  // A relation node is not used; missing arguments are assertions.
  const KDNIPdmNode_var spRel = kdn_ui_test::Made<KDNIPdmNode_var>("KDNPdmRelNode");
  ASSERT_TRUE(!!spRel);
  unsigned char bUsed = 7;
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(spRel, &bUsed)), "ok");
  EXPECT_EQ(bUsed, 0);
  // The node is checked separately from the flag: here the flag is valid and the node null, below
  // it is the other way round, and each assertion text names its own argument.
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(NULL_var, &bUsed)),
            kdn_test::kAssertionFailed + "spIPdmNodeOnSourcePartObj != NULL");
  EXPECT_EQ(Outcome(KDNUserInterfaceUtil::CheckIfNodeIsUsedInOpenedStructure(spRel, nullptr)),
            kdn_test::kAssertionFailed + "pbIsUsed != NULL");
}

// The document of the file name in session, found in the table of open
// documents or in the session itself, against the node to be loaded.
TEST_F(UiUtilVersions, FileIdentityTellsAnotherVersionInSession) {
  const KDNIPdmNode_var spLoaded = PdmNode("K1", "CATPart", "Bolt.CATPart");
  CATDocument* pDocument = Document("Bolt.CATPart", spLoaded);
  ASSERT_NE(pDocument, nullptr);
  CATHashTabKDNHashTableCatBaseUnknownValue OpenDocs(KDNHashTableCatBaseUnknownValue::Hash,
                                                     KDNHashTableCatBaseUnknownValue::Compare, 5);
  // The key is the bare file name, the same text as the file name attribute of the nodes to be
  // loaded.
  ASSERT_EQ(S_OK, KDNHtUtil::SetValue("Bolt.CATPart", CATBaseUnknown_var(CATIEditor_var(pDocument)), &OpenDocs));
  CATHashTabKDNHashTableCatBaseUnknownValue Empty(KDNHashTableCatBaseUnknownValue::Hash,
                                                  KDNHashTableCatBaseUnknownValue::Compare, 5);
  // kNone passes no table at all, kEmpty passes a table without entries; the check treats the two
  // differently.
  enum Table { kNone, kOpenDocs, kEmpty };
  struct Row {
    const char* name;
    bool bom;
    const char* key;
    const char* cls;
    const char* file;
    Table table;
    const char* outcome;
    unsigned char other;
  } Rows[] = {
      {"same version, from the table", false, "K1", "CATPart", "Bolt.CATPart", kOpenDocs, "ok", 0},
      {"another version, from the table", false, "K2", "CATPart", "Bolt.CATPart", kOpenDocs, "ok", 1},
      {"another version, from the session", false, "K2", "CATPart", "Bolt.CATPart", kNone, "ok", 1},
      {"same version, from the session", false, "K1", "CATPart", "Bolt.CATPart", kNone, "ok", 0},
      {"file not in the table", false, "K2", "CATPart", "Bolt.CATPart", kEmpty, "ok", 0},
      {"file not in the session", false, "K2", "CATPart", "Nut.CATPart", kNone, "ok", 0},
      {"no CATIA file", false, "K2", "Part", "Bolt.CATPart", kOpenDocs, "ok", 0},
      {"BOM mode", true, "K2", "CATPart", "Bolt.CATPart", kOpenDocs, "ok", 0},
  };
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.name);
    ASSERT_EQ(S_OK, Session({{"UseBomPartStructure", r.bom ? "true" : "false"}}));
    // Both nodes have the default version "1", so it is the object that differs, not the version
    // text. With key K2 and file Bolt.CATPart the open document is linked to K1, and the flag
    // becomes 1; with key K1 it stays 0.
    const KDNIPdmNode_var spToLoad = PdmNode(r.key, r.cls, r.file);
    // The load commands start with the flag false.
    unsigned char bOther = 0;
    // A null table makes the check search the session, where K2 is found to differ. An empty table
    // gives 0 for the same node although the document is open, so a table that is given replaces
    // the session search.
    const CATHashTabKDNHashTableCatBaseUnknownValue* pTable =
        r.table == kOpenDocs ? &OpenDocs : r.table == kEmpty ? &Empty : nullptr;
    EXPECT_EQ(Outcome(VersionsCmd::Check(spToLoad, nullptr, &bOther, pTable)), r.outcome);
    EXPECT_EQ(bOther, r.other);
  }
  // The last row left BOM mode on, so a null node is refused even in the mode where the check
  // otherwise reports nothing.
  EXPECT_EQ(Outcome(VersionsCmd::Check(NULL_var)), "NoInterfaceERR_1002 spIPdmNodeOnFileObjToBeLoaded");
  // Only OpenDocs received an entry; it is emptied before the local table goes out of scope.
  EXPECT_EQ(S_OK, KDNHashTableUtil::RemoveAll(&OpenDocs, TRUE));
}

// With a load context, another version is recorded there.
TEST_F(UiUtilVersions, FileIdentityRecordsAnotherVersionInTheLoadContext) {
  ASSERT_EQ(S_OK, Session({{"UseBomPartStructure", "false"}}));
  KDNGlobVarsUtil::SetUseBatchMode();
  // Unlike in the test before, the two nodes also differ in version, "1" in session and "2" to be
  // loaded, so the text read back tells which of them was recorded.
  const KDNIPdmNode_var spLoaded = PdmNode("K1", "CATPart", "Bolt.CATPart", "1");
  ASSERT_NE(Document("Bolt.CATPart", spLoaded), nullptr);
  KDNILoadCtx_var spCtx = LoadCtx();
  ASSERT_TRUE(!!spCtx);
  const KDNIPdmNode_var spToLoad = PdmNode("K2", "CATPart", "Bolt.CATPart", "2");
  unsigned char bOther = 0;
  // No table is passed, so the document is found through the session.
  EXPECT_EQ(Outcome(VersionsCmd::Check(spToLoad, &spCtx, &bOther)), "ok");
  EXPECT_EQ(bOther, 1);
  CATBoolean bRecorded = FALSE;
  CATUnicodeString usVersion;
  // The query names the node to be loaded, but the version that comes back is "1", that of the
  // document already in session, not the node's own "2".
  EXPECT_EQ(Outcome(KDNPdmGraphUtil::CheckForDifferingPdmObjVersions(spCtx, KDNIPdmObjNode_var(spToLoad), &bRecorded,
                                                                    &usVersion)),
            "ok");
  EXPECT_TRUE(bRecorded);
  EXPECT_EQ(kdn_test::Narrow(usVersion), "1");
  KDNGlobVarsUtil::UnSetUseBatchMode();
}

}  // namespace
