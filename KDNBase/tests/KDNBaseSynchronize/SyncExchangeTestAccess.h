#ifndef SyncExchangeTestAccess_h
#define SyncExchangeTestAccess_h
// The request fragments and reply readers of the part synchronisation in
// their tests: the private steps, a node whose kind, identity and product a
// test sets (it records every reply item it is updated from), a product with
// instance names and synchronisation attributes, and parsing helpers.

#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATIEditor.h"
#include "CATSessionServices.h"
#include "KDNAuxCATProcessNodeForSync.h"
#include "KDNAuxCatalogNodeForSync.h"
#include "KDNAuxDrwNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNChildPsnNodeForSync.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNLinkedProductFake.h"
#include "KDNPdmSessionUtil.h"
#include "KDNRefCatiaFileNodeForSync.h"
#include "KDNStubPsnNode.h"
#include "KDNSynchronizePartState.h"
#include "KDNXmlUtil.h"

// The session's names (the CAD-neutral ones while no session environment
// names the CATIA ones): the properties element and one attribute element.
inline std::string SyncExName(CATUnicodeString (*iName)()) { return iName().ConvertToStdString(); }
inline std::string SyncExP() { return SyncExName(KDNPdmSessionUtil::GetCatiaPropertiesAttr); }
inline std::string SyncExA(CATUnicodeString (*iName)(), const std::string& iValue) {
  return "<a name=\"" + SyncExName(iName) + "\">" + iValue + "</a>";
}

class KDNSyncExchangeTestAccess {
 public:
  static HRESULT ChildNodeInfo(KDNSynchronizePartState& State, const CATIDOMElement_var& spContainer,
                               const char* iItemTag, CATListPtrKDNCatiaNodeForSync* pNodes) {
    return State.GetChildNodeInfoFromXml(spContainer, iItemTag, State.UseBomPartStructure(), pNodes);
  }
  static HRESULT DialogToUser(KDNSynchronizePartState& State, const CATIDOMElement_var& spElement,
                              CATUnicodeString* pusClass, CATListValCATUnicodeString* pNames,
                              CATListValCATUnicodeString* pValues) {
    return State.GetDialogToUserInfoFromXml(spElement, pusClass, pNames, pValues);
  }
  static HRESULT RefFiles(KDNSynchronizePartState& State, const CATIDOMElement_var& spContainer,
                          CATListValKDNRefCatiaFileNodeForSync* pRefFiles) {
    return State.GetRefCatiaFileNodeInfoFromXml(spContainer, pRefFiles);
  }
  static void SetDialogDefaults(KDNSynchronizePartState& State, const CATListValCATUnicodeString& Names,
                                const CATListValCATUnicodeString& Values) {
    State.m_DialogDefaultFromPdmAttrNames = Names;
    State.m_DialogDefaultFromPdmAttrValues = Values;
  }
  // The state takes the nodes over and deletes them with itself.
  static void AddChildAndDrawingNodes(KDNSynchronizePartState& State, const std::vector<KDNCatiaNodeForSync*>& Children,
                                      const std::vector<KDNCatiaNodeForSync*>& Drawings) {
    for (KDNCatiaNodeForSync* pNode : Children) State.m_AuxPsnNodesForSync.Append(pNode);
    for (KDNCatiaNodeForSync* pNode : Drawings) State.m_AuxDrwNodesForSync.Append(pNode);
  }
  static HRESULT Fragment(const KDNAuxDrwNodeForSync& Node, CATUnicodeString* pusXml) {
    return Node.DrwNodeToXml(pusXml);
  }
  static HRESULT Fragment(const KDNAuxCatalogNodeForSync& Node, CATUnicodeString* pusXml) {
    return Node.CatalogNodeToXml(pusXml);
  }
  static HRESULT Fragment(const KDNAuxCATProcessNodeForSync& Node, CATUnicodeString* pusXml) {
    return Node.CATProcessNodeToXml(pusXml);
  }
  static HRESULT Fragment(const KDNChildPsnNodeForSync& Node, CATUnicodeString* pusXml) {
    return Node.PsnNodeToXml(pusXml);
  }
};

// A node of a chosen kind: its node tag ("drwNode", "psnNode" ...), its
// identity and product; UpdateFromXml records the item's "id" attribute.
class SyncExNode : public KDNCatiaNodeForSync {
 public:
  SyncExNode(const char* iNodeTag, const char* iIdentity, std::vector<std::string>* pLog)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", NULL_var, TRUE),
        m_usNodeTag(iNodeTag),
        m_usIdentity(iIdentity),
        m_pLog(pLog) {}
  CATUnicodeString m_usNodeTag;
  CATUnicodeString m_usIdentity;
  std::vector<std::string>* m_pLog;
  std::vector<std::string> m_Items;
  HRESULT m_hrUpdate = S_OK;

  CATUnicodeString GetCatiaNodeXmlTag() const override { return m_usNodeTag; }
  CATUnicodeString GetIdentifyingCatiaAttributeXmlTag() const override {
    return m_usNodeTag == "psnNode" ? KDNPdmSessionUtil::GetCatiaPartNumberAttr() : KDNPdmSessionUtil::GetFileNameAttr();
  }
  HRESULT GetIdentifyingCatiaAttributeValue(CATUnicodeString* pValue) const override {
    if (m_usIdentity == "") return E_FAIL;
    *pValue = m_usIdentity;
    return S_OK;
  }
  HRESULT UpdateFromXml(const CATIDOMElement_var& spItem) override {
    CATUnicodeString usId;
    spItem->GetAttribute("id", usId);
    m_Items.push_back(usId.ConvertToStdString());
    if (m_pLog) m_pLog->push_back(m_usIdentity.ConvertToStdString() + "<-" + usId.ConvertToStdString());
    return m_hrUpdate;
  }
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
  void SetDrawing(const CATIEditor_var& spEditor) { m_spIEditorOnDrw = spEditor; }
  HRESULT SyncInfoToXml(const KDNIPsnNode_var& spIPsnNode, CATUnicodeString* pusXml) const {
    return AddSyncInfoAttributesToRequestXml(spIPsnNode, pusXml);
  }
  const CATUnicodeString& DialogXml() const { return m_usDialogXmlString; }
};

// A product instance: its qualified and plain instance names (qualified
// empty: the plain one, no prefix) and its synchronisation attributes.
class SyncExProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iInstanceName, const char* iQualifiedName = "",
                              SyncExProduct** ppProduct = nullptr) {
    SyncExProduct* pProduct = new SyncExProduct();
    pProduct->m_usInstanceName = iInstanceName;
    pProduct->m_usQualifiedName = iQualifiedName;
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, "P-1", "P-1");
  }
  CATUnicodeString m_usInstanceName;
  CATUnicodeString m_usQualifiedName;
  CATListValCATUnicodeString m_SyncNames;
  CATListValCATUnicodeString m_SyncValues;

  HRESULT GetInstanceName(CATUnicodeString* pusQualified, CATUnicodeString* pusInstanceName, CATBoolean* pbPrefixed,
                          CATIProduct_var*) override {
    const bool bPrefixed = m_usQualifiedName != "";
    if (pusQualified) *pusQualified = bPrefixed ? m_usQualifiedName : m_usInstanceName;
    if (pusInstanceName) *pusInstanceName = m_usInstanceName;
    if (pbPrefixed) *pbPrefixed = bPrefixed ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetSyncInfoAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues, CATBoolean,
                                CATBoolean) override {
    *pNames = m_SyncNames;
    *pValues = m_SyncValues;
    return S_OK;
  }
};

// The fixture: batch mode (messages go to the batch lists), a state, and no
// document left in the session after a test.
class SyncExchangeTest : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
  }
  void TearDown() override {
    Delete_Session("test");
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }

  // The document element of the text.
  static CATIDOMElement_var Parse(const std::string& iXml, CATIDOMDocument_var* pspDocument = nullptr) {
    CATUnicodeString usXml(iXml.c_str());
    CATIDOMDocument_var spDocument;
    EXPECT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, FALSE)) << iXml;
    if (pspDocument) *pspDocument = spDocument;
    if (!spDocument) return NULL_var;
    CATIDOMElement_var spRoot;
    spDocument->GetDocumentElement(spRoot);
    return spRoot;
  }
  // The editor of a new document of that stand-in type ("Drawing",
  // "Catalog", "Process") saved in the exchange folder under that name.
  CATIEditor_var Editor(const char* iType, const char* iFileName) {
    CATDocument* pDocument = nullptr;
    if (FAILED(CATDocumentServices::New(iType, pDocument)) || !pDocument) return NULL_var;
    if (FAILED(CATDocumentServices::SaveAs(*pDocument, (m_ExMap / iFileName).string().c_str()))) return NULL_var;
    return CATIEditor_var(pDocument);
  }
  static CATListValCATUnicodeString TakeMessages(int iSeverity) {
    CATListValCATUnicodeString Errors, Warnings, Infos;
    KDNGlobVarsUtil::GetBatchModeMessages(&Errors, &Warnings, &Infos);
    return iSeverity == 3 ? Errors : iSeverity == 2 ? Warnings : Infos;
  }
  static std::string Str(const CATUnicodeString& us) { return us.ConvertToStdString(); }
};

#endif
