#ifndef KDNFileUtilPdmTestNode_h
#define KDNFileUtilPdmTestNode_h
// A PDM file object of the file-service tests: a PDM key, a class name,
// KdnInfo entries (set by the test or written by the code), string
// attributes set by the test, and the parts left of it through a relation
// type (what GetLeftNodes answers). Defined in KDNFileUtilPdmTestNode.cpp.
// Also the fixture of the file-service tests with their own settings folder.

#include <map>
#include <string>
#include <vector>

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATSettingRepository.h"
#include "KDNFakeNodes.h"
#include "KDNFileUtil.h"
#include "KDNFileUtilExMapTestSupport.h"
#include "KDNIPdmObjNode.h"
#include "KDNLoadManager.h"

class KDNFileUtilPdmTestNode : public KDNFakePdmObjNode {
  CATDeclareClass;

 public:
  // A node held by the returned handle only; *ppNode, when asked for, is it.
  static KDNIPdmObjNode_var Make(const char* iKey, const char* iClass = "CAD Part",
                                 KDNFileUtilPdmTestNode** ppNode = nullptr);

  CATUnicodeString m_usPdmKey;
  CATUnicodeString m_usClassName;
  std::map<std::string, std::string> m_Info;
  std::map<std::string, std::string> m_Attributes;
  // Parts on the left of a relation type.
  std::map<std::string, std::vector<KDNIPdmObjNode_var>> m_LeftParts;

  const CATUnicodeString& GetPdmKey() override { return m_usPdmKey; }
  // The node describes itself by its key (messages naming it show the key).
  HRESULT GetDescriptionString(CATUnicodeString* pusDescriptionString, CATBoolean) override {
    if (!pusDescriptionString) return E_FAIL;
    *pusDescriptionString = m_usDescription;
    return S_OK;
  }
  HRESULT GetClassName(CATUnicodeString* pusClassName) override;
  HRESULT GetClassAttr(CATUnicodeString* pusAttrValue, CATUnicodeString* pusAttrName) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATUnicodeString* pusAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists, CATBoolean bAcceptEmpty) override;
  HRESULT GetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean* pbAttrValue, CATBoolean bPrintError,
                         CATBoolean* pbExists) override;
  using KDNFakePdmObjNode::GetKdnInfoAttr;
  // Entries written are kept in m_Info (a boolean as "true" or "false").
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, CATBoolean bValue) override {
    m_Info[usEntryName.ConvertToStdString()] = bValue ? "true" : "false";
    return S_OK;
  }
  HRESULT SetKdnInfoAttr(const CATUnicodeString& usEntryName, const CATUnicodeString& usValue) override {
    m_Info[usEntryName.ConvertToStdString()] = usValue.ConvertToStdString();
    return S_OK;
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue) override;
  // The CATIA attributes live in the load registry, under the node's key, as
  // a real node's do.
  HRESULT SetCatiaAttribute(const CATUnicodeString& usName, const CATUnicodeString& usValue) override {
    return g_KDNLoadManager.SetCatiaAttr(m_usKey, usName, usValue);
  }
  HRESULT GetCatiaAttribute(const CATUnicodeString& usName, CATUnicodeString* pusValue) override {
    return g_KDNLoadManager.GetCatiaAttr(m_usKey, usName, pusValue);
  }
  HRESULT GetStringAttributeValue(const CATUnicodeString& usAttrName, CATUnicodeString* pusValue,
                                  CATBoolean bFirstListValue, CATBoolean bDisplayValue) override;
  // The node's own test: a string attribute "authoring_tool" that is set
  // and is not "CATIA".
  CATBoolean BelongsToExternalAuthoringTool() override {
    const auto Found = m_Attributes.find("authoring_tool");
    return Found != m_Attributes.end() && !Found->second.empty() && Found->second != "CATIA" ? TRUE : FALSE;
  }
  HRESULT GetLeftNodes(const CATUnicodeString& usRelationName, CATListValCATBaseUnknown_var* pPdmRels,
                       CATListValCATBaseUnknown_var* pPdmObjs, const KDNNodesToRetrieve& NodesToRetrieve,
                       const CATBoolean& bWithParentClasses, const CATListValCATUnicodeString& ExpectedClassNames,
                       const CATBoolean& bNewestVersions) override;
};

// The exchange-folder fixture with a settings folder of its own (the user's
// options "KDNOptions" are written there).
class KDNFileUtilServicesTest : public kdn_exmap_test::ExMapTest {
 protected:
  void SetUp() override {
    ExMapTest::SetUp();
    m_Settings = m_Folder / "settings";
    std::filesystem::create_directory(m_Settings);
    setenv("CATUserSettingPath", m_Settings.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("CATUserSettingPath");
    ExMapTest::TearDown();
  }
  static void WriteOption(const char* iKey, int iValue) {
    CATSettingRepository* pOptions = CATSettingRepository::GetRepository("KDNOptions");
    if (pOptions) pOptions->WriteSetting(iKey, &iValue);
  }

  std::filesystem::path m_Settings;
};

#endif
