#ifndef KDNMultishapeDialog_h
#define KDNMultishapeDialog_h
// The first step of defining an occurrence of a CATPart as a multishape in a
// context product: the user chooses with radio buttons how its shape is
// made, and OK hands over to the next dialog, which lives on by itself:
// - a new multishape: the multishape create dialog, without a file;
// - a new multishape from a file on disk: a file selection for a CATPart,
//   then the create dialog with the chosen file;
// - a new multishape from a template, or an existing multishape: the server's
//   multishape files of the occurrence's part ("GetExistingMultishapeFiles";
//   for an existing one only the read-only files and those the context
//   already uses) in the multishape select dialog.
// Cancel and the close box end it; every road ends it. Failures are shown to
// the user.
//
// Made with new by the multishape command with the path records (context
// root first, occurrence last) and the context product, both copied; the
// command ends after Build. Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListValKDNMultishapePathInfo.h"
#include "KDNDialog.h"

class CATDlgFile;
class CATDlgRadioButton;

class KDNMultishapeDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNMultishapeDialog(const CATListValKDNMultishapePathInfo& iMultishapePathInfos,
                      const CATIProduct_var& ispIProductOnContext);

  // The texts, the four choices (the first checked) and the callbacks; shows
  // the dialog.
  void Build();

  CATString GetResourceFilename(int iLevel = 0) const override;

  void OnOKNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnCancelNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnFileSelectOKNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnFileSelectCancelNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNMultishapeDialog() override;

 private:
  // The choice of OK; *pbWaitForFile: the file selection is open.
  HRESULT ProceedWithChoice(unsigned char* pbWaitForFile);
  // The file selection for a CATPart.
  HRESULT OpenFileSelection();
  // The server's multishape files of the occurrence's part in the select
  // dialog (bTemplateMode: all of them; else those an existing multishape
  // can be taken from).
  HRESULT OpenSelectDialog(unsigned char bTemplateMode);
  // The names of the multishape files the context's PDM part already uses.
  HRESULT
  GetUsedMultishapeFileNames(CATListValCATUnicodeString* pUsedFileNames);

  CATListValKDNMultishapePathInfo m_MultishapePathInfos;
  CATIProduct_var m_spIProductOnContext;
  CATDlgRadioButton* m_pCreateNewMsRb = nullptr;
  CATDlgRadioButton* m_pCreateNewMsFromDiskRb = nullptr;
  CATDlgRadioButton* m_pCreateNewMsFromTemplateRb = nullptr;
  CATDlgRadioButton* m_pUseExistingMsRb = nullptr;
  CATDlgFile* m_pFileSelectionDlg = nullptr;
};

#endif
