// Custom server methods: one call for every kind, the answer read as the
// kind says, the PDM windows refreshed where the answer can change them, and
// the server's messages shown in the information list.

#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNodeCont.h"
#include "KDNICommunicationServices.h"
#include "KDNPdmGraphUtil.h"
#include "KDNUserInterfaceUtil.h"
#include "KDNXmlUtil.h"

namespace {

// Reads the answer's objects and relations into the session's PDM node
// container and traces what was read under the heading.
HRESULT ReadAnswerIntoSessionContainer(const CATIDOMDocument_var& spIDOMDocumentOnResponse, const char* pcHeading) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::ReadAnswerIntoSessionContainer");
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes,
                                              "function", FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_TRACE(pcHeading, " ", ReadObjectNodes.Size(), " object nodes, ", ReadRelationNodes.Size(), " relation nodes");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNUserInterfaceUtil::PerformCustomMethodPdmCall(
    const KDNServerMethodType& MethodType, const CATUnicodeString& usServerMethodName,
    const CATHashTabKDNHashTableStringValue* pRequestAttributesHt, const CATListValCATBaseUnknown_var& PdmNodes,
    const CATListValCATUnicodeString& DialogXmlStrings, const CATHashTabKDNHashTableCatBaseUnknownValue* pNamedNodesHt,
    const CATHashTabKDNHashTableCatBaseUnknownListValue* pNamedNodeListsHt,
    CATHashTabKDNHashTableCatBaseUnknownValue* pDialogElementsHt, CATListValCATUnicodeString* pDialogStrings,
    unsigned char bConvert) {
  KDN_DEBUG_SCOPE("KDNUserInterfaceUtil::PerformCustomMethodPdmCall");
  KDN_TRACE("method '", usServerMethodName, "', type ", static_cast<int>(MethodType));
  KDNICommunicationServices_var spICommunicationServices;
  KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServices), "KDNCommUtil::GetCommComponent");
  KDN_CHECK_VAR(spICommunicationServices);

  // The communication component only reads the request tables.
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  const HRESULT hrCall = spICommunicationServices->CallServerMethod(
      MethodType, usServerMethodName, const_cast<CATHashTabKDNHashTableStringValue*>(pRequestAttributesHt),
      &spIDOMDocumentOnResponse, PdmNodes, DialogXmlStrings, FALSE,
      const_cast<CATHashTabKDNHashTableCatBaseUnknownValue*>(pNamedNodesHt),
      const_cast<CATHashTabKDNHashTableCatBaseUnknownListValue*>(pNamedNodeListsHt));
  if (FAILED(hrCall)) {
    // The server's messages are in the information list: the user sees them
    // first, then the caller gets the failure and can stop its action.
    KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
    KDN_CHECK_HR(hrCall, "spICommunicationServices->CallServerMethod");
  }

  switch (static_cast<int>(MethodType)) {
    case SERVER_METHOD_TYPE_CONTEXT_ACTION:
      KDN_CHECK_HR(ReadAnswerIntoSessionContainer(spIDOMDocumentOnResponse, "SERVER_METHOD_TYPE_CONTEXT_ACTION:"),
                   "ReadAnswerIntoSessionContainer");
      KDN_CHECK_HR(UpdateAllKdnWindows(true, false, ""), "UpdateAllKdnWindows");
      break;
    case SERVER_METHOD_TYPE_DIALOG_UPDATE: {
      KDN_CHECK_HR(KDNXmlUtil::GetDialogInfoFromPdm(spIDOMDocumentOnResponse, nullptr, bConvert, pDialogElementsHt),
                   "KDNXmlUtil::GetDialogInfoFromPdm");
      CATListValCATBaseUnknown_var ReadObjectNodes, ReadRelationNodes;
      KDN_CHECK_HR(KDNPdmGraphUtil::UpdatePdmGraph(spIDOMDocumentOnResponse, &ReadObjectNodes, &ReadRelationNodes),
                   "KDNPdmGraphUtil::UpdatePdmGraph");
      KDN_TRACE("SERVER_METHOD_TYPE_DIALOG_UPDATE: ", ReadObjectNodes.Size(), " object nodes, ",
                ReadRelationNodes.Size(), " relation nodes");
      break;
    }
    case SERVER_METHOD_TYPE_NODELIST_INFO:
      KDN_CHECK_HR(KDNXmlUtil::GetDialogInfoFromPdm(spIDOMDocumentOnResponse, pDialogStrings, TRUE, nullptr),
                   "KDNXmlUtil::GetDialogInfoFromPdm");
      KDN_CHECK_HR(ReadAnswerIntoSessionContainer(spIDOMDocumentOnResponse, "SERVER_METHOD_TYPE_NODELIST_INFO:"),
                   "ReadAnswerIntoSessionContainer");
      KDN_CHECK_HR(UpdateAllKdnWindows(true, false, ""), "UpdateAllKdnWindows");
      break;
    default:
      // Script calls and unknown kinds: the answer is the caller's.
      break;
  }
  KDN_CHECK_HR_TRACE(ShowInfoListDialogIfNotEmpty(), "ShowInfoListDialogIfNotEmpty");
  KDN_RETURN_OK;
}
