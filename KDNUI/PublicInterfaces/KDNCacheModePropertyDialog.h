#ifndef KDNCacheModePropertyDialog_h
#define KDNCacheModePropertyDialog_h
// The choice between CATIA and PDM values of reference properties that
// differ while CATIA's cache is active: one row per property of a product
// (the reference's part number, the property's display name, the CATIA value
// and the PDM value), every row selected at first. OK writes the PDM values
// of the selected rows into the reference products and refreshes the PDM
// windows; Cancel and both close buttons keep the CATIA values.
//
// A command handed over waits for the answer: it is run once after it
// (KDNCmd::ExecuteDeferred), whatever the answer and also when the PDM values
// could not all be written (the failure is shown first). The command is not
// the dialog's: it ends itself.
//
// Property keys: "PARTNUMBER", "NOMENCLATURE", "DEFINITION", "REVISION",
// "DESCRIPTIONREFERENCE"; any other key shows no name and is never written.
// Texts come from the catalogue "KDNCacheModePropertyDialog", then those of
// KDNDialog. Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNDialog.h"

class CATDlgFrame;
class CATDlgMultiList;
class KDNCmd;

class KDNCacheModePropertyDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window, with OK and Cancel. The four lists are
  // parallel (checked by Build); pKdnCmd may be null.
  KDNCacheModePropertyDialog(const CATListValCATUnicodeString& PropertyNames,
                             const CATListValCATUnicodeString& ActualPropertyValues,
                             const CATListValCATUnicodeString& PdmPropertyValues,
                             const CATListValCATBaseUnknown_var& CATProducts, KDNCmd* pKdnCmd);

  // The frame with the title, the list of rows (all selected) and the
  // callbacks. A failure (lists of different lengths, a product without
  // reference) is shown and the dialog ends; a command handed over is then
  // run as after Cancel.
  void Build();

  // OK: the PDM values of the selected rows into CATIA (the first failing
  // row stops the writing and is shown), the PDM windows refreshed, the
  // command run, the dialog ended.
  virtual void SetPdmPropertyValues(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  // Cancel, Close, window close: the command run, the dialog ended.
  virtual void KeepCatiaPropertyValues(CATCommand* iSender, CATNotification* iNotification,
                                       CATCommandClientData iData);

  // Writes the PDM value of each selected row into its reference product, in
  // selection order; the first failure is returned (rows before it keep
  // their new values).
  HRESULT SetPdmPropertyValue();

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNCacheModePropertyDialog() override;

 private:
  // Runs the held command once and forgets it.
  void RunCommand();

  CATDlgFrame* m_pPropertyFrame = nullptr;
  CATDlgMultiList* m_pPropertyMultiList = nullptr;
  CATListValCATUnicodeString m_usListOfPropertyNames;
  CATListValCATUnicodeString m_usListOfActualPropertyValues;
  CATListValCATUnicodeString m_usListOfPdmPropertyValues;
  CATListValCATUnicodeString m_usListOfPropertyDisplayNames;
  CATListValCATBaseUnknown_var m_ListOfCATProducts;
  KDNCmd* m_pKdnCmd = nullptr;
};

#endif
