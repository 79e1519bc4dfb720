// Part-to-file records: grouping of parts by their filtered-models PDM tree,
// the request XML of the grouping ("bomChildren" included), the relation kinds
// of the trees, and the PDM trees the records write.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CATError.h"
#include "CATIDOMElement.h"
#include "CATIDOMNodeList.h"
#include "CATListValKDNNodeRelationInfo.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPartToFileInfo.h"
#include "KDNPartToFilePdmTreeInfo.h"
#include "KDNPartToFileUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPdmTree.h"
#include "KDNSchemaUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNTestSupport.h"

using kdn_test::ParseRoot;
using kdn_test::ObjectList;
using kdn_test::ErrorOrNone;

// A PDM part node with a class, string attributes, BOM relations by relation
// class, and switches that make single operations fail.
class KDNPtfTestPart : public KDNFakePdmObjNode {
  // Declares the CATIA class data that the CATImplementClass line below the class defines; the two
  // belong together.
  CATDeclareClass;

 public:
  // The attributes "id" and "type" match the key and class attributes the fixture's schema names,
  // so the request XML finds them on the node. The description becomes "Part <key>", the text the
  // warning test searches for.
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iClass) {
    KDNPtfTestPart* pNode = new KDNPtfTestPart();
    pNode->m_usKey = iKey;
    pNode->m_usDescription = CATUnicodeString("Part ") + iKey;
    pNode->m_usClass = iClass;
    pNode->m_Attributes.push_back({"id", iKey});
    pNode->m_Attributes.push_back({"type", iClass});
    return kdn_test::Hold<KDNIPdmObjNode_var>(pNode);
  }
  // Gets from an interface handler back to this class so that a test can set switches. That works
  // because the interfaces are tied with CATImplementBOA, where the interface pointer is the
  // object itself. A node of another class gives null, so pass only nodes from Make.
  static KDNPtfTestPart* Of(const CATBaseUnknown_var& spNode) {
    return dynamic_cast<KDNPtfTestPart*>(static_cast<CATBaseUnknown*>(spNode));
  }

  // Serves both as the answer of GetClassAttr and as the name by which the schema object is found.
  // Make stores the same text as attribute "type"; changing one does not change the other.
  CATUnicodeString m_usClass;
  std::vector<std::pair<CATUnicodeString, CATUnicodeString>> m_Attributes;
  std::map<std::string, CATListValCATBaseUnknown_var> m_RightRelations;
  bool m_bFailRightNodes = false;
  bool m_bFailSetAttribute = false;
  bool m_bFailToXml = false;

  // Returns a pointer into m_Attributes, or null if the name is missing. Appending an attribute
  // may move the vector's storage, so fetch the pointer after the calls that write attributes, not
  // before.
  const CATUnicodeString* Attribute(const char* iName) const {
    for (const auto& a : m_Attributes)
      if (a.first == iName) return &a.second;
    return nullptr;
  }

  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    if (!pusAttrValue) return E_FAIL;
    *pusAttrValue = m_usClass;
    return S_OK;
  }
  // Bound to the current schema's object of its class.
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override {
    // Asks the schema installed at the time of the call, so a part made before InstallSchema still
    // follows the schema that is current when it is grouped.
    return KDNSchemaUtil::GetSchemaObjectPtr(m_usClass, ppSchemaObject);
  }
  // Fills the relation list only; pPdmObjs and the remaining arguments are not looked at. The
  // relations come from m_RightRelations under the exact relation class name.
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                        CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&, const CATBoolean&,
                        const CATListValCATUnicodeString&, const CATBoolean&) override {
    if (m_bFailRightNodes || !pPdmRels) return E_FAIL;
    // Cleared before the search, so a class without an entry is a success with an empty list.
    // Parts that were given no relations depend on this when "bomChildren" is written.
    pPdmRels->RemoveAll();
    auto it = m_RightRelations.find(usRelationName.ConvertToStdString());
    if (it != m_RightRelations.end()) *pPdmRels = it->second;
    return S_OK;
  }
  HRESULT SetStringAttributeValue(const CATUnicodeString& usAttrName, const CATUnicodeString& usValue) override {
    if (m_bFailSetAttribute) return E_FAIL;
    // An existing attribute is overwritten in place and a new one goes to the end, so a name
    // written twice, such as "bomChildren", still stands in the list once.
    for (auto& a : m_Attributes)
      if (a.first == usAttrName) {
        a.second = usValue;
        return S_OK;
      }
    m_Attributes.push_back({usAttrName, usValue});
    return S_OK;
  }
  // "<o>" with "<a name=...>value</a>" for each given name the node has.
  HRESULT ToXmlString(const CATListValCATUnicodeString& AttrNames, CATUnicodeString* pusXmlString,
                      const CATUnicodeString& usInnerXml, const CATUnicodeString& usStartTagText,
                      const CATUnicodeString& usMainXmlTag) override {
    // Refuses before the caller's string is touched. Otherwise the element is built in a local and
    // appended to what the string already holds.
    if (m_bFailToXml || !pusXmlString) return E_FAIL;
    CATUnicodeString usXml = CATUnicodeString("<") + usMainXmlTag + usStartTagText + ">";
    // CATIA lists count from 1. A requested name the node lacks is skipped without an error, and
    // an attribute that was not requested stays out. Values are written as they stand, without
    // escaping.
    for (int i = 1; i <= AttrNames.Size(); ++i)
      if (const CATUnicodeString* pValue = Attribute(AttrNames[i].ConvertToChar()))
        usXml += CATUnicodeString("<a name=\"") + AttrNames[i] + "\">" + *pValue + "</a>";
    *pusXmlString += usXml + usInnerXml + "</" + usMainXmlTag + ">";
    return S_OK;
  }
  using KDNFakePdmObjNode::ToXmlString;
};

CATImplementClass(KDNPtfTestPart, Implementation, CATBaseUnknown, CATNull);
// Each interface needs its own tie: assigning the node to a handler of an interface that is not
// tied gives a null handler, and the code under test would take the node for one of the wrong
// kind.
CATImplementBOA(KDNIPdmObjNode, KDNPtfTestPart);
CATImplementBOA(KDNIPdmNode, KDNPtfTestPart);
CATImplementBOA(KDNINode, KDNPtfTestPart);
CATImplementBOA(KDNINodeAttributes, KDNPtfTestPart);

// A tree node showing a PDM node (GetPdmNode fails when it shows none).
class KDNPtfTestRepNode : public KDNFakeRepNode {
  CATDeclareClass;

 public:
  static KDNIRepNode_var Make(const KDNIPdmObjNode_var& spPdmNode) {
    KDNPtfTestRepNode* pNode = new KDNPtfTestRepNode();
    // The assignment asks the part for KDNIPdmNode, which works because the part class ties that
    // interface. A null argument leaves the member null, and that makes a tree node which shows
    // nothing.
    pNode->m_spPdmNode = spPdmNode;
    return kdn_test::Hold<KDNIRepNode_var>(pNode);
  }
  KDNIPdmNode_var m_spPdmNode;
  HRESULT GetPdmNode(KDNIPdmNode_var* pspIPdmNode, CATBoolean, CATBoolean*) override {
    // A node that shows nothing fails here instead of returning S_OK with a null handler; the
    // grouping test expects that failure to be passed on.
    if (!pspIPdmNode || !m_spPdmNode) return E_FAIL;
    *pspIPdmNode = m_spPdmNode;
    return S_OK;
  }
};

CATImplementClass(KDNPtfTestRepNode, Implementation, CATBaseUnknown, CATNull);
// A tree node is tied to KDNIRepNode but not to KDNIPdmObjNode. The mixed lists in the grouping
// test rely on this difference to be refused.
CATImplementBOA(KDNIRepNode, KDNPtfTestRepNode);
CATImplementBOA(KDNINode, KDNPtfTestRepNode);

// A BOM relation of a part whose KdnInfo carries its original CATIA instance
// names as the server sends them: one name (none: an empty one) as
// "OrigCatiaInstanceName", several as a multi-quantity relation
// ("CatiaMatrixIndices", "CatiaInstanceNames", "OrigCatiaInstanceNames");
// without a list it has no such entry at all.
class KDNPtfTestRel : public KDNDumpFakeRelNode {
 public:
  static CATBaseUnknown_var Make(const char* iKey, const std::vector<std::string>* pNames) {
    KDNPtfTestRel* pRel = new KDNPtfTestRel();
    pRel->m_usKey = iKey;
    pRel->m_usDescription = iKey;
    // The same text the fixture stores as "BomPartStructRelType", so the relation agrees with the
    // class it is searched under.
    pRel->m_usClass = "Part CAD BOM";
    // Must follow the assignment of the key, because SetNames builds the local instance names from
    // it.
    pRel->SetNames(pNames);
    return kdn_test::Hold<CATBaseUnknown_var>(pRel);
  }
  static KDNPtfTestRel* Of(const CATBaseUnknown_var& spNode) {
    return dynamic_cast<KDNPtfTestRel*>(static_cast<CATBaseUnknown*>(spNode));
  }
  void SetNames(const std::vector<std::string>* pNames) {
    // Cleared first, because a test calls SetNames again on the same relation. Entries of the
    // previous form would otherwise remain beside the new ones, or survive a null list.
    m_Info.clear();
    if (!pNames) return;
    // No name and one name share the single form; the empty list stores an empty text, which is an
    // entry that exists. Only a null pointer, handled above, means no entry.
    if (pNames->size() <= 1) {
      m_Info["OrigCatiaInstanceName"] = pNames->empty() ? std::string() : (*pNames)[0];
      return;
    }
    // Builds three lists in step, one braced item per name. For key "R3" and the names A and B
    // they are "{1}{2}", "{R3.1}{R3.2}" and "{A}{B}".
    std::string Indices, Locals, Origs;
    for (size_t i = 0; i < pNames->size(); i++) {
      Indices += "{" + std::to_string(i + 1) + "}";
      Locals += "{" + std::string(m_usKey.ConvertToChar()) + "." + std::to_string(i + 1) + "}";
      Origs += "{" + (*pNames)[i] + "}";
    }
    m_Info["CatiaMatrixIndices"] = Indices;
    m_Info["CatiaInstanceNames"] = Locals;
    m_Info["OrigCatiaInstanceNames"] = Origs;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    const auto Found = m_Info.find(usEntryName.ConvertToStdString());
    // Written on both outcomes, before the failure return, so a caller that passes the flag can
    // tell that the entry is missing.
    if (pbExists) *pbExists = Found != m_Info.end() ? TRUE : FALSE;
    if (Found == m_Info.end()) return E_FAIL;
    if (pusAttrValue) *pusAttrValue = Found->second.c_str();
    return S_OK;
  }
  using KDNDumpFakeRelNode::GetKdnInfoAttr;
  // The relation keeps what it read (as the real one does) only for the call.
  HRESULT SetCachedMQtyLocalInstances(const CATListValCATUnicodeString&, const CATListValCATUnicodeString&) override {
    // Reports success without storing the names, so a later read comes from m_Info again and sees
    // what SetNames put there last.
    return S_OK;
  }
  HRESULT SetCachedMQtyLocalOrigInstances(const CATListValCATUnicodeString&) override { return S_OK; }
  HRESULT SetCachedMQtyOrigInstances(const CATListValCATUnicodeString&) override { return S_OK; }

  // The entries by exact name. An entry with an empty value is present and read with S_OK, unlike
  // a name that is not in the map.
  std::map<std::string, std::string> m_Info;
};

namespace {

std::vector<std::string> Keys(const CATListValCATBaseUnknown_var& Nodes) {
  std::vector<std::string> keys;
  for (int i = 1; i <= Nodes.Size(); ++i) {
    // Assigning to a handler queries the interface, so each of the two is null if the node does
    // not support it. A tree node is recognised by the second one.
    KDNINodeAttributes_var spNode = Nodes[i];
    KDNIRepNode_var spRepNode = Nodes[i];
    CATUnicodeString usKey;
    if (!!spRepNode) {
      KDNIPdmNode_var spPdmNode;
      // The result is not needed: if the tree node shows nothing, spPdmNode stays null and so does
      // spNode after the assignment.
      spRepNode->GetPdmNode(&spPdmNode, 1, nullptr);
      spNode = spPdmNode;
    }
    if (!!spNode) spNode->GetKey(&usKey);
    // Appended even when no key could be read, so the result has one entry for each node and a
    // node without a key shows as an empty text.
    keys.push_back(usKey.ConvertToStdString());
  }
  return keys;
}

// The current schema: two trees, "Models A&B" for parts of class "Part",
// "Drawings" for class "Assembly"; the part class "Loose" has no tree; a
// deeper tree "Deep" for the class "Deep part". Keys are "id", classes
// "type".
class PartToFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Batch mode is on before anything else runs, so warnings are collected for InfoList from the
    // start.
    KDNGlobVarsUtil::SetUseBatchMode();
    InstallSchema();
    ApplySession();
  }
  void TearDown() override {
    m_CurrentSchema.Uninstall();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    // Called for its effect: it takes the collected warnings out while batch mode is still on, so
    // that the next test does not find them.
    InfoList();
    KDNGlobVarsUtil::UnSetUseBatchMode();
  }
  // The session settings the grouping reads: "UseNonBom3DCadDocs",
  // "BomPartStructRelType" ("Part CAD BOM") and "VariantFilterCondition"
  // (null: left out).
  struct SessionSettings {
    // Changing a member of m_Session has no effect until ApplySession is called. The defaults give
    // a session with a BOM relation class, no filter and no "bomChildren".
    bool bUseNonBom = false;
    bool bHasBomRelType = true;
    const char* pcFilter = nullptr;
  } m_Session;
  void ApplySession() {
    KDNSessionAttrs Attrs = {{"UseNonBom3DCadDocs", m_Session.bUseNonBom ? "true" : "false"}};
    if (m_Session.bHasBomRelType) Attrs.push_back({"BomPartStructRelType", "Part CAD BOM"});
    if (m_Session.pcFilter) Attrs.push_back({"VariantFilterCondition", m_Session.pcFilter});
    // Everything is removed before storing, since a setting that is merely left out of Attrs would
    // keep its earlier value. The case without a relation type needs it to be really absent.
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession(Attrs));
  }
  // The warnings of the information list since the last call (batch mode).
  static std::vector<std::string> InfoList() {
    // The three kinds are fetched together, but errors and plain infos are dropped; an empty
    // result therefore says something about warnings only.
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    std::vector<std::string> Texts;
    for (int i = 1; i <= Warnings.Size(); i++) Texts.push_back(Warnings[i].ConvertToStdString());
    return Texts;
  }

  // The schema of the fixture; without the relations of the trees when
  // bWithRelations is false.
  void InstallSchema(bool bWithRelations = true) {
    kdn_current_schema_test::SchemaXml Xml;
    // The class attribute is renamed to "type" to match the parts made here. The ampersand in
    // "Models A&B" makes the tests cover escaping, and "Document|CAD" gives a tree object with two
    // classes. The relation classes of "Deep" are left undefined; its one test lists relation
    // kinds and writes no tree text.
    Xml.Replace("<classAttribute name=\"itemtype\"/>", "<classAttribute name=\"type\"/>")
        .Add("<partClasses><partClassName name=\"Part\" canHaveSubParts=\"true\"/>"
             "<partClassName name=\"Assembly\" canHaveSubParts=\"true\"/>"
             "<partClassName name=\"Loose\" canHaveSubParts=\"false\"/>"
             "<partClassName name=\"Deep part\" canHaveSubParts=\"false\"/></partClasses>")
        .Add("<pdmTree name=\"Models A&amp;B\"><pdmTreeRel class=\"Part CAD\" direction=\"LEFT_TO_RIGHT\">"
             "<pdmTreeObj class=\"CAD\"/></pdmTreeRel></pdmTree>")
        .Add("<pdmTree name=\"Drawings\"><pdmTreeRel class=\"Part Document\" direction=\"RIGHT_TO_LEFT\">"
             "<pdmTreeObj class=\"Document|CAD\"/></pdmTreeRel></pdmTree>")
        .Add("<pdmTree name=\"Deep\">"
             "<pdmTreeRel class=\"R1\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"O1\">"
             "<pdmTreeRel class=\"R2\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"O2\">"
             "<pdmTreeRel class=\"R3\" direction=\"RIGHT_TO_LEFT\"/></pdmTreeObj></pdmTreeRel></pdmTreeObj>"
             "<pdmTreeObj class=\"O3\"><pdmTreeRel class=\"R1\" direction=\"LEFT_TO_RIGHT\"/></pdmTreeObj>"
             "</pdmTreeRel><pdmTreeRel class=\"R5\" direction=\"LEFT_TO_RIGHT\"/></pdmTree>")
        .Add("<object name=\"Part\" displayName=\"D\" icon=\"I\"><getFilteredModelsForPart>"
             "<pdmTreeRef name=\"Models A&amp;B\"/></getFilteredModelsForPart></object>")
        .Add("<object name=\"Assembly\" displayName=\"D\" icon=\"I\"><getFilteredModelsForPart>"
             "<pdmTreeRef name=\"Drawings\"/></getFilteredModelsForPart></object>")
        .Add("<object name=\"Loose\" displayName=\"D\" icon=\"I\"/>")
        .Add("<object name=\"Deep part\" displayName=\"D\" icon=\"I\"><getFilteredModelsForPart>"
             "<pdmTreeRef name=\"Deep\"/></getFilteredModelsForPart></object>");
    // These relations supply the relationship names in the tree XML: "Part CAD" read left to right
    // gives "cad", "Part Document" read right to left gives "documented". Without them the trees
    // still load, but writing them fails.
    if (bWithRelations)
      Xml.Add("<relation name=\"Part CAD\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" "
              "expandAllowed=\"true\"><leftToRightRelationship name=\"cad\"/>"
              "<rightToLeftRelationship name=\"part\"/></relation>")
          .Add("<relation name=\"Part Document\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" "
               "expandAllowed=\"true\"><leftToRightRelationship name=\"doc\"/>"
               "<rightToLeftRelationship name=\"documented\"/></relation>");
    // A fatal assertion ends only this helper, not the test that called it, so a test body goes on
    // after a failed installation.
    ASSERT_EQ(S_OK, m_CurrentSchema.Install(Xml)) << m_CurrentSchema.LastError();
  }
  // The current schema's tree of that name.
  static KDNPdmTree* TreeNamed(const char* iName) {
    // The tree stays with the schema: do not delete it, and do not read through the pointer once
    // the schema is uninstalled.
    KDNPdmTree* pTree = nullptr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetPdmTreePtr(iName, &pTree)) << iName;
    return pTree;
  }
  static KDNPdmTree* TreeA() { return TreeNamed("Models A&B"); }
  static KDNPdmTree* TreeB() { return TreeNamed("Drawings"); }

  static KDNPdmTree* MakeTree(const char* iXml) {
    // A tree made here belongs to no schema, so the caller has to delete it. CreateObject returns
    // a base pointer, hence the cast.
    KDNPdmTree* pTree = static_cast<KDNPdmTree*>(KDNPdmTree::CreateObject());
    EXPECT_EQ(S_OK, pTree->InitFromElement(ParseRoot(iXml)));
    return pTree;
  }

  // The groups as "tree: obj keys / rep keys".
  static std::vector<std::string> Groups(const KDNPartToFileInfo& iInfo) {
    CATListValKDNPartToFilePdmTreeInfo Infos;
    EXPECT_EQ(S_OK, iInfo.GetPartToFilePdmTreeInfoList(&Infos));
    std::vector<std::string> groups;
    for (int i = 1; i <= Infos.Size(); ++i) {
      CATUnicodeString usName;
      CATListValCATBaseUnknown_var ObjNodes, RepNodes;
      EXPECT_EQ(S_OK, Infos[i].GetPdmTreeName(&usName));
      EXPECT_EQ(S_OK, Infos[i].GetPdmObjNodes(&ObjNodes));
      EXPECT_EQ(S_OK, Infos[i].GetRepNodes(&RepNodes));
      // PDM nodes stand before the slash and tree nodes after it, for example "Models A&B: P1 P3
      // /" for parts and "Models A&B: / P3 P1" for tree nodes. The order is that of the record's
      // lists.
      std::string text = usName.ConvertToStdString() + ":";
      for (const auto& k : Keys(ObjNodes)) text += " " + k;
      text += " /";
      for (const auto& k : Keys(RepNodes)) text += " " + k;
      groups.push_back(text);
    }
    return groups;
  }

  kdn_current_schema_test::CurrentSchema m_CurrentSchema;
  // Google Test builds a new fixture for each test, so attributes and failure switches set on
  // these parts do not reach the next one. P1 and P3 share a class and so a tree; P2 belongs to
  // the other.
  KDNIPdmObjNode_var m_spP1 = KDNPtfTestPart::Make("P1", "Part");
  KDNIPdmObjNode_var m_spP2 = KDNPtfTestPart::Make("P2", "Assembly");
  KDNIPdmObjNode_var m_spP3 = KDNPtfTestPart::Make("P3", "Part");
};

// The exact text a record writes for the tree, compared character by character, including the
// blank that ends the ASCII string. The class "CAD" of the schema comes out in braces.
const char* const kTreeAXml =
    "<pdmTree name=\"Models A&amp;B\"><pdmTreeRel class=\"Part CAD\" direction=\"LEFT_TO_RIGHT\" "
    "relationship=\"cad\"><pdmTreeObj class=\"{ CAD }\"></pdmTreeObj></pdmTreeRel>"
    "<pdmTreeAsciiString value=\"( Part CAD cad ( { CAD } ) ) \"/></pdmTree>";
// The direction RIGHT_TO_LEFT selects the relationship "documented", and the schema's
// "Document|CAD" is written as "{ Document CAD }".
const char* const kTreeBXml =
    "<pdmTree name=\"Drawings\"><pdmTreeRel class=\"Part Document\" direction=\"RIGHT_TO_LEFT\" "
    "relationship=\"documented\"><pdmTreeObj class=\"{ Document CAD }\"></pdmTreeObj></pdmTreeRel>"
    "<pdmTreeAsciiString value=\"( Part Document documented ( { Document CAD } ) ) \"/></pdmTree>";

// ---- grouping ----

TEST_F(PartToFile, PartsAreGroupedByTreeInTheOrderTheTreesAreFirstMet) {
  KDNPartToFileInfo Info;
  ASSERT_EQ(S_OK, KDNPartToFileUtil::GetPartToFileInfo(ObjectList({m_spP1, m_spP2, m_spP3}), &Info));
  // P1 opens the first group, P2 the second, and P3 joins the first again, so the order of the
  // groups follows the parts and not the names of the trees.
  EXPECT_EQ(Groups(Info), (std::vector<std::string>{"Models A&B: P1 P3 /", "Drawings: P2 /"}));

  // A second call extends the groups: every part is there twice.
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({m_spP1, m_spP2, m_spP3})));
  EXPECT_EQ(Groups(Info), (std::vector<std::string>{"Models A&B: P1 P3 P1 P3 /", "Drawings: P2 P2 /"}));

  // An empty list changes nothing; copies are independent of the original.
  KDNPartToFileInfo Copy(Info);
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({})));
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({m_spP2})));
  EXPECT_EQ(Groups(Copy), (std::vector<std::string>{"Models A&B: P1 P3 P1 P3 /", "Drawings: P2 P2 /"}));
  // Only the original has the third P2. The copy was taken before the last two calls and must
  // still show two.
  EXPECT_EQ(Groups(Info), (std::vector<std::string>{"Models A&B: P1 P3 P1 P3 /", "Drawings: P2 P2 P2 /"}));
  EXPECT_TRUE(InfoList().empty());
}

TEST_F(PartToFile, TreeNodesAreGroupedByThePdmNodeTheyShow) {
  KDNIRepNode_var spR1 = KDNPtfTestRepNode::Make(m_spP1), spR2 = KDNPtfTestRepNode::Make(m_spP2),
                  spR3 = KDNPtfTestRepNode::Make(m_spP3);
  KDNPartToFileInfo Info;
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({spR3, spR2, spR1})));
  // The list is given as R3, R2, R1, and the groups keep that order. The tree is chosen by the
  // class of the part shown, while the tree node itself is what gets stored, after the slash.
  EXPECT_EQ(Groups(Info), (std::vector<std::string>{"Models A&B: / P3 P1", "Drawings: / P2"}));

  // Their XML holds the trees but no part.
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Info.ToXmlString(&usXml));
  EXPECT_EQ(usXml.ConvertToStdString(),
            std::string("<partToFileInfo><partToFilePdmTreeInfo pdmTreeName=\"Models A&amp;B\">") + kTreeAXml +
                "</partToFilePdmTreeInfo><partToFilePdmTreeInfo pdmTreeName=\"Drawings\">" + kTreeBXml +
                "</partToFilePdmTreeInfo></partToFileInfo>");
}

TEST_F(PartToFile, APartWithoutTreeIsLeftOutWithOneWarning) {
  KDNIPdmObjNode_var spLoose = KDNPtfTestPart::Make("L1", "Loose");
  KDNPartToFileInfo Info;
  // A part without a tree is no failure: the call returns S_OK and the parts after it are still
  // grouped.
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({m_spP1, spLoose, m_spP2})));
  EXPECT_EQ(Groups(Info), (std::vector<std::string>{"Models A&B: P1 /", "Drawings: P2 /"}));
  const std::vector<std::string> Warnings = InfoList();
  ASSERT_EQ(1u, Warnings.size());
  // The warning names the part by its description, "Part L1", not by its class "Loose".
  EXPECT_NE(std::string::npos, Warnings[0].find("Part L1")) << Warnings[0];
}

TEST_F(PartToFile, AWrongElementEndsTheGroupingThereAndKeepsWhatCameBefore) {
  CATBaseUnknown_var spPlain = new CATBaseUnknown();
  // The handler holds a reference of its own, so the one from new is given back here and the
  // object lives exactly as long as its handlers.
  spPlain->Release();
  KDNIRepNode_var spR1 = KDNPtfTestRepNode::Make(m_spP1);
  KDNIRepNode_var spShowsNothing = KDNPtfTestRepNode::Make(KDNIPdmObjNode_var());
  struct Case {
    std::vector<CATBaseUnknown_var> nodes;
    const char* error;
    std::vector<std::string> groups;
  };
  // The first element settles whether the list is read as tree nodes or as parts. After spR1 a
  // part fails for lacking KDNIRepNode, after P1 a tree node fails for lacking KDNIPdmObjNode, and
  // a plain object in front fails at once.
  const Case cases[] = {
      {{spPlain, m_spP1}, "NoInterfaceERR_1002 spIRepNodeForTest", {}},
      {{spR1, m_spP2}, "NoInterfaceERR_1002 spIRepNode", {"Models A&B: / P1"}},
      {{m_spP1, spR1}, "NoInterfaceERR_1002 spIPdmObjNode", {"Models A&B: P1 /"}},
      {{spR1, spShowsNothing}, "HResultFailedERR_1001 spIRepNode->GetPdmNode", {"Models A&B: / P1"}},
  };
  for (const auto& c : cases) {
    // A new record for each case, because the groups gathered before the failure remain in it and
    // are compared below although the call failed.
    KDNPartToFileInfo Info;
    HRESULT hr = KDNPartToFileUtil::GetPartToFileInfo(ObjectList(c.nodes), &Info);
    EXPECT_EQ(ErrorOrNone(hr), c.error);
    EXPECT_EQ(Groups(Info), c.groups) << c.error;
  }
  EXPECT_EQ(ErrorOrNone(KDNPartToFileUtil::GetPartToFileInfo(ObjectList({}), nullptr)),
            "AssertionFailedERR_1003 pPartToFileInfo != NULL");
}

// ---- request XML ----

TEST_F(PartToFile, RequestXmlHoldsEachGroupWithItsPartsAndTreeEscapedOnce) {
  // The same text as the session's filter, kept to compare with the value parsed back. It holds
  // the five characters that XML has entities for.
  const CATUnicodeString usFilter = "size<\"10\" & 'A'";
  m_Session.pcFilter = "size<\"10\" & 'A'";
  ApplySession();
  // An attribute that is neither key nor class must not appear in the request, which asks the part
  // for "id" and "type" only.
  KDNPtfTestPart::Of(m_spP3)->m_Attributes.push_back({"Title", "not written"});
  KDNPartToFileInfo Info;
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({m_spP1, m_spP2, m_spP3})));
  CATUnicodeString usXml = "old";
  // The string starts as "old" and the expected text does not contain it: on success the output is
  // replaced, not appended to.
  ASSERT_EQ(S_OK, Info.ToXmlString(&usXml));
  EXPECT_EQ(usXml.ConvertToStdString(),
            std::string("<partToFileInfo filter=\"size&lt;&quot;10&quot; &amp; &apos;A&apos;\" >"
                        "<partToFilePdmTreeInfo pdmTreeName=\"Models A&amp;B\">"
                        "<o><a name=\"id\">P1</a><a name=\"type\">Part</a></o>"
                        "<o><a name=\"id\">P3</a><a name=\"type\">Part</a></o>") +
                kTreeAXml +
                "</partToFilePdmTreeInfo><partToFilePdmTreeInfo pdmTreeName=\"Drawings\">"
                "<o><a name=\"id\">P2</a><a name=\"type\">Assembly</a></o>" +
                kTreeBXml + "</partToFilePdmTreeInfo></partToFileInfo>");

  // Read back, every value is the one given.
  CATIDOMElement_var spRoot = ParseRoot(usXml);
  ASSERT_TRUE(!!spRoot);
  CATUnicodeString usValue;
  spRoot->GetAttribute("filter", usValue);
  // Escaping twice would still parse, but the value would then contain "&lt;" instead of "<", so
  // this comparison detects it.
  EXPECT_EQ(usValue, usFilter);
  CATIDOMNodeList_var spGroups;
  ASSERT_EQ(S_OK, spRoot->GetElementsByTagName("partToFilePdmTreeInfo", spGroups));
  CATIDOMNode_var spFirst;
  // DOM node lists count from 0, unlike the CATIA value lists used elsewhere in these tests.
  ASSERT_EQ(S_OK, spGroups->Item(0, spFirst));
  CATIDOMElement_var(spFirst)->GetAttribute("pdmTreeName", usValue);
  EXPECT_EQ(usValue, "Models A&B");
}

TEST_F(PartToFile, EmptyGroupingWithoutFilterIsTheBareElement) {
  KDNPartToFileInfo Info;
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({})));
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, Info.ToXmlString(&usXml));
  // Without a filter the attribute is left out altogether, and so is the blank that stands before
  // the bracket when there is one.
  EXPECT_EQ(usXml, "<partToFileInfo></partToFileInfo>");
  EXPECT_EQ(ErrorOrNone(Info.ToXmlString(nullptr)),
            "AssertionFailedERR_1003 pusXmlString != NULL");
}

TEST_F(PartToFile, BomChildrenJoinTheInstanceNamesOfAllBomRelations) {
  // This setting makes the record read the BOM relations and write "bomChildren"; with the
  // default, the request XML of the other tests has no such attribute.
  m_Session.bUseNonBom = true;
  ApplySession();
  // The names are taken by value and passed by address for the length of the call, which is enough
  // because SetNames copies the texts.
  auto Rel = [](const char* iKey, std::vector<std::string> iNames) { return KDNPtfTestRel::Make(iKey, &iNames); };
  struct Case {
    std::vector<CATBaseUnknown_var> relations;
    const char* bomChildren;
  };
  // In the last case R4 has an empty name and adds nothing, not even a separator, R5 adds "C&D"
  // and "E" from its multi-quantity entries, and R6 adds "F", giving "C&D|E|F".
  const Case cases[] = {
      {{}, ""},
      {{Rel("R1", {"A"}), Rel("R2", {"B"})}, "A|B"},
      {{Rel("R3", {"A", "B"})}, "A|B"},
      {{Rel("R4", {}), Rel("R5", {"C&D", "E"}), Rel("R6", {"F"})}, "C&D|E|F"},
  };
  for (const auto& c : cases) {
    // A new part for each case, since writing the request stores "bomChildren" on the part and an
    // old value could hide a missing write.
    KDNIPdmObjNode_var spPart = KDNPtfTestPart::Make("P9", "Part");
    KDNPtfTestPart::Of(spPart)->m_RightRelations["Part CAD BOM"] = ObjectList(c.relations);
    KDNPartToFilePdmTreeInfo Info("Models A&B");
    ASSERT_EQ(S_OK, Info.AppendPdmObjNode(spPart));
    CATUnicodeString usXml;
    ASSERT_EQ(S_OK, Info.ToXmlString(&usXml)) << c.bomChildren;
    // The joined names are set on the part itself before its XML is written, so producing the
    // request changes the node. Without relations the attribute is still set, to an empty text.
    const CATUnicodeString* pValue = KDNPtfTestPart::Of(spPart)->Attribute("bomChildren");
    ASSERT_NE(pValue, nullptr);
    EXPECT_EQ(*pValue, c.bomChildren);
    // The fake part writes its values unescaped, so "C&D" stands raw here, while the tree name is
    // written by the record and comes out escaped.
    EXPECT_EQ(usXml.ConvertToStdString(),
              std::string("<partToFilePdmTreeInfo pdmTreeName=\"Models A&amp;B\"><o><a name=\"id\">P9</a>"
                          "<a name=\"type\">Part</a><a name=\"bomChildren\">") +
                  c.bomChildren + "</a></o>" + kTreeAXml + "</partToFilePdmTreeInfo>");
  }
}

TEST_F(PartToFile, AFailedReadForBomChildrenFailsTheRequest) {
  m_Session.bUseNonBom = true;
  ApplySession();
  const CATBaseUnknown_var spRel = KDNPtfTestRel::Make("R1", nullptr);
  CATBaseUnknown_var spNotARelation = KDNPtfTestPart::Make("X", "Part");

  // The four flags are given by position in the cases below: whether names exist, whether the
  // session has the relation type, and whether GetRightNodes and SetStringAttributeValue fail.
  struct Case {
    const char* name;
    std::vector<CATBaseUnknown_var> relations;
    bool names, relType, rightNodesFail, setFails;
    const char* error;
  };
  // Each case breaks one step and leaves the others working, so the expected error names the step
  // that must have been reached.
  const Case cases[] = {
      {"relation type", {spRel}, true, false, false, false,
       "KDNMessageUtil.SessionSettingMissing_1630 BomPartStructRelType"},
      {"right nodes", {spRel}, true, true, true, false, "HResultFailedERR_1001 spIPdmObjNode->GetRightNodes"},
      {"instance names", {spRel}, false, true, false, false,
       "HResultFailedERR_1001 spIPdmNode->GetKdnInfoAttr"},
      {"not a relation", {spRel, spNotARelation}, true, true, false, false,
       "NoInterfaceERR_1002 spIPdmNodeOnPartCadRelation"},
      {"set attribute", {spRel}, true, true, false, true,
       "HResultFailedERR_1001 spINodeAttributes->SetStringAttributeValue"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> Names = {"A"};
    // The relation is shared by the cases, so its names are set in each turn; a null list removes
    // the entries and makes the read fail.
    KDNPtfTestRel::Of(spRel)->SetNames(c.names ? &Names : nullptr);
    m_Session.bHasBomRelType = c.relType;
    ApplySession();
    KDNIPdmObjNode_var spPart = KDNPtfTestPart::Make("P9", "Part");
    KDNPtfTestPart* pPart = KDNPtfTestPart::Of(spPart);
    pPart->m_RightRelations["Part CAD BOM"] = ObjectList(c.relations);
    pPart->m_bFailRightNodes = c.rightNodesFail;
    pPart->m_bFailSetAttribute = c.setFails;
    KDNPartToFileInfo Info;
    // P2 comes first and has no relations, so where the session has the relation type its group is
    // written without trouble before spPart fails. The output must stay untouched even then, which
    // rules out writing to it group by group.
    ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({m_spP2, spPart})));
    CATUnicodeString usXml = "unchanged";
    HRESULT hr = Info.ToXmlString(&usXml);
    EXPECT_EQ(ErrorOrNone(hr), c.error) << c.name;
    EXPECT_EQ(usXml, "unchanged") << c.name;
  }
}

TEST_F(PartToFile, OtherFailuresLeaveTheTextUnchanged) {
  KDNPartToFileInfo Info;
  ASSERT_EQ(S_OK, Info.SetPartNodes(ObjectList({m_spP1})));

  // The part's writer fails.
  KDNPtfTestPart::Of(m_spP1)->m_bFailToXml = true;
  CATUnicodeString usXml = "unchanged";
  EXPECT_EQ(ErrorOrNone(Info.ToXmlString(&usXml)),
            "HResultFailedERR_1001 spINodeAttributes->ToXmlString");
  // Switched off again so that the next failure can come only from the tree.
  KDNPtfTestPart::Of(m_spP1)->m_bFailToXml = false;

  // The tree names a relation class the schema does not define. (The
  // record finds its tree on its first written text; it has not yet.)
  InstallSchema(false);
  // The tree is still found by its name, but "Part CAD" is now undefined, so there is no
  // relationship name to write.
  HRESULT hr = Info.ToXmlString(&usXml);
  EXPECT_TRUE(FAILED(hr));
  EXPECT_EQ(usXml, "unchanged");
  CATUnicodeString usTreeXml = "unchanged";
  EXPECT_TRUE(FAILED(TreeA()->ToXmlString(&usTreeXml)));
  EXPECT_EQ(usTreeXml, "unchanged");

  // No schema at all: a record made before cannot find its tree.
  InstallSchema();
  KDNPartToFileInfo Later;
  // Grouping needs the schema to find the tree of the part's class, so it has to happen before the
  // schema is uninstalled; writing the text is what then fails.
  ASSERT_EQ(S_OK, Later.SetPartNodes(ObjectList({m_spP1})));
  m_CurrentSchema.Uninstall();
  EXPECT_TRUE(FAILED(Later.ToXmlString(&usXml)));
  EXPECT_EQ(usXml, "unchanged");
}

// ---- records ----

TEST_F(PartToFile, TheTreeIsResolvedOnceAndTheOutputMustBeNull) {
  KDNPartToFilePdmTreeInfo Info("Drawings");
  KDNPdmTree* pTree = nullptr;
  // Fetched while the schema is installed, as the address to compare with after it is gone.
  KDNPdmTree* const pTreeB = TreeB();
  ASSERT_EQ(S_OK, Info.GetPdmTreePtr(&pTree));
  EXPECT_EQ(pTree, pTreeB);
  // pTree still holds the address from the first call, and a non-null output is refused. That is
  // why pTree is set to null before each further call that should succeed.
  EXPECT_EQ(ErrorOrNone(Info.GetPdmTreePtr(&pTree)),
            "AssertionFailedERR_1003 *ppPdmTree == NULL");
  EXPECT_EQ(ErrorOrNone(Info.GetPdmTreePtr(nullptr)),
            "AssertionFailedERR_1003 ppPdmTree != NULL");

  // Kept: found again without the schema (the address only; nothing reads
  // the tree any more); a copy shares it.
  m_CurrentSchema.Uninstall();
  pTree = nullptr;
  ASSERT_EQ(S_OK, Info.GetPdmTreePtr(&pTree));
  EXPECT_EQ(pTree, pTreeB);
  // Copied while no schema is installed, so the address the copy returns can only come from the
  // original record.
  KDNPartToFilePdmTreeInfo Copy(Info);
  pTree = nullptr;
  ASSERT_EQ(S_OK, Copy.GetPdmTreePtr(&pTree));
  EXPECT_EQ(pTree, pTreeB);

  // An unknown tree is looked up again on every call.
  KDNPartToFilePdmTreeInfo Unknown("Nowhere");
  pTree = nullptr;
  EXPECT_TRUE(FAILED(Unknown.GetPdmTreePtr(&pTree)));
  InstallSchema();
  // The schema is back but has no tree "Nowhere". The failed call before left pTree null, so this
  // one gets past the check of its output and fails in the look-up.
  EXPECT_TRUE(FAILED(Unknown.GetPdmTreePtr(&pTree)));
  EXPECT_EQ(pTree, nullptr);
}

TEST_F(PartToFile, RecordsAreEqualByTreeNameAndListsLocateThemSo) {
  KDNPartToFilePdmTreeInfo A1("A"), A2("A"), B("B");
  ASSERT_EQ(S_OK, A1.AppendPdmObjNode(m_spP1));
  ASSERT_EQ(S_OK, A2.AppendPdmObjNode(m_spP2));
  // The two records hold different parts and are still equal, because the tree name alone is
  // compared.
  EXPECT_TRUE(A1 == A2);
  EXPECT_TRUE(A1 != B);

  CATListValKDNPartToFilePdmTreeInfo Infos;
  Infos.Append(B);
  Infos.Append(A1);
  Infos.Append(A2);
  // The second argument is the position to start from, counted from 1. The list is B, A1, A2, so a
  // search for A2 from 1 stops at A1 in position 2, and from 3 it finds A2 itself; 0 means not
  // found.
  EXPECT_EQ(Infos.Locate(A2, 1), 2);
  EXPECT_EQ(Infos.Locate(A2, 3), 3);
  EXPECT_EQ(Infos.Locate(KDNPartToFilePdmTreeInfo("C"), 1), 0);

  // Null nodes and outputs.
  EXPECT_EQ(ErrorOrNone(A1.AppendPdmObjNode(KDNIPdmObjNode_var())),
            "NoInterfaceERR_1002 spIPdmObjNode");
  EXPECT_EQ(ErrorOrNone(A1.AppendRepNode(KDNIRepNode_var())),
            "NoInterfaceERR_1002 spIRepNode");
  EXPECT_EQ(ErrorOrNone(A1.GetPdmTreeName(nullptr)),
            "AssertionFailedERR_1003 pusPdmTreeName != NULL");
  EXPECT_EQ(ErrorOrNone(A1.GetPdmObjNodes(nullptr)),
            "AssertionFailedERR_1003 pPdmObjNodes != NULL");
  EXPECT_EQ(ErrorOrNone(A1.GetRepNodes(nullptr)), "AssertionFailedERR_1003 pRepNodes != NULL");
  CATListValCATBaseUnknown_var Nodes;
  ASSERT_EQ(S_OK, A1.GetPdmObjNodes(&Nodes));
  // The refused null nodes were not stored: the one node left is P1.
  EXPECT_EQ(Nodes.Size(), 1);
}

// ---- relation kinds ----

TEST_F(PartToFile, RelationKindsOfThePartsTreesAreListedOnce) {
  // The schema's tree "Deep" of the class "Deep part" has several levels.
  KDNIPdmObjNode_var spD1 = KDNPtfTestPart::Make("D1", "Deep part"), spD2 = KDNPtfTestPart::Make("D2", "Deep part");

  CATListValKDNNodeRelationInfo Relations;
  // The list is filled beforehand to show that the call adds to it and that a kind already present
  // is not added again.
  Relations.Append(KDNNodeRelationInfo("R2", "LEFT_TO_RIGHT"));
  ASSERT_EQ(S_OK, KDNPartToFileUtil::GetAllPartToFileRelations(ObjectList({spD1, m_spP1, spD2}), &Relations));
  std::vector<std::string> kinds;
  for (int i = 1; i <= Relations.Size(); ++i)
    kinds.push_back(Relations[i].GetRelationName().ConvertToStdString() + " " +
                    Relations[i].GetRelationDirection().ConvertToStdString());
  // "Deep" is walked depth first: R1 is added, R2 is there already, R3 is added, the second R1
  // under O3 is skipped, then R5 follows. P1 adds "Part CAD", and the second deep part adds
  // nothing new.
  EXPECT_EQ(kinds, (std::vector<std::string>{"R2 LEFT_TO_RIGHT", "R1 LEFT_TO_RIGHT", "R3 RIGHT_TO_LEFT",
                                             "R5 LEFT_TO_RIGHT", "Part CAD LEFT_TO_RIGHT"}));
  EXPECT_EQ(ErrorOrNone(KDNPartToFileUtil::GetAllPartToFileRelations(ObjectList({}), nullptr)),
            "AssertionFailedERR_1003 pPartToFileRelations != NULL");
}

// ---- the PDM trees the records write ----

TEST_F(PartToFile, TreeLevelsAreReadNestedAndRenderedAsTextAndXml) {
  kdn_current_schema_test::SchemaXml Xml;
  for (const std::string relation : {"R", "S", "T"}) {
    // Shifts the capital letter to its small one: for "S" the distance from 'A' is 18, and 'a'
    // plus 18 is 's'. The other direction is named "s back".
    const std::string relationship(1, static_cast<char>(relation[0] - 'A' + 'a'));  // "r" for "R"
    Xml.Add("<relation name=\"" + relation +
            "\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" expandAllowed=\"true\">" +
            "<leftToRightRelationship name=\"" + relationship + "\"/><rightToLeftRelationship name=\"" +
            relationship + " back\"/></relation>");
  }
  // Takes the place of the fixture's schema, because the tree looks up its relationship names in
  // the current schema when it is written.
  ASSERT_EQ(S_OK, m_CurrentSchema.Install(Xml)) << m_CurrentSchema.LastError();
  // The level "X" lies inside a foreign element and must not be read as one of the tree's own. The
  // direction of "T" is in small letters on purpose.
  KDNPdmTree* pTree = MakeTree(
      "<pdmTree name=\"T\" displayName=\"Tree T\"><other><pdmTreeRel class=\"X\"/></other>"
      "<pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"A|B\">"
      "<pdmTreeRel class=\"S\" direction=\"LEFT_TO_RIGHT\"><pdmTreeObj class=\"C\"/></pdmTreeRel>"
      "<pdmTreeRel class=\"T\" direction=\"right_to_left\"/></pdmTreeObj></pdmTreeRel></pdmTree>");
  EXPECT_EQ(pTree->GetName(), "T");
  EXPECT_EQ(pTree->GetDisplayName(), "Tree T");
  // Counts the top level only: S and T lie below R, and X is not read.
  EXPECT_EQ(pTree->GetPdmTreeRelCount(), 1);

  CATUnicodeString usText;
  ASSERT_EQ(S_OK, pTree->ToAsciiString(&usText));
  // Each relation is followed by its relationship and a bracket with its object classes and their
  // levels. T has no object below it, so its bracket is empty, and its small-letter direction
  // still selects "t back".
  EXPECT_EQ(usText, "( R r ( { A B } ( S s ( { C } ) T t back ( ) ) ) ) ");
  CATUnicodeString usXml;
  ASSERT_EQ(S_OK, pTree->ToXmlString(&usXml));
  // The XML keeps the direction as it was read, in small letters for T, and repeats the ASCII text
  // in the last element.
  EXPECT_EQ(usXml.ConvertToStdString(),
            "<pdmTree name=\"T\"><pdmTreeRel class=\"R\" direction=\"LEFT_TO_RIGHT\" relationship=\"r\">"
            "<pdmTreeObj class=\"{ A B }\"><pdmTreeRel class=\"S\" direction=\"LEFT_TO_RIGHT\" relationship=\"s\">"
            "<pdmTreeObj class=\"{ C }\"></pdmTreeObj></pdmTreeRel>"
            "<pdmTreeRel class=\"T\" direction=\"right_to_left\" relationship=\"t back\"></pdmTreeRel>"
            "</pdmTreeObj></pdmTreeRel>"
            "<pdmTreeAsciiString value=\"( R r ( { A B } ( S s ( { C } ) T t back ( ) ) ) ) \"/></pdmTree>");

  CATListValKDNNodeRelationInfo Top, All;
  // With 0 only the top relation is listed, with 1 the levels below it too, in the order R, S, T.
  ASSERT_EQ(S_OK, pTree->GetAllPdmTreeRels(&Top, 0));
  ASSERT_EQ(S_OK, pTree->GetAllPdmTreeRels(&All, 1));
  EXPECT_EQ(Top.Size(), 1);
  ASSERT_EQ(All.Size(), 3);
  EXPECT_EQ(All[3].GetRelationName(), "T");
  EXPECT_EQ(ErrorOrNone(pTree->GetAllPdmTreeRels(nullptr, 1)),
            "AssertionFailedERR_1003 pNodeRelationInfoList != NULL");

  // A tree without levels.
  KDNPdmTree* pEmpty = MakeTree("<pdmTree name=\"E\"/>");
  // usXml still holds the text of the first tree, so this also shows that the output is replaced.
  // A tree without levels writes an empty ASCII string, without brackets.
  ASSERT_EQ(S_OK, pEmpty->ToXmlString(&usXml));
  EXPECT_EQ(usXml, "<pdmTree name=\"E\"><pdmTreeAsciiString value=\"\"/></pdmTree>");
  // Trees from MakeTree are not part of the installed schema, so the test deletes them itself.
  delete pTree;
  delete pEmpty;
}

}  // namespace
