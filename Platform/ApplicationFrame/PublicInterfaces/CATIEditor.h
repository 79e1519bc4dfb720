#ifndef CATIEditor_h
#define CATIEditor_h
// What a document offers to be edited: its editor.

#include "CATMacForIUnknown.h"

class CATFrmEditor;

extern const IID IID_CATIEditor;

class CATIEditor : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // The document's editor (no reference added); null when none.
  virtual CATFrmEditor* GetEditor() = 0;
};

CATDeclareHandler(CATIEditor, CATBaseUnknown);

#endif
