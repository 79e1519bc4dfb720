// Linked files of PDM file objects: model links of CATParts level after
// level (one request per level, cycles ended, other versions of start objects
// dropped with a warning), reuse of an expansion within a load, and the phase
// of the download decision that registers linked CATParts.

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMetaClass.h"
#include "CATSettingRepository.h"
#include "KDNExpDlgRelExpandInfo.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNFileUtilPdmTestNode.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNILoadCtx.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNLoadMode.h"
#include "KDNLoadManager.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

// ---- the test node ----

CATImplementClass(KDNFileUtilPdmTestNode, Implementation, KDNFakePdmObjNode, CATNull);

// iKey serves as PDM key, key and description at once, so a test can name a node by one string.
// ppNode is optional and receives the raw pointer for filling in attributes; it is usable only
// while some handle, here the one in s_Nodes, keeps the node alive.
KDNIPdmObjNode_var KDNFileUtilPdmTestNode::Make(const char* iKey, const char* iClass, KDNFileUtilPdmTestNode** ppNode) {
  KDNFileUtilPdmTestNode* pNode = new KDNFileUtilPdmTestNode();
  pNode->m_usPdmKey = iKey;
  pNode->m_usKey = iKey;
  pNode->m_usDescription = iKey;
  pNode->m_usClassName = iClass;
  if (ppNode) *ppNode = pNode;
  return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
}

HRESULT KDNFileUtilPdmTestNode::GetClassName(CATUnicodeString* pusClassName) {
  return kdn_test::Answer(pusClassName, m_usClassName);
}

// Gives the same class name as GetClassName; the second argument is ignored.
HRESULT KDNFileUtilPdmTestNode::GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) {
  return kdn_test::Answer(pusAttrValue, m_usClassName);
}

HRESULT KDNFileUtilPdmTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                               CATBoolean, CATBoolean* pbExists, CATBoolean) {
  const auto Found = m_Info.find(usEntryName.ConvertToStdString());
  if (pbExists) *pbExists = Found != m_Info.end() ? TRUE : FALSE;
  // A missing entry is a failure only for a caller that did not pass pbExists. With pbExists the
  // call succeeds, reports FALSE and leaves the value output untouched.
  if (Found == m_Info.end()) return pbExists ? S_OK : E_FAIL;
  if (pusAttrValue) *pusAttrValue = Found->second.c_str();
  return S_OK;
}

HRESULT KDNFileUtilPdmTestNode::GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue,
                                               CATBoolean, CATBoolean* pbExists) {
  const auto Found = m_Info.find(usEntryName.ConvertToStdString());
  if (pbExists) *pbExists = Found != m_Info.end() ? TRUE : FALSE;
  if (Found == m_Info.end()) return pbExists ? S_OK : E_FAIL;
  // Only the exact text "true" reads as TRUE; "True" or "1" would read as FALSE.
  if (pbAttrValue) *pbAttrValue = Found->second == "true" ? TRUE : FALSE;
  return S_OK;
}

// Fails for an attribute that was not set and then leaves *pusValue as it was. pusValue must not
// be null.
HRESULT KDNFileUtilPdmTestNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                        CATUnicodeString* pusValue) {
  const auto Found = m_Attributes.find(usAttrName.ConvertToStdString());
  if (Found == m_Attributes.end()) return E_FAIL;
  *pusValue = Found->second.c_str();
  return S_OK;
}

HRESULT KDNFileUtilPdmTestNode::GetStringAttributeValue(const CATUnicodeString& usAttrName,
                                                        CATUnicodeString* pusValue, CATBoolean, CATBoolean) {
  return GetStringAttributeValue(usAttrName, pusValue);
}

// Answers from m_LeftParts by relation name alone and ignores the filter arguments. The first list
// output is not filled. A relation without parts gives an emptied list and S_OK, not a failure.
HRESULT KDNFileUtilPdmTestNode::GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var*,
                                             CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&,
                                             const CATBoolean&, const CATListValCATUnicodeString&, const CATBoolean&) {
  pPdmObjs->RemoveAll();
  for (const KDNIPdmObjNode_var& spPart : m_LeftParts[usRelationName.ConvertToStdString()]) pPdmObjs->Append(spPart);
  return S_OK;
}

class KDNFileUtilLinkedFilesTestAccess {
 public:
  static HRESULT CatParts(const CATListValCATBaseUnknown_var& Start, CATListValCATBaseUnknown_var* pResult,
                          CATListValCATUnicodeString& Handled, KDNILoadCtx_var* pspILoadCtx) {
    return KDNFileUtil::GetLinkedFilesForCatPartObjects(Start, pResult, Handled, pspILoadCtx);
  }
  static HRESULT Drawing(const KDNIPdmNode_var& spDrawing, unsigned char bWithRelated,
                         CATListValCATBaseUnknown_var* pResult, KDNILoadCtx_var* pspILoadCtx) {
    return KDNFileUtil::GetLinkedFilesForDrawingObjects(spDrawing, bWithRelated, pResult, pspILoadCtx,
                                                        static_cast<KDNLoadMode>(0));
  }
};

namespace fileutil_linkedfiles_tests {

using kdn_test::Outcome;
namespace fs = std::filesystem;

// The PDM graph of the test: nodes by key and what an expansion of a
// relation from one node gives, by "<relation>|<key>".
std::map<std::string, KDNIPdmObjNode_var> s_Nodes;
// Keyed by the start object's key alone: FkExpand does not look at the relation, so a node gives
// the same links for each relation and in both directions.
std::map<std::string, std::vector<std::string>> s_Links;
// One entry per FkExpand call, in call order: the direction, then the start keys, for example "->
// A B". Tests compare it to prove how many requests were sent and for which objects.
std::vector<std::string> s_Requests;
// After an expansion, parts that the server adds to the graph: file key to
// part key.
std::map<std::string, std::string> s_PartsOnServer;

// The key must have been created with Node() before. For an unknown key the lookup inserts an
// empty handle into s_Nodes and the result is null.
KDNFileUtilPdmTestNode* NodeOf(const std::string& sKey) {
  return dynamic_cast<KDNFileUtilPdmTestNode*>(static_cast<CATBaseUnknown*>(s_Nodes[sKey]));
}
// The assignment asks the object for the KDNIPdmNode interface, so an empty handle and an object
// without that interface both give "<null>" instead of a crash.
std::string Key(const CATBaseUnknown_var& spObject) {
  KDNIPdmNode_var spNode = spObject;
  return !spNode ? "<null>" : spNode->GetPdmKey().ConvertToStdString();
}
std::vector<std::string> Keys(const CATListValCATBaseUnknown_var& List) {
  std::vector<std::string> Result;
  // CATIA lists count from 1 to Size() inclusive.
  for (int i = 1; i <= List.Size(); i++) Result.push_back(Key(List[i]));
  return Result;
}

// Stands in for the server's relation expansion; SetUp installs it in m_Services. It appends the
// links of each start object in order and removes no duplicates, so any filtering seen in a test's
// result was done by KDNFileUtil.
HRESULT FkExpand(const CATListValCATBaseUnknown_var& Start, const KDNExpDlgRelExpandInfo& Info,
                 CATListValCATBaseUnknown_var* pRelated) {
  std::string sRequest = Info.UseAsLeftToRightExpand() ? "->" : "<-";
  for (int i = 1; i <= Start.Size(); i++) {
    const std::string sKey = Key(Start[i]);
    sRequest += " " + sKey;
    for (const std::string& sLinked : s_Links[sKey]) pRelated->Append(s_Nodes[sLinked]);
    const auto Part = s_PartsOnServer.find(sKey);
    // The part becomes visible to GetLeftNodes only once its file has been expanded. This lets a
    // test tell a part known beforehand from one that has to be fetched. Expanding the same file
    // twice would add the part twice.
    if (Part != s_PartsOnServer.end()) NodeOf(sKey)->m_LeftParts["Part CAD"].push_back(s_Nodes[Part->second]);
  }
  s_Requests.push_back(sRequest);
  return S_OK;
}

class LinkedFilesTest : public KDNFileUtilServicesTest {
 protected:
  void SetUp() override {
    KDNFileUtilServicesTest::SetUp();
    // The load manager is global, so links registered by an earlier test would otherwise show up
    // in Registered().
    g_KDNLoadManager.CleanAllHashtables();
    m_Services.ExpandRelation = &FkExpand;
    // Warnings() reads the messages collected for batch mode.
    KDNGlobVarsUtil::SetUseBatchMode();
    // The relation names must match those that Session() stores: "CAD Link" joins files to files,
    // "Part CAD" joins a part to its files. "Part" is declared as a part class, which the nodes
    // PART1 and PART2 use.
    m_SchemaXml.Add(
        "<relation name=\"CAD Link\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">"
        "<leftToRightRelationship name=\"l\"/><rightToLeftRelationship name=\"r\"/></relation>"
        "<relation name=\"Part CAD\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">"
        "<leftToRightRelationship name=\"c\"/><rightToLeftRelationship name=\"p\"/></relation>"
        "<partClasses><partClassName name=\"Part\" canHaveSubParts=\"false\"/></partClasses>");
    InstallSchema();
    Session({});
  }
  void TearDown() override {
    KDNFakePdmNodeCont::Clear();
    // The graph lives at namespace scope and outlives the fixture. Most tests reuse the key "A",
    // so links left here would leak into the next one.
    s_Nodes.clear();
    s_Links.clear();
    s_Requests.clear();
    s_PartsOnServer.clear();
    // The recursion test sets this option to 1; left on, later tests would follow links beyond the
    // first level.
    WriteOption("LoadWithLinksRecurse", 0);
    WriteOption("LoadWithLinksCurrent", 0);
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    KDNGlobVarsUtil::DeleteGlobalInfoListDialog();
    KDNGlobVarsUtil::UnSetUseBatchMode();
    g_KDNLoadManager.CleanAllHashtables();
    KDNFileUtilServicesTest::TearDown();
  }
  // Stores the default attributes followed by iMore, so a test can call it again to add settings.
  // The ASSERT ends only this method on failure, not the calling test.
  void Session(const KDNSessionAttrs& iMore) {
    KDNSessionAttrs Attrs = {{"CatiaFileType", "CAD"},
                             {"CATPartType", "CAD Part"},
                             {"CATPartCheckInOutFormat", "Native CATPart"},
                             {"CATProductType", "CAD Assembly"},
                             {"CATProductCheckInOutFormat", "Native CATProduct"},
                             {"CATDrawingType", "CAD Drawing"},
                             {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
                             {"CadModelLinkRelType", "CAD Link"},
                             {"CatiaModelLinkRelType", "CAD Link"},
                             {"KdnPartToCadDocRelation", "Part CAD"}};
    for (const auto& Attr : iMore) Attrs.push_back(Attr);
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // Creates a node and enters it both in s_Nodes, which FkExpand uses, and in the session's fake
  // container. The default class equals the session's CATPartType, so a node is a CATPart unless a
  // test says otherwise.
  KDNFileUtilPdmTestNode* Node(const std::string& sKey, const char* iClass = "CAD Part") {
    KDNFileUtilPdmTestNode* pNode = nullptr;
    s_Nodes[sKey] = KDNFileUtilPdmTestNode::Make(sKey.c_str(), iClass, &pNode);
    KDNFakePdmNodeCont::AddNode(sKey.c_str(), s_Nodes[sKey]);  // the session's graph of this program
    // A key without a dot is its own configuration id, because substr then takes the whole string.
    // "A.1" and "A.2" both give "A" and so count as versions of one object.
    pNode->m_Info["KdnConfigId"] = sKey.substr(0, sKey.find('.'));  // "A.2" is version 2 of "A"
    // The prefix keeps part numbers distinct from keys, so Registered() shows which of the two was
    // stored where: "file PN-L1 L1".
    pNode->m_Info[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToStdString()] = "PN-" + sKey;
    pNode->m_Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToStdString()] = sKey + ".CATPart";
    pNode->m_Info["KdnPdmFileObjInfo"] = sKey + "/" + iClass;
    CATUnicodeString usKeyAttr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
    pNode->m_Attributes[usKeyAttr.ConvertToStdString()] = sKey;
    return pNode;
  }
  static CATListValCATBaseUnknown_var List(const std::vector<std::string>& iKeys) {
    CATListValCATBaseUnknown_var Result;
    for (const std::string& sKey : iKeys) Result.Append(s_Nodes[sKey]);
    return Result;
  }
  // Runs one search from iStart, which must not be empty because front() is read. m_Handled is
  // emptied first, so its size afterwards counts this call only; the outcome goes to m_sOutcome.
  std::vector<std::string> Linked(const std::vector<std::string>& iStart, KDNILoadCtx_var* pspILoadCtx = nullptr) {
    CATListValCATBaseUnknown_var Result;
    // Seeds the output with a stale object. If the call stopped emptying its result, this key
    // would appear in front of the expected ones.
    Result.Append(s_Nodes[iStart.front()]);  // emptied by the call
    m_Handled.RemoveAll();
    m_sOutcome = Outcome(KDNFileUtilLinkedFilesTestAccess::CatParts(List(iStart), &Result, m_Handled, pspILoadCtx));
    return Keys(Result);
  }
  // What the load registry links, read back from its saved form: "part
  // <part number> <part key>" and "file <part number> <file key>", sorted
  // (the registry keeps no order).
  static std::vector<std::string> Registered() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usXml));
    const std::string sXml = usXml.ConvertToStdString();
    std::vector<std::string> Result;
    for (const auto& Table : {std::pair<const char*, const char*>{"PartNumberToPdmPart", "part"},
                              std::pair<const char*, const char*>{"PartNumberToPdmFile", "file"}}) {
      const std::string sOpen = std::string("<") + Table.first + ">";
      const size_t iBegin = sXml.find(sOpen);
      const size_t iEnd = sXml.find(std::string("</") + Table.first + ">");
      // A table that is absent from the XML adds no lines, so a missing table and an empty one
      // look the same to the tests.
      if (iBegin == std::string::npos || iEnd == std::string::npos) continue;
      const std::string sBody = sXml.substr(iBegin + sOpen.size(), iEnd - iBegin - sOpen.size());
      // Matches the spacing of the saved form exactly, as in key= "PN-L1" value = "L1". If
      // WriteToXml changed that spacing, nothing would match and the list would come back empty.
      static const std::regex kLink("key= \"([^\"]*)\" value = \"([^\"]*)\"");
      for (std::sregex_iterator It(sBody.begin(), sBody.end(), kLink), End; It != End; ++It)
        Result.push_back(std::string(Table.second) + " " + (*It)[1].str() + " " + (*It)[2].str());
    }
    // Expected lists must be written in this order too: "file" lines come before "part" lines,
    // then by part number.
    std::sort(Result.begin(), Result.end());
    return Result;
  }
  static std::vector<std::string> Warnings() {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    std::vector<std::string> Result;
    for (int i = 1; i <= Warnings.Size(); i++) Result.push_back(Warnings[i].ConvertToStdString());
    return Result;
  }

  CATListValCATUnicodeString m_Handled;
  std::string m_sOutcome;
};

using Strings = std::vector<std::string>;

// Only CATParts are expanded, all of one level in one request; without
// CATParts no request is sent, but every start object's key is handled.
TEST_F(LinkedFilesTest, OneRequestPerLevelForTheCatPartsOnly) {
  Node("A");
  Node("B");
  Node("P", "CAD Assembly");
  Node("C");
  s_Links["A"] = {"C"};
  // With A, P and B as start objects the request returns C, C, A. A is dropped as a start object,
  // while C stays twice: duplicates among the linked files are not merged.
  s_Links["B"] = {"C", "A"};

  EXPECT_EQ(Strings{}, Linked({"P"}));
  EXPECT_EQ("ok", m_sOutcome);
  EXPECT_EQ(Strings{}, s_Requests);
  EXPECT_EQ(1, m_Handled.Size());

  // A linked object that is itself a start object is dropped without warning.
  EXPECT_EQ((Strings{"C", "C"}), Linked({"A", "P", "B"}));
  EXPECT_EQ((Strings{"-> A B"}), s_Requests);
  // P is counted although it was left out of the request.
  EXPECT_EQ(3, m_Handled.Size());
  EXPECT_EQ(Strings{}, Warnings());
}

// With recursion a chain is followed level by level and a cycle ends: an
// object that was a start object is not expanded again.
TEST_F(LinkedFilesTest, RecursionFollowsChainsAndEndsCycles) {
  Node("A");
  Node("B");
  Node("C");
  s_Links["A"] = {"B"};
  s_Links["B"] = {"C"};
  s_Links["C"] = {"A"};

  // With the recursion option off, the search stops after the first level, so C is not reached.
  EXPECT_EQ(Strings{"B"}, Linked({"A"}));
  WriteOption("LoadWithLinksRecurse", 1);
  s_Requests.clear();
  // A comes back as a link of C and is kept in the result, since C is the only start object of
  // that level. It is already handled, though, so no fourth request follows.
  EXPECT_EQ((Strings{"B", "C", "A"}), Linked({"A"}));
  EXPECT_EQ("ok", m_sOutcome);
  EXPECT_EQ((Strings{"-> A", "-> B", "-> C"}), s_Requests);
}

// Another version of a start object is dropped with a warning naming both.
TEST_F(LinkedFilesTest, OtherVersionsOfStartObjectsAreDroppedWithAWarning) {
  Node("A.1");
  Node("A.2");
  Node("D");
  // A.2 shares the configuration id "A" with the start object A.1 and is dropped; D has an id of
  // its own and stays.
  s_Links["A.1"] = {"A.2", "D"};
  EXPECT_EQ(Strings{"D"}, Linked({"A.1"}));
  ASSERT_EQ(1u, Warnings().size());
}

// Without BOM mode each linked file is registered under its own part
// number; in BOM mode under its part's, and files without a known part are
// expanded in one request (files of a non-BOM representation type are not)
// and registered under the part found then or their own.
TEST_F(LinkedFilesTest, LinkedCatPartsAreRegisteredAndAppended) {
  Node("A");
  Node("L1");
  Node("L2");
  // Has no effect in the first half, because the session names no representation type attribute
  // until the second Session() call.
  Node("L3")->m_Attributes["rep_type"] = "2D";
  Node("PART1", "Part");
  Node("PART2", "Part");
  s_Links["A"] = {"L1", "L2", "L3"};
  // L1's part is known before the load, while L2's part appears only after L2 has been expanded.
  NodeOf("L1")->m_LeftParts["Part CAD"].push_back(s_Nodes["PART1"]);
  s_PartsOnServer["L2"] = "PART2";

  CATListValCATBaseUnknown_var Working = List({"A"}), LinkedFiles;
  EXPECT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, &LinkedFiles, &Working)));
  EXPECT_EQ((Strings{"A", "L1", "L2", "L3"}), Keys(Working));
  EXPECT_EQ((Strings{"L1", "L2", "L3"}), Keys(LinkedFiles));
  // L1 is registered under its own number even though its part is known, and no part links are
  // written.
  EXPECT_EQ((Strings{"file PN-L1 L1", "file PN-L2 L2", "file PN-L3 L3"}), Registered());

  // Without this the links of the first load would still be in the registry and mix with those of
  // the second.
  g_KDNLoadManager.CleanAllHashtables();
  s_Requests.clear();
  // The value "2D|X" lists two types separated by a bar; L3's "2D" is one of them. L1 and L2 have
  // no rep_type at all, and the request for L2 below shows that a missing type does not exclude a
  // file.
  Session({{"UseBomPartStructure", "true"}, {"RepTypeAttribute", "rep_type"}, {"NonBom3DRepType", "2D|X"}});
  Working = List({"A"});
  EXPECT_EQ("ok", Outcome(KDNFileUtil::AddLinkedCatPartFiles(List({"A"}), nullptr, nullptr, &Working)));
  // Only L2 needs the second request: L1's part is already known and L3 is excluded by its type.
  EXPECT_EQ((Strings{"-> A", "<- L2"}), s_Requests);
  // L1 and L2 move to the numbers of their parts, and L3 falls back to its own.
  EXPECT_EQ((Strings{"file PN-L3 L3", "file PN-PART1 L1", "file PN-PART2 L2", "part PN-PART1 PART1",
                     "part PN-PART2 PART2"}),
            Registered());
  EXPECT_EQ((Strings{"A", "L1", "L2", "L3"}), Keys(Working));
}

// A drawing's documents come from one right-to-left expansion.
TEST_F(LinkedFilesTest, TheDocumentsADrawingShows) {
  Session({{"CadDocToDrwRelType", "CAD Link"}, {"CatiaDocToDrwRelType", "CAD Link"}});
  Node("DRW", "CAD Drawing");
  Node("A");
  // The drawing is listed among its own links to show that the start object is removed from the
  // result.
  s_Links["DRW"] = {"A", "DRW"};
  CATListValCATBaseUnknown_var Result;
  EXPECT_EQ("ok", Outcome(KDNFileUtilLinkedFilesTestAccess::Drawing(s_Nodes["DRW"], 0, &Result, nullptr)));
  EXPECT_EQ(Strings{"A"}, Keys(Result));
  EXPECT_EQ(Strings{"<- DRW"}, s_Requests);
}

}  // namespace fileutil_linkedfiles_tests
