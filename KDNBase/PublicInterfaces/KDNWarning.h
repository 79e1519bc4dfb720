#ifndef KDNWarning_h
#define KDNWarning_h
// A warning for the user (see KDNMessage). The throwing form of the HRESULT
// check writes no trace line for it.

#include "KDNMessage.h"

class KDNWarning : public KDNMessage {
  CATDeclareClass;

 public:
  explicit KDNWarning(CATErrorId iId);
  KDNWarning(CATErrorId iId, const char* iMsgId, const char* iCatalog);
  KDNWarning(const char* iMsgId, const char* iCatalog);
  KDNWarning(const KDNWarning& iOther);
  ~KDNWarning() override;

  CATError* CloneSelf() const override;
  [[noreturn]] void raise() override;
  void GetErrorTable(unsigned int* oCount, const CATErrorTableEntry** oTable) const override;
  KDNWarning* Setup(const char* iFile, int iLine);
};

#endif
