#ifndef KDNIBackboneDataRequest_h
#define KDNIBackboneDataRequest_h
// The two texts of a backbone message: the data (a request's command string,
// or an answer's text) and the additional data (a request's parameters, the
// path of the structure file; an answer's outcome, "OK" or "FAILED"). Offered by the message class
// "KDNBackboneMessage", which the bus streams as two narrow strings.

#include "CATMacForIUnknown.h"
#include "CATUnicodeString.h"

extern const IID IID_KDNIBackboneDataRequest;

// The outcome field of the receiver's answer (its additional data), by which
// the sender decides; the answer's text is only told.
inline constexpr const char* kKDNBackboneOutcomeSucceeded = "OK";
inline constexpr const char* kKDNBackboneOutcomeFailed = "FAILED";

class KDNIBackboneDataRequest : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // A null output fails with the assertion internal error.
  virtual HRESULT GetData(CATUnicodeString* pusData) = 0;
  virtual HRESULT SetData(const CATUnicodeString& usData) = 0;
  virtual HRESULT GetAdditionalData(CATUnicodeString* pusAdditionalData) = 0;
  virtual HRESULT SetAdditionalData(const CATUnicodeString& usAdditionalData) = 0;
};

CATDeclareHandler(KDNIBackboneDataRequest, CATBaseUnknown);

#endif
