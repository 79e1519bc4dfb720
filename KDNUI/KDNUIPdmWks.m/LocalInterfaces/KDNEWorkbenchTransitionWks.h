#ifndef KDNEWorkbenchTransitionWks_h
#define KDNEWorkbenchTransitionWks_h
// The transition into the PDM workshop (late type "KDNPdmWks_trans"): it
// ties the workshop "KDNPdmWks" to the document type "KDNDocument".

#include "CATExtIWorkbenchTransition.h"

class KDNEWorkbenchTransitionWks : public CATExtIWorkbenchTransition {
  CATDeclareClass;

 public:
  KDNEWorkbenchTransitionWks();
  ~KDNEWorkbenchTransitionWks() override;

 private:
  KDNEWorkbenchTransitionWks(const KDNEWorkbenchTransitionWks&) = delete;
  KDNEWorkbenchTransitionWks& operator=(const KDNEWorkbenchTransitionWks&) = delete;
};

#endif
