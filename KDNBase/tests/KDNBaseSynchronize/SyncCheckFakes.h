#ifndef SyncCheckFakes_h
#define SyncCheckFakes_h
// The neighbours of the checks, change detection and finalisation of a part
// in their tests: a product whose tree node answers the update status, the
// BOM type and the child-structure comparison as set, and whose document
// publishes the design tables a test adds; an update context
// holding text attributes; and main and child product nodes whose product
// the test sets directly.

#include <map>
#include <string>

#include "CATKnowledgeModel.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNDumpFakes.h"
#include "KDNHeldDocumentFake.h"
#include "KDNIPsnNode.h"
#include "KDNLinkedProductFake.h"
#include "KDNMainPsnNodeForSync.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"

class SyncCheckProduct : public KDNLinkedProductFake, public KDNStubPsnNode, public CATCkePublisherBase {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncCheckProduct** ppProduct = nullptr) {
    SyncCheckProduct* pProduct = new SyncCheckProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  bool m_bDirty = false;
  bool m_bSyncIsNecessary = false;
  unsigned int m_uiSyncReasons = 0;
  int m_iSyncResets = 0;
  KDNBomType m_BomType = KDN_BOM_TYPE_BOM;
  HRESULT m_hrBomInfo = S_OK;

  HRESULT DocumentIsDirty(CATBoolean* pbIsDirty) override {
    *pbIsDirty = m_bDirty ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetUpdateStatus(CATBoolean* pbIsDirty, CATBoolean* pbSyncIsNecessary, unsigned int* puiSyncReasons) override {
    *pbIsDirty = m_bDirty ? TRUE : FALSE;
    *pbSyncIsNecessary = m_bSyncIsNecessary ? TRUE : FALSE;
    *puiSyncReasons = m_uiSyncReasons;
    return S_OK;
  }
  HRESULT SetSyncIsNecessary(KDNSyncReason SyncReasons, CATBoolean) override {
    m_uiSyncReasons = SyncReasons;
    m_bSyncIsNecessary = SyncReasons != 0;
    m_iSyncResets++;
    return S_OK;
  }
  HRESULT GetPdmBomInfo(KDNBomType* pBomType, CATBoolean, KDNContextProcess) override {
    if (FAILED(m_hrBomInfo)) return m_hrBomInfo;
    *pBomType = m_BomType;
    return S_OK;
  }
  // The PDM node type (none: the query is not answered).
  const char* m_pcPdmNodeType = nullptr;
  HRESULT GetPdmNodeType(CATUnicodeString* pusPdmNodeType, CATUnicodeString*, CATBoolean*, CATUnicodeString*,
                         CATBoolean, KDNContextProcess) override {
    if (!m_pcPdmNodeType) return E_NOTIMPL;
    *pusPdmNodeType = m_pcPdmNodeType;
    return S_OK;
  }
  using KDNStubPsnNode::GetPdmNodeType;
  // The direct children of the wanted BOM type (not answered unless set).
  bool m_bAnswersDirectChildren = false;
  CATListValCATBaseUnknown_var m_BomChildren;
  HRESULT GetDirectChildren(CATListValCATBaseUnknown_var* pDirectChildNodes, CATBoolean, CATBoolean,
                            KDNBomType WantedBomType, CATBoolean, CATBoolean, CATBoolean,
                            KDNContextProcess) override {
    if (!m_bAnswersDirectChildren) return E_NOTIMPL;
    pDirectChildNodes->RemoveAll();
    if (WantedBomType == KDN_BOM_TYPE_BOM) *pDirectChildNodes = m_BomChildren;
    return S_OK;
  }
  using KDNStubPsnNode::GetDirectChildren;
  // The child instances added and removed since load, the instances deleted
  // as surplus, the direct reference children and the CATIA file's PDM node
  // (none by default).
  CATListValCATUnicodeString m_AddedInstances, m_RemovedInstances, m_DeletedSurplusInstances;
  CATListValCATBaseUnknown_var m_ReferenceChildren;
  KDNIPdmNode_var m_spFile;

  HRESULT CheckCurrentChildInstanceInfoLists(CATListValCATUnicodeString* pAdded, CATListValCATUnicodeString* pMissing,
                                             CATBoolean, CATListValCATBaseUnknown_var*) override {
    if (pAdded) *pAdded = m_AddedInstances;
    if (pMissing) *pMissing = m_RemovedInstances;
    return S_OK;
  }
  HRESULT GetNamesOfDeletedSurplusInstances(CATListValCATUnicodeString* pNames) override {
    *pNames = m_DeletedSurplusInstances;
    return S_OK;
  }
  HRESULT GetDirectReferenceChildNodes(CATListValCATBaseUnknown_var* pChildren, const KDNBomType&,
                                       CATListValCATUnicodeString*, CATBoolean, KDNContextProcess,
                                       CATBoolean) override {
    *pChildren = m_ReferenceChildren;
    return S_OK;
  }
  HRESULT CatiaFilePdmNodeExists(CATBoolean* pbExists, KDNIPdmNode_var* pspIPdmNode, CATBoolean) override {
    *pbExists = !!m_spFile ? TRUE : FALSE;
    if (pspIPdmNode) *pspIPdmNode = m_spFile;
    return S_OK;
  }
  // The product's type in the tree (none: the query is not answered).
  const char* m_pcPsnNodeType = nullptr;
  HRESULT GetPsnNodeType(CATUnicodeString* pusPsnNodeType, CATUnicodeString*, CATUnicodeString*,
                         CATUnicodeString*) override {
    if (!m_pcPsnNodeType) return E_NOTIMPL;
    *pusPsnNodeType = m_pcPsnNodeType;
    return S_OK;
  }
  // Publishes a design table reading that sheet file.
  void AddTable(const std::string& iSheetPath) {
    CATKnowledgeModel::AddDesignTable(CATBaseUnknown_var(static_cast<CATIParmPublisher*>(this)),
                                      CATKnowledgeModel::NewDesignTable("DesignTable", iSheetPath.c_str()));
  }
};

// The same product with a document of its own (the load registry keeps
// marks of its reference).
class SyncCheckDocProduct : public SyncCheckProduct, public KDNHeldDocumentFake {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncCheckProduct** ppProduct = nullptr) {
    SyncCheckDocProduct* pProduct = new SyncCheckDocProduct();
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
};

// An update context with text attributes only.
class SyncCheckUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNIPdmUpdCtx_var Make(SyncCheckUpdCtx** ppCtx = nullptr) {
    SyncCheckUpdCtx* pCtx = new SyncCheckUpdCtx();
    if (ppCtx) *ppCtx = pCtx;
    return kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  std::map<std::string, std::string> m_Attrs;

  HRESULT SetAttr(const CATUnicodeString& usAttrName, const CATUnicodeString& usAttrValue) override {
    m_Attrs[usAttrName.ConvertToStdString()] = usAttrValue.ConvertToStdString();
    return S_OK;
  }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override {
    const auto it = m_Attrs.find(usAttrName.ConvertToStdString());
    if (it == m_Attrs.end()) return E_FAIL;
    *pusAttrValue = it->second.c_str();
    return S_OK;
  }
  using KDNDumpFakeUpdCtx::GetAttr;
  using KDNDumpFakeUpdCtx::SetAttr;
};

// Nodes whose product the test sets, without a build.
class SyncCheckChildNode : public KDNChildPsnNodeForSync {
 public:
  SyncCheckChildNode(unsigned char bUseBomPartStructure, const CATIProduct_var& spIProduct)
      : KDNChildPsnNodeForSync("auxPsnNodeForSync", KDNIPdmUpdCtx_var(), bUseBomPartStructure) {
    m_spIProduct = spIProduct;
  }
  const KDNPdmNodeForSync& FileRecord() const { return m_FilePdmNodeForSync; }
  HRESULT SetFileRecord(KDNPdmStatus Status, const char* iClass, const char* iInfo = "") {
    return m_FilePdmNodeForSync.SetStatus(Status, iClass, iInfo, KDNIPdmNode_var());
  }
  // The file record, and the relation record, with their PDM nodes.
  HRESULT SetFileRecord(KDNPdmStatus Status, const char* iClass, const char* iInfo, const KDNIPdmNode_var& spNode) {
    return m_FilePdmNodeForSync.SetStatus(Status, iClass, iInfo, spNode);
  }
  HRESULT SetRelRecord(KDNPdmStatus Status, const char* iClass, const KDNIPdmNode_var& spNode) {
    return m_FileRelPdmNodeForSync.SetStatus(Status, iClass, "", spNode);
  }
};

class SyncCheckMainNode : public KDNMainPsnNodeForSync {
 public:
  SyncCheckMainNode(const KDNIPdmUpdCtx_var& spIPdmUpdCtx, unsigned char bUseBomPartStructure,
                    const CATIProduct_var& spIProduct)
      : KDNMainPsnNodeForSync(spIPdmUpdCtx, bUseBomPartStructure) {
    m_spIProduct = spIProduct;
  }
  // The editor of the drawing ('D'), catalog ('K') or process ('L') the
  // node stands for.
  void SetEditor(char cKind, const CATIEditor_var& spIEditor) {
    (cKind == 'K' ? m_spIEditorOnCatalog : cKind == 'L' ? m_spIEditorOnCATProcess : m_spIEditorOnDrw) = spIEditor;
  }
  // The file record with that node.
  HRESULT SetFileRecord(KDNPdmStatus Status, const char* iClass, const char* iInfo, const KDNIPdmNode_var& spNode) {
    return m_FilePdmNodeForSync.SetStatus(Status, iClass, iInfo, spNode);
  }
  // Records without PDM node (NOT_IN_PDM).
  HRESULT SetRecords(KDNPdmStatus PartStatus, const char* iPartClass, KDNPdmStatus FileStatus, const char* iFileClass) {
    const HRESULT hr = m_PartPdmNodeForSync.SetStatus(PartStatus, iPartClass, "", KDNIPdmNode_var());
    return FAILED(hr) ? hr : m_FilePdmNodeForSync.SetStatus(FileStatus, iFileClass, "", KDNIPdmNode_var());
  }
};

#endif
