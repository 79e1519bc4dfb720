#ifndef KDNICommInternals_h
#define KDNICommInternals_h
// The road every request of the communication component takes: sending a
// request through the SOAP client program, reading its response, turning
// error documents and faults into failures. The component's own operations
// call these members directly; no other part of the system uses this
// interface. It exists so that the component's tests and fuzz targets, which
// reach the component by its late type like every other caller, can drive the
// road with what no public operation passes (parallel parts, product nodes,
// update contexts, the server's own answer).
//
// The identifier is defined here: whoever asks for the interface needs no
// symbol of the communication library.
//
//   KDNICommInternals* pInternals = NULL;
//   spICommunicationServices->QueryInterface(IID_KDNICommInternals, (void**)&pInternals);
//   ... pInternals->GetSoapResponse(...) ...
//   pInternals->Release();

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"

class KDNIPsnNode_var;

inline constexpr IID IID_KDNICommInternals = {
    0x6b2f0c51, 0x93d4, 0x4e0a, {0xb1, 0x7e, 0x2c, 0x55, 0x0d, 0x41, 0x9a, 0x10}};

class KDNICommInternals : public virtual CATBaseUnknown {
 public:
  // Sends one request (iNumberOfParallelRequests 1: usRequestXml) or the
  // parts of a parallel request (RequestParts, one per request); see the
  // component's header for the details.
  virtual HRESULT StartSoapRequest(const CATUnicodeString& usAction, const CATUnicodeString& usRequestXml,
                                   CATBoolean bAsync, int iNumberOfParallelRequests,
                                   const CATListValCATUnicodeString& RequestParts,
                                   const CATUnicodeString* pusExchangeFolder = NULL) = 0;
  // Reads the response of part iPartIndex (0: a single request) of the
  // action, with the routing of its server messages.
  virtual HRESULT GetSoapResponse(const CATUnicodeString& usAction, CATIDOMDocument_var* pspIDOMDocumentOnResponse,
                                  KDNIPsnNode_var* pspIPsnNodeForMessages, CATBoolean bSuppressMessages,
                                  CATBoolean bAllowDuplicateMessages, CATUnicodeString* pusServerResponseInfo,
                                  int iPartIndex, CATBaseUnknown_var* pspIPdmUpdCtx,
                                  CATBoolean bSkipInformationMessages) = 0;
  // The fields of an error document; a plain failure for any other document.
  virtual HRESULT GetExternalSoapClientErrorStrings(const CATIDOMDocument_var& spIDOMDocument,
                                                    CATUnicodeString* pusExternalSoapClientError,
                                                    CATUnicodeString* pusFaultCode, CATUnicodeString* pusFaultString,
                                                    CATUnicodeString* pusFaultDetail,
                                                    CATUnicodeString* pusServerResponseInfo) = 0;
  // The failure of a fault of the action (the session's time-out included).
  virtual HRESULT HandleSoapError(const CATUnicodeString& usAction, const CATUnicodeString& usFaultCode,
                                  const CATUnicodeString& usFaultString, const CATUnicodeString& usFaultDetail) = 0;
  // The last step of every failed request.
  virtual HRESULT ProcessSoapError(HRESULT hrFailed, CATBaseUnknown_var* pspIPdmUpdCtx) = 0;
  // The request function of an action of the expansion and query family.
  virtual HRESULT GetRequestNameFromAction(const CATUnicodeString& usAction, CATUnicodeString* pusRequestName) = 0;
  // The debug state of the SOAP exchange, as the last login set it (the
  // flag, and the trace level handed to the SOAP client).
  virtual void GetDebugState(CATBoolean* pbDebugStatus, int* piTraceLevel) = 0;
  // Sets it as a login would: the component lives as long as the process,
  // and a test starts from a state of its own choosing.
  virtual void SetDebugState(CATBoolean bDebugStatus, int iTraceLevel) = 0;
};

#endif
