#ifndef KDNPdmSessionConfigDialog_h
#define KDNPdmSessionConfigDialog_h
// The PDM session configuration dialog: the fields of the schema's form
// "PdmSessionConfig", each showing the session attribute of its name (empty
// when the session has none). OK and Apply send the fields' values to the
// PDM server ("setKdnSessionConfig") in one request; only a configuration
// the server took ("OK", with the complete session) replaces the session
// settings, and the titles of the query dialog and of the PDM windows are
// then composed again. The field "kdnAutonameRule" is the session's
// autoname rule: it is stored before the request and put back when the
// request fails, so that a refused configuration changes no session
// attribute. A failed OK or Apply is shown and the dialog stays open; Apply
// never closes it. Cancel and the close box send nothing.
//
// Opened by the set-session-configuration command; lives on by itself.
// Texts: the catalogues "KDNPdmSessionConfigDialog" and "KDNAttrsDialog".
// Main (dialog) thread only.

#include "KDNAttrsDialog.h"

class KDNSchemaForm;

class KDNPdmSessionConfigDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  KDNPdmSessionConfigDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The dialog from the form, its fields filled from the session. A failure
  // is shown, the dialog asks for its end and the failure is returned.
  HRESULT Build(KDNSchemaForm* pSchemaForm);
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;
  // The titles of the query dialog (when there is one) and of every PDM
  // window composed again; the first failure ends it.
  HRESULT UpdateWindowTitles();

 protected:
  ~KDNPdmSessionConfigDialog() override;

 private:
  HRESULT BuildAndFill(KDNSchemaForm* pSchemaForm);
};

#endif
