#ifndef KDNIPropertyEditorFactory_h
#define KDNIPropertyEditorFactory_h
// The factory interface of the property editor "KDNPropertyEditor", through
// which the platform's editor manager makes it (CATEditorFactory.h).

#include "CATIGenericFactory.h"
#include "CATMacForIUnknown.h"

extern const IID IID_KDNIPropertyEditorFactory;

class KDNIPropertyEditorFactory : public CATIGenericFactory {
  CATDeclareInterface;
};

CATDeclareHandler(KDNIPropertyEditorFactory, CATIGenericFactory);

#endif
