#ifndef CATEditorManager_h
#define CATEditorManager_h
// The platform's editor manager, the late type "CATEditorManager": the
// editor factories are its code extensions (CATEditorFactory.h). It makes an
// editor by name through the factory interface named after the editor.

#include "CATBaseUnknown.h"
#include "CATIEditProperties.h"
#include "CATMetaClass.h"
#include "CATUnicodeString.h"

class CATEditorManager : public CATBaseUnknown {
  CATDeclareClass;

 public:
  CATEditorManager();
  ~CATEditorManager() override;

  // The name of the factory interface of the editor (see CATEditorFactory.h);
  // empty for a name of three characters or fewer.
  static CATUnicodeString FactoryInterfaceName(const CATUnicodeString& iEditorName);
  // A new editor of that name (one reference for the caller): the factory
  // interface must be registered and answered by a code extension of the
  // manager that names itself the factory of the editor. E_FAIL, *oppEditor
  // null, otherwise.
  static HRESULT CreateEditor(const CATUnicodeString& iEditorName, CATIEditProperties** oppEditor);
  // The same through the manager of the late type iManager, the editor
  // asked for the interface named iInterface (one reference for the
  // caller); null when any step fails.
  static CATBaseUnknown* CreateThroughManager(const char* iManager, const CATUnicodeString& iEditorName,
                                              const char* iInterface);
};

#endif
