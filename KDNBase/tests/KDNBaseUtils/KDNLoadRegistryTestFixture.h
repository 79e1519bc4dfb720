#ifndef KDNLoadRegistryTestFixture_h
#define KDNLoadRegistryTestFixture_h
// The fakes and the fixture of the load registry tests: PDM nodes, products,
// documents and contexts the registry links, the registry's saved element.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CATDocument.h"
#include "CATSessionServices.h"
#include "CATDocumentServices.h"
#include "CATIDOMElement.h"
#include "CATIEditor.h"
#include "CATILinkableObject.h"
#include "CATIProduct.h"
#include "CATMetaClass.h"
#include "KDNCurrentSchemaTestSupport.h"
#include "KDNSchemaUtil.h"
#include "KDNDumpFakes.h"
#include "KDNFakeNodes.h"
#include "KDNFakePdmNodeCont.h"
#include "KDNGlobVarsTestSupport.h"
#include "KDNGlobVarsUtil.h"
#include "KDNHashTableUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLinkedProductFake.h"
#include "KDNLoadManager.h"
#include "KDNLoadRegistryTestSupport.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSessionTestSupport.h"
#include "KDNStubLoadCtx.h"
#include "KDNStubNodeAttributes.h"
#include "KDNStubPdmNodes.h"
#include "KDNStubPsnNode.h"
#include "KDNTestSupport.h"

using kdn_test::Hold;
using kdn_test::Outcome;
using kdn_test::ParseRoot;

// Reads and writes the registry's tables for the checks.
class KDNLoadManagerTestAccess {
 public:
  enum { PartNumberToPart = 0, PdmObjNameToPart = 1, PartNumberToFile = 2, FileNameToFile = 3, PdmObjNameToFile = 4 };
  static HRESULT Link(int iKind, const char* iCatiaKey, const char* iPdmKey) {
    return g_KDNLoadManager.UpdateLink(iKind, iCatiaKey, iPdmKey, "", LINK_INFO_DEFAULT);
  }
  static HRESULT LinkSpecial(int iKind, const char* iCatiaKey, const char* iPdmKey, int iSpecialLinkInfo) {
    return g_KDNLoadManager.UpdateLink(iKind, iCatiaKey, iPdmKey, "ctx",
                                       static_cast<KDNSpecialLinkInfo>(iSpecialLinkInfo));
  }
  static HRESULT Unlink(int iKind, const char* iCatiaKey, int iSpecialLinkInfo) {
    return g_KDNLoadManager.RemoveLink(iKind, iCatiaKey, "test", TRUE,
                                       static_cast<KDNSpecialLinkInfo>(iSpecialLinkInfo));
  }
  static HRESULT DropOldParentInstances(const char* iInfo, const char* iRelKey) {
    return g_KDNLoadManager.RemoveOldParentNumberInstanceInfos(iInfo, iRelKey);
  }
  static HRESULT LinkInstance(const char* iInfo, const char* iRelKey) {
    return g_KDNLoadManager.UpdateInstanceInfoToRelLink(iInfo, "", 0, iRelKey);
  }
  // The same, the other name of the instance to go.
  static HRESULT LinkInstanceRemoving(const char* iInfo, const char* iOtherInfo, const char* iRelKey) {
    return g_KDNLoadManager.UpdateInstanceInfoToRelLink(iInfo, iOtherInfo, 1, iRelKey);
  }
  // The PDM key a CATIA-side key is linked to ("" for none).
  static std::string LinkOf(int iKind, const char* iCatiaKey) {
    return StringOf(g_KDNLoadManager.LinkTable(iKind), iCatiaKey);
  }
  static std::string RelationOf(const char* iInfo) {
    return StringOf(&g_KDNLoadManager.m_InstanceInfoToPdmRelHashTable, iInfo);
  }
  // The index entries of a PDM key, "name=value" joined by ";".
  static std::string IndexOf(const char* iPdmKey) {
    KDNHashTableValue* pFound = nullptr;
    if (FAILED(KDNHashTableUtil::Find(iPdmKey, &g_KDNLoadManager.m_PdmKeyAttrNvSetHashTable, &pFound, 0))) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    CATListValCATUnicodeString Names, Values;
    static_cast<KDNHashTableNvSetValue*>(pFound)->GetNvSet(&Names, &Values);
    std::string out;
    for (int i = 1; i <= Names.Size(); ++i) out += std::string(i > 1 ? ";" : "") + Names[i].ConvertToChar();
    return out;
  }
  static std::string ListOf(const char* iKey, bool bRoots) {
    KDNHashTableValue* pFound = nullptr;
    CATHashTabKDNHashTableStringListValue* pTable = bRoots ? &g_KDNLoadManager.m_LinksSetForPartNumberHashTable
                                                           : &g_KDNLoadManager.m_PdmRelKeyToInstanceInfoHashTable;
    if (FAILED(KDNHashTableUtil::Find(iKey, pTable, &pFound, 0))) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    const CATListValCATUnicodeString Values = static_cast<KDNHashTableStringListValue*>(pFound)->GetValues();
    std::string out;
    for (int i = 1; i <= Values.Size(); ++i) out += std::string(i > 1 ? "|" : "") + Values[i].ConvertToChar();
    return out;
  }
  // A value of a file name in the persistent file table ("<none>" unset).
  static std::string FileAttr(const char* iKey, const char* iName) {
    CATUnicodeString usValue;
    if (FAILED(g_KDNLoadManager.FindNvAttr(g_KDNLoadManager.FileTable(1), iKey, iName, &usValue))) {
      CATError::CATCleanLastError();
      return "<none>";
    }
    return usValue.ConvertToChar();
  }
  // Stores a value in a part number's reference set (persistent or temporary).
  static HRESULT SetPsnNodeRefAttr(const char* iPartNumber, const char* iName, const char* iValue,
                            unsigned char bPersistent = 1) {
    return g_KDNLoadManager.SetPsnNodeRefAttr(iPartNumber, iName, iValue, bPersistent);
  }
  static HRESULT RecordForRoot(const char* iRoot, const char* iPdmKey) {
    return g_KDNLoadManager.RecordLinkForRoot(iRoot, iPdmKey);
  }
  // An instance attribute as the registry's own callers read it (quiet) or
  // as GetInstAttr does: the value, else "fail" and the error filed, if any.
  static std::string InstAttr(bool bQuiet, const char* iInfo, const char* iName, unsigned char bTryAlternative,
                              const char* iParent, const char* iSecondName) {
    CATUnicodeString usValue;
    const HRESULT hr =
        bQuiet ? g_KDNLoadManager.FindInstAttr(iInfo, iName, &usValue, bTryAlternative, iParent, iSecondName, 1)
               : g_KDNLoadManager.GetInstAttr(iInfo, iName, &usValue, bTryAlternative, iParent, iSecondName, 1);
    if (SUCCEEDED(hr)) return usValue.ConvertToChar();
    CATError* pError = CATError::CATGetLastError(hr);
    const std::string Filed = pError ? " with an error" : "";
    if (pError) pError->Release();
    return "fail" + Filed;
  }

 private:
  static std::string StringOf(CATHashTabKDNHashTableStringValue* pTable, const char* iKey) {
    KDNHashTableValue* pFound = nullptr;
    if (FAILED(KDNHashTableUtil::Find(iKey, pTable, &pFound, 0))) {
      CATError::CATCleanLastError();
      return "";
    }
    return static_cast<KDNHashTableStringValue*>(pFound)->GetValue().ConvertToChar();
  }
};
using LM = KDNLoadManagerTestAccess;

// A PDM object node: key, class, KdnInfo entries, CATIA attributes kept in
// the registry under its key.
class LmTestObjNode : public KDNStubPdmObjNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  static KDNIPdmNode_var Make(const char* iKey, std::map<std::string, std::string> iInfo = {}) {
    LmTestObjNode* pNode = new LmTestObjNode();
    pNode->m_usKey = iKey;
    pNode->m_Info = std::move(iInfo);
    return Hold<KDNIPdmNode_var>(pNode);
  }
  std::map<std::string, std::string> m_Info;
  CATUnicodeString m_usKey;

  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  // The node model's reading rules: an entry is present when it has a value,
  // or an empty one where empty values count; without a presence flag a
  // missing entry fails the read (no error object), the value untouched; with
  // one the read succeeds and reports it missing.
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override {
    auto it = m_Info.find(usEntryName.ConvertToChar());
    const bool bFound = it != m_Info.end() && (bAcceptEmpty || !it->second.empty());
    if (pbExists) *pbExists = bFound ? TRUE : FALSE;
    if (bFound) {
      *pusAttrValue = it->second.c_str();
      return S_OK;
    }
    if (!pbExists) return E_FAIL;
    *pusAttrValue = "";
    return S_OK;
  }
  // The class is the entry "class" ("Item" without it).
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    auto it = m_Info.find("class");
    *pusClassName = it == m_Info.end() ? "Item" : it->second.c_str();
    return S_OK;
  }
  HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) override { return GetClassName(pusPdmClass); }
  // Its parts over the part-to-file relation.
  std::vector<KDNIPdmNode_var> m_LeftParts;
  HRESULT GetLeftNodes(const CATUnicodeString&, CATListValCATBaseUnknown_var*, CATListValCATBaseUnknown_var* pPdmObjs,
                       const KDNNodesToRetrieve&, const CATBoolean&, const CATListValCATUnicodeString&,
                       const CATBoolean&) override {
    for (const KDNIPdmNode_var& spPart : m_LeftParts) pPdmObjs->Append(spPart);
    return S_OK;
  }
  // A string attribute is the entry "attr:" and its name.
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    auto it = m_Info.find("attr:" + usAttrName.ConvertToStdString());
    if (it == m_Info.end()) return E_FAIL;
    *pusValue = it->second.c_str();
    return S_OK;
  }
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override {
    if (pusAttrName) *pusAttrName = "itemtype";
    return GetClassName(pusAttrValue);
  }
  HRESULT SetCatiaAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override {
    return g_KDNLoadManager.SetCatiaAttr(m_usKey, usName, usValue);
  }
  HRESULT GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) override {
    return g_KDNLoadManager.GetCatiaAttr(m_usKey, usName, pusValue);
  }
  HRESULT SetCatiaAttributes(const CATListValCATUnicodeString& Names,
                             const CATListValCATUnicodeString& Values) override {
    KDNHashTableNvSetValue* pSet = nullptr;
    HRESULT hr = g_KDNLoadManager.GetCatiaAttributesNvSetPtr(m_usKey, &pSet);
    return FAILED(hr) ? hr : pSet->SetNvSet(Names, Values);
  }
  HRESULT GetCatiaAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) override {
    KDNHashTableNvSetValue* pSet = nullptr;
    HRESULT hr = g_KDNLoadManager.GetCatiaAttributesNvSetPtr(m_usKey, &pSet);
    return FAILED(hr) ? hr : pSet->GetNvSet(pNames, pValues);
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;
};

// A structure relation with its two ends (each may be missing).
class LmTestRelNode : public KDNStubPdmRelNode, public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
  static KDNIPdmNode_var Make(const char* iKey, bool iHasLeft = true, bool iHasRight = true) {
    LmTestRelNode* pNode = new LmTestRelNode();
    pNode->m_usKey = iKey;
    pNode->m_bLeft = iHasLeft;
    pNode->m_bRight = iHasRight;
    return Hold<KDNIPdmNode_var>(pNode);
  }
  bool m_bLeft = true, m_bRight = true;
  CATUnicodeString m_usKey;
  const CATUnicodeString& GetPdmKey() override { return m_usKey; }
  HRESULT GetKey(CATUnicodeString* pusKey) override {
    *pusKey = m_usKey;
    return S_OK;
  }
  HRESULT GetLeftObject(KDNIPdmObjNode_var* pspIPdmObjNode) override { return m_bLeft ? S_OK : E_FAIL; }
  HRESULT GetRightObject(KDNIPdmObjNode_var* pspIPdmObjNode) override { return m_bRight ? S_OK : E_FAIL; }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override {
    *pusClassName = "Structure";
    return S_OK;
  }
  // Its one string attribute: the key, under the schema's key attribute.
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue, CATBoolean,
                                  CATBoolean) override {
    CATUnicodeString usKeyAttr;
    if (FAILED(KDNSchemaUtil::GetKeyAttr(&usKeyAttr)) || usAttrName != usKeyAttr) return E_FAIL;
    *pusValue = m_usKey;
    return S_OK;
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmRelNode::GetStringAttributeValue;
};

// A product reference the load registers a file for: its link takes the
// part number the registration gives it; it may have a father.
class LmTestProduct : public KDNLinkedProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, const CATIProduct_var& iFather = NULL_var) {
    LmTestProduct* pProduct = new LmTestProduct();
    pProduct->m_spFather = iFather;
    return Hold(pProduct, iPartNumber, iPartNumber);
  }
  static std::string LinkPartNumberOf(const CATIProduct_var& spProduct) {
    CATUnicodeString usPartNumber;
    if (FAILED(KDNILinkToKdn_var(spProduct)->GetCatiaPartNumberForLink(&usPartNumber, FALSE, NULL))) return "<fail>";
    return usPartNumber.ConvertToStdString();
  }
  CATIProduct_var m_spFather;
  bool m_bMultishape = false;
  CATBoolean IsMultishapeNode(const CATUnicodeString&) override { return m_bMultishape ? TRUE : FALSE; }
  HRESULT SetCatiaPartNumberForLink(const CATUnicodeString& usPartNumber) override {
    m_usLinkPartNumber = usPartNumber;
    return S_OK;
  }
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean, CATBoolean) override {
    if (!m_spFather) return E_FAIL;
    *pspIProductOnFatherNode = m_spFather;
    return S_OK;
  }
  using KDNProductFake::GetReferenceProduct;
  using KDNProductFake::IsReference;
};

// A product held by a document of the session.
class LmTestDocProduct : public KDNLinkedProductFake, public CATILinkableObject {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, CATDocument* pDocument) {
    LmTestDocProduct* pProduct = new LmTestDocProduct();
    pProduct->m_pDocument = pDocument;
    return Hold(pProduct, iPartNumber, iPartNumber);
  }
  CATDocument* m_pDocument = nullptr;
  CATDocument* GetDocument() override { return m_pDocument; }
};

// A product reference held by a document.
class LmTestDocumentProduct : public KDNProductFake, public CATILinkableObject {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const char* iPartNumber, CATDocument* pDocument) {
    LmTestDocumentProduct* pProduct = new LmTestDocumentProduct();
    pProduct->m_pDocument = pDocument;
    return Hold(pProduct, iPartNumber);
  }
  CATDocument* m_pDocument = nullptr;
  CATDocument* GetDocument() override { return m_pDocument; }
};

// A product instance below a father, with the instance name towards PDM and
// the instance's own name (they differ for an instance inside an embedded
// component).
class LmTestInstance : public KDNProductFake, public KDNStubPsnNode {
  CATDeclareClass;

 public:
  static CATIProduct_var Make(const CATIProduct_var& iFather, const char* iName, const char* iOwnName) {
    LmTestInstance* pInstance = new LmTestInstance();
    pInstance->m_spFather = iFather;
    pInstance->m_usName = iName;
    pInstance->m_usOwnName = iOwnName;
    return Hold(pInstance, "INSTANCE");
  }
  CATIProduct_var m_spFather;
  CATUnicodeString m_usName, m_usOwnName;
  HRESULT IsReference() const override { return E_FAIL; }
  HRESULT GetFatherProduct(CATIProduct_var* pspIProductOnFatherNode, CATBoolean, CATBoolean) override {
    *pspIProductOnFatherNode = m_spFather;
    return S_OK;
  }
  HRESULT GetInstanceName(CATUnicodeString* pusInstanceName, CATUnicodeString* pusOwnName,
                          CATBoolean* pbIsEmbeddedInstance, CATIProduct_var*) override {
    if (pusInstanceName) *pusInstanceName = m_usName;
    if (pusOwnName) *pusOwnName = m_usOwnName;
    if (pbIsEmbeddedInstance) *pbIsEmbeddedInstance = m_usName != m_usOwnName ? TRUE : FALSE;
    return S_OK;
  }
};

// An update context that duplicates the objects of the PDM object names it
// is given.
class LmTestUpdCtx : public KDNDumpFakeUpdCtx {
  CATDeclareClass;

 public:
  static KDNIPdmUpdCtx_var Make(std::vector<std::string> iDuplicated) {
    LmTestUpdCtx* pCtx = new LmTestUpdCtx();
    pCtx->m_Duplicated = std::move(iDuplicated);
    return Hold<KDNIPdmUpdCtx_var>(pCtx);
  }
  std::vector<std::string> m_Duplicated;
  CATBoolean GetIsBeingDuplicated(const CATUnicodeString& usPdmFileObjInfo) override {
    for (const std::string& Name : m_Duplicated)
      if (usPdmFileObjInfo == Name.c_str()) return TRUE;
    return FALSE;
  }
};

// A load context that knows, by CATIA file name, the versions of files kept
// in the session although another version was to be loaded.
class LmTestLoadCtx : public KDNStubLoadCtx {
  CATDeclareClass;

 public:
  static KDNILoadCtx_var Make(std::map<std::string, std::string> iFilesInSession) {
    LmTestLoadCtx* pCtx = new LmTestLoadCtx();
    pCtx->m_FilesInSession = std::move(iFilesInSession);
    return Hold<KDNILoadCtx_var>(pCtx);
  }
  std::map<std::string, std::string> m_FilesInSession;
  CATUnicodeString GetNvAttrVal(const CATUnicodeString& usAttrName, const CATUnicodeString& usNvKey,
                                CATBoolean* pbFound) override {
    const auto Found = m_FilesInSession.find(usNvKey.ConvertToStdString());
    const bool bFound = usAttrName == "FilesAlreadyInSession" && Found != m_FilesInSession.end();
    if (pbFound) *pbFound = bFound ? TRUE : FALSE;
    return bFound ? CATUnicodeString(Found->second.c_str()) : CATUnicodeString();
  }
};

namespace kdn_loadreg_test {


// The KdnInfo entries of a file node with a CATIA file name and part number
// (the entry names the session uses).
inline std::map<std::string, std::string> LmFileInfo(const char* iFileName, const char* iPartNumber) {
  std::map<std::string, std::string> Info;
  if (iFileName) Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToChar()] = iFileName;
  if (iPartNumber) Info[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToChar()] = iPartNumber;
  return Info;
}

// The same with the node's PDM class and, where given, its PDM object name.
inline std::map<std::string, std::string> LmClassFileInfo(const char* iClass, const char* iFile,
                                                          const char* iObjName, const char* iPartNumber) {
  std::map<std::string, std::string> Entries = LmFileInfo(iFile, iPartNumber);
  Entries["class"] = iClass;
  if (iObjName) Entries["KdnPdmFileObjInfo"] = iObjName;
  return Entries;
}

// A session whose CATIA file classes are "CAD Part", "CAD Assembly" and
// "CAD Drawing".
inline HRESULT LmStoreCadFileClasses() {
  return KDNStoreSession({{"CatiaFileType", "CAD"},
                          {"CATPartType", "CAD Part"},
                          {"CATPartCheckInOutFormat", "Native CATPart"},
                          {"CATProductType", "CAD Assembly"},
                          {"CATProductCheckInOutFormat", "Native CATProduct"},
                          {"CATDrawingType", "CAD Drawing"},
                          {"CATDrawingCheckInOutFormat", "Native CATDrawing"}});
}

class LoadRegistry : public KDNGlobVarsTest {
 protected:
  void SetUp() override {
    KDNGlobVarsTest::SetUp();
    KDNGlobVarsUtil::SetUseBatchMode();
    KDNGlobVarsUtil::SetPartNumberBeingLoaded("");
    g_KDNLoadManager.CleanAllHashtables();
  }
  void TearDown() override {
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    Delete_Session("test");
    KDNGlobVarsUtil::SetPartNumberBeingLoaded("");
    KDNGlobVarsUtil::UnSetUseBatchMode();
    KDNGlobVarsTest::TearDown();
  }

  // The registry's saved element.
  static std::string Saved() {
    CATUnicodeString usXml;
    EXPECT_EQ(S_OK, g_KDNLoadManager.WriteToXml(&usXml));
    return usXml.ConvertToChar();
  }
  static HRESULT Restore(const std::string& iXml) {
    CATIDOMElement_var spHt = ParseRoot(iXml.c_str(), false);
    if (!spHt) return E_INVALIDARG;
    return g_KDNLoadManager.LoadFromXml(spHt);
  }
};

const char* const kEmptyHt =
    "<ht><PartNumberToPdmPart></PartNumberToPdmPart><InstanceInfoToPdmRel></InstanceInfoToPdmRel>"
    "<PdmObjNameToPdmFile></PdmObjNameToPdmFile><PdmObjNameToPdmPart></PdmObjNameToPdmPart>"
    "<PartNumberToPdmFile></PartNumberToPdmFile><FileNameToPdmFile></FileNameToPdmFile>"
    "<PdmObjNameToPdmFile_2DCatProd></PdmObjNameToPdmFile_2DCatProd>"
    "<PartNumberToPdmFile_2DCatProd></PartNumberToPdmFile_2DCatProd>"
    "<FileNameToPdmFile_2DCatProd></FileNameToPdmFile_2DCatProd><PersRefAttrNvSet></PersRefAttrNvSet>"
    "<PersInstAttrNvSet></PersInstAttrNvSet><PersFileAttrNvSet></PersFileAttrNvSet>"
    "<TempRefAttrNvSet></TempRefAttrNvSet><TempInstAttrNvSet></TempInstAttrNvSet>"
    "<TempFileAttrNvSet></TempFileAttrNvSet><CatiaAttrNvSet></CatiaAttrNvSet>"
    "<PdmRelKeyToInstanceInfo></PdmRelKeyToInstanceInfo><LinksSetForPartNumber></LinksSetForPartNumber>"
    "<TemporaryCatProdToRoot></TemporaryCatProdToRoot>"
    "<SurPlusInstanceNamesForPartNumber></SurPlusInstanceNamesForPartNumber></ht>";

}  // namespace kdn_loadreg_test

#endif
