#ifndef KDNUpdateItemEditor_h
#define KDNUpdateItemEditor_h
// The property editor "KDNUpdateItemEditor" of CATIA's properties dialog:
// the PDM properties of the selected tree node in update-item mode (the
// schema form "UpdateItem"); committing sends a changed form to the PDM
// server as an update of the item, and a failure the frame reports is shown
// to the user (KDNPdmPropertiesEditor.h). Made by its factory
// (KDNUpdateItemEditorFactory.h).

#include "KDNPdmPropertiesEditor.h"

class KDNUpdateItemEditor : public KDNPdmPropertiesEditor {
  CATDeclareClass;

 public:
  KDNUpdateItemEditor();
  ~KDNUpdateItemEditor() override;

 protected:
  void ReportFailure(HRESULT hr, const char* iCall, const char* iFile, int iLine) override;
};

#endif
