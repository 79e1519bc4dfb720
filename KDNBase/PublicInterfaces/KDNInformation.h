#ifndef KDNInformation_h
#define KDNInformation_h
// An information for the user (see KDNMessage). The throwing form of the
// HRESULT check writes no trace line for it.

#include "KDNMessage.h"

class KDNInformation : public KDNMessage {
  CATDeclareClass;

 public:
  explicit KDNInformation(CATErrorId iId);
  KDNInformation(CATErrorId iId, const char* iMsgId, const char* iCatalog);
  KDNInformation(const char* iMsgId, const char* iCatalog);
  KDNInformation(const KDNInformation& iOther);
  ~KDNInformation() override;

  CATError* CloneSelf() const override;
  [[noreturn]] void raise() override;
  void GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const override;
  KDNInformation* Setup(const char* iFile, int iLine);
};

#endif
