#ifndef KDNGenWksRegisterCmdHdr_h
#define KDNGenWksRegisterCmdHdr_h
// Registration of the current window's document in PDM.

#include "KDNCmdHdrFamily.h"

class KDNGenWksRegisterCmdHdr : public KDNCmdHdr {
  KDNDeclareCmdHdr(KDNGenWksRegisterCmdHdr);

 public:
  void SetAvailability() override;

  // Whether the schema object of the PDM class usClassName lists the action
  // "Register" (failures returned with the internal error set).
  HRESULT RegisterActionIsDefined(const CATUnicodeString& usClassName, bool* pbIsDefined);
};

#endif
