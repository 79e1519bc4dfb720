#ifndef test_sync_request_reply_support_h
#define test_sync_request_reply_support_h
// The synchronise-part request and reply of a part's state in their tests:
// access to the state's lists and fields, a node that records what the
// reply did to it (read, then carried out in CATIA), an update context with
// attributes and a duplicate run, and the fixture.

#include <map>
#include <string>
#include <vector>

#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATListPtrKDNCatiaNodeForSync.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNDumpFakes.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSyncPartChildrenTestAccess.h"
#include "KDNSynchronizePartState.h"
#include "KDNXmlUtil.h"
#include "SyncNodesFakes.h"

// The node lists and the main node as KDNSyncPartChildrenTestAccess reaches
// them (Children, Drawings, Catalogs, Processes, Main).
class KDNSyncRequestReplyTestAccess : public KDNSyncPartChildrenTestAccess {
 public:
  static void SetPartNumber(KDNSynchronizePartState& State, const char* iPartNumber) {
    State.m_usPartNumber = iPartNumber;
  }
  static CATUnicodeString& FileToUpload(KDNSynchronizePartState& State) { return State.m_usCatiaFileToUpload; }
  static CATListValKDNRefCatiaFileNodeForSync& RefFiles(KDNSynchronizePartState& State) {
    return State.m_RefCatiaFileNodesForSync;
  }
  static HRESULT DeletedSurplusInstancesToXml(const CATIProduct_var& spMain, CATUnicodeString* pusXml) {
    return KDNSynchronizePartState::DeletedSurplusInstancesToXml(spMain, pusXml);
  }
  static HRESULT BomChildrenToXml(const CATIProduct_var& spMain, CATUnicodeString* pusXml) {
    return KDNSynchronizePartState::BomChildrenToXml(spMain, pusXml);
  }
  static void SetDialogFromUserPdmInfo(KDNSynchronizePartState& State, const char* iPdmInfo) {
    State.m_usDialogFromUserPdmInfo = iPdmInfo;
  }
};

// A node of a drawing-like kind ("drwNode" items named by their file name):
// reading its reply item records "read <id>" and leaves a CATIA effect
// pending, which ApplyReplyToCatia records as "apply <identity>".
class SyncRrNode : public KDNCatiaNodeForSync {
 public:
  SyncRrNode(const char* iIdentity, std::vector<std::string>* pLog)
      : KDNCatiaNodeForSync("partPdmNodeForSync", "filePdmNodeForSync", NULL_var, TRUE),
        m_usIdentity(iIdentity),
        m_pLog(pLog) {}
  CATUnicodeString m_usIdentity;
  std::vector<std::string>* m_pLog;
  HRESULT m_hrUpdate = S_OK;
  HRESULT m_hrApply = S_OK;

  CATUnicodeString GetCatiaNodeXmlTag() const override { return "drwNode"; }
  CATUnicodeString GetIdentifyingCatiaAttributeXmlTag() const override { return KDNPdmSessionUtil::GetFileNameAttr(); }
  HRESULT GetIdentifyingCatiaAttributeValue(CATUnicodeString* pValue) const override {
    *pValue = m_usIdentity;
    return S_OK;
  }
  HRESULT UpdateFromXml(const CATIDOMElement_var& spItem) override {
    CATUnicodeString usId;
    spItem->GetAttribute("id", usId);
    m_pLog->push_back("read " + usId.ConvertToStdString());
    if (FAILED(m_hrUpdate)) return m_hrUpdate;
    // The item's file record, when it has one.
    CATListValCATBaseUnknown_var FileRecords;
    if (SUCCEEDED(KDNXmlUtil::GetElements(spItem, "auxFilePdmNodeForSync", "", "", &FileRecords)) &&
        FileRecords.Size() == 1) {
      const HRESULT hr = m_FilePdmNodeForSync.UpdateFromXml(CATIDOMElement_var(FileRecords[1]));
      if (FAILED(hr)) return hr;
    }
    m_bReplyToCatiaPending = TRUE;
    return S_OK;
  }
  HRESULT GetDocumentPtr(CATDocument** ppDocument) const override {
    *ppDocument = m_pDocument;
    return m_pDocument ? S_OK : E_FAIL;
  }
  // The node's file record, and its document (none: null).
  KDNPdmNodeForSync& FileRecord() { return m_FilePdmNodeForSync; }
  CATDocument* m_pDocument = nullptr;
  HRESULT ApplyReplyToCatia(CATUnicodeString*) override {
    if (m_bReplyToCatiaPending) m_pLog->push_back("apply " + m_usIdentity.ConvertToStdString());
    ForgetReplyToCatia();
    return m_hrApply;
  }
  HRESULT ToXml(CATUnicodeString* pusXml) const override {
    *pusXml += "<n id=\"";
    *pusXml += m_usIdentity;
    *pusXml += "\"/>";
    return S_OK;
  }
  bool Pending() const { return m_bReplyToCatiaPending != 0; }
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
};

// A product fake that records the renames to the part number PDM gives, in
// call order: "link:<pn>", "product:<pn>"; the product then answers the new
// part number.
template <class ProductFake>
class SyncRenamedProduct : public ProductFake {
 public:
  std::vector<std::string> m_Renames;
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString& usPartNumber) override {
    m_Renames.push_back("link:" + usPartNumber.ConvertToStdString());
    return S_OK;
  }
  HRESULT SetCatiaPartNumber(const CATUnicodeString& usPartNumber, CATBoolean) override {
    m_Renames.push_back("product:" + usPartNumber.ConvertToStdString());
    this->m_usPartNumber = usPartNumber;
    return S_OK;
  }
};

// A product whose product data names the surplus instances deleted under
// it, or an instance of it (m_spFather set: an instance of that father,
// whose reference is m_spReference).
class SyncRrProduct : public SyncRenamedProduct<SyncNdProduct> {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, SyncRrProduct** ppProduct = nullptr) {
    SyncRrProduct* pProduct = new SyncRrProduct();
    pProduct->m_pcPdmNodeType = "CAD Part";
    pProduct->m_usInstanceName = CATUnicodeString(iPartNumber) + ".1";
    if (ppProduct) *ppProduct = pProduct;
    return KDNLinkedProductFake::Hold(pProduct, iPartNumber, iPartNumber);
  }
  CATListValCATUnicodeString m_DeletedSurplus;
  CATIProduct_var m_spFather;
  CATIProduct_var m_spReference;
  HRESULT GetNamesOfDeletedSurplusInstances(CATListValCATUnicodeString* pNames) override {
    *pNames = m_DeletedSurplus;
    return S_OK;
  }
  HRESULT IsReference() const override { return !!m_spFather ? E_FAIL : S_OK; }
  CATIProduct_var GetReferenceProduct() override {
    return !!m_spFather ? m_spReference : CATIProduct_var(static_cast<CATIProduct*>(this));
  }
  HRESULT GetFatherProduct(CATIProduct_var* pspFather, CATBoolean, CATBoolean) override {
    *pspFather = m_spFather;
    return !!m_spFather ? S_OK : E_FAIL;
  }
};

// A main node standing for the product a test gives it (assigned to a
// state's main node).
class SyncRrMain : public KDNMainPsnNodeForSync {
 public:
  explicit SyncRrMain(unsigned char bUseBomPartStructure) : KDNMainPsnNodeForSync(NULL_var, bUseBomPartStructure) {}
  void SetProduct(const CATIProduct_var& spProduct) { m_spIProduct = spProduct; }
};

// An update context with string attributes and, when m_spSource is set, a
// duplicate run of that source part; it records the drawing names the run
// processed.
class SyncRrUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNIPdmUpdCtx_var Make(SyncRrUpdCtx** ppCtx = nullptr) {
    SyncRrUpdCtx* pCtx = new SyncRrUpdCtx();
    if (ppCtx) *ppCtx = pCtx;
    return kdn_test::Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  std::map<std::string, std::string> m_Attrs;
  CATBaseUnknown_var m_spSource;
  std::vector<std::string> m_DrawingNames;

  CATUnicodeString GetAttrVal(const CATUnicodeString& usAttrName, CATBoolean* pbFound) override {
    const auto Found = m_Attrs.find(usAttrName.ConvertToStdString());
    if (pbFound) *pbFound = Found != m_Attrs.end() ? TRUE : FALSE;
    return Found != m_Attrs.end() ? CATUnicodeString(Found->second.c_str()) : CATUnicodeString();
  }
  HRESULT GetAttr(const CATUnicodeString& usAttrName, CATUnicodeString* pusAttrValue) override {
    const auto Found = m_Attrs.find(usAttrName.ConvertToStdString());
    if (Found == m_Attrs.end()) return E_FAIL;
    *pusAttrValue = Found->second.c_str();
    return S_OK;
  }
  using KDNDumpFakeUpdCtx::GetAttr;
  HRESULT GetPdmNodesForDuplicate(CATBaseUnknown_var* pspSourcePartPdmNode, CATBaseUnknown_var*, CATBaseUnknown_var*,
                                  CATBoolean*, CATBoolean*) override {
    if (pspSourcePartPdmNode) *pspSourcePartPdmNode = m_spSource;
    return S_OK;
  }
  void AddToCatDrwNameListProcessedAtDuplicate(const CATUnicodeString& usCatDrwName) override {
    m_DrawingNames.push_back(usCatDrwName.ConvertToStdString());
  }
};

// Every test starts and ends without PDM session, in batch mode, without
// update parameters and documents.
class SyncRequestReplyTest : public SyncNodesTest {
 protected:
  static CATIDOMDocument_var ParseDocument(const std::string& iXml) {
    CATUnicodeString usXml(iXml.c_str());
    CATIDOMDocument_var spDocument;
    EXPECT_EQ(S_OK, KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, FALSE)) << iXml;
    return spDocument;
  }
  // "ok", "fail" (no error object) or the key of the error, which is released.
  static std::string Key(HRESULT hr) {
    const std::string Text = kdn_test::Outcome(hr);
    kdn_test::ForgetError(hr);
    return Text.substr(0, Text.find(' '));
  }
  // A record of the reply: <tag pdmStatus=".."><pdmNode> with the schema's
  // class and key attributes.
  static std::string ReplyRecord(const char* iTag, const char* iStatus, const char* iClass, const char* iKey) {
    CATUnicodeString usClassAttr, usKeyAttr;
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetClassAttr(&usClassAttr));
    EXPECT_EQ(S_OK, KDNSchemaUtil::GetKeyAttr(&usKeyAttr));
    return std::string("<") + iTag + " pdmStatus=\"" + iStatus + "\"><pdmNode><a name=\"" + Str(usClassAttr) + "\">" +
           iClass + "</a><a name=\"" + Str(usKeyAttr) + "\">" + iKey + "</a></pdmNode></" + iTag + ">";
  }
  static std::string StatusName(const KDNSynchronizePartState& State) {
    KDNTransactionStatus Status = KDN_TRANSACTION_STATUS_INVALID;
    CATUnicodeString usName;
    EXPECT_EQ(S_OK, State.GetTransactionStatus(&Status, &usName));
    return Str(usName);
  }
};

#endif
