#ifndef SyncRefFilesTestSupport_h
#define SyncRefFilesTestSupport_h
// The neighbours of the referenced files, their design tables and the
// related keys of a part in their tests: PDM objects with a key, a file
// name and right nodes per relation class; design-table relations; products
// whose document holds design tables, is dirty or not, and is linked to a
// PDM file and a product-structure node; an update context that records the
// renamed design tables. And the access of the tests to the private steps.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CATKnowledgeModel.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDesignTableInfoForSync.h"
#include "KDNDesignTableMgrForSync.h"
#include "KDNDumpFakes.h"
#include "KDNIPdmObjNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNSchemaUtil.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNSynchronizePartState.h"
#include "KDNTestSupport.h"
#include "SyncStateFakes.h"

class SyncRfObjNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, const char* iFileName = nullptr, SyncRfObjNode** ppNode = nullptr) {
    SyncRfObjNode* pNode = new SyncRfObjNode();
    pNode->m_usKey = iKey;
    if (iFileName) pNode->m_Info["CatiaFileName"] = iFileName;
    if (ppNode) *ppNode = pNode;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  CATUnicodeString m_usKey;
  std::map<std::string, std::string> m_Info;
  // The right objects per relation class, and the classes asked for. The
  // relations handed out are the objects themselves unless m_RightRels
  // names them for the class.
  std::map<std::string, std::vector<CATBaseUnknown_var>> m_RightNodes;
  std::map<std::string, std::vector<CATBaseUnknown_var>> m_RightRels;
  std::vector<std::string> m_Asked;
  // How each was asked: "level first-flag [classes] last-flag".
  std::vector<std::string> m_AskedHow;

  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  CATUnicodeString m_usClass = "Document";
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString*) override {
    *pusAttrValue = m_usClass;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    auto it = m_Info.find(usEntryName.ConvertToStdString());
    if (pbExists) *pbExists = it != m_Info.end();
    if (it == m_Info.end()) return pbExists ? S_OK : E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  HRESULT GetRightNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                        CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& Level,
                        const CATBoolean& bFirst, const CATListValCATUnicodeString& Classes,
                        const CATBoolean& bLast) override {
    const std::string Class = usRelationName.ConvertToStdString();
    m_Asked.push_back(Class);
    std::string How = std::to_string(static_cast<int>(Level)) + (bFirst ? " TRUE [" : " FALSE [");
    for (int i = 1; i <= Classes.Size(); i++) How += (i > 1 ? "," : "") + Classes[i].ConvertToStdString();
    m_AskedHow.push_back(How + (bLast ? "] TRUE" : "] FALSE"));
    const std::vector<CATBaseUnknown_var>& Objs = m_RightNodes[Class];
    const auto itRels = m_RightRels.find(Class);
    for (size_t i = 0; i < Objs.size(); i++) {
      if (pPdmRels) pPdmRels->Append(itRels != m_RightRels.end() ? itRels->second.at(i) : Objs[i]);
      if (pPdmObjs) pPdmObjs->Append(RightObjectOf(Objs[i]));
    }
    return S_OK;
  }
  // Bound to the current schema's object of its class.
  HRESULT GetSchemaObjectPtr(KDNSchemaObject** ppSchemaObject) override {
    return KDNSchemaUtil::GetSchemaObjectPtr(m_usClass, ppSchemaObject);
  }
  // The right object of a relation node of this file, else the node itself.
  static CATBaseUnknown_var RightObjectOf(const CATBaseUnknown_var& spNode);
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;

  static SyncRfObjNode* Of(const KDNIPdmNode_var& spNode) {
    return dynamic_cast<SyncRfObjNode*>(static_cast<KDNIPdmNode*>(spNode));
  }
};

// A design-table relation to its right object.
class SyncRfRelNode : public KDNStubPdmRelNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, const KDNIPdmNode_var& spRight) {
    SyncRfRelNode* pNode = new SyncRfRelNode();
    pNode->m_usKey = iKey;
    pNode->m_spRight = spRight;
    return kdn_test::Hold<KDNIPdmNode_var>(pNode);
  }
  CATUnicodeString m_usKey;
  KDNIPdmNode_var m_spRight;
  using KDNStubPdmRelNode::IsA;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) override {
    *pspIPdmObjNode = m_spRight;
    return !!m_spRight ? S_OK : E_FAIL;
  }
};

inline CATBaseUnknown_var SyncRfObjNode::RightObjectOf(const CATBaseUnknown_var& spNode) {
  SyncRfRelNode* pRel = dynamic_cast<SyncRfRelNode*>(static_cast<CATBaseUnknown*>(spNode));
  return pRel ? CATBaseUnknown_var(pRel->m_spRight) : spNode;
}

// A product reference (a CATPart by default) whose document publishes design
// tables, linked to PDM.
class SyncRfProduct : public KDNLinkedProductFake, public KDNStubPsnNode, public CATCkePublisherBase {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncRfProduct** ppProduct = nullptr) {
    SyncRfProduct* pProduct = new SyncRfProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  bool m_bDirty = false;
  KDNBomType m_BomType = KDN_BOM_TYPE_NONBOM;
  // The PDM node of the product's CATIA file and of its product structure.
  KDNIPdmNode_var m_spFile;
  KDNIPdmObjNode_var m_spStructure;
  bool m_bFileAsked = false;

  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override { return kdn_test::Answer(pbIsDirty, m_bDirty ? 1 : 0); }
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString*, CATUnicodeString*,
                         CATUnicodeString*) override {
    *pusPsnNodeType = "CATPart";
    return S_OK;
  }
  HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean, KDNContextProcess) override {
    *pBomType = m_BomType;
    return S_OK;
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    m_bFileAsked = true;
    *pbExists = !!m_spFile ? TRUE : FALSE;
    if (pspIPdmNode) *pspIPdmNode = m_spFile;
    return S_OK;
  }
  HRESULT ProdStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var*, KDNIPdmObjNode_var* pspPart) override {
    *pbExists = !!m_spStructure ? TRUE : FALSE;
    if (pspPart) *pspPart = m_spStructure;
    return S_OK;
  }
  // Publishes a design table reading that sheet file.
  CATIDesignTable_var AddTable(const std::string& iSheetPath) {
    const CATIDesignTable_var spTable = CATKnowledgeModel::NewDesignTable("DesignTable", iSheetPath.c_str());
    CATKnowledgeModel::AddDesignTable(CATBaseUnknown_var(static_cast<CATIParmPublisher*>(this)), spTable);
    return spTable;
  }
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString*, CATBoolean*, CATUnicodeString*,
                         CATBoolean, KDNContextProcess) override {
    *pusPdmNodeType = "CAD Part";
    return S_OK;
  }
  using KDNStubPsnNode::GetPdmNodeType;
};

// An update context that records the design tables registered as renamed
// ("original path -> PDM key").
class SyncRfUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNIPdmUpdCtx_var Make(SyncRfUpdCtx** ppCtx) {
    SyncRfUpdCtx* pCtx = new SyncRfUpdCtx();
    *ppCtx = pCtx;
    return kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  std::vector<std::string> m_Renamed;
  HRESULT AddRenamedDesignTable(const CATUnicodeString& usOriginalFullPath,
                                const CATBaseUnknown_var& spPdmNodeOnDesignTable) override {
    const KDNIPdmNode_var spNode(spPdmNodeOnDesignTable);
    m_Renamed.push_back(usOriginalFullPath.ConvertToStdString() + " -> " +
                        (!!spNode ? spNode->GetPdmKey().ConvertToStdString() : std::string("-")));
    return S_OK;
  }
};

// The fixture: a session using design tables with the classes of design
// tables and CATParts and the relation classes the tests name.
class SyncRfTest : public SyncStateDocTest {
 protected:
  void SetUp() override {
    SyncStateDocTest::SetUp();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseDesignTables", "true"},
                                     {"CatiaDesignTableRelType", "DT Rel"},
                                     {"CATDesignTableType", "CAD DesignTable"},
                                     {"CATPartType", "CAD Part"},
                                     {"CatiaDocStructRelType", "Doc Struct"},
                                     {"KdnPartToCadDocRelation", "Part To Doc"}}));
  }
  void TearDown() override {
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
    SyncStateDocTest::TearDown();
  }
};

class KDNSyncRefFilesTestAccess {
 public:
  static HRESULT RefFiles(KDNSynchronizePartState& State, CATListValKDNRefCatiaFileNodeForSync* pList) {
    return State.GetRefCatiaFileNodeList(pList);
  }
  static HRESULT Related(KDNSynchronizePartState& State) { return State.BuildRelatedAndAdditionalPdmNodesForSync(); }
  static const CATListValCATUnicodeString& RelatedKeys(const KDNSynchronizePartState& State) {
    return State.m_RelatedCatiaFilePdmNodeKeys;
  }
  static void SetMainProduct(KDNSynchronizePartState& State, const CATIProduct_var& spProduct) {
    State.m_spIProductOnMainPsnNode = spProduct;
  }
  static void SetMainNode(KDNSynchronizePartState& State, const KDNMainPsnNodeForSync& MainNode) {
    State.m_MainPsnNodeForSync = MainNode;
  }
  // The state owns the node from here on.
  static void AddAuxNode(KDNSynchronizePartState& State, KDNCatiaNodeForSync* pNode) {
    State.m_AuxPsnNodesForSync.Append(pNode);
  }
  static CATListValKDNRefCatiaFileNodeForSync& StateRefFiles(KDNSynchronizePartState& State) {
    return State.m_RefCatiaFileNodesForSync;
  }
  static const CATIProduct_var& Product(const KDNRefCatiaFileNodeForSync& Node) { return Node.m_spIProduct; }
  static const KDNPdmNodeForSync& FileRecord(const KDNRefCatiaFileNodeForSync& Node) {
    return Node.m_FilePdmNodeForSync;
  }
  static KDNDesignTableMgrForSync& Mgr(KDNRefCatiaFileNodeForSync& Node) { return Node.m_DesignTableMgrForSync; }
  // The lists New, NewlyRelated, Deleted, Dirty, Untouched and FromPDM.
  static CATListValKDNDesignTableInfoForSync& List(KDNDesignTableMgrForSync& Mgr, int iList) {
    CATListValKDNDesignTableInfoForSync* const pLists[] = {
        &Mgr.m_NewDesignTables,   &Mgr.m_NewlyRelatedDesignTables, &Mgr.m_DeletedDesignTables,
        &Mgr.m_DirtyDesignTables, &Mgr.m_UntouchedDesignTables,    &Mgr.m_DesignTablesFromPdm};
    return *pLists[iList];
  }
  static const CATIProduct_var& Product(const KDNDesignTableMgrForSync& Mgr) { return Mgr.m_spIProduct; }
  static HRESULT ListToXml(const KDNDesignTableMgrForSync& Mgr, const CATListValKDNDesignTableInfoForSync& List,
                           const char* iListName, CATUnicodeString* pusXml) {
    return Mgr.DesignTableInfoListToXml(List, iListName, pusXml);
  }
  static const KDNDesignTable& Table(const KDNDesignTableInfoForSync& Info) { return Info.m_DesignTable; }
  static const KDNPdmNodeForSync& ObjRecord(const KDNDesignTableInfoForSync& Info) {
    return Info.m_DesTabPdmObjForSync;
  }
  static const KDNPdmNodeForSync& RelRecord(const KDNDesignTableInfoForSync& Info) {
    return Info.m_DesTabPdmRelForSync;
  }
  // A record of the reply: the file name PDM gives and the PDM object.
  static KDNDesignTableInfoForSync FromPdm(const char* iFileName, const KDNIPdmNode_var& spObject) {
    KDNDesignTableInfoForSync Info;
    Info.m_usFileName = iFileName;
    if (!!spObject) Info.m_DesTabPdmObjForSync.SetStatus(KDN_PDM_STATUS_EXISTING, "", "", spObject);
    return Info;
  }
};

#endif
