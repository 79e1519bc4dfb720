#ifndef KDNCommFuzzSupport_h
#define KDNCommFuzzSupport_h
// What the communication component's fuzz targets share: a minimal schema and
// an exchange folder written at start-up, tracing on into nowhere (so that the
// trace paths run too), a session object that reads the server messages it is
// handed as the real one does, a session node of the late type "KDNNode"
// that reads its string attributes from its element, and the component
// reached by its late type. One fuzz target includes this header once.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "../../KDNBase/tests/support/KDNStubGlobal.h"
#include "../../KDNBase/tests/support/KDNStubNodeAttributes.h"
#include "../KDNComm.m/LocalInterfaces/KDNICommInternals.h"
#include "CATError.h"
#include "CATFileIO.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNCommUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNPdmMessage.h"
#include "KDNPdmSessionUtil.h"
#include "KDNXmlUtil.h"

// The session object: the server messages it is handed are read, the
// messages listed are dropped (the caller keeps its reference).
class KDNCommFuzzGlobal : public KDNStubGlobal {
  CATDeclareClass;

 public:
  HRESULT SetLoginExpired() override { return S_OK; }
  HRESULT AddMessageToInfoListDialog(CATError* pMessage, CATBoolean bWholeText) override { return S_OK; }
  HRESULT AddMessagesFromPdmToInfoListDialog(const CATIDOMDocument_var& spIDOMDocument, CATBoolean bAdmitDuplicates,
                                             CATBoolean bSkipInformation) override {
    CATListValKDNPdmMessage Messages;
    const HRESULT hr = KDNXmlUtil::GetMessagesFromPdm(spIDOMDocument, &Messages);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) pError->Release();
    }
    return hr;
  }
};
CATImplementClass(KDNCommFuzzGlobal, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIGlobal, KDNCommFuzzGlobal);

// The session node: its string attributes are the "a" children of its
// element (name and text).
class KDNCommFuzzNode : public KDNStubNodeAttributes {
  CATDeclareClass;

 public:
  HRESULT SetKey(const CATUnicodeString& usKey) override { return S_OK; }
  HRESULT SetXmlElement(const CATBaseUnknown_var& spXmlElement) override {
  const CATIDOMElement_var spIDOMElement(spXmlElement);
    m_spElement = spIDOMElement;
    return m_spElement ? S_OK : E_FAIL;
  }
  HRESULT GetStringAttributeNames(CATListValCATUnicodeString* pNames) override { return Read(pNames, nullptr); }
  HRESULT GetStringAttributeValues(CATListValCATUnicodeString* pValues) override { return Read(nullptr, pValues); }

 private:
  HRESULT Read(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pValues) {
    CATListValCATBaseUnknown_var Attributes;
    HRESULT hr = KDNXmlUtil::GetElements(m_spElement, "a", "", "", &Attributes);
    if (FAILED(hr)) {
      CATError* pError = CATError::CATGetLastError(hr);
      if (pError) pError->Release();
      return E_FAIL;
    }
    for (int i = 1; i <= Attributes.Size(); i++) {
      CATIDOMElement_var spAttribute(Attributes[i]);
      if (!spAttribute) return E_FAIL;
      CATUnicodeString usName, usValue;
      spAttribute->GetAttribute("name", usName);
      hr = KDNXmlUtil::GetCharData(CATIDOMNode_var(spAttribute), &usValue, 1);
      if (FAILED(hr)) {
        CATError* pError = CATError::CATGetLastError(hr);
        if (pError) pError->Release();
        return E_FAIL;
      }
      if (pNames) pNames->Append(usName);
      if (pValues) pValues->Append(usValue);
    }
    return S_OK;
  }
  CATIDOMElement_var m_spElement;
};
CATImplementClass(KDNCommFuzzNode, Implementation, CATBaseUnknown, KDNNode);
CATImplementBOA(KDNINodeAttributes, KDNCommFuzzNode);

namespace kdn_comm_fuzz {

inline std::string& Folder() {
  static std::string s_Folder;
  return s_Folder;
}
inline std::string ExMap() { return Folder() + "/xmap"; }

// Drops the error filed under hr, if any.
inline void Forget(HRESULT hr) {
  if (FAILED(hr)) {
    CATError* pError = CATError::CATGetLastError(hr);
    if (pError) pError->Release();
  }
}

// Writes the file (plainly: a fuzz run needs no copy that survives a crash).
inline void WriteFuzzFile(const std::string& iPath, const char* pData, size_t iSize) {
  std::ofstream Out(iPath, std::ios::binary | std::ios::trunc);
  Out.write(pData, static_cast<std::streamsize>(iSize));
}
inline void WriteExMapFile(const std::string& iName, const uint8_t* pData, size_t iSize) {
  WriteFuzzFile(ExMap() + "/" + iName, reinterpret_cast<const char*>(pData), iSize);
}

// The schema, the environment, the trace and the session object; iName
// names the fuzz target's private folder.
inline void Initialize(const char* pcName) {
  setenv("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient", 1);
  setenv("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient", 1);
  for (const char* pcVariable : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX",
                                 "KDN_EXTERNAL_EXEC", "CATDLLPath", "KDN_SOAPCLIENT_DEBUG"})
    unsetenv(pcVariable);
  setenv("KDN_DEBUG", "ON", 1);
  std::cout.rdbuf(nullptr);

  const char* pcTmp = std::getenv("TMPDIR");
  Folder() = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/" + pcName + "-" + std::to_string(getpid());
  std::filesystem::create_directories(ExMap());
  std::filesystem::permissions(ExMap(), std::filesystem::perms::owner_all);
  const std::string Schema = Folder() + "/KDNSchema.xml";
  const std::string Text =
      "<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\" displayName=\"D\">"
      "<xmap value=\"" +
      ExMap() +
      "\"/>"
      "<soapTargetUrl value=\"https://plm.example.com/Innovator/Server/InnovatorServer.aspx\"/>"
      "<externalSoapClientCallPathEnvVar value=\"KDN_TEST_SOAP_CLIENT\"/>"
      "<externalFileClientCallPathEnvVar value=\"KDN_TEST_FILE_CLIENT\"/>"
      "<keyAttribute name=\"id\"/><classAttribute name=\"itemtype\"/>"
      "<relationAttribute name=\"reltype\"/><relationshipAttribute name=\"relationship\"/>"
      "<leftRelationshipAttribute name=\"source_id\"/><rightRelationshipAttribute name=\"related_id\"/>"
      "<leftRelationClassAttribute name=\"source_type\"/><rightRelationClassAttribute name=\"related_type\"/>"
      "<form name=\"Login\"><formAttribute name=\"login_name\"/></form><form name=\"PdmSessionConfig\"/>"
      "<sessionSettings/>"
      "<settings><setting name=\"LogPdmResponseInfoInPerfLog\" value=\"true\"/></settings>"
      "</KDNSchema></KDNSchemata>";
  CATReplaceFile(Schema, Text);
  setenv("KDN_SCHEMA_FILE", Schema.c_str(), 1);
  std::atexit([] {
    std::error_code Ignored;
    std::filesystem::remove_all(Folder(), Ignored);
  });

  CATBaseUnknown* pGlobal = new KDNCommFuzzGlobal();
  KDNGlobVarsUtil::SetGlobalInterfaceStandIn(pGlobal);
  pGlobal->Release();
  KDNPdmSessionUtil::SetSessionLoginInformation("fuzz", "secret", "<o><a name=\"Password\">secret</a></o>", "Aras",
                                                "DB1");
}

// The component's road, reached by its late type (one reference kept).
inline KDNICommInternals* Internals() {
  static KDNICommInternals* s_pInternals = [] {
    KDNICommunicationServices_var spComm;
    KDNICommInternals* pInternals = nullptr;
    if (SUCCEEDED(KDNCommUtil::GetCommComponent(&spComm)))
      spComm->QueryInterface(IID_KDNICommInternals, reinterpret_cast<void**>(&pInternals));
    return pInternals;
  }();
  return s_pInternals;
}

// The component itself.
inline KDNICommunicationServices_var Comm() {
  KDNICommunicationServices_var spComm;
  Forget(KDNCommUtil::GetCommComponent(&spComm));
  return spComm;
}

}  // namespace kdn_comm_fuzz

#endif
