#ifndef KDNXmlRequest_h
#define KDNXmlRequest_h
// A request composed in four steps: the envelope opened, the body added, the
// envelope closed, the text handed out (CreateRequest runs them in this
// order). The base adds no body; a derived request adds its own by
// overriding AddToRequest. Made as a local object of the operation that sends
// the request.
//
//   KDNGetPdmStructureForToCatia Request;
//   Request.SetNameOfFileInExMap("KdnToCatia.xml");
//   CATUnicodeString usRequest;
//   HRESULT hr = Request.CreateRequest("GetPdmStructureForToCatia", "KdnToCatia.xml", &usRequest, NULL);

#include "CATUnicodeString.h"
#include "IUnknown.h"

class CATHashTabKDNHashTableStringValue;

class KDNXmlRequest {
 public:
  KDNXmlRequest();
  virtual ~KDNXmlRequest();

  // The whole request: usName the request function (not empty), usInformation
  // its information text ("-" when empty), pAdditionalRequestAttrs (may be
  // null) further attributes of the "function" element. *pusRequest receives
  // the text and is left as it was on a failure.
  HRESULT CreateRequest(const CATUnicodeString& usName, const CATUnicodeString& usInformation,
                        CATUnicodeString* pusRequest, const CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs);

  // The steps, each appending to the request text: the envelope's opening
  // (KDNXmlUtil::OpenXmlRequest, which escapes the values), the body (none
  // here), the envelope's closing.
  HRESULT OpenRequest(const CATUnicodeString& usName, const CATUnicodeString& usInformation,
                      const CATHashTabKDNHashTableStringValue* pAdditionalRequestAttrs);
  virtual HRESULT AddToRequest();
  HRESULT CloseRequest();

 protected:
  // The request text so far.
  CATUnicodeString m_usRequest;

 private:
  KDNXmlRequest(const KDNXmlRequest&) = delete;
  KDNXmlRequest& operator=(const KDNXmlRequest&) = delete;
};

#endif
