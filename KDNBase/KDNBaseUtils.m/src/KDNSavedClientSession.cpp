// The saved client session.

#include "KDNSavedClientSession.h"

#include "CATError.h"
#include "CATGetLoginName.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNLoadManager.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

const char* const KDNSavedClientSession::FileName = "KDNSessionContent.kdn";

namespace {

HRESULT NoWindows(unsigned char, CATListValCATUnicodeString* pRootFiles) {
  KDN_DEBUG_SCOPE("KDNSavedClientSession::NoWindows");
  KDN_CHECK_ASSERT(pRootFiles != NULL);
  pRootFiles->RemoveAll();
  KDN_RETURN_OK;
}

HRESULT WriteLoadRegistry(CATUnicodeString* pusXml) { return g_KDNLoadManager.WriteToXml(pusXml); }

const KDNSavedClientSession::Services kDefaultSessionServices = {&NoWindows, &WriteLoadRegistry};
const KDNSavedClientSession::Services* s_pSessionServices = &kDefaultSessionServices;

// The text escaped once for XML, control characters dropped.
HRESULT Escaped(const CATUnicodeString& iText, CATUnicodeString* oText) {
  CATUnicodeString usText = iText;
  HRESULT hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usText, 1, 0);
  if (SUCCEEDED(hr)) *oText = usText;
  return hr;
}

// The login user; a Windows user that cannot be named is the operating
// system's login name.
CATUnicodeString LoginUser() {
  CATUnicodeString usUser;
  KDNPdmSessionUtil::GetSessionLoginInformation(&usUser, NULL, NULL, NULL, NULL, 1);
  if (usUser == "Windows User") {
    char Name[1024] = {0};
    if (CATGetLoginName(Name, static_cast<int>(sizeof(Name))) == CATLibSuccess) usUser = Name;
  }
  return usUser;
}

}  // namespace

void KDNSavedClientSession::SetServices(const Services* pServices) {
  s_pSessionServices = pServices ? pServices : &kDefaultSessionServices;
}

HRESULT KDNSavedClientSession::ComposeSessionXml(const CATListValCATUnicodeString& RootFiles,
                                                 const CATUnicodeString& usLoadRegistryXml, CATUnicodeString* pusXml) {
  KDN_DEBUG_SCOPE("KDNSavedClientSession::ComposeSessionXml");
  KDN_CHECK_ASSERT(pusXml != NULL);
  CATUnicodeString usContextProduct, usContextProductId;
  KDNGlobVarsUtil::GetContextProduct(&usContextProduct, &usContextProductId);
  CATUnicodeString usUser;
  KDN_CHECK_HR(Escaped(LoginUser(), &usUser), "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(Escaped(usContextProduct, &usContextProduct), "KDNStringUtil::ConvertDisplayStringToXmlString");
  KDN_CHECK_HR(Escaped(usContextProductId, &usContextProductId), "KDNStringUtil::ConvertDisplayStringToXmlString");

  CATUnicodeString usXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><KDN>";
  usXml += CATUnicodeString("<session user = \"") + usUser + "\" contextProduct = \"" + usContextProduct +
           "\" contextProductId = \"" + usContextProductId + "\" >";
  for (int i = 1; i <= RootFiles.Size(); ++i) {
    CATUnicodeString usRootFile;
    KDN_CHECK_HR(Escaped(RootFiles[i], &usRootFile), "KDNStringUtil::ConvertDisplayStringToXmlString");
    usXml += CATUnicodeString("<rootFile>") + usRootFile + "</rootFile>";
  }
  usXml += "</session>";
  usXml += usLoadRegistryXml;

  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont), "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  CATUnicodeString usNodes;
  KDN_CHECK_HR(spIPdmNodeCont->ToXml(&usNodes), "spIPdmNodeCont->ToXml");
  usXml += CATUnicodeString("<pdmnodecont>") + usNodes + "</pdmnodecont></KDN>";
  *pusXml = usXml;
  KDN_RETURN_OK;
}

HRESULT KDNSavedClientSession::Save(const unsigned char& bSaveDocuments) {
  KDN_DEBUG_SCOPE("KDNPdmSessionUtil::SaveClientKdnSession");
  HRESULT hr = S_OK;
  const char* pStep = "";
  CATUnicodeString usExMapPath, usPath, usLoadRegistryXml, usXml;
  CATListValCATUnicodeString RootFiles;
  // Every step is checked; the file is written last, so that a failure
  // before leaves the previous file in place.
  if (FAILED(hr = KDNSchemaUtil::GetExMapPath(&usExMapPath)))
    pStep = "KDNSchemaUtil::GetExMapPath";
  else if (FAILED(hr = s_pSessionServices->GetRootFiles(bSaveDocuments, &RootFiles)))
    pStep = "GetRootFiles";
  else if (FAILED(hr = s_pSessionServices->WriteLoadRegistryXml(&usLoadRegistryXml)))
    pStep = "g_KDNLoadManager.WriteToXml";
  else if (FAILED(hr = ComposeSessionXml(RootFiles, usLoadRegistryXml, &usXml)))
    pStep = "ComposeSessionXml";
  else if (FAILED(hr = KDNFileUtil::MakePath(usExMapPath, FileName, &usPath)))
    pStep = "KDNFileUtil::MakePath";
  else if (FAILED(hr = KDNFileUtil::WriteStringToFile(usXml, usPath, 1)))
    pStep = "KDNFileUtil::WriteStringToFile";
  if (FAILED(hr)) {
    CATUnicodeString usMessage = pStep;
    if (CATError* pError = CATError::CATGetLastError(hr)) {
      usMessage = pError->GetNLSMessage();
      pError->Release();
    }
    KDN_TRACE_LINE("KDNPdmSessionUtil::SaveClientKdnSession -> caught error:'", usMessage, "'");
    KDN_RETURN_FAIL;
  }
  KDN_RETURN_OK;
}
