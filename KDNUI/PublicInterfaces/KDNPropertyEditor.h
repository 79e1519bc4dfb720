#ifndef KDNPropertyEditor_h
#define KDNPropertyEditor_h
// The property editor "KDNPropertyEditor" of CATIA's properties dialog: the
// PDM properties of the selected tree node in properties mode (the schema
// form "Properties"); committing sends nothing to the PDM server, and a
// failure of the frame is left alone (KDNPdmPropertiesEditor.h). Made by its
// factory (KDNPropertyEditorFactory.h).

#include "KDNPdmPropertiesEditor.h"

class KDNPropertyEditor : public KDNPdmPropertiesEditor {
  CATDeclareClass;

 public:
  KDNPropertyEditor();
  ~KDNPropertyEditor() override;

 protected:
  void ReportFailure(HRESULT hr, const char* iCall, const char* iFile, int iLine) override;
};

#endif
