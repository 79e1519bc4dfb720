// The load registry: links and the PDM-key index, removal and supersede,
// the saved element "ht" and its restore, the clean-up of a root's load, the
// attribute sets and their records.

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
  static HRESULT SetRefAttr(const char* iPartNumber, const char* iName, const char* iValue,
                            unsigned char bPersistent = 1) {
    return g_KDNLoadManager.SetRefAttr(iPartNumber, iName, iValue, bPersistent);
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
    return g_KDNLoadManager.SetCatiaAttributes(m_usKey, Names, Values);
  }
  HRESULT GetCatiaAttributes(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) override {
    return g_KDNLoadManager.GetCatiaAttributes(m_usKey, pNames, pValues);
  }
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmObjNode::GetKdnInfoAttr;
  using KDNStubPdmObjNode::GetStringAttributeValue;
};
CATImplementClass(LmTestObjNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, LmTestObjNode);
CATImplementBOA(KDNIPdmNode, LmTestObjNode);
CATImplementBOA(KDNINode, LmTestObjNode);
CATImplementBOA(KDNINodeAttributes, LmTestObjNode);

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
  using KDNStubNodeAttributes::GetStringAttributeValue;
  using KDNStubPdmRelNode::GetStringAttributeValue;
};
CATImplementClass(LmTestRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, LmTestRelNode);
CATImplementBOA(KDNIPdmNode, LmTestRelNode);
CATImplementBOA(KDNINode, LmTestRelNode);
CATImplementBOA(KDNINodeAttributes, LmTestRelNode);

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
CATImplementClass(LmTestProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestProduct);
CATImplementBOA(KDNILinkToKdn, LmTestProduct);
CATImplementBOA(KDNIPsnNode, LmTestProduct);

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
CATImplementClass(LmTestDocProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestDocProduct);
CATImplementBOA(CATILinkableObject, LmTestDocProduct);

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
CATImplementClass(LmTestDocumentProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestDocumentProduct);
CATImplementBOA(CATILinkableObject, LmTestDocumentProduct);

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
CATImplementClass(LmTestInstance, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, LmTestInstance);
CATImplementBOA(KDNIPsnNode, LmTestInstance);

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
CATImplementClass(LmTestUpdCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, LmTestUpdCtx);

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
CATImplementClass(LmTestLoadCtx, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNILoadCtx, LmTestLoadCtx);

namespace {

// The KdnInfo entries of a file node with a CATIA file name and part number
// (the entry names the session uses).
std::map<std::string, std::string> LmFileInfo(const char* iFileName, const char* iPartNumber) {
  std::map<std::string, std::string> Info;
  if (iFileName) Info[KDNPdmSessionUtil::GetFileNameAttr().ConvertToChar()] = iFileName;
  if (iPartNumber) Info[KDNPdmSessionUtil::GetCatiaPartNumberAttr().ConvertToChar()] = iPartNumber;
  return Info;
}

// The same with the node's PDM class and, where given, its PDM object name.
std::map<std::string, std::string> LmClassFileInfo(const char* iClass, const char* iFile, const char* iObjName,
                                                   const char* iPartNumber) {
  std::map<std::string, std::string> Entries = LmFileInfo(iFile, iPartNumber);
  Entries["class"] = iClass;
  if (iObjName) Entries["KdnPdmFileObjInfo"] = iObjName;
  return Entries;
}

// A session whose CATIA file classes are "CAD Part", "CAD Assembly" and
// "CAD Drawing".
HRESULT LmStoreCadFileClasses() {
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

// ---- lifecycle ----

TEST_F(LoadRegistry, EmptyRegistryWritesTheTwentyTablesAndLoadModesHaveTexts) {
  EXPECT_EQ(kEmptyHt, Saved());
  EXPECT_EQ("OPEN_CATALOG_FOR_EDIT", std::string(GetString(OPEN_CATALOG_FOR_EDIT).ConvertToChar()));
  EXPECT_EQ("LOADMODE_INVALID", std::string(GetString(LOADMODE_INVALID).ConvertToChar()));
  EXPECT_EQ("???", std::string(GetString(static_cast<KDNLoadMode>(11)).ConvertToChar()));
  EXPECT_EQ("???", std::string(GetString(static_cast<KDNLoadMode>(-1)).ConvertToChar()));

  // Emptying the registry reaches the saved tables and the unsaved ones.
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "PN-1", "K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPartNumberIsProcessed("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddTempProdToParentLink("TMP-1", "PN-1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("K1"));
  ASSERT_NE(kEmptyHt, Saved());
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
  EXPECT_EQ(kEmptyHt, Saved());
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "PN-1"));
  EXPECT_EQ("<none>", LM::IndexOf("K1"));
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
}

TEST_F(LoadRegistry, CleanTemporaryHashtablesDropsOnlyTheTemporarySets) {
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "PN-1", "K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPartNumberIsProcessed("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate("PN-1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  unsigned char bProcessed = 1, bNew = 0;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPartNumberIsProcessed("PN-1", &bProcessed));
  EXPECT_EQ(0, bProcessed);
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate("PN-1", &bNew));
  EXPECT_EQ(1, bNew);
  EXPECT_EQ("K1", LM::LinkOf(LM::PartNumberToPart, "PN-1"));
}

// ---- links and the index ----

// Every CATIA-side key of a kind is indexed, so removing or re-pointing the
// PDM key reaches all of them (no ghost link is left behind).
TEST_F(LoadRegistry, IndexHoldsEveryKeyOfAKindAndRemovalLeavesNoGhostLink) {
  struct Case {
    const char* pcName;
    void (*Setup)();
  };
  const Case Cases[] = {
      {"two part numbers to one part",
       [] {
         LM::Link(LM::PartNumberToPart, "A", "K");
         LM::Link(LM::PartNumberToPart, "B", "K");
       }},
      {"save as A to B keeps both object names",
       [] {
         LM::Link(LM::PdmObjNameToFile, "A/CAD", "K");
         LM::Link(LM::PdmObjNameToFile, "B/CAD", "K");
       }},
      {"a key re-linked elsewhere leaves the old key's index",
       [] {
         LM::Link(LM::PartNumberToFile, "A", "K");
         LM::Link(LM::PartNumberToFile, "B", "K");
         LM::Link(LM::PartNumberToFile, "C", "OTHER");
         LM::Link(LM::PartNumberToFile, "C", "K");
       }},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    g_KDNLoadManager.CleanAllHashtables();
    c.Setup();
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestObjNode::Make("K")));
    for (int iKind = 0; iKind < 5; ++iKind)
      for (const char* pcKey : {"A", "B", "C", "A/CAD", "B/CAD"}) EXPECT_EQ("", LM::LinkOf(iKind, pcKey)) << pcKey;
    EXPECT_EQ("<none>", LM::IndexOf("K"));
    EXPECT_EQ("<none>", LM::IndexOf("OTHER")) << "the index of a key that lost its only link";
    EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("K"));
    EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("OTHER"));
  }
}

// Whether anything of CATIA is linked to a PDM key: a part number, a file or
// object name, an instance; a key linked to nothing (or no more) is not.
TEST_F(LoadRegistry, APdmKeyIsLinkedWhileAnyCatiaKeyLeadsToIt) {
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "Arm.CATProduct", "F-1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("ASM/Arm.1", "R-1"));
  EXPECT_TRUE(g_KDNLoadManager.PdmKeyIsLinked("F-1"));
  EXPECT_TRUE(g_KDNLoadManager.PdmKeyIsLinked("R-1"));
  EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("N-1"));
  ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "Arm.CATProduct", "F-2"));
  EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("F-1")) << "re-linked elsewhere";
  EXPECT_TRUE(g_KDNLoadManager.PdmKeyIsLinked("F-2"));
  g_KDNLoadManager.CleanAllHashtables();
}

TEST_F(LoadRegistry, RelinkingMovesTheIndexEntryAndRecordsKeysOfTheLoadOnce) {
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "A", "K1"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, "A", "K2"));
  ASSERT_EQ(S_OK, LM::LinkInstance("A/x.1", "R"));
  ASSERT_EQ(S_OK, LM::LinkInstance("A/x.2", "R"));
  EXPECT_EQ("K2", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("<none>", LM::IndexOf("K1"));
  EXPECT_EQ("PartNumberToPartLink:A", LM::IndexOf("K2"));
  EXPECT_EQ("A/x.1|A/x.2", LM::ListOf("R", false));
  EXPECT_EQ("K1|K2|R", LM::ListOf("ROOT", true));
}

TEST_F(LoadRegistry, SupersedeMovesEveryLinkOfTheOldKey) {
  LM::Link(LM::PartNumberToPart, "A", "OLD");
  LM::Link(LM::PartNumberToPart, "B", "OLD");
  LM::Link(LM::PdmObjNameToPart, "A/CAD", "OLD");
  LM::LinkInstance("P/x.1", "OLD");
  KDNIPdmNode_var spNew = LmTestObjNode::Make("NEW");
  // No session part classes: the new node is neither part nor file, only the
  // links move.
  ASSERT_EQ(S_OK, g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", NULL_var));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "B"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PdmObjNameToPart, "A/CAD"));
  EXPECT_EQ("NEW", LM::RelationOf("P/x.1"));
  EXPECT_EQ("P/x.1", LM::ListOf("NEW", false));
  EXPECT_EQ("<none>", LM::ListOf("OLD", false));
  // And the new key now reaches all of them.
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(spNew));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "B"));
  EXPECT_EQ("", LM::RelationOf("P/x.1"));
}

// A CATIA file superseding another takes over the old node's CATIA
// attributes, and its part number and file name then lead to the new node;
// the old node must still be in the session for that.
TEST_F(LoadRegistry, SupersedingCatiaFileTakesOverTheOldFilesAttributesAndNames) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  KDNIPdmNode_var spOld = LmTestObjNode::Make("OLD", LmClassFileInfo("CAD Part", "B.CATPart", nullptr, "PN-B"));
  KDNIPdmNode_var spNew = LmTestObjNode::Make("NEW", LmClassFileInfo("CAD Part", "B2.CATPart", nullptr, "PN-B2"));
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  const CATUnicodeString usFileNameAttr = KDNPdmSessionUtil::GetFileNameAttr();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("OLD", usPartNumberAttr, "PN-B"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("OLD", usFileNameAttr, "B.CATPart"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("NEW", usPartNumberAttr, "PN-B2"));
  LM::Link(LM::PdmObjNameToFile, "B/CAD Part", "OLD");

  // The old node is gone already: the links moved, nothing more.
  EXPECT_EQ("AssertionFailedERR_1003 bNodeExists", Outcome(g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", NULL_var)));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  CATError::CATCleanLastError();

  KDNFakePdmNodeCont::AddNode("OLD", spOld);
  const CATIProduct_var spProduct = LmTestProduct::Make("PN-B2");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", spProduct)));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttr("NEW", usPartNumberAttr, &usValue));
  EXPECT_EQ("PN-B", std::string(usValue.ConvertToChar())) << "the old node's value replaces the new one's";
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B2"));
  EXPECT_EQ("PN-B", LmTestProduct::LinkPartNumberOf(spProduct)) << "the product follows the part number";

  // An old file without a part number: no part-number link, the product
  // keeps its part number, the file name still leads to the new node.
  KDNIPdmNode_var spNewer = LmTestObjNode::Make("NEWER", LmClassFileInfo("CAD Part", "B3.CATPart", nullptr, "PN-B3"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("OLD2", usFileNameAttr, "C.CATPart"));
  KDNFakePdmNodeCont::AddNode("OLD2", LmTestObjNode::Make("OLD2"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.ReplacePdmItem(spNewer, "OLD2", spProduct)));
  EXPECT_EQ("NEWER", LM::LinkOf(LM::FileNameToFile, "C.CATPart"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B3"));
  EXPECT_EQ("PN-B", LmTestProduct::LinkPartNumberOf(spProduct));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A part superseding another is found by its own part number too.
TEST_F(LoadRegistry, SupersedingPartIsLinkedUnderItsPartNumber) {
  kdn_current_schema_test::SchemaXml xml;
  xml.Add("<partClasses baseClassName=\"Part\"><partClassName name=\"Part\" canHaveSubParts=\"true\"/></partClasses>");
  kdn_current_schema_test::CurrentSchema current(xml);
  ASSERT_NE(nullptr, current.Schema());
  LM::Link(LM::PartNumberToPart, "PN-A", "OLD");
  std::map<std::string, std::string> Info = LmFileInfo(nullptr, "PN-A2");
  Info["class"] = "Part";
  KDNIPdmNode_var spNew = LmTestObjNode::Make("NEW", Info);
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.ReplacePdmItem(spNew, "OLD", NULL_var)));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "PN-A"));
  EXPECT_EQ("NEW", LM::LinkOf(LM::PartNumberToPart, "PN-A2"));
}

TEST_F(LoadRegistry, InstanceInfosNeedAParentWithoutSlash) {
  KDNIPdmNode_var spRel = LmTestRelNode::Make("R");
  EXPECT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "P", "a/b.1", "a/b.1"));
  EXPECT_EQ("R", LM::RelationOf("P/a/b.1"));
  EXPECT_EQ(kdn_test::kAssertionFailed,
            Outcome(g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "P/Q", "x.1", "x.1"))
                .substr(0, kdn_test::kAssertionFailed.size()));
  EXPECT_EQ("", LM::RelationOf("P/Q/x.1"));
  // The other name's link goes first when the names differ.
  EXPECT_EQ(S_OK, g_KDNLoadManager.AddStructurePdmRelation(KDNIPdmRelNode_var(spRel), "P", "L!PL:x.1", "a/b.1"));
  EXPECT_EQ("", LM::RelationOf("P/a/b.1"));
  EXPECT_EQ("R", LM::RelationOf("P/L!PL:x.1"));
}

// One link goes with its index entry; a link that is not there is no
// failure; a file link of an unknown special kind stays.
TEST_F(LoadRegistry, SingleLinksGoWithTheirIndexEntry) {
  ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "a.CATPart", "K"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToFile, "A", "K"));
  EXPECT_EQ(kdn_test::kAssertionFailed,
            Outcome(LM::Unlink(LM::FileNameToFile, "a.CATPart", 2)).substr(0, kdn_test::kAssertionFailed.size()));
  EXPECT_EQ("K", LM::LinkOf(LM::FileNameToFile, "a.CATPart"));
  EXPECT_EQ(S_OK, LM::Unlink(LM::FileNameToFile, "a.CATPart", LINK_INFO_FATHER_IS_2D_CATPRODUCT));
  EXPECT_EQ("", LM::LinkOf(LM::FileNameToFile, "a.CATPart"));
  EXPECT_EQ("PartNumberToFileLink:A", LM::IndexOf("K"));
  EXPECT_EQ(S_OK, LM::Unlink(LM::FileNameToFile, "a.CATPart", LINK_INFO_DEFAULT));
  EXPECT_EQ(S_OK, LM::Unlink(LM::PartNumberToFile, "A", LINK_INFO_DEFAULT));
  EXPECT_EQ("<none>", LM::IndexOf("K"));
  EXPECT_FALSE(g_KDNLoadManager.PdmKeyIsLinked("K"));

  // The last instance of a relation takes the relation's list with it.
  ASSERT_EQ(S_OK, LM::LinkInstance("P/a.1", "R"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/b.1", "R"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/a.1", TRUE));
  EXPECT_EQ("P/b.1", LM::ListOf("R", false));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/b.1", TRUE));
  EXPECT_EQ("<none>", LM::ListOf("R", false));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemoveInstanceInfoToRelLink("P/b.1", TRUE));
}

// The instances of a relation are dropped only when the given instance names
// another parent part number, compared exactly.
TEST_F(LoadRegistry, InstancesOfARelationGoWhenItsParentChanged) {
  struct Case {
    const char* pcInstanceInfo;
    bool bDropped;
  };
  const Case Cases[] = {{"Q/x.1", true}, {"p/x.1", true}, {"P/x.1", false}, {"no parent", false}};
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcInstanceInfo);
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, LM::LinkInstance("P/a.1", "R"));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/b.1", "R"));
    ASSERT_EQ(S_OK, LM::LinkInstance("P/c.1", "OTHER"));
    EXPECT_EQ(S_OK, LM::DropOldParentInstances(c.pcInstanceInfo, "R"));
    EXPECT_EQ(c.bDropped ? "" : "R", LM::RelationOf("P/a.1"));
    EXPECT_EQ(c.bDropped ? "" : "R", LM::RelationOf("P/b.1"));
    EXPECT_EQ(c.bDropped ? "<none>" : "P/a.1|P/b.1", LM::ListOf("R", false));
    EXPECT_EQ("OTHER", LM::RelationOf("P/c.1"));
  }
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ(S_OK, LM::DropOldParentInstances("Q/x.1", "R"));
}

// ---- look-ups ----

TEST_F(LoadRegistry, LookUpsNeverHandOutANodeOnFailure) {
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F");
  KDNFakePdmNodeCont::AddNode("F", spFile);
  LM::Link(LM::PartNumberToFile, "PN", "F");
  LM::Link(LM::PartNumberToFile, "GONE", "G");
  KDNIPdmNode_var spNode = spFile;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spNode, LINK_INFO_DEFAULT));
  EXPECT_TRUE(spNode == spFile);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "NONE", &spNode, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spNode);
  spNode = spFile;
  EXPECT_EQ("AssertionFailedERR_1003 bNodeExists",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "GONE", &spNode, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spNode);
  EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(
                                                    NULL_var, "PN", &spNode, static_cast<KDNSpecialLinkInfo>(2)))
                                            .substr(0, kdn_test::kAssertionFailed.size()));
}

TEST_F(LoadRegistry, BrokenRelationIsNotHandedOut) {
  KDNIPdmNode_var spGood = LmTestRelNode::Make("R1");
  KDNIPdmNode_var spBroken = LmTestRelNode::Make("R2", true, false);
  KDNFakePdmNodeCont::AddNode("R1", spGood);
  KDNFakePdmNodeCont::AddNode("R2", spBroken);
  LM::LinkInstance("P/a.1", "R1");
  LM::LinkInstance("P/b.1", "R2");
  KDNIPdmRelNode_var spRel;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmRelationForInstance("P", "a.1", &spRel));
  EXPECT_TRUE(!!spRel);
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_TRUE(!spRel);
  // The broken relation leaves the PDM graph, and the registry with it: a
  // second look-up finds no link.
  KDNFakePdmNodeCont::s_bRemoves = true;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_EQ("", LM::RelationOf("P/b.1"));
  KDNIPdmNode_var spLeft;
  CATBoolean bFound = TRUE;
  ASSERT_EQ(S_OK, KDNFakePdmNodeCont().GetPdmNodeByKey("R2", &spLeft, &bFound));
  EXPECT_FALSE(bFound);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_EQ("R1", LM::RelationOf("P/a.1"));
  EXPECT_EQ(static_cast<HRESULT>(0xE0000001), g_KDNLoadManager.GetPdmRelationForInstance("P", "", &spRel));
  CATError::CATCleanLastError();
}

// An instance is looked up under its instance name towards PDM, and under
// its own name only when the two differ and the first finds nothing; an
// instance under a reference of another part number finds nothing.
TEST_F(LoadRegistry, AnInstanceFindsItsRelationUnderItsNameElseItsOwnName) {
  KDNIPdmNode_var spRelA = LmTestRelNode::Make("RA");
  KDNIPdmNode_var spRelB = LmTestRelNode::Make("RB");
  KDNFakePdmNodeCont::AddNode("RA", spRelA);
  KDNFakePdmNodeCont::AddNode("RB", spRelB);
  LM::LinkInstance("ASM/E.1!SUB:x.1", "RA");
  LM::LinkInstance("ASM/y.1", "RB");
  const CATIProduct_var spFather = LmTestProduct::Make("ASM");
  struct Row {
    const char* pcName;
    const char* pcOwnName;
    const char* pcFound;  // the relation's key, "" for none
  } Rows[] = {{"E.1!SUB:x.1", "x.1", "RA"}, {"E.1!SUB:y.1", "y.1", "RB"}, {"y.1", "y.1", "RB"}, {"z.1", "z.1", ""},
              {"E.1!SUB:z.1", "z.1", ""}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcName);
    KDNIPdmRelNode_var spRel;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmRelationForInstance(LmTestInstance::Make(spFather, r.pcName, r.pcOwnName), &spRel);
    if (*r.pcFound) {
      ASSERT_EQ("ok", Outcome(hr));
      EXPECT_TRUE(spRel == KDNIPdmRelNode_var(r.pcFound == std::string("RA") ? spRelA : spRelB));
    } else {
      EXPECT_EQ("HResultFailedERR_1001 GetPdmRelationForInstance", Outcome(hr));
      EXPECT_TRUE(!spRel);
    }
  }
}

// While an update duplicates an object, the part of its PDM object name is
// not looked up: the duplicate gets a part of its own.
TEST_F(LoadRegistry, ThePartOfAnObjectBeingDuplicatedIsNotLookedUp) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  KDNFakePdmNodeCont::AddNode("P1", spPart);
  LM::Link(LM::PdmObjNameToPart, "B/CAD Part", "P1");
  const KDNIPdmUpdCtx_var spDuplicating = LmTestUpdCtx::Make({"B/CAD Part"});
  const KDNIPdmUpdCtx_var spOther = LmTestUpdCtx::Make({"C/CAD Part"});
  unsigned char bLink = 7, bNode = 7;
  KDNIPdmNode_var spFound = spPart;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToPartLink(spDuplicating, "B/CAD Part", &bLink, &bNode,
                                                                      &spFound)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ(7, bLink);
  EXPECT_EQ(7, bNode);
  spFound = spPart;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPartFromFileName(spDuplicating, "B.CATPart", &spFound)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmPartForPdmObjName(spDuplicating, "B/CAD Part", &spFound, 1)));
  for (const KDNIPdmUpdCtx_var& spCtx : {spOther, KDNIPdmUpdCtx_var()}) {
    spFound = NULL_var;
    EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPartFromFileName(spCtx, "B.CATPart", &spFound)));
    EXPECT_TRUE(spFound == spPart);
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToPartLink(spCtx, "B/CAD Part", &bLink, &bNode, NULL)));
    EXPECT_EQ(1, bLink);
    EXPECT_EQ(1, bNode);
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// While an update duplicates an object, its file is not looked up under the
// duplicated PDM object name, file name or part number: the duplicate gets a
// file of its own. A part number being duplicated still lets the file name
// find the file. Without duplication the links answer found, no link or
// link without node; the tables of children of 2D CATProducts hold nothing
// but what a restore brought, except that part numbers share one table.
TEST_F(LoadRegistry, TheFileOfAnObjectBeingDuplicatedIsNotLookedUp) {
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F1");
  KDNFakePdmNodeCont::AddNode("F1", spFile);
  LM::Link(LM::PdmObjNameToFile, "B/CAD Part", "F1");
  LM::Link(LM::FileNameToFile, "B.CATPart", "F1");
  LM::Link(LM::PartNumberToFile, "PN-B", "F1");
  LM::Link(LM::PdmObjNameToFile, "G/CAD Part", "GONE");
  const KDNIPdmUpdCtx_var spDuplicating = LmTestUpdCtx::Make({"B/CAD Part", "B.CATPart", "PN-B"});
  const KDNIPdmUpdCtx_var spPartNumberOnly = LmTestUpdCtx::Make({"PN-B"});
  const KDNIPdmUpdCtx_var spOther = LmTestUpdCtx::Make({"C/CAD Part", "C.CATPart", "PN-C"});

  unsigned char bLink = 7, bNode = 7;
  KDNIPdmNode_var spFound = spFile;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spDuplicating, "B/CAD Part", &bLink, &bNode,
                                                                      &spFound, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ(7, bLink);
  EXPECT_EQ(7, bNode);
  spFound = spFile;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(spDuplicating, "B/CAD Part", &spFound, 1,
                                                                      LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = spFile;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForFileName(spDuplicating, "B.CATPart", &spFound,
                                                                  LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = spFile;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(spDuplicating, "PN-B", &spFound,
                                                                    LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = spFile;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmFile(spDuplicating, "PN-B", "B", "CATPart", &spFound,
                                                         LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFile(spPartNumberOnly, "PN-B", "B", "CATPart", &spFound,
                                                       LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spFound == spFile) << "found through the file name";

  // The document of an editor finds its file through its PDM object name.
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
  const CATIEditor_var spEditor(pDocument);
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetFileFromEditorItf(spOther, spEditor, &spFound)));
  EXPECT_TRUE(spFound == spFile);
  spFound = spFile;
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetFileFromEditorItf(spDuplicating, spEditor, &spFound)));
  EXPECT_TRUE(!spFound);
  CATDocumentServices::Remove(*pDocument);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();

  for (const KDNIPdmUpdCtx_var& spCtx : {spOther, KDNIPdmUpdCtx_var()}) {
    SCOPED_TRACE(!spCtx ? "no update context" : "another object duplicated");
    bLink = bNode = 7;
    spFound = NULL_var;
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spCtx, "B/CAD Part", &bLink, &bNode,
                                                                        &spFound, LINK_INFO_DEFAULT)));
    EXPECT_EQ(1, bLink);
    EXPECT_EQ(1, bNode);
    EXPECT_TRUE(spFound == spFile);
    for (const char* pcKey : {"B.CATPart", "PN-B"}) {
      spFound = NULL_var;
      const HRESULT hr = *pcKey == 'B'
                             ? g_KDNLoadManager.GetPdmFileForFileName(spCtx, pcKey, &spFound, LINK_INFO_DEFAULT)
                             : g_KDNLoadManager.GetPdmFileForPartNumber(spCtx, pcKey, &spFound, LINK_INFO_DEFAULT);
      EXPECT_EQ("ok", Outcome(hr)) << pcKey;
      EXPECT_TRUE(spFound == spFile) << pcKey;
    }
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spCtx, "G/CAD Part", &bLink, &bNode,
                                                                        &spFound, LINK_INFO_DEFAULT)));
    EXPECT_EQ(1, bLink) << "a link without node";
    EXPECT_EQ(0, bNode);
    EXPECT_TRUE(!spFound);
    EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmFileForPdmObjName(spCtx, "G/CAD Part", &spFound, 1,
                                                                        LINK_INFO_DEFAULT)));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(spCtx, "N/CAD Part", &bLink, &bNode,
                                                                        &spFound, LINK_INFO_DEFAULT)));
    EXPECT_EQ(0, bLink) << "no link";
  }

  // Children of a 2D CATProduct: only the part number finds the file.
  bLink = 7;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.CheckPdmObjNameToFileLink(NULL_var, "B/CAD Part", &bLink, NULL, NULL,
                                                                      LINK_INFO_FATHER_IS_2D_CATPRODUCT)));
  EXPECT_EQ(0, bLink);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForFileName(NULL_var, "B.CATPart", &spFound,
                                                           LINK_INFO_FATHER_IS_2D_CATPRODUCT)));
  spFound = NULL_var;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN-B", &spFound,
                                                                    LINK_INFO_FATHER_IS_2D_CATPRODUCT)));
  EXPECT_TRUE(spFound == spFile);
}

TEST_F(LoadRegistry, LinkChecksAnswerWhetherALinkIsRegistered) {
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F");
  KDNFakePdmNodeCont::AddNode("F", spFile);
  LM::Link(LM::PartNumberToFile, "PN", "F");
  LM::Link(LM::PartNumberToPart, "PN", "K");
  LM::LinkInstance("P/a.1", "R1");
  // A link whose node is gone still counts: the look-up then reports it.
  LM::Link(LM::PartNumberToFile, "GONE", "G");
  struct Case {
    const char* name;
    unsigned char file, part, relation;
  } Cases[] = {{"PN", 1, 1, 0}, {"GONE", 1, 0, 0}, {"NONE", 0, 0, 0}, {"", 0, 0, 0}, {"a.1", 0, 0, 1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.name);
    EXPECT_EQ(C.file, g_KDNLoadManager.HasPdmFileLinkForPartNumber(C.name));
    EXPECT_EQ(C.part, g_KDNLoadManager.HasPdmPartLinkForPartNumber(C.name));
    EXPECT_EQ(C.relation, g_KDNLoadManager.HasPdmRelationLinkForInstance("P", C.name));
  }
  EXPECT_EQ(0, g_KDNLoadManager.HasPdmRelationLinkForInstance("", "a.1"));
  EXPECT_EQ(0, g_KDNLoadManager.HasPdmRelationLinkForInstance("Q", "a.1"));
}

// ---- look-ups kept for a run ----

// The key of a PDM node ("" for none).
std::string LmKeyOf(const KDNIPdmNode_var& spNode) {
  KDNINodeAttributes_var spAttributes(spNode);
  CATUnicodeString usKey;
  if (!spAttributes || FAILED(spAttributes->GetKey(&usKey))) return "";
  return usKey.ConvertToStdString();
}

// A run keeps the file of a part number and its synchronisation mark; each
// change in the middle of the run is seen by the next look-up.
TEST_F(LoadRegistry, LookUpsKeptForARunSeeEveryChangeInTheMiddleOfTheRun) {
  KDNIPdmNode_var spOld = LmTestObjNode::Make("F1");
  KDNIPdmNode_var spNew = LmTestObjNode::Make("F2");
  KDNIPdmObjNode_var spMarked(LmTestObjNode::Make("K", LmFileInfo(nullptr, "PN")));
  struct Change {
    const char* name;
    std::function<void()> apply;
    const char* file;  // the file's key after the change ("" for none)
    unsigned char bSync;
  } Changes[] = {
      {"relinked", [] { LM::Link(LM::PartNumberToFile, "PN", "F2"); }, "F2", 0},
      {"node gone", [&] { g_KDNLoadManager.RemovePdmNodeData(spOld); }, "", 0},
      {"marked",
       [&] { g_KDNLoadManager.SetSyncIsNecessary(spMarked, static_cast<KDNSyncReason>(2)); },
       "F1", 1},
      {"restored", [] { kdn_loadreg_test::Restore({{"PartNumberToPdmFile", "PN", "F2"}}); }, "F2", 0},
      {"emptied", [] { g_KDNLoadManager.CleanAllHashtables(); }, "", 0},
      {"node replaced",
       [&] {
         KDNFakePdmNodeCont::Clear();
         KDNFakePdmNodeCont::AddNode("F1", spNew);
         KDNLoadManager::NotePdmGraphChange();
       },
       "F2", 0},
  };
  for (const Change& C : Changes) {
    SCOPED_TRACE(C.name);
    g_KDNLoadManager.CleanAllHashtables();
    KDNFakePdmNodeCont::Clear();
    KDNFakePdmNodeCont::AddNode("F1", spOld);
    KDNFakePdmNodeCont::AddNode("F2", spNew);
    LM::Link(LM::PartNumberToFile, "PN", "F1");
    const KDNLoadManager::LookUpRun Run;
    EXPECT_EQ(1, g_KDNLoadManager.KeepsLookUps());
    KDNIPdmNode_var spFile;
    unsigned char bSync = 9;
    unsigned int uiReasons = 9;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
    EXPECT_TRUE(spFile == spOld);
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary("PN", &bSync, &uiReasons));
    EXPECT_EQ(0, bSync);
    C.apply();
    const HRESULT hr = g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT);
    CATError::CATCleanLastError();
    EXPECT_EQ(std::string(C.file), LmKeyOf(spFile));
    EXPECT_EQ(C.file[0] != 0, SUCCEEDED(hr));
    EXPECT_EQ(C.file[0] != 0 ? 1 : 0, g_KDNLoadManager.HasPdmFileLinkForPartNumber("PN"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary("PN", &bSync, &uiReasons));
    EXPECT_EQ(C.bSync, bSync);
    EXPECT_EQ(C.bSync ? 2u : 0u, uiReasons);
  }
}

// A kept relation look-up follows the instance's link and still refuses a
// relation that lost an end.
TEST_F(LoadRegistry, KeptRelationLookUpsFollowTheLinkAndRefuseBrokenRelations) {
  KDNIPdmNode_var spFirst = LmTestRelNode::Make("R1");
  KDNIPdmNode_var spSecond = LmTestRelNode::Make("R2");
  KDNIPdmNode_var spBroken = LmTestRelNode::Make("R3", true, false);
  KDNFakePdmNodeCont::AddNode("R1", spFirst);
  KDNFakePdmNodeCont::AddNode("R2", spSecond);
  KDNFakePdmNodeCont::AddNode("R3", spBroken);
  LM::LinkInstance("P/a.1", "R1");
  const KDNLoadManager::LookUpRun Run;
  KDNIPdmRelNode_var spRel;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmRelationForInstance("P", "a.1", &spRel));
  EXPECT_EQ("R1", LmKeyOf(KDNIPdmNode_var(spRel)));
  LM::LinkInstance("P/a.1", "R2");
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmRelationForInstance("P", "a.1", &spRel));
  EXPECT_EQ("R2", LmKeyOf(KDNIPdmNode_var(spRel)));
  LM::LinkInstance("P/a.1", "R3");
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/a.1", &spRel)));
  EXPECT_TRUE(!spRel);
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmRelationForInstance("P/b.1", &spRel)));
}

// Kept answers are given again within the run, never after it: the node
// container below changes without telling the registry, as no real one
// does, so only what was kept can answer the old node.
TEST_F(LoadRegistry, KeptLookUpsEndWithTheOutermostRun) {
  KDNIPdmNode_var spOld = LmTestObjNode::Make("F1");
  KDNIPdmNode_var spNew = LmTestObjNode::Make("F2");
  KDNFakePdmNodeCont::AddNode("F1", spOld);
  LM::Link(LM::PartNumberToFile, "PN", "F1");
  KDNIPdmNode_var spFile;
  {
    const KDNLoadManager::LookUpRun Outer;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
    {
      const KDNLoadManager::LookUpRun Nested;
    }
    KDNFakePdmNodeCont::Clear();
    KDNFakePdmNodeCont::AddNode("F1", spNew);
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
    EXPECT_TRUE(spFile == spOld);
  }
  EXPECT_EQ(0, g_KDNLoadManager.KeepsLookUps());
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "PN", &spFile, LINK_INFO_DEFAULT));
  EXPECT_TRUE(spFile == spNew);
  // A missing link is kept as such, and its look-up still fails as before.
  const KDNLoadManager::LookUpRun Run;
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "NONE", &spFile, LINK_INFO_DEFAULT)));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find",
            Outcome(g_KDNLoadManager.GetPdmFileForPartNumber(NULL_var, "NONE", &spFile, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFile);
}

// The corresponding nodes of a product kept for the run: given again while
// nothing changed, dropped by a change of the registry, the session's
// documents, a node or the switches, not by a mark no look-up reads; never
// kept when a look-up on the way found a link without its node (a node the
// container takes in later moves no count of this fake, as of a real one).
TEST_F(LoadRegistry, KeptCorrespondingNodesAreDroppedByChangesAndNeverKeptForAMissingNode) {
  KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  const CATBaseUnknown_var spProduct(LmTestObjNode::Make("PRODUCT"));
  KDNLoadManager::CorrespondingNodes Found;
  Found.bExists = 1;
  Found.spSecond = spPart;
  auto Keep = [&](const KDNLoadManager::CorrespondingNodes& Nodes, unsigned int uiSwitches) {
    g_KDNLoadManager.KeepCorrespondingNodes(spProduct, 0, uiSwitches, KDNLoadManager::LookUpStateCount(),
                                            KDNLoadManager::LinksWithoutNodeCount(), Nodes);
  };
  auto Kept = [&](unsigned int uiSwitches) -> std::string {
    KDNLoadManager::CorrespondingNodes Nodes;
    if (!g_KDNLoadManager.KeptCorrespondingNodes(spProduct, 0, uiSwitches, &Nodes)) return "<none>";
    return Nodes.bExists ? LmKeyOf(KDNIPdmNode_var(Nodes.spSecond)) : "<absent>";
  };
  // Outside a run nothing is kept.
  Keep(Found, 1);
  EXPECT_EQ("<none>", Kept(1));

  const KDNLoadManager::LookUpRun Run;
  Keep(Found, 1);
  EXPECT_EQ("P1", Kept(1));
  EXPECT_EQ("<none>", Kept(0)) << "other switches";
  Keep(Found, 1);
  LM::Link(LM::PartNumberToFile, "OTHER", "F9");
  EXPECT_EQ("<none>", Kept(1)) << "a registry change";
  Keep(Found, 1);
  CATDocument* pDocument = nullptr;
  ASSERT_TRUE(SUCCEEDED(CATDocumentServices::New("Part", pDocument)));
  EXPECT_EQ("<none>", Kept(1)) << "a session document";
  CATDocumentServices::Remove(*pDocument);
  Keep(KDNLoadManager::CorrespondingNodes(), 1);
  EXPECT_EQ("<absent>", Kept(1));
  EXPECT_EQ("<absent>", Kept(1));

  // A mark no kept look-up reads, written into a node, keeps the answers
  // (the corresponding nodes, a document to be sent that read the node); the
  // same change told otherwise drops them. Both move the document state
  // count, which other readers take.
  Keep(Found, 1);
  KDNLoadManager::DocumentReads Reads;
  Reads.NodeKeys.Append("P1");
  g_KDNLoadManager.KeepDocumentIsDirty(spProduct, TRUE, KDNLoadManager::LookUpStateCount(), Reads);
  const unsigned long ulBeforeMark = KDNLoadManager::DocumentStateCount();
  {
    const KDNLoadManager::UnreadMarkWrite Mark;
    KDNLoadManager::NotePdmNodeChange("P1");
  }
  EXPECT_NE(ulBeforeMark, KDNLoadManager::DocumentStateCount());
  EXPECT_EQ("P1", Kept(1)) << "an unread mark";
  CATBoolean bDirty = FALSE;
  EXPECT_TRUE(g_KDNLoadManager.KeptDocumentIsDirty(spProduct, &bDirty)) << "an unread mark";
  EXPECT_TRUE(bDirty);
  KDNLoadManager::NotePdmNodeChange("P1");
  EXPECT_EQ("<none>", Kept(1)) << "a change of the node";
  EXPECT_FALSE(g_KDNLoadManager.KeptDocumentIsDirty(spProduct, &bDirty)) << "a change of the node";

  // Worked out across a look-up that found the link but not the node.
  LM::Link(LM::PartNumberToPart, "PN", "P1");
  const unsigned long ulState = KDNLoadManager::LookUpStateCount();
  const unsigned long ulMissing = KDNLoadManager::LinksWithoutNodeCount();
  KDNIPdmNode_var spFound;
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetPdmPartForPartNumber("PN", &spFound)));
  CATError::CATCleanLastError();
  g_KDNLoadManager.KeepCorrespondingNodes(spProduct, 0, 1, ulState, ulMissing, KDNLoadManager::CorrespondingNodes());
  EXPECT_EQ("<none>", Kept(1));
  KDNFakePdmNodeCont::AddNode("P1", spPart);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetPdmPartForPartNumber("PN", &spFound));
  EXPECT_TRUE(spFound == spPart);
}

// An instance attribute goes to the set under the instance's name; without
// one, to the set under its other name when that has one; else a new set
// under the first name.
TEST_F(LoadRegistry, InstanceAttributesGoToTheSetTheInstanceHasAlready) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", "own.1", "own.1", "Seed", "s", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", "other.1", "other.1", "Seed", "s", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", "both.1", "both.1", "Seed", "s", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", "both.2", "both.2", "Seed", "s", 1));
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    const char* stored;  // the key whose set holds the value
    const char* absent;  // a key whose set must not
  } Cases[] = {
      {"the first name's set", "own.1", "none.1", "P/own.1", "P/none.1"},
      {"the other name's set", "none.2", "other.1", "P/other.1", "P/none.2"},
      {"both have sets: the first", "both.1", "both.2", "P/both.1", "P/both.2"},
      {"neither: a new set under the first", "new.1", "new.2", "P/new.1", "P/new.2"},
      {"one name only", "one.1", "one.1", "P/one.1", "P/none.3"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", c.first, c.second, "Flag", c.name, 1));
    EXPECT_EQ(std::string(c.name), LM::InstAttr(true, c.stored, "Flag", 0, "P", ""));
    EXPECT_EQ("fail", LM::InstAttr(true, c.absent, "Flag", 0, "P", ""));
  }
}

// The registry's own quiet read of an instance attribute answers as
// GetInstAttr does, the other name of the instance tried only when the first
// has no attributes at all; where GetInstAttr fails with an error, it fails
// plainly.
TEST_F(LoadRegistry, QuietInstanceAttributeReadsAnswerAsTheFullOnes) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", "a.1", "a.1", "Flag", "true", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetInstAttr("P", "c.1", "c.1", "Other", "x", 1));
  struct Case {
    const char* name;
    const char* info;
    unsigned char bTryAlternative;
    const char* second;
    const char* value;
  } Cases[] = {
      {"stored", "P/a.1", 0, "", "true"},
      {"stored, the other name not needed", "P/a.1", 1, "z.1", "true"},
      {"the other name", "P/b.1", 1, "a.1", "true"},
      {"no other name tried", "P/b.1", 0, "a.1", "fail"},
      {"the first has attributes, not this one", "P/c.1", 1, "a.1", "fail"},
      {"neither", "P/b.1", 1, "d.1", "fail"},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.name);
    const std::string Full = LM::InstAttr(false, c.info, "Flag", c.bTryAlternative, "P", c.second);
    const std::string Quiet = LM::InstAttr(true, c.info, "Flag", c.bTryAlternative, "P", c.second);
    EXPECT_EQ(std::string(c.value), Quiet);
    EXPECT_EQ(Quiet == "fail" ? std::string("fail with an error") : Quiet, Full);
  }
}

// ---- saving and restoring ----

// One entry in every saved table, with text that needs escaping.
void FillEveryTable() {
  const char* const pcAwkward = "A&B<C>\"D'\xC3\xA9\t1\n2";
  for (int iKind = 0; iKind < 5; ++iKind) LM::Link(iKind, pcAwkward, "K&1");
  LM::LinkInstance("P/x.1", "R1");
  LM::LinkInstance("P/x.2", "R1");
  g_KDNLoadManager.SetNewInUpdate(pcAwkward, 1);
  g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "x.1", "x.1", 1);
  g_KDNLoadManager.SetOriginatesFrom("D.CATDrawing", pcAwkward);
  g_KDNLoadManager.SetPartNumberIsProcessed("P", 1);
  g_KDNLoadManager.SetCatiaAttr("K&1", "CatiaPartNumber", "");
  g_KDNLoadManager.AddTempProdToParentLink("T", "P");
  LM::RecordForRoot("ROOT", "K&1");
  LM::RecordForRoot("ROOT", "R1");
}

TEST_F(LoadRegistry, SaveRestoreSaveGivesTheSameDocument) {
  FillEveryTable();
  g_KDNLoadManager.AddVerifiedPsnPartnumberById("V");
  const std::string First = Saved();
  EXPECT_NE(First.find("A&amp;B&lt;C&gt;&quot;D&apos;\xC3\xA9&#9;1&#10;2"), std::string::npos) << First;
  ASSERT_EQ("ok", Outcome(Restore(First)));
  EXPECT_EQ(First, Saved());
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("V"));
  // The value with tab and line feed came back whole.
  EXPECT_EQ("K&1", LM::LinkOf(LM::PartNumberToPart, "A&B<C>\"D'\xC3\xA9\t1\n2"));
  // The temporary sets were saved too.
  unsigned char bProcessed = 0;
  g_KDNLoadManager.GetPartNumberIsProcessed("P", &bProcessed);
  EXPECT_EQ(1, bProcessed);
}

// A structure loaded again registers its links as they stand: the tables,
// the index, the order of a relation's instances and the change count stay
// as they were, and only the root being loaded learns of the keys. A link
// or a value that differs is registered anew.
TEST_F(LoadRegistry, LinksRegisteredAgainAsTheyStandChangeNothing) {
  const char* const pcAwkward = "A&B<C>\"D'\xC3\xA9\t1\n2";
  FillEveryTable();
  LM::LinkInstance("P/x.3", "R1");
  const std::string Before = Saved();
  const std::string IndexBefore = LM::IndexOf("K&1");
  const unsigned long ulBefore = KDNLoadManager::ChangeCount();
  for (int iKind = 0; iKind < 5; ++iKind) ASSERT_EQ(S_OK, LM::Link(iKind, pcAwkward, "K&1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.1", "R1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.2", "R1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(pcAwkward, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetIgnoreAtUpdateInst("P", "x.1", "x.1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttr("K&1", "CatiaPartNumber", ""));
  EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());
  EXPECT_EQ("P/x.1|P/x.2|P/x.3", LM::ListOf("R1", false)) << "the instances keep their order";
  EXPECT_EQ(IndexBefore, LM::IndexOf("K&1"));
  EXPECT_EQ(Before, Saved());
  // The root being loaded records the keys of the links it finds standing.
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("AGAIN"));
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToPart, pcAwkward, "K&1"));
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.2", "R1"));
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  EXPECT_EQ("K&1|R1", LM::ListOf("AGAIN", true));
  EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());

  // What differs is registered anew, and counted.
  ASSERT_EQ(S_OK, LM::Link(LM::PartNumberToFile, pcAwkward, "K2"));
  const unsigned long ulAfterLink = KDNLoadManager::ChangeCount();
  EXPECT_GT(ulAfterLink, ulBefore);
  EXPECT_EQ("K2", LM::LinkOf(LM::PartNumberToFile, pcAwkward));
  EXPECT_EQ(std::string("PartNumberToFileLink:") + pcAwkward, LM::IndexOf("K2"));
  EXPECT_EQ(std::string::npos, LM::IndexOf("K&1").find("PartNumberToFileLink")) << LM::IndexOf("K&1");
  ASSERT_EQ(S_OK, LM::LinkInstance("P/x.1", "R2"));
  EXPECT_EQ("R2", LM::RelationOf("P/x.1"));
  EXPECT_EQ("P/x.2|P/x.3", LM::ListOf("R1", false));
  // An instance whose other name is to go is registered anew too.
  ASSERT_EQ(S_OK, LM::LinkInstanceRemoving("P/x.2", "P/x.3", "R1"));
  EXPECT_EQ("", LM::RelationOf("P/x.3"));
  EXPECT_EQ("P/x.2", LM::ListOf("R1", false));
  const unsigned long ulAfterInstances = KDNLoadManager::ChangeCount();
  EXPECT_GT(ulAfterInstances, ulAfterLink);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetNewInUpdate(pcAwkward, 0));
  EXPECT_GT(KDNLoadManager::ChangeCount(), ulAfterInstances);
  unsigned char bNew = 1;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(pcAwkward, &bNew));
  EXPECT_EQ(0, bNew);
}

// After a restore the index is rebuilt from the link tables: removal and
// root clean-up reach every restored link.
TEST_F(LoadRegistry, IndexIsRebuiltAfterRestore) {
  LM::Link(LM::PartNumberToPart, "A", "K");
  LM::Link(LM::PartNumberToPart, "B", "K");
  LM::Link(LM::PdmObjNameToFile, "A/CAD", "F");
  LM::LinkInstance("P/x.1", "R");
  LM::RecordForRoot("ROOT", "F");
  const std::string Xml = Saved();
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ("ok", Outcome(Restore(Xml)));
  EXPECT_EQ("PartNumberToPartLink:A;PartNumberToPartLink:B", LM::IndexOf("K"));
  EXPECT_EQ("P/x.1", LM::ListOf("R", false));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestObjNode::Make("K")));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "A"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToPart, "B"));
  // The restored root record still refuses a second copy of its key.
  LM::RecordForRoot("ROOT", "F");
  EXPECT_EQ("F", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "A/CAD"));
  EXPECT_EQ("", LM::ListOf("ROOT", true));
}

// The keys of one root follow each other without a look-up of the root; the
// root's record must still be the one the tables hold after every removal,
// emptying, restore or interleaved root.
TEST_F(LoadRegistry, RootRecordsFollowEveryChangeOfTheRootTables) {
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K1"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K1"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("OTHER", "K1"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K3"));
  EXPECT_EQ("K1|K2|K3", LM::ListOf("ROOT", true));
  EXPECT_EQ("K1", LM::ListOf("OTHER", true));

  // The root's clean-up empties its list and drops its set: the next keys
  // are recorded anew, once each.
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
  EXPECT_EQ("", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  EXPECT_EQ("K2", LM::ListOf("ROOT", true));

  // A restore replaces both tables: keys go to the restored record.
  const std::string Xml = Saved();
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K4"));
  ASSERT_EQ("ok", Outcome(Restore(Xml)));
  EXPECT_EQ("K2", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K2"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K4"));
  EXPECT_EQ("K2|K4", LM::ListOf("ROOT", true));

  // Emptied registry: a new record under the same root.
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ("<none>", LM::ListOf("ROOT", true));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K5"));
  ASSERT_EQ(S_OK, LM::RecordForRoot("ROOT", "K5"));
  EXPECT_EQ("K5", LM::ListOf("ROOT", true));
}

// A session file that was damaged or altered is refused whole.
TEST_F(LoadRegistry, TamperedElementIsRefusedAndRegistryUnchanged) {
  FillEveryTable();
  const std::string Good = Saved();
  auto Replaced = [&](const std::string& iFrom, const std::string& iTo) {
    std::string s = Good;
    const size_t at = s.find(iFrom);
    EXPECT_NE(at, std::string::npos) << iFrom;
    if (at != std::string::npos) s.replace(at, iFrom.size(), iTo);
    return s;
  };
  struct Case {
    const char* pcName;
    std::string Xml;
  };
  const Case Cases[] = {
      {"name-value set in a string table",
       Replaced("<PartNumberToPdmPart>", "<PartNumberToPdmPart><htNvSetAttr key= \"X\" ></htNvSetAttr>")},
      {"string entry in a list table",
       Replaced("<PdmRelKeyToInstanceInfo>", "<PdmRelKeyToInstanceInfo><htStrAttr key= \"X\" value = \"Y\" />")},
      {"list in a set table", Replaced("<CatiaAttrNvSet>", "<CatiaAttrNvSet><htStrListAttr key= \"X\" />")},
      {"entry without value", Replaced("<TemporaryCatProdToRoot>", "<TemporaryCatProdToRoot><htStrAttr key= \"X\" />")},
      {"entry without key",
       Replaced("<TemporaryCatProdToRoot>", "<TemporaryCatProdToRoot><htStrAttr value = \"X\" />")},
      {"set entry without name",
       Replaced("<PersFileAttrNvSet>",
                "<PersFileAttrNvSet><htNvSetAttr key= \"X\" ><entry value = \"v\" /></htNvSetAttr>")},
      {"key twice",
       Replaced("<TemporaryCatProdToRoot>", "<TemporaryCatProdToRoot><htStrAttr key= \"T\" value = \"Q\" />")},
      {"list string twice", Replaced("<entry value = \"P/x.2\" />", "<entry value = \"P/x.1\" />")},
      {"table missing", Good.substr(0, Good.find("<TemporaryCatProdToRoot>")) +
                            Good.substr(Good.find("<SurPlusInstanceNamesForPartNumber>"))},
      {"table twice", Replaced("<CatiaAttrNvSet>", "<CatiaAttrNvSet></CatiaAttrNvSet><CatiaAttrNvSet>")},
      {"unknown element", Replaced("</ht>", "<Extra></Extra></ht>")},
      {"text inside a table", Replaced("<PersRefAttrNvSet>", "<PersRefAttrNvSet>junk")},
      {"entries in the always empty table",
       Replaced("<SurPlusInstanceNamesForPartNumber>",
                "<SurPlusInstanceNamesForPartNumber><htStrAttr key= \"X\" value = \"Y\" />")},
      {"instance info without slash",
       Replaced("<InstanceInfoToPdmRel>", "<InstanceInfoToPdmRel><htStrAttr key= \"NOSLASH\" value = \"R\" />")},
      {"truncated", Good.substr(0, Good.size() / 2)},
  };
  for (const Case& c : Cases) {
    SCOPED_TRACE(c.pcName);
    const HRESULT hr = Restore(c.Xml);
    EXPECT_TRUE(FAILED(hr));
    CATError::CATCleanLastError();
    EXPECT_EQ(Good, Saved());
  }
}

TEST_F(LoadRegistry, SaveFailsOnAControlCharacterItCannotCarry) {
  LM::Link(LM::PartNumberToPart, "A\x01", "K");
  CATUnicodeString usXml("before");
  EXPECT_EQ(kdn_test::kAssertionFailed,
            Outcome(g_KDNLoadManager.WriteToXml(&usXml)).substr(0, kdn_test::kAssertionFailed.size()));
  EXPECT_EQ("before", std::string(usXml.ConvertToChar()));
}

// A document saved under a new name is linked under its new PDM object name
// to the part and file given; without them its links go, the old name's
// links stay.
TEST_F(LoadRegistry, ADocumentsLinksFollowItsNameOrGo) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
  const KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  const KDNIPdmNode_var spFile = LmTestObjNode::Make("F1");
  LM::Link(LM::PdmObjNameToFile, "A/CAD Part", "F0");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDocument, spPart, spFile)));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F0", LM::LinkOf(LM::PdmObjNameToFile, "A/CAD Part"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(pDocument, NULL_var, NULL_var)));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F0", LM::LinkOf(LM::PdmObjNameToFile, "A/CAD Part"));
  EXPECT_EQ("AssertionFailedERR_1003 pDocument != NULL",
            Outcome(g_KDNLoadManager.UpdateCatDocToPdmObjLinks(NULL, spPart, spFile)));
  CATDocumentServices::Remove(*pDocument);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A product's part number follows it to the PDM part and file, and so do its
// document's file name (only where file names are independent of part
// numbers) and its document's PDM object name; without a file node the file
// links go and the part link stays. Without a part node nothing changes.
TEST_F(LoadRegistry, AProductsLinksFollowItsPartNumberOrGo) {
  for (const char* pcIndependent : {"false", "true"}) {
    SCOPED_TRACE(pcIndependent);
    const bool bIndependent = *pcIndependent == 't';
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"IndependentNativeFileName", pcIndependent}}));
    CATDocument* pDocument = nullptr;
    ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
    ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "B.CATPart").c_str()));
    const CATIProduct_var spProduct = LmTestDocProduct::Make("PN-B", pDocument);
    const KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
    const KDNIPdmNode_var spFile = LmTestObjNode::Make("F1");

    EXPECT_EQ("NoInterfaceERR_1002 spIPdmNodeOnPartObj",
              Outcome(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spProduct, NULL_var, spFile)));
    for (int iKind : {LM::PartNumberToPart, LM::PartNumberToFile}) EXPECT_EQ("", LM::LinkOf(iKind, "PN-B"));
    EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));

    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spProduct, spPart, spFile)));
    EXPECT_EQ("P1", LM::LinkOf(LM::PartNumberToPart, "PN-B"));
    EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ(bIndependent ? "F1" : "", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
    EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
    EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));

    ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "B.CATPart", "F9"));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.UpdatePsnNodeToPdmObjLinks(spProduct, spPart, NULL_var)));
    EXPECT_EQ("P1", LM::LinkOf(LM::PartNumberToPart, "PN-B"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ(bIndependent ? "" : "F9", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
    EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
    EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));

    CATDocumentServices::Remove(*pDocument);
    g_KDNLoadManager.CleanAllHashtables();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
}

// ---- the clean-up of a root's load ----

// A relation below the part number of an open document keeps its links,
// whichever was recorded first.
TEST_F(LoadRegistry, RootCleanUpSparesIndependentlyOfRecordingOrder) {
  CATDocument* pDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Part", pDocument));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pDocument, (m_Folder / "P.CATPart").c_str()));
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F", LmFileInfo("P.CATPart", "P"));
  KDNIPdmNode_var spOther = LmTestObjNode::Make("G", LmFileInfo("Q.CATPart", "Q"));
  KDNIPdmNode_var spRel = LmTestRelNode::Make("R");
  KDNFakePdmNodeCont::AddNode("F", spFile);
  KDNFakePdmNodeCont::AddNode("G", spOther);
  KDNFakePdmNodeCont::AddNode("R", spRel);
  for (bool bRelationFirst : {true, false}) {
    SCOPED_TRACE(bRelationFirst ? "relation recorded first" : "file recorded first");
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
    if (bRelationFirst) LM::LinkInstance("P/x.1", "R");
    LM::Link(LM::PartNumberToFile, "P", "F");
    LM::Link(LM::PartNumberToFile, "Q", "G");
    LM::LinkInstance("Q/y.1", "R2");
    if (!bRelationFirst) LM::LinkInstance("P/x.1", "R");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
    EXPECT_EQ("F", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ("R", LM::RelationOf("P/x.1"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "Q"));
    EXPECT_EQ("", LM::RelationOf("Q/y.1"));
    EXPECT_EQ("", LM::ListOf("ROOT", true));
  }
  // With the BOM part structure nothing is spared, an open document neither.
  for (const char* pcBom : {"false", "true"}) {
    SCOPED_TRACE(std::string("UseBomPartStructure ") + pcBom);
    ASSERT_EQ(S_OK, KDNStoreSession({{"UseBomPartStructure", pcBom}}));
    KDNFakePdmNodeCont::AddNode("FB", LmTestObjNode::Make("FB", LmFileInfo("P.CATPart", "P")));
    g_KDNLoadManager.CleanAllHashtables();
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
    LM::Link(LM::PartNumberToFile, "P", "FB");
    LM::LinkInstance("P/x.1", "R");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
    const bool bSpared = std::string(pcBom) == "false";
    EXPECT_EQ(bSpared ? "FB" : "", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ(bSpared ? "R" : "", LM::RelationOf("P/x.1"));
  }
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A CATPart shown in visualisation mode (a cgr of the cache in the session)
// keeps its links like an open document; another part and a drawing of the
// same name do not. The session is asked once for the whole clean-up.
TEST_F(LoadRegistry, RootCleanUpSparesPartsShownInVisualisationMode) {
  KDNIPdmNode_var spShown = LmTestObjNode::Make("F", LmFileInfo("Shown.CATPart", "S"));
  KDNIPdmNode_var spOther = LmTestObjNode::Make("G", LmFileInfo("Other.CATPart", "O"));
  KDNIPdmNode_var spDrawing = LmTestObjNode::Make("D", LmFileInfo("Shown.CATDrawing", "SD"));
  KDNFakePdmNodeCont::AddNode("F", spShown);
  KDNFakePdmNodeCont::AddNode("G", spOther);
  KDNFakePdmNodeCont::AddNode("D", spDrawing);
  const std::filesystem::path Cache = m_Folder / "cache" / "#02" / "parts";
  std::filesystem::create_directories(Cache);
  CATDocument* pCgr = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("cgr", pCgr));
  ASSERT_EQ(S_OK, CATDocumentServices::SaveAs(*pCgr, (Cache / "Shown.CATPart.2026-01-01-10.00.00.cgr").c_str()));

  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
  LM::Link(LM::FileNameToFile, "Shown.CATPart", "F");
  LM::Link(LM::PartNumberToFile, "S", "F");
  LM::Link(LM::PartNumberToFile, "O", "G");
  LM::Link(LM::PartNumberToFile, "SD", "D");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
  EXPECT_EQ("F", LM::LinkOf(LM::PartNumberToFile, "S"));
  EXPECT_EQ("F", LM::LinkOf(LM::FileNameToFile, "Shown.CATPart"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "O"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "SD"));
  EXPECT_EQ("", LM::ListOf("ROOT", true));
  Delete_Session("test");
}

// A root's clean-up given back (a load of the root that failed before it
// linked anything): every link with its index entries, the drawing's part
// link, the instances in their relation's order and at their places in the
// parent's child list, that list's mark of the load and the root's record
// are as before, the saved registry byte for byte. Where the load
// registered a key anew meanwhile, its later link stays; what it recorded
// under the root follows the keys recorded before, so the root's next
// clean-up reaches everything.
TEST_F(LoadRegistry, RootCleanUpGivenBackLeavesTheLinksAsTheyWere) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  CATListValCATUnicodeString Children;
  for (const char* pcInfo : {"P/a.1", "P/b.1", "P/c.1"}) Children.Append(pcInfo);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("P", Children, 1));
  // The load that recorded them has ended.
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
  LM::Link(LM::PartNumberToPart, "P", "K");
  LM::Link(LM::PartNumberToFile, "P", "F");
  LM::Link(LM::PdmObjNameToFile, "P/CAD Part", "F");
  LM::Link(LM::PdmObjNameToFile, "D/CAD Drawing", "G");
  LM::LinkInstance("P/b.1", "R");
  LM::LinkInstance("P/c.1", "R");
  ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
  // The drawing's part, registered outside this root's loads: only the
  // drawing's own clean-up takes its part link away.
  LM::Link(LM::PdmObjNameToPart, "D/CAD Drawing", "KD");
  const std::string Before = Saved();
  ASSERT_EQ("PdmObjNameToPartLink:D/CAD Drawing", LM::IndexOf("KD"));
  ASSERT_EQ("K|F|G|R", LM::ListOf("ROOT", true));
  auto ChildList = [] {
    CATListValCATUnicodeString Infos;
    unsigned char bProcessed = 0;
    EXPECT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Infos, 1, NULL));
    EXPECT_EQ(S_OK, g_KDNLoadManager.ChildInstanceNamesAreProcessed("P", &bProcessed, 1));
    std::string Text = bProcessed ? "marked:" : "";
    for (int i = 1; i <= Infos.Size(); ++i) Text += std::string(i > 1 ? "|" : "") + Infos[i].ConvertToChar();
    return Text;
  };

  for (bool bRegisteredMeanwhile : {false, true}) {
    SCOPED_TRACE(bRegisteredMeanwhile ? "the load registered keys meanwhile" : "nothing registered meanwhile");
    KDNRemovedRootLinks Removed;
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT", &Removed));
    EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "D/CAD Drawing"));
    EXPECT_EQ("", LM::RelationOf("P/b.1"));
    EXPECT_EQ("marked:P/a.1", ChildList());
    EXPECT_EQ("", LM::ListOf("ROOT", true));
    EXPECT_EQ("ROOT", std::string(Removed.GetRootPartNumber().ConvertToChar()));
    EXPECT_EQ(7, Removed.GetLinkCount());
    if (bRegisteredMeanwhile) {
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("ROOT"));
      LM::Link(LM::PartNumberToFile, "P", "F2");
      LM::Link(LM::PartNumberToFile, "N", "H");
      ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    }
    ASSERT_EQ(S_OK, g_KDNLoadManager.PutBackRemovedRootLinks(&Removed));
    EXPECT_TRUE(Removed.IsEmpty());
    EXPECT_EQ("KD", LM::LinkOf(LM::PdmObjNameToPart, "D/CAD Drawing"));
    EXPECT_EQ("F", LM::LinkOf(LM::PdmObjNameToFile, "P/CAD Part"));
    EXPECT_EQ("R", LM::RelationOf("P/c.1"));
    EXPECT_EQ("P/b.1|P/c.1", LM::ListOf("R", false));
    EXPECT_EQ("P/a.1|P/b.1|P/c.1", ChildList());
    EXPECT_EQ("PartNumberToPartLink:P", LM::IndexOf("K"));
    EXPECT_EQ("PdmObjNameToPartLink:D/CAD Drawing", LM::IndexOf("KD"));
    if (!bRegisteredMeanwhile) {
      EXPECT_EQ("PartNumberToFileLink:P;PdmObjNameToFileLink:P/CAD Part", LM::IndexOf("F"));
      EXPECT_EQ(Before, Saved());
      continue;
    }
    EXPECT_EQ("F2", LM::LinkOf(LM::PartNumberToFile, "P"));
    EXPECT_EQ("PdmObjNameToFileLink:P/CAD Part", LM::IndexOf("F"));
    EXPECT_EQ("K|F|G|R|F2|H", LM::ListOf("ROOT", true));
    ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveLinksForRootPartNumber("ROOT"));
    for (int iKind : {LM::PartNumberToPart, LM::PartNumberToFile, LM::PdmObjNameToPart})
      EXPECT_EQ("", LM::LinkOf(iKind, iKind == LM::PdmObjNameToPart ? "D/CAD Drawing" : "P"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "N"));
    EXPECT_EQ("", LM::RelationOf("P/b.1"));
  }
  // Nothing held: nothing to give back.
  KDNRemovedRootLinks Nothing;
  EXPECT_EQ(S_OK, g_KDNLoadManager.PutBackRemovedRootLinks(&Nothing));
}

// ---- attribute sets and records ----

TEST_F(LoadRegistry, ChildListsRefuseEntriesTheyWouldReadBackOtherwise) {
  CATListValCATUnicodeString Infos;
  Infos.Append("P/a.1");
  Infos.Append("P/b.1");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetChildInstanceInfosAtLoad("P", Infos, 1));
  unsigned char bProcessed = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.ChildInstanceNamesAreProcessed("P", &bProcessed, 1));
  EXPECT_EQ(1, bProcessed) << "the mark is read where it is written";
  for (const char* pcBad : {"P/c|d.1", ""}) {
    CATListValCATUnicodeString Bad = Infos;
    Bad.Append(pcBad);
    EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.SetChildInstanceInfosAtLoad("P", Bad, 1))
                                              .substr(0, kdn_test::kAssertionFailed.size()));
  }
  CATListValCATUnicodeString Read;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Read, 1, NULL));
  EXPECT_TRUE(Read == Infos);
  // Removing a relation takes its instance out of the parent's list.
  LM::LinkInstance("P/a.1", "R");
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(LmTestRelNode::Make("R")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildInstanceInfosAtLoad("P", &Read, 1, NULL));
  ASSERT_EQ(1, Read.Size());
  EXPECT_EQ("P/b.1", std::string(Read[1].ConvertToChar()));
}

// The reference attributes of a product are kept under the part number its
// link gives, one value per name, a persistent and a temporary value apart;
// a read of what was never written fails, an empty value is a value. The PDM
// node type reads empty until it is set; the origin of a duplicated drawing
// is kept under the drawing's file name.
TEST_F(LoadRegistry, ReferenceAttributesNodeTypeAndOriginOfADrawing) {
  const CATIProduct_var spProduct = LmTestProduct::Make("PN-R");
  auto Read = [](const CATIProduct_var& spOf, const char* pcName, unsigned char bPersistent) {
    CATUnicodeString usValue = "untouched";
    const HRESULT hr = g_KDNLoadManager.GetPsnNodeRefAttr(spOf, pcName, &usValue, 0, bPersistent);
    return SUCCEEDED(hr) ? "'" + usValue.ConvertToStdString() + "'" : Outcome(hr);
  };
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find", Read(spProduct, "Note", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Note", "first", 0, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Note", "second", 0, 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Note", "temporary", 0, 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spProduct, "Empty", "", 0, 1));
  EXPECT_EQ("'second'", Read(spProduct, "Note", 1));
  EXPECT_EQ("'temporary'", Read(spProduct, "Note", 0));
  EXPECT_EQ("''", Read(spProduct, "Empty", 1));
  EXPECT_EQ(0u, Read(spProduct, "Other", 1).rfind("HResultFailedERR_1001", 0));
  CATUnicodeString usByKey;
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPsnNodeRefAttr(CATUnicodeString("PN-R"), "Note", &usByKey, 1));
  EXPECT_EQ("second", usByKey.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  EXPECT_EQ("'second'", Read(spProduct, "Note", 1));
  EXPECT_EQ("HResultFailedERR_1001 KDNHashTableUtil::Find", Read(spProduct, "Note", 0));
  // A write without a name fails, the set it made stays.
  const CATIProduct_var spOther = LmTestProduct::Make("PN-S");
  EXPECT_NE(S_OK, g_KDNLoadManager.SetPsnNodeRefAttr(spOther, "", "x", 0, 1));
  CATError::CATCleanLastError();
  EXPECT_EQ(0u, Read(spOther, "Note", 1).rfind("HResultFailedERR_1001", 0));
  EXPECT_EQ(std::string::npos, Read(spOther, "Note", 1).find("KDNHashTableUtil::Find"));

  CATUnicodeString usType = "untouched";
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spOther, &usType, 0));
  EXPECT_EQ("", usType.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetPdmNodeType(spOther, "Assembly", 0));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetPdmNodeType(spOther, &usType, 0));
  EXPECT_EQ("Assembly", usType.ConvertToStdString());
  EXPECT_EQ("'Assembly'", Read(spOther, "PdmNodeType", 1));

  CATUnicodeString usOrigin = "untouched";
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetOriginatesFrom("D.CATDrawing", &usOrigin)));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetOriginatesFrom("D.CATDrawing", "K9"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.GetOriginatesFrom("D.CATDrawing", &usOrigin));
  EXPECT_EQ("K9", usOrigin.ConvertToStdString());
  EXPECT_EQ("K9", LM::FileAttr("D.CATDrawing", "OriginatedFromCad"));
  EXPECT_EQ(0u, Outcome(g_KDNLoadManager.GetOriginatesFrom("", &usOrigin)).rfind(kdn_test::kAssertionFailed, 0));
  EXPECT_EQ(0u, Outcome(g_KDNLoadManager.SetOriginatesFrom("E.CATDrawing", "")).rfind(kdn_test::kAssertionFailed, 0));
  EXPECT_EQ("<none>", LM::FileAttr("E.CATDrawing", "OriginatedFromCad"));
}

// Temporary CATProducts: the children recorded last for a part number, an
// empty list still a record; the parent link of a part number; PDM keys
// whose part number was verified, kept over the clean-up of the temporary
// tables and dropped with everything else.
TEST_F(LoadRegistry, TemporaryCatProductsParentLinksAndVerifiedKeys) {
  unsigned char bHas = 7;
  CATListValCATUnicodeString PartNumbers;
  PartNumbers.Append("kept");
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, &PartNumbers));
  EXPECT_EQ(0, bHas);
  EXPECT_EQ(1, PartNumbers.Size());

  const KDNIPdmNode_var spFirst = LmTestObjNode::Make("C1");
  const KDNIPdmNode_var spSecond = LmTestObjNode::Make("C2");
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("T1", kdn_test::ObjectList({spFirst})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("T1", kdn_test::ObjectList({spSecond})));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddChildPsnNodesForTempCatProd("T2", CATListValCATBaseUnknown_var()));
  CATListValCATBaseUnknown_var Children = kdn_test::ObjectList({spFirst});
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("T1", &Children, 0));
  ASSERT_EQ(1, Children.Size());
  EXPECT_TRUE(Children[1] == CATBaseUnknown_var(spSecond)) << "the second list only";
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("T2", &Children, 0));
  EXPECT_EQ(0, Children.Size());
  Children = kdn_test::ObjectList({spFirst});
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("NONE", &Children, 1));
  EXPECT_EQ(0, Children.Size());
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, &PartNumbers));
  EXPECT_EQ(1, bHas);
  ASSERT_EQ(3, PartNumbers.Size()) << "appended to what the list held";
  EXPECT_EQ(1, PartNumbers.Locate("T1") > 1 && PartNumbers.Locate("T2") > 1 ? 1 : 0);
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempCatProductEntry("T1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempCatProductEntry("T1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetChildrenForTempCatProd("T1", &Children, 0));
  EXPECT_EQ(0, Children.Size());

  CATUnicodeString usParent = "untouched";
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetTempProdLinkForPartNumber("T1", &usParent)));
  EXPECT_EQ("untouched", usParent.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddTempProdToParentLink("T1", "P1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddTempProdToParentLink("T1", "P2"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempProdLinkForPartNumber("T1", &usParent));
  EXPECT_EQ("P2", usParent.ConvertToStdString());
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempProdToParentLink("T1", 1));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemoveTempProdToParentLink("T1", 1));
  EXPECT_EQ("fail", Outcome(g_KDNLoadManager.GetTempProdLinkForPartNumber("T1", &usParent)));

  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddVerifiedPsnPartnumberById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanTemporaryHashtables());
  EXPECT_EQ(1, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("k1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, nullptr));
  EXPECT_EQ(1, bHas) << "the temporary clean-up keeps the children";
  g_KDNLoadManager.CleanAllHashtables();
  EXPECT_EQ(0, g_KDNLoadManager.IsPartnumberVerifiedById("K1"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetTempCatProdPartNumbers(&bHas, nullptr));
  EXPECT_EQ(0, bHas);
}

TEST_F(LoadRegistry, GettersDoNotWriteAndSyncReasonsRoundTrip) {
  unsigned char bContent = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("A.CATPart", &bContent, NULL));
  EXPECT_EQ(kEmptyHt, Saved());
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot("P", 1, "arc.zip"));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot("P", &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("arc.zip", std::string(usArchive.ConvertToChar()));

  KDNIPdmObjNode_var spNode(LmTestObjNode::Make("K", LmFileInfo(nullptr, "P")));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetSyncIsNecessary(spNode, static_cast<KDNSyncReason>(3))));
  unsigned char bNecessary = 0;
  unsigned int uiReasons = 0;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, &uiReasons));
  EXPECT_EQ(1, bNecessary);
  EXPECT_EQ(3u, uiReasons);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spNode, KDN_SYNC_REASON_SYNC_NOT_NECESSARY));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, &uiReasons));
  EXPECT_EQ(0, bNecessary);
  EXPECT_EQ(0u, uiReasons);
  // The node leaving the session resets the reference flags of its part number.
  ASSERT_EQ(S_OK, LM::SetRefAttr("P", "IsAuxFile", "true"));
  ASSERT_EQ(S_OK, LM::SetRefAttr("P", "PdmNodeType", "BOM"));
  ASSERT_EQ(S_OK, LM::SetRefAttr("P", "CreatedAtLoad", "true", 0));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(KDNIPdmNode_var(spNode)));
  const struct {
    const char* pcName;
    unsigned char bPersistent;
    const char* pcValue;
  } Reset[] = {{"IsAuxFile", 1, "false"},
               {"IgnoreAtUpdateRef", 1, "false"},
               {"PdmNodeType", 1, ""},
               {"CreatedAtLoad", 0, "false"},
               {"ProcessOnlyDirectChildNodes", 1, "false"},
               {"Is2DCatProduct", 1, "false"}};
  for (const auto& r : Reset) {
    SCOPED_TRACE(r.pcName);
    CATUnicodeString usValue;
    ASSERT_EQ(S_OK, g_KDNLoadManager.GetPsnNodeRefAttr("P", r.pcName, &usValue, r.bPersistent));
    EXPECT_EQ(r.pcValue, std::string(usValue.ConvertToChar()));
  }
}

// A part and its file of one CATIA part number keep their own new-in-update
// marks (the key is class and part number); a node never marked has none to
// read, and the text form takes its text as the whole key.
TEST_F(LoadRegistry, NewInUpdateMarksAreKeptPerClassAndPartNumber) {
  KDNIPdmNode_var spPart(LmTestObjNode::Make("KP", LmClassFileInfo("Part", nullptr, nullptr, "PN")));
  KDNIPdmNode_var spFile(LmTestObjNode::Make("KF", LmClassFileInfo("CAD", "pn.CATPart", nullptr, "PN")));
  unsigned char bNew = 7;
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetNewInUpdate(spPart, &bNew)));
  CATError::CATCleanLastError();
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetNewInUpdate(spPart, 1)));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.SetNewInUpdate(spFile, 0)));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(spPart, &bNew));
  EXPECT_EQ(1, bNew);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(spFile, &bNew));
  EXPECT_EQ(0, bNew);
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetNewInUpdate(CATUnicodeString("Part/PN"), &bNew));
  EXPECT_EQ(1, bNew);
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetNewInUpdate(CATUnicodeString("PN"), &bNew)));
  CATError::CATCleanLastError();
}

// Stored reasons that are no number fail the read that asks for them; the
// read that does not ask still answers. A part number without any mark
// needs no synchronisation, for no reason.
TEST_F(LoadRegistry, SyncReasonsThatAreNoNumberFailOnlyTheReadOfTheReasons) {
  KDNIPdmObjNode_var spNode(LmTestObjNode::Make("K", LmFileInfo(nullptr, "P")));
  KDNIPdmObjNode_var spBare(LmTestObjNode::Make("B", LmFileInfo(nullptr, "BARE")));
  unsigned char bNecessary = 7;
  unsigned int uiReasons = 7;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spBare, &bNecessary, &uiReasons));
  EXPECT_EQ(0, bNecessary);
  EXPECT_EQ(0u, uiReasons);
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetSyncIsNecessary(spNode, KDN_SYNC_REASON_DUPLICATE));
  ASSERT_EQ(S_OK, LM::SetRefAttr("P", "SyncReasons", "many"));
  EXPECT_EQ(kdn_test::kAssertionFailed, Outcome(g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, &uiReasons))
                                            .substr(0, kdn_test::kAssertionFailed.size()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetSyncIsNecessary(spNode, &bNecessary, NULL));
  EXPECT_EQ(1, bNecessary);
}

// The part-to-file relations to delete are a set: a key added twice is gone
// after one removal; removing a key that is not there is no failure.
TEST_F(LoadRegistry, PartToFileRelationsToDeleteAreASet) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-1")));
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-1")));
  EXPECT_EQ(1, g_KDNLoadManager.HasPartToFileRelToDelete("F-1"));
  EXPECT_EQ(0, g_KDNLoadManager.HasPartToFileRelToDelete("F-2"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-1", TRUE));
  EXPECT_EQ(0, g_KDNLoadManager.HasPartToFileRelToDelete("F-1"));
  EXPECT_EQ(S_OK, g_KDNLoadManager.RemovePartToFileRelToDeleteEntry("F-1", TRUE));
  // Not saved with the session, and gone with everything else.
  ASSERT_EQ(S_OK, g_KDNLoadManager.AddPartToFileRelToDelete(KDNFakeRepNode::Make("F-3")));
  EXPECT_EQ(kEmptyHt, Saved());
  ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
  EXPECT_EQ(0, g_KDNLoadManager.HasPartToFileRelToDelete("F-3"));
}

TEST_F(LoadRegistry, CatiaAttributesAreHandedOutAsCopies) {
  CATListValCATUnicodeString Names, Values;
  Names.Append("CatiaPartNumber");
  Values.Append("P");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaAttributes("K", Names, Values));
  CATListValCATUnicodeString ReadNames, ReadValues;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttributes("K", &ReadNames, &ReadValues));
  g_KDNLoadManager.CleanAllHashtables();
  ASSERT_EQ(1, ReadValues.Size());
  EXPECT_EQ("P", std::string(ReadValues[1].ConvertToChar()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttributes("K", &ReadNames, &ReadValues));
  EXPECT_EQ(0, ReadNames.Size());
}

// ---- registering loaded files ----

TEST_F(LoadRegistry, CatiaFileItemsAreRegisteredUnderTheirNamesAndPartNumbers) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  const auto Info = LmClassFileInfo;
  KDNIPdmNode_var spPartFile = LmTestObjNode::Make("F1", Info("CAD Part", "B.CATPart", "B/CAD Part", "PN-B"));
  KDNIPdmNode_var spDrawing = LmTestObjNode::Make("D1", Info("CAD Drawing", "B.CATDrawing", "B/CAD Drawing", nullptr));
  KDNIPdmNode_var spPart = LmTestObjNode::Make("P1");
  // The part number the load reads from the node (LoadPdmNodeInfos).
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPartFile, NULL, "PN-B", NULL_var, NULL)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  CATUnicodeString usValue;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaAttr("F1", KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usValue));
  EXPECT_EQ("PN-B", std::string(usValue.ConvertToChar()));
  // Without part number and product: the object name, to the file and to the
  // part given.
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spDrawing, NULL, "", spPart, NULL)));
  EXPECT_EQ("D1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Drawing"));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Drawing"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, ""));
  // Finding them again: the part through the file name's object name, the
  // file by part number first, else by file name with its extension.
  KDNFakePdmNodeCont::AddNode("F1", spPartFile);
  KDNFakePdmNodeCont::AddNode("P1", spPart);
  LM::Link(LM::PdmObjNameToPart, "B/CAD Part", "P1");
  LM::Link(LM::FileNameToFile, "C.CATPart", "F1");
  KDNIPdmNode_var spFound;
  EXPECT_EQ("ok", Outcome(g_KDNLoadManager.GetPartFromFileName(NULL_var, "B.CATPart", &spFound)));
  EXPECT_TRUE(spFound == spPart);
  EXPECT_EQ("HResultFailedERR_1001 GetPdmPartForPdmObjName",
            Outcome(g_KDNLoadManager.GetPartFromFileName(NULL_var, "X.CATPart", &spFound)));
  EXPECT_TRUE(!spFound);
  EXPECT_EQ("ok",
            Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, "PN-B", "zzz", "CATPart", &spFound, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(spFound == spPartFile);
  for (const char* pcFileName : {"C", "C.CATPart"}) {
    spFound = NULL_var;
    EXPECT_EQ("ok",
              Outcome(g_KDNLoadManager.GetPdmFile(NULL_var, "", pcFileName, "CATPart", &spFound, LINK_INFO_DEFAULT)))
        << pcFileName;
    EXPECT_TRUE(spFound == spPartFile);
  }
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetPdmFile(NULL_var, "NONE", "D", "CATPart", &spFound, LINK_INFO_DEFAULT)));
  EXPECT_TRUE(!spFound);
  CATError::CATCleanLastError();
  // For a product whose part number the file's differs from: the product's
  // link takes the file's part number, and an archive-root mark moves with
  // it under the same archive name.
  const CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), 1, "OLD.RVQArchive"));
  CATIProduct_var spForProduct = spProduct;
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPartFile, &spForProduct, "", NULL_var, NULL)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  CATUnicodeString usLinkPartNumber;
  ASSERT_EQ(S_OK, KDNILinkToKdn_var(spProduct)->GetCatiaPartNumberForLink(&usLinkPartNumber, FALSE, NULL));
  EXPECT_EQ("PN-B", std::string(usLinkPartNumber.ConvertToChar()));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-B"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  EXPECT_EQ("OLD.RVQArchive", std::string(usArchive.ConvertToChar()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), &bRoot, &usArchive));
  EXPECT_EQ(0, bRoot);
  // A node that is no CATIA file.
  EXPECT_EQ("AssertionFailedERR_1003 bIsCatiaFileNode",
            Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spPart, NULL, "", NULL_var, NULL)));
  // A drawing's file leaving the session takes its object name's part link
  // with it; a part's file leaves its object name's part link alone.
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(spDrawing));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Drawing"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Drawing"));
  ASSERT_EQ(S_OK, g_KDNLoadManager.RemovePdmNodeData(spPartFile));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("P1", LM::LinkOf(LM::PdmObjNameToPart, "B/CAD Part"));
  // A CATIA file leaving the session leaves no archive root behind.
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-B"), &bRoot, &usArchive));
  EXPECT_EQ(0, bRoot);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A file whose CATIA file name the load keeps in the session in another
// version gets no link at all: the products of this load stand for the
// version in session. The father of the product given changes, so its
// document is marked dirty; the version in session itself is registered.
TEST_F(LoadRegistry, AFileKeptInTheSessionInAnotherVersionGetsNoLink) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  std::map<std::string, std::string> Info = LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B");
  Info["KdnVersion"] = "2";
  KDNIPdmNode_var spOtherVersion = LmTestObjNode::Make("F2", Info);
  Info["KdnVersion"] = "1";
  KDNIPdmNode_var spVersionInSession = LmTestObjNode::Make("F1", Info);
  KDNILoadCtx_var spLoadCtx = LmTestLoadCtx::Make({{"B.CATPart", "1"}});
  CATDocument* pFatherDocument = nullptr;
  ASSERT_EQ(S_OK, CATDocumentServices::New("Product", pFatherDocument));
  pFatherDocument->SetDirty(FALSE);
  CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD", LmTestDocumentProduct::Make("ASM", pFatherDocument));

  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spOtherVersion, NULL, "PN-B", NULL_var, &spLoadCtx)));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_FALSE(pFatherDocument->IsDirty()) << "no product, nothing changes";

  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spOtherVersion, &spProduct, "", NULL_var, &spLoadCtx)));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spProduct));
  EXPECT_TRUE(pFatherDocument->IsDirty());
  CATUnicodeString usValue;
  EXPECT_TRUE(FAILED(g_KDNLoadManager.GetCatiaAttr("F2", KDNPdmSessionUtil::GetCatiaPartNumberAttr(), &usValue)));
  CATError::CATCleanLastError();

  ASSERT_EQ("ok",
            Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spVersionInSession, &spProduct, "", NULL_var, &spLoadCtx)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("PN-B", LmTestProduct::LinkPartNumberOf(spProduct));
  CATDocumentServices::Remove(*pFatherDocument);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// The files of a structure load: each by its PDM object name; a file with a
// CATIA part number also by that part number, a drawing never; a file the
// load keeps in the session in another version not at all.
TEST_F(LoadRegistry, TheFilesOfALoadAreRegisteredThroughItsContext) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  std::map<std::string, std::string> Clash = LmClassFileInfo("CAD Part", "C.CATPart", "C/CAD Part", "PN-C");
  Clash["KdnVersion"] = "3";
  CATListValCATBaseUnknown_var Files;
  std::map<std::string, std::string> Part = LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B");
  std::map<std::string, std::string> Drawing = LmClassFileInfo("CAD Drawing", "B.CATDrawing", "B/CAD Drawing", "PN-D");
  Part["KdnVersion"] = Drawing["KdnVersion"] = "1";
  Files.Append(LmTestObjNode::Make("F1", Part));
  Files.Append(LmTestObjNode::Make("D1", Drawing));
  Files.Append(LmTestObjNode::Make("C3", Clash));
  KDNILoadCtx_var spLoadCtx = LmTestLoadCtx::Make({{"C.CATPart", "2"}});
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.LoadPdmNodeInfos(&spLoadCtx, Files)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Part"));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("D1", LM::LinkOf(LM::PdmObjNameToFile, "B/CAD Drawing"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-D"));
  EXPECT_EQ("", LM::LinkOf(LM::PdmObjNameToFile, "C/CAD Part"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-C"));
  // Without a load context nothing is registered.
  KDNILoadCtx_var spNoCtx;
  EXPECT_EQ("NoInterfaceERR_1002 *pspILoadCtx", Outcome(g_KDNLoadManager.LoadPdmNodeInfos(&spNoCtx, Files)));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A multishape product keeps the part number of its own link; an archive
// mark still moves to the part number of the file.
TEST_F(LoadRegistry, AMultishapeProductKeepsItsLinkPartNumber) {
  ASSERT_EQ(S_OK, LmStoreCadFileClasses());
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B"));
  CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
  dynamic_cast<LmTestProduct*>(static_cast<CATBaseUnknown*>(spProduct))->m_bMultishape = true;
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-OLD"), 1, "OLD.RVQArchive"));
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, &spProduct, "", NULL_var, NULL)));
  EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spProduct));
  unsigned char bRoot = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveRoot(CATUnicodeString("PN-B"), &bRoot, &usArchive));
  EXPECT_EQ(1, bRoot);
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// With BOM parts in a non-BOM structure the product's link takes the part
// number of the one part the file belongs to, else the file's own; the file
// stays linked under the part number it came with.
TEST_F(LoadRegistry, WithBomPartsTheProductTakesThePartNumberOfTheFilesPart) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATPartCheckInOutFormat", "Native CATPart"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"UseBomPartStructure", "true"},
                                   {"AllowBomInNonBomStructure", "true"},
                                   {"KdnPartToCadDocRelation", "Part CAD"},
                                   {"catiaPartNumberAttribute", "item_number"},
                                   {"cadPartNumberAttribute", "item_number"}}));
  ASSERT_EQ("item_number", KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue().ConvertToStdString());
  std::map<std::string, std::string> Info = LmClassFileInfo("CAD Part", "B.CATPart", "B/CAD Part", "PN-B");
  Info["attr:item_number"] = "FILE-7";
  KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", Info);
  LmTestObjNode* pFile = dynamic_cast<LmTestObjNode*>(static_cast<CATBaseUnknown*>(spFile));
  const KDNIPdmNode_var spPart = LmTestObjNode::Make("P1", {{"attr:item_number", "BOM-7"}});
  const KDNIPdmNode_var spOtherPart = LmTestObjNode::Make("P2", {{"attr:item_number", "BOM-8"}});
  struct Row {
    std::vector<KDNIPdmNode_var> Parts;
    const char* pcLinkPartNumber;
  } Rows[] = {{{spPart}, "BOM-7"}, {{}, "FILE-7"}, {{spPart, spOtherPart}, "FILE-7"}};
  for (const Row& r : Rows) {
    SCOPED_TRACE(r.pcLinkPartNumber);
    pFile->m_LeftParts = r.Parts;
    CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, &spProduct, "", NULL_var, NULL)));
    EXPECT_EQ(r.pcLinkPartNumber, LmTestProduct::LinkPartNumberOf(spProduct));
    EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, r.pcLinkPartNumber));
  }
  pFile->m_LeftParts.clear();
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// A design table is known by its PDM object name only, whatever part number
// or product comes with it.
TEST_F(LoadRegistry, ADesignTableIsRegisteredUnderItsObjectNameOnly) {
  ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                   {"CATPartType", "CAD Part"},
                                   {"CATProductType", "CAD Assembly"},
                                   {"CATDrawingType", "CAD Drawing"},
                                   {"CATDesignTableType", "CAD DesignTable"}}));
  KDNIPdmNode_var spTable =
      LmTestObjNode::Make("T1", LmClassFileInfo("CAD DesignTable", "Sizes.xls", "Sizes/CAD DesignTable", "PN-T"));
  CATIProduct_var spProduct = LmTestProduct::Make("PN-OLD");
  ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spTable, &spProduct, "PN-T", NULL_var, NULL)));
  EXPECT_EQ("T1", LM::LinkOf(LM::PdmObjNameToFile, "Sizes/CAD DesignTable"));
  EXPECT_EQ("", LM::LinkOf(LM::PartNumberToFile, "PN-T"));
  EXPECT_EQ("PN-OLD", LmTestProduct::LinkPartNumberOf(spProduct));
  KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
}

// With independent native file names a file found by its file name stands
// for the product only while the part number recorded at load is the one
// asked for; the site may switch that check off, in any letter case.
TEST_F(LoadRegistry, FileFoundByNameMustKeepThePartNumberOfItsLoad) {
  struct Row {
    const char* pcIndependent;
    const char* pcCheckSetting;  // nullptr: the schema sets nothing
    const char* pcPartNumber;
    bool bFound;
  } Rows[] = {
      {"true", nullptr, "PN-B", true},   {"true", nullptr, "PN-X", false}, {"true", "true", "PN-X", false},
      {"true", "false", "PN-X", true},   {"true", "FALSE", "PN-X", true},  {"false", nullptr, "PN-X", true},
      {"true", nullptr, "", true},
  };
  for (const Row& row : Rows) {
    SCOPED_TRACE(std::string(row.pcIndependent) + " " + (row.pcCheckSetting ? row.pcCheckSetting : "-") + " '" +
                 row.pcPartNumber + "'");
    kdn_current_schema_test::SchemaXml xml;
    if (row.pcCheckSetting)
      xml.Add(std::string("<settings><setting name=\"CheckForChangedCatiaPartNumberSinceLoad\" value=\"") +
              row.pcCheckSetting + "\"/></settings>");
    kdn_current_schema_test::CurrentSchema current(xml);
    ASSERT_NE(nullptr, current.Schema());
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"IndependentNativeFileName", row.pcIndependent}}));
    KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", LmClassFileInfo("CAD Part", "B.CATPart", nullptr, "PN-B"));
    KDNFakePdmNodeCont::AddNode("F1", spFile);
    ASSERT_EQ(S_OK, LM::Link(LM::FileNameToFile, "B.CATPart", "F1"));
    KDNIPdmNode_var spFound;
    const HRESULT hr =
        g_KDNLoadManager.GetPdmFile(NULL_var, row.pcPartNumber, "B", "CATPart", &spFound, LINK_INFO_DEFAULT);
    CATError::CATCleanLastError();
    EXPECT_EQ(row.bFound, SUCCEEDED(hr));
    EXPECT_EQ(row.bFound, spFound == spFile);
    ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
    KDNFakePdmNodeCont::Clear();
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
}

// A file registered again while another root is loaded: its links stand, so
// nothing changes but the root's record, which names the file's key once,
// whichever of its links (object name, part number, native file name) were
// registered.
TEST_F(LoadRegistry, CatiaFileRegisteredAgainIsRecordedOnceForTheRootBeingLoaded) {
  for (const char* pcIndependent : {"false", "true"}) {
    SCOPED_TRACE(pcIndependent);
    ASSERT_EQ(S_OK, KDNStoreSession({{"CatiaFileType", "CAD"},
                                     {"CATPartType", "CAD Part"},
                                     {"CATPartCheckInOutFormat", "Native CATPart"},
                                     {"CATProductType", "CAD Assembly"},
                                     {"CATProductCheckInOutFormat", "Native CATProduct"},
                                     {"CATDrawingType", "CAD Drawing"},
                                     {"CATDrawingCheckInOutFormat", "Native CATDrawing"},
                                     {"IndependentNativeFileName", pcIndependent}}));
    std::map<std::string, std::string> Entries = LmFileInfo("B.CATPart", "PN-B");
    Entries["class"] = "CAD Part";
    Entries["KdnPdmFileObjInfo"] = "B/CAD Part";
    KDNIPdmNode_var spFile = LmTestObjNode::Make("F1", Entries);
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("FIRST"));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, "PN-B", NULL_var, NULL)));
    EXPECT_EQ("F1", LM::ListOf("FIRST", true));
    const unsigned long ulBefore = KDNLoadManager::ChangeCount();
    const std::string IndexBefore = LM::IndexOf("F1");
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded("AGAIN"));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, "PN-B", NULL_var, NULL)));
    ASSERT_EQ("ok", Outcome(g_KDNLoadManager.AddCatiaFilePdmItem(spFile, NULL, "PN-B", NULL_var, NULL)));
    ASSERT_EQ(S_OK, KDNGlobVarsUtil::SetPartNumberBeingLoaded(""));
    EXPECT_EQ("F1", LM::ListOf("AGAIN", true));
    EXPECT_EQ("F1", LM::ListOf("FIRST", true));
    EXPECT_EQ(IndexBefore, LM::IndexOf("F1"));
    EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());
    EXPECT_EQ("F1", LM::LinkOf(LM::PartNumberToFile, "PN-B"));
    EXPECT_EQ(std::string(pcIndependent) == "true" ? "F1" : "", LM::LinkOf(LM::FileNameToFile, "B.CATPart"));
    ASSERT_EQ(S_OK, g_KDNLoadManager.CleanAllHashtables());
    KDNPdmSessionUtil::RemoveAllPdmSessionAttributes();
  }
}

// The registry's pairs of values of one key (archive content and its
// archive, auxiliary file and its part type): set on a key new to the table
// and again on one it holds, each value reads back, and writing the values a
// key has changes nothing.
TEST_F(LoadRegistry, PairsOfValuesOfOneKeyReadBackAndStandAsWritten) {
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent("a.CATPart", 1, "pack.zip"));
  unsigned char bContent = 0;
  CATUnicodeString usArchive;
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("a.CATPart", &bContent, &usArchive));
  EXPECT_EQ(1, bContent);
  EXPECT_EQ("pack.zip", std::string(usArchive.ConvertToChar()));
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent("a.CATPart", 0, ""));
  usArchive = "untouched";
  ASSERT_EQ(S_OK, g_KDNLoadManager.GetCatiaFileIsRvqArchiveContent("a.CATPart", &bContent, &usArchive));
  EXPECT_EQ(0, bContent);
  EXPECT_EQ("untouched", std::string(usArchive.ConvertToChar())) << "not in an archive: no archive is read";
  EXPECT_EQ("", LM::FileAttr("a.CATPart", "RvqArchiveFileName")) << "the archive's name is written empty";
  EXPECT_EQ("false", LM::FileAttr("a.CATPart", "IsRvqArchiveContent"));
  const std::string Before = Saved();
  const unsigned long ulBefore = KDNLoadManager::ChangeCount();
  ASSERT_EQ(S_OK, g_KDNLoadManager.SetCatiaFileIsRvqArchiveContent("a.CATPart", 0, ""));
  EXPECT_EQ(ulBefore, KDNLoadManager::ChangeCount());
  EXPECT_EQ(Before, Saved());
}

}  // namespace
