#ifndef KDNIUpdateItemEditorFactory_h
#define KDNIUpdateItemEditorFactory_h
// The factory interface of the property editor "KDNUpdateItemEditor",
// through which the platform's editor manager makes it (CATEditorFactory.h).

#include "CATIGenericFactory.h"
#include "CATMacForIUnknown.h"

extern const IID IID_KDNIUpdateItemEditorFactory;

class KDNIUpdateItemEditorFactory : public CATIGenericFactory {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIUpdateItemEditorFactory, CATIGenericFactory);

#endif
