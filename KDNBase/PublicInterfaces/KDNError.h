/*
 * Gives KDNMessage a concrete error type that can be copied and raised; the throw-form HRESULT
 * check traces it, unlike a KDNInformation or KDNWarning.
 */
#ifndef KDNError_h
#define KDNError_h
// An error message for the user (see KDNMessage).

#include "KDNMessage.h"

class KDNError : public KDNMessage {
  CATDeclareClass;

 public:
  explicit KDNError(CATErrorId iId);
  KDNError(CATErrorId iId, const char* iMsgId, const char* iCatalog);
  KDNError(const char* iMsgId, const char* iCatalog);
  KDNError(const KDNError& iOther);
  ~KDNError() override;

  CATError* CloneSelf() const override;
  // Control never comes back to the caller, so cleanup must precede the call.
  [[noreturn]] void raise() override;
  void GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const override;
  KDNError* Setup(const char* iFile, int iLine);
};

#endif
