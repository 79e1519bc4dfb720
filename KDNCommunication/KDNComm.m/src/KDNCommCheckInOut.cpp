// Check-out (locking PDM objects for change) and check-in (releasing them):
// the nodes of the session's PDM graph in one request, each object with the
// expand mode of its child structure; check-out also with the state of the
// object's file when that file is loaded.

#include "KDNComm.h"
#include "KDNCommGuard.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNINodeAttributes.h"
#include "KDNInfoUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNXmlUtil.h"

namespace {

// The KdnInfo entries sent with an object.
const char* const kCheckInOutExpandModeEntry = "ChildNodeExpandMode";
const char* const kCheckInOutLastUpdateEntry = "KdnLastUpdate";
const char* const kCheckInOutChecksumEntry = "KdnFileChecksum";

// Whether the CATIA document of the node's file (its exchange-folder copy)
// is open in the session.
HRESULT CheckInOutFileIsInSession(const KDNIPdmObjNode_var& spIPdmObjNode, CATBoolean* pbIsInSession) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::FileIsInSession");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pbIsInSession != NULL);
  *pbIsInSession = FALSE;
  unsigned char bIsInSession = 0;
  KDN_CHECK_HR(KDNFileUtil::IsInSession(KDNIPdmNode_var(spIPdmObjNode), &bIsInSession, 0), "KDNFileUtil::IsInSession");
  *pbIsInSession = bIsInSession ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// The object element of one object node, into *pusObjectXml (appended to).
// The node keeps the expand mode written on it, also when a later step
// fails.
HRESULT CheckInOutObjectXml(const KDNIPdmObjNode_var& spIPdmObjNode, const CATBaseUnknown_var& spNode,
                            CATBoolean bCheckOut, CATBoolean bWithExpandMode, CATUnicodeString* pusObjectXml) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckInOutObjectXml");
  KDN_CHECK_VAR(spIPdmObjNode);
  KDN_CHECK_ASSERT(pusObjectXml != NULL);

  HRESULT hr = S_OK;
  CATUnicodeString usExpandMode;
  if (bWithExpandMode) {
    hr = KDNPdmGraphUtil::GetChildRelExpandMode(spIPdmObjNode, &usExpandMode);
    KDN_CHECK_HR_TRACE(hr, "KDNPdmGraphUtil::GetChildRelExpandMode");
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) usExpandMode = CATUnicodeString();
    if (usExpandMode.GetLengthInChar() == 0) KDN_TRACE("no expand mode");
  }
  const bool bWithMode = usExpandMode.GetLengthInChar() > 0;
  if (bWithMode) {
    hr = spIPdmObjNode->SetKdnInfoAttr(kCheckInOutExpandModeEntry, usExpandMode);
    KDN_CHECK_HR(hr, "spIPdmObjNode->SetKdnInfoAttr");
  }

  CATListValCATUnicodeString KdnInfoEntries;
  if (bCheckOut) {
    const KDNIPdmNode_var spIPdmNode(spIPdmObjNode);
    unsigned char bIsOutdated = FALSE;
    hr = KDNInfoUtil::IsOutdatedFlagSet(spIPdmNode, &bIsOutdated);
    KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::IsOutdatedFlagSet");
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) bIsOutdated = FALSE;
    CATBoolean bIsInSession = FALSE;
    hr = CheckInOutFileIsInSession(spIPdmObjNode, &bIsInSession);
    KDN_CHECK_HR_TRACE(hr, "CheckInOutFileIsInSession");
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr)) bIsInSession = FALSE;

    if (bIsInSession) {
      // A loaded file that is outdated is not locked: its changes would be
      // made on an old state.
      if (bIsOutdated) {
        CATError* pError = KDNMessageUtil::FileOutdatedLockNotAllowedError(KDNIPdmNode_var(spNode));
        KDN_CHECK_ASSERT(pError != NULL);
        KDN_RETURN_ERROR(pError);
      }
      // The state of the loaded file, for the server to compare.
      KdnInfoEntries.Append(kCheckInOutLastUpdateEntry);
      KdnInfoEntries.Append(kCheckInOutChecksumEntry);
    } else if (bIsOutdated) {
      // The flag is about a loaded copy: a file that is not loaded is
      // fetched as it is now when it is loaded next.
      KDNIPdmNode_var spIPdmNodeToClear(spIPdmNode);
      hr = KDNInfoUtil::SetOutdatedFlag(FALSE, &spIPdmNodeToClear);
      KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::SetOutdatedFlag");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  if (bWithMode) KdnInfoEntries.Append(kCheckInOutExpandModeEntry);

  CATUnicodeString usKdnInfoXml;
  if (KdnInfoEntries.Size() > 0) {
    hr = KDNXmlUtil::AddKdnInfoToXml(KDNINodeAttributes_var(spNode), &usKdnInfoXml, KdnInfoEntries);
    KDN_CHECK_HR(hr, "KDNXmlUtil::AddKdnInfoToXml");
  }
  hr = spIPdmObjNode->ToXml(pusObjectXml, usKdnInfoXml, CATUnicodeString(), TRUE, TRUE, TRUE, NULL, NULL, FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNode->ToXml");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNECommunicationServicesOnComm::SendCheckInOut(CATBoolean bCheckOut,
                                                        const CATListValCATBaseUnknown_var& PdmNodes,
                                                        CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                        const CATUnicodeString& usAdditionalInformation,
                                                        CATBoolean bAsync) {
  KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::SendCheckInOut");
  if (!bAsync) KDN_CHECK_ASSERT(pspIDOMDocumentOnResponse != NULL);
  const char* const pcFunction = bCheckOut ? "checkOut" : "checkIn";
  const char* const pcAction = bCheckOut ? "CheckOut" : "CheckIn";

  // Read anew on every call.
  CATUnicodeString usDisableExpandMode;
  const bool bExpandModeDisabled =
      KDNSchemaUtil::SettingExists("DisableCadDocStrucExpandModeAtLockUnlock", &usDisableExpandMode, 1) &&
      usDisableExpandMode == "true";
  const CATBoolean bWithExpandMode = bExpandModeDisabled ? FALSE : TRUE;

  CATUnicodeString usRequest;
  HRESULT hr = KDNXmlUtil::OpenXmlRequest(pcFunction, &usRequest, usAdditionalInformation);
  KDN_CHECK_HR(hr, "KDNXmlUtil::OpenXmlRequest");
  for (int i = 1; i <= PdmNodes.Size(); i++) {
    // Each node into a text of its own: a writer that fails half-way leaves
    // nothing in the request.
    const KDNIPdmObjNode_var spIPdmObjNode(PdmNodes[i]);
    if (!!spIPdmObjNode) {
      CATUnicodeString usObjectXml;
      hr = CheckInOutObjectXml(spIPdmObjNode, PdmNodes[i], bCheckOut, bWithExpandMode, &usObjectXml);
      KDN_CHECK_HR(hr, "CheckInOutObjectXml");
      usRequest += usObjectXml;
      continue;
    }
    const KDNIPdmRelNode_var spIPdmRelNode(PdmNodes[i]);
    if (!!spIPdmRelNode) {
      CATUnicodeString usRelationXml;
      hr = spIPdmRelNode->ToXml(&usRelationXml, CATUnicodeString(), CATUnicodeString(), TRUE, TRUE, TRUE);
      KDN_CHECK_HR(hr, "spIPdmRelNode->ToXml");
      usRequest += usRelationXml;
      continue;
    }
    KDN_TRACE("entry ", i, " is neither a PDM object nor a PDM relation, skipped");
  }
  hr = KDNXmlUtil::CloseXmlRequest(&usRequest);
  KDN_CHECK_HR(hr, "KDNXmlUtil::CloseXmlRequest");

  hr = StartSoapRequest(pcAction, usRequest, bAsync, 1, CATListValCATUnicodeString());
  if (bAsync) {
    // The response is read once the program is done; a program that did
    // not start leaves nothing to wait for.
    KDN_CHECK_HR(hr, "StartSoapRequest");
    KDN_RETURN_OK;
  }
  KDN_CHECK_HR_TRACE(hr, "StartSoapRequest");
  hr = GetSoapResponse(pcAction, pspIDOMDocumentOnResponse);
  KDN_CHECK_HR(hr, "GetSoapResponse");
  KDN_RETURN_OK;
}

HRESULT KDNECommunicationServicesOnComm::CheckOut(const CATListValCATBaseUnknown_var& PdmNodes,
                                                  CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                  const CATUnicodeString& usAdditionalInformation) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CheckOut", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckOut");
    const HRESULT hr = SendCheckInOut(TRUE, PdmNodes, pspIDOMDocumentOnResponse, usAdditionalInformation, FALSE);
    KDN_CHECK_HR(hr, "SendCheckInOut");
    KDN_RETURN_OK;
  });
}

HRESULT KDNECommunicationServicesOnComm::CheckIn(const CATListValCATBaseUnknown_var& PdmNodes,
                                                 CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                                 const CATUnicodeString& usAdditionalInformation,
                                                 const CATBoolean& bAsyncPdmRequest) {
  return KDNCommGuarded("KDNECommunicationServicesOnComm::CheckIn", [&]() -> HRESULT {
    KDN_DEBUG_SCOPE("KDNECommunicationServicesOnComm::CheckIn");
    const HRESULT hr = SendCheckInOut(FALSE, PdmNodes, pspIDOMDocumentOnResponse, usAdditionalInformation,
                                      bAsyncPdmRequest ? TRUE : FALSE);
    KDN_CHECK_HR(hr, "SendCheckInOut");
    KDN_RETURN_OK;
  });
}
