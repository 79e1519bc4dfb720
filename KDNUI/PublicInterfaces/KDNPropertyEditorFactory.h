#ifndef KDNPropertyEditorFactory_h
#define KDNPropertyEditorFactory_h
// The factory of the property editor "KDNPropertyEditor": a code extension of
// the platform's editor manager implementing KDNIPropertyEditorFactory.

#include "CATEditorFactory.h"
#include "KDNIPropertyEditorFactory.h"

class KDNPropertyEditorFactory : public CATEditorFactory, public KDNIPropertyEditorFactory {
  CATDeclareClass;

 public:
  KDNPropertyEditorFactory();
  ~KDNPropertyEditorFactory() override;

  // True exactly for "KDNPropertyEditor".
  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override;
  // A new editor offering the interface of that name (one reference for
  // the caller); null, the editor ended at once, when it offers none.
  CATBaseUnknown* CreateObject(const CATUnicodeString& iInterfaceName) override;
};

#endif
