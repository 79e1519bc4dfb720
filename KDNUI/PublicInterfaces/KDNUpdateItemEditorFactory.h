#ifndef KDNUpdateItemEditorFactory_h
#define KDNUpdateItemEditorFactory_h
// The factory of the property editor "KDNUpdateItemEditor": a code extension of
// the platform's editor manager implementing KDNIUpdateItemEditorFactory.

#include "CATEditorFactory.h"
#include "KDNIUpdateItemEditorFactory.h"

class KDNUpdateItemEditorFactory : public CATEditorFactory, public KDNIUpdateItemEditorFactory {
  CATDeclareClass;

 public:
  KDNUpdateItemEditorFactory();
  ~KDNUpdateItemEditorFactory() override;

  // True exactly for "KDNUpdateItemEditor".
  CATBoolean IsFactoryOf(const CATUnicodeString& iName) override;
  // A new editor offering the interface of that name (one reference for
  // the caller); null, the editor ended at once, when it offers none.
  CATBaseUnknown* CreateObject(const CATUnicodeString& iInterfaceName) override;
};

#endif
