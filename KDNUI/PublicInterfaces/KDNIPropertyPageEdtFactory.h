#ifndef KDNIPropertyPageEdtFactory_h
#define KDNIPropertyPageEdtFactory_h
// The factory interface of the Tools/Options page's editor
// "KDNPropertyPageEdt", through which the platform's manager of the
// Tools/Options pages makes it (CATUserSettingsManager.h).

#include "CATIGenericFactory.h"
#include "CATMacForIUnknown.h"

extern const IID IID_KDNIPropertyPageEdtFactory;

class KDNIPropertyPageEdtFactory : public CATIGenericFactory {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIPropertyPageEdtFactory, CATIGenericFactory);

#endif
