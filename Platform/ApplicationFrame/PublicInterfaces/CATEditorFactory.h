#ifndef CATEditorFactory_h
#define CATEditorFactory_h
// The base of the factories of property editors: a code extension of the
// late type "CATEditorManager" (CATEditorManager.h) implementing the
// program's factory interface, which derives from CATIGenericFactory. The
// factory's interface is named after the editor: "I" after the editor's
// three-letter prefix and "Factory" at the end ("KDNPropertyEditor":
// "KDNIPropertyEditorFactory").

#include "CATExtensionAdapter.h"

class CATEditorFactory : public CATExtensionAdapter {
  CATDeclareClass;

 public:
  CATEditorFactory();
  ~CATEditorFactory() override;
};

#endif
