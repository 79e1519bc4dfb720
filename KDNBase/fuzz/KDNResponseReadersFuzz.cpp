// Fuzz target over the readers of server responses: every input is parsed as
// an XML text held in memory (a response wrapped whole in a CDATA section
// included) and, when it parses, read by every response reader: the PDM
// objects and relations (with one known node), the messages, internal
// information strings and dialog descriptions, the return text and other
// single values, the downloaded-file entries of the root's "file" children,
// a required child's attribute (whose miss traces the element's path), the
// transaction status and the time-trace lines, the single function, object
// and attribute elements, and the recently used attribute values. The same
// bytes are also written as a result file of the file-transfer program and
// read back with its reader, with the messages and the keys asked for.
// Tracing is on, into a silenced std::cout, so that the trace paths (the
// masked excerpt of a text that does not parse among them) run too.
//
// The node model and the node container are stood in for by the small
// components below, of the late types the readers create: a container of
// the late type "KDNPdmNodeCont" (made by the process state on first use)
// making object and relation nodes that read their attributes from their
// elements. The schema is a minimal one written at start-up.
//
// Nothing may crash, leak or show undefined behaviour, whatever the input.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "../tests/support/KDNElementNodeComponents.h"
#include "../tests/support/KDNStubNodeAttributes.h"
#include "../tests/support/KDNStubPdmNodeCont.h"
#include "../tests/support/KDNStubPdmNodes.h"
#include "CATError.h"
#include "CATIDOMDocument.h"
#include "CATIDOMElement.h"
#include "CATMetaClass.h"
#include "KDNCftResultMessage.h"
#include "KDNErrorUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNPdmMessage.h"
#include "KDNXmlUtil.h"

namespace {

std::string g_Folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("KDN_TEST_SOAP_CLIENT", "/opt/kdn/bin/KdnArasSoapClient", 1);
  setenv("KDN_TEST_FILE_CLIENT", "/opt/kdn/bin/KdnArasFileClient", 1);
  for (const char* pcName : {"CATReffilesPath", "KDN_XMAP", "KDN_SOAP_TARGET_URL", "KDN_ADDTEMP_PREFIX",
                             "KDN_EXTERNAL_EXEC", "CATDLLPath"})
    unsetenv(pcName);
  // Tracing on, into nowhere.
  setenv("KDN_DEBUG", "ON", 1);
  std::cout.rdbuf(nullptr);

  const char* pcTmp = std::getenv("TMPDIR");
  g_Folder = std::string(pcTmp && *pcTmp ? pcTmp : "/tmp") + "/KDNResponseReadersFuzz-" + std::to_string(getpid());
  std::filesystem::create_directories(g_Folder);
  const std::string schema = g_Folder + "/KDNSchema.xml";
  FILE* pFile = std::fopen(schema.c_str(), "wb");
  if (pFile) {
    std::fprintf(pFile,
                 "<KDNSchemata><KDNSchema system=\"Aras\" customization=\"Std\" displayName=\"D\">"
                 "<xmap value=\"%s\"/>"
                 "<soapTargetUrl value=\"https://plm.example.com/Innovator/Server/InnovatorServer.aspx\"/>"
                 "<externalSoapClientCallPathEnvVar value=\"KDN_TEST_SOAP_CLIENT\"/>"
                 "<externalFileClientCallPathEnvVar value=\"KDN_TEST_FILE_CLIENT\"/>"
                 "<keyAttribute name=\"id\"/><classAttribute name=\"itemtype\"/>"
                 "<relationAttribute name=\"reltype\"/><relationshipAttribute name=\"relationship\"/>"
                 "<leftRelationshipAttribute name=\"source_id\"/><rightRelationshipAttribute name=\"related_id\"/>"
                 "<leftRelationClassAttribute name=\"source_type\"/>"
                 "<rightRelationClassAttribute name=\"related_type\"/>"
                 "<form name=\"Login\"><formAttribute name=\"login_name\"/></form><form name=\"PdmSessionConfig\"/>"
                 "<sessionSettings></sessionSettings>"
                 "<object name=\"Part\" displayName=\"D\" icon=\"I\"/>"
                 "<relation name=\"Part BOM\" displayName=\"D\" icon=\"I\" createAllowed=\"true\" "
                 "expandAllowed=\"true\"/>"
                 "</KDNSchema></KDNSchemata>",
                 g_Folder.c_str());
    std::fclose(pFile);
  }
  setenv("KDN_SCHEMA_FILE", schema.c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(g_Folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t iSize) {
  // Zero bytes included: the parser must refuse them itself.
  CATUnicodeString usXml(reinterpret_cast<const char*>(pData), iSize);
  CATIDOMDocument_var spDocument;
  HRESULT hr = KDNXmlUtil::GetDomDocumentFromXmlString(&usXml, &spDocument, iSize > 0 && (pData[0] & 1));
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && !!spDocument) {
    // Objects and relations, joined with a known node.
    {
      CATListValCATBaseUnknown_var Known, Objects, Relations;
      KDNElementPdmObjNode* pKnown = new KDNElementPdmObjNode();
      pKnown->m_usKey = "K";
      Known.Append(pKnown);
      pKnown->Release();
      KDNErrorUtil::ForgetError(KDNXmlUtil::GetNodesFromPdmResponse(Known, spDocument, &Objects, &Relations));
    }
    // Messages, information strings, dialogs.
    CATListValKDNPdmMessage Messages;
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetMessagesFromPdm(spDocument, &Messages));
    CATListValCATUnicodeString Strings;
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetInternalInfoStringsFromPdm(spDocument, &Strings));
    CATHashTabKDNHashTableCatBaseUnknownValue Dialogs(KDNHashTableCatBaseUnknownValue::Hash,
                                                      KDNHashTableCatBaseUnknownValue::Compare, 20);
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetDialogInfoFromPdm(spDocument, &Strings, 1, &Dialogs));
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetDialogInfoFromPdm(spDocument, &Strings, 0, nullptr));
    KDNHashTableUtil::RemoveAll(&Dialogs, 1);
    // Single values.
    CATUnicodeString usValue;
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetPdmResponseReturnString(spDocument, &usValue));
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetPdmResponseReturnString(spDocument, "childNodePartNumbers", &usValue));
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetPdmResponseAttrVal(spDocument, "expandInfo", "mode", &usValue));
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetFirstObjectAttributeValueFromResponse(spDocument, "getMethodResult", "Result", &usValue));
    // Downloaded-file entries and a required child's attribute.
    CATIDOMElement_var spRoot;
    hr = spDocument->GetDocumentElement(spRoot);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr) && !!spRoot) {
      CATIDOMNodeList_var Files;
      hr = spDocument->GetElementsByTagName("file", Files);
      CATListValCATUnicodeString Names, Dates, OnDisk;
      if (SUCCEEDED(hr)) KDNErrorUtil::ForgetError(KDNXmlUtil::GetDownloadedFileInformation(Files, &Names, &Dates, &OnDisk));
      KDNErrorUtil::ForgetError(KDNXmlUtil::GetChildElementAttrValue(spRoot, "function", "name", &usValue, 1));
      CATIDOMNodeList_var Attributes;
      hr = spDocument->GetElementsByTagName("attribute", Attributes);
      KDNErrorUtil::ForgetError(hr);
      CATListValCATUnicodeString AttrNames, AttrValues;
      if (SUCCEEDED(hr)) KDNErrorUtil::ForgetError(KDNXmlUtil::GetUsedAttrValInformation(Attributes, &AttrNames, &AttrValues));
      KDNErrorUtil::ForgetError(KDNXmlUtil::GetRecurringElementCharData(spRoot, "info", &Strings));
    }
    // Status, time traces and the single elements of the response format.
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetTransactionStatusFromPdm(spDocument, &usValue));
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetTimeTraceInfoFromPdm(spDocument, &Strings));
    CATIDOMElement_var spFunction, spObject, spAttribute;
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetSingleChildElement(spDocument, "function", &spFunction, 1));
    KDNErrorUtil::ForgetError(KDNXmlUtil::GetSingleFunctionXmlNode(spDocument, &spFunction));
    hr = KDNXmlUtil::GetSingleObjectXmlNode(spDocument, &spObject);
    KDNErrorUtil::ForgetError(hr);
    if (SUCCEEDED(hr)) KDNErrorUtil::ForgetError(KDNXmlUtil::GetSingleAttributeElement(spObject, "id", &spAttribute));
  }
  // The same bytes as a result file of the file-transfer program.
  {
    const std::string path = g_Folder + "/downloadResult.xml";
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile) {
      const bool bWritten = iSize == 0 || std::fwrite(pData, 1, iSize, pFile) == iSize;
      std::fclose(pFile);
      if (bWritten) {
        const CATUnicodeString usFolder(g_Folder.c_str());
        CATListValKDNCftResultMessage Results;
        CATUnicodeString usKeys;
        KDNErrorUtil::ForgetError(KDNXmlUtil::ReadCftResponse("downloadResult.xml", &Results, &usKeys, &usFolder));
        KDNErrorUtil::ForgetError(KDNXmlUtil::ReadCftResponse("downloadResult.xml", nullptr, &usKeys, &usFolder));
      }
    }
  }
  // Each input starts without any error left from the one before, so that
  // every allocation of an input is freed by its end.
  CATError::CATCleanLastError();
  return 0;
}
