#ifndef KDNMultishapeSelectDialog_h
#define KDNMultishapeSelectDialog_h
// The list of the multishape files the PDM server holds for the occurrence's
// part (file name, comments, classification; the file id in a hidden
// column). A double click on a row takes that file into the exchange folder,
// downloading it unless its document is open in CATIA, and goes on: in
// template mode the file is the template of a new multishape (the create
// dialog opens with it), in reuse mode it becomes the occurrence's
// multishape at once (the multishape command's second half). Cancel, Close
// and the close box end the dialog.
//
// A file name from the server is used only when it is one plain file name of
// the exchange folder; another is refused with a message and the dialog
// stays. A file of that name already in the exchange folder is moved aside
// under a name no other file has and put back when the download fails; one
// changed since its download is replaced only when the user agrees (else it
// is taken as it is). Failures are shown to the user.
//
// Made with new by the multishape dialog, which shows it after Build and
// keeps no pointer to it. Main (dialog) thread only.

#include "CATIProduct.h"
#include "CATListPtrCATListValCATUnicodeString.h"
#include "CATListValKDNMultishapePathInfo.h"
#include "KDNDialog.h"

class CATDlgLabel;
class CATDlgMultiList;

class KDNMultishapeSelectDialog : public KDNDialog {
  CATDeclareClass;

 public:
  KDNMultishapeSelectDialog(const CATListValKDNMultishapePathInfo& iMultishapePathInfos,
                            const CATIProduct_var& ispIProductOnContext, unsigned char ibTemplateMode);

  // The widgets and the rows: each row four texts, file name, file id,
  // comments and classification (null rows are skipped; the caller keeps
  // and frees them).
  void Build(const CATListPtrCATListValCATUnicodeString& iRows);

  CATString GetResourceFilename(int iLevel = 0) const override;

  void OnCancelNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void OnDoubleClickNotification(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNMultishapeSelectDialog() override;

 private:
  // The chosen file into the exchange folder, then the hand-over.
  HRESULT TakeSelectedFile();
  // The file of that id into the exchange folder, the earlier file of that
  // name moved aside meanwhile and put back when the download fails.
  HRESULT DownloadIntoExMap(const CATUnicodeString& usFileName, const CATUnicodeString& usFileId,
                            const CATUnicodeString& usTargetPath);

  CATListValKDNMultishapePathInfo m_MultishapePathInfos;
  CATIProduct_var m_spIProductOnContext;
  unsigned char m_bTemplateMode;
  CATDlgMultiList* m_pListOfCADFiles = nullptr;
  CATDlgLabel* m_pActionLabel = nullptr;
};

#endif
