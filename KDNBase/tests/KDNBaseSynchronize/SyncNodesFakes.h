#ifndef SyncNodesFakes_h
#define SyncNodesFakes_h
// The neighbours of the main, child and auxiliary synchronisation nodes in
// their tests: PDM objects and relations (a key, a class, KdnInfo texts,
// left relations by relation class, the two ends of a relation) and products
// (their CATIA file object and file-structure relation, node types, BOM
// information, dirtiness, instance names, direct children and the child
// instances added and removed since load); and the fixture of the node
// tests.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIEditor.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSessionServices.h"
#include "KDNBomType.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPsnNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmNodeForSync.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"
#include "SyncStateFakes.h"

// A text entry of a fake's KdnInfo: a failure when it is absent.
inline HRESULT SyncNdKdnInfoText(const std::map<std::string, std::string>& KdnInfo,
                                 const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue,
                                 CATBoolean* pbExists) {
  const auto Found = KdnInfo.find(usEntryName.ConvertToStdString());
  // As the PDM node: a caller that asks whether the entry exists is told so.
  if (pbExists) *pbExists = Found != KdnInfo.end() ? TRUE : FALSE;
  if (Found == KdnInfo.end()) return pbExists ? S_OK : E_FAIL;
  *pusAttrValue = Found->second.c_str();
  return S_OK;
}

// A PDM object (a CATIA file or a part) with a key, a class and its left
// relations (relations in which it is the right end), by relation class.
class SyncNdObj : public SyncStPdmNode {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, const char* iClass = "CAD Part", SyncNdObj** ppObj = nullptr) {
    SyncNdObj* pObj = new SyncNdObj();
    pObj->m_usKey = iKey;
    pObj->m_usClass = iClass;
    pObj->m_usDescription = CATUnicodeString("Object ") + iKey;
    if (ppObj) *ppObj = pObj;
    return kdn_test::Hold<KDNIPdmNode_var>(pObj);
  }
  // Relation class -> (relation, its left object).
  std::map<std::string, std::vector<std::pair<CATBaseUnknown_var, CATBaseUnknown_var>>> m_LeftNodes;
  // The "KdnIsEditAllowed" entry: -1 absent, else its value.
  int m_iEditAllowed = -1;
  // Text KdnInfo entries.
  std::map<std::string, std::string> m_KdnInfo;

  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override {
    // A boolean entry among the text entries: "true" or anything else.
    const auto Text = m_KdnInfo.find(usEntryName.ConvertToStdString());
    if (Text != m_KdnInfo.end()) {
      if (pbExists) *pbExists = TRUE;
      *pbAttrValue = Text->second == "true" ? TRUE : FALSE;
      return S_OK;
    }
    if (usEntryName != "KdnIsEditAllowed")
      return SyncStPdmNode::GetKdnInfoAttr(usEntryName, pbAttrValue, bPrintError, pbExists);
    if (pbExists) *pbExists = m_iEditAllowed >= 0 ? TRUE : FALSE;
    if (m_iEditAllowed < 0) return E_FAIL;
    *pbAttrValue = m_iEditAllowed ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    return SyncNdKdnInfoText(m_KdnInfo, usEntryName, pusAttrValue, pbExists);
  }
  using SyncStPdmNode::GetKdnInfoAttr;

  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                       CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve&, const CATBoolean&,
                       const CATListValCATUnicodeString&, const CATBoolean&) override {
    if (pPdmRels) pPdmRels->RemoveAll();
    if (pPdmObjs) pPdmObjs->RemoveAll();
    const auto Found = m_LeftNodes.find(usRelationName.ConvertToStdString());
    if (Found == m_LeftNodes.end()) return S_OK;
    for (const auto& Pair : Found->second) {
      if (pPdmRels) pPdmRels->Append(Pair.first);
      if (pPdmObjs) pPdmObjs->Append(Pair.second);
    }
    return S_OK;
  }
};

// A PDM relation with a key, a class, its two ends and KdnInfo texts.
class SyncNdRel : public SyncStRelNode {
  CATDeclareClass;

 public:
  static KDNIPdmRelNode_var Make(const char* iKey, const char* iClass, const KDNIPdmNode_var& spLeft,
                                 const KDNIPdmNode_var& spRight, SyncNdRel** ppRel = nullptr) {
    SyncNdRel* pRel = new SyncNdRel();
    pRel->m_usKey = iKey;
    pRel->m_usClass = iClass;
    pRel->m_spLeft = spLeft;
    pRel->m_spRight = spRight;
    if (ppRel) *ppRel = pRel;
    return kdn_test::Hold<KDNIPdmRelNode_var>(pRel);
  }
  CATUnicodeString m_usClass;
  KDNIPdmObjNode_var m_spLeft, m_spRight;
  std::map<std::string, std::string> m_KdnInfo;
  bool m_bKdnInfoFails = false;  // the relation's information cannot be read

  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = m_usClass;
    return S_OK;
  }
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean) override {
    if (m_bKdnInfoFails) return E_FAIL;
    return SyncNdKdnInfoText(m_KdnInfo, usEntryName, pusAttrValue, pbExists);
  }
  using SyncStRelNode::GetKdnInfoAttr;
  HRESULT GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) override {
    *pspIPdmObjNode = m_spLeft;
    return S_OK;
  }
  HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) override {
    *pspIPdmObjNode = m_spRight;
    return S_OK;
  }
};

// A product (instance) with its link to PDM and its product-node data (node
// types and the PDM part as SyncStProduct has them). The link's CATIA-file
// object and file-structure relation and the BOM information are what the
// test sets; m_bBomInfoFails makes that query fail.
class SyncNdProduct : public SyncStProduct {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncNdProduct** ppProduct = nullptr) {
    SyncNdProduct* pProduct = new SyncNdProduct();
    pProduct->m_pcPdmNodeType = "CAD Part";
    pProduct->m_usInstanceName = CATUnicodeString(iPartNumber) + ".1";
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  KDNIPdmNode_var m_spFile;
  KDNIPdmNode_var m_spStrucRel;
  CATBoolean m_bStrucRelMoved = FALSE;
  KDNBomType m_BomType = KDN_BOM_TYPE_NONBOM;
  bool m_bBomInfoFails = false;
  CATBoolean m_bDirty = FALSE;
  // The reference cannot be found nor loaded.
  bool m_bNoReference = false;
  CATUnicodeString m_usInstanceName, m_usInstancePath;
  CATListValCATBaseUnknown_var m_Children;
  CATListValCATUnicodeString m_AddedInstances, m_RemovedInstances;
  // What the queries were asked.
  int m_iFather2DAsked = -1;
  KDNBomType m_WantedBomType = KDN_BOM_TYPE_INVALID;
  int m_iChildListsAsked = 0;

  HRESULT IsReference() const override { return m_bNoReference ? E_FAIL : S_OK; }
  CATIProduct_var GetReferenceProduct() override {
    return m_bNoReference ? CATIProduct_var() : CATIProduct_var(static_cast<CATIProduct*>(this));
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode,
                                 CATBoolean bFatherIs2DCatProduct) override {
    m_iFather2DAsked = bFatherIs2DCatProduct ? 1 : 0;
    *pbExists = !!m_spFile ? TRUE : FALSE;
    if (pspIPdmNode) *pspIPdmNode = m_spFile;
    return S_OK;
  }
  HRESULT FileStrucPdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean* pbMoved) override {
    *pbExists = !!m_spStrucRel ? TRUE : FALSE;
    if (pspIPdmNode) *pspIPdmNode = m_spStrucRel;
    if (pbMoved) *pbMoved = m_bStrucRelMoved;
    return S_OK;
  }
  HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean, KDNContextProcess) override {
    if (m_bBomInfoFails) return E_FAIL;
    *pBomType = m_BomType;
    return S_OK;
  }
  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override {
    *pbIsDirty = m_bDirty;
    return S_OK;
  }
  HRESULT GetInstanceName(CATUnicodeString* pusPathToPhysicalProduct, CATUnicodeString* pusInstanceName,
                          CATBoolean* pbIsEmbeddedInstance, CATIProduct_var*) override {
    if (pusPathToPhysicalProduct) *pusPathToPhysicalProduct = m_usInstancePath;
    if (pusInstanceName) *pusInstanceName = m_usInstanceName;
    if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = m_usInstancePath != "" ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pChildren, CATBoolean, CATBoolean, KDNBomType WantedBomType,
                            CATBoolean, CATBoolean, CATBoolean, KDNContextProcess) override {
    m_WantedBomType = WantedBomType;
    *pChildren = m_Children;
    return S_OK;
  }
  using KDNStubPsnNode::GetDirectChildren;
  HRESULT CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdded, CATListValCATUnicodeString* pRemoved,
                                             CATBoolean, CATListValCATBaseUnknown_var*) override {
    m_iChildListsAsked++;
    *pAdded = m_AddedInstances;
    *pRemoved = m_RemovedInstances;
    return S_OK;
  }
};

// An update context that duplicates the structure of m_spSource (null: no
// duplication).
class SyncNdUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNIPdmUpdCtx_var Make(const CATBaseUnknown_var& spSource) {
    SyncNdUpdCtx* pCtx = new SyncNdUpdCtx();
    pCtx->m_spSource = spSource;
    return kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  CATBaseUnknown_var m_spSource;
  HRESULT GetSourcePsnNodeForDuplicate(CATBaseUnknown_var* pspIPsnNodeOnSource) override {
    *pspIPsnNodeOnSource = m_spSource;
    return S_OK;
  }
};

// Every test starts and ends without PDM session, in batch mode (messages go
// to the batch lists), and leaves no document in the session.
class SyncNodesTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNClearTestSession();
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    KDNClearTestSession();
    Delete_Session("test");
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }
  // The editor of a new stand-in document of that type saved in the
  // exchange folder.
  CATIEditor_var Editor(const char* iType, const char* iFileName) {
    CATDocument* pDocument = nullptr;
    EXPECT_EQ(S_OK, CATDocumentServices::New(iType, pDocument));
    if (!pDocument) return CATIEditor_var();
    EXPECT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_ExMap / iFileName).string().c_str()));
    return CATIEditor_var(pDocument);
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
  // "status class|info|node key" of a record ("none" without node).
  static std::string Record(const KDNPdmNodeForSync& Record) {
    KDNIPdmNode_var spNode;
    std::string Key = "none";
    if (SUCCEEDED(Record.GetPdmNode(&spNode)) && !!spNode) Key = Str(spNode->GetPdmKey());
    return Str(Record.GetPdmStatusString()) + " " + Str(Record.GetPdmClassString()) + "|" +
           Str(Record.GetPdmInfoString()) + "|" + Key;
  }
};

#endif
