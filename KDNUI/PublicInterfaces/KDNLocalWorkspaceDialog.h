#ifndef KDNLocalWorkspaceDialog_h
#define KDNLocalWorkspaceDialog_h
// The designer's local workspace: the CATIA files of the exchange folder,
// each beside the PDM file object the server holds for it with the mark
// whether the local copy differs from the last state stored in the PDM, then
// the local files the server knows no file object for. Read-only: the list
// is filled once, by Build, with one server query; the only action is
// closing (Close, Cancel, the window's close box).
//
// The columns: an icon with the object's display string, then the
// attributes of the session's local-workspace list view
// (KDNSessionDialog::GetLocalWorkspaceAttributes: the attributes of the
// schema form "LocalWorkspace" marked listViewRelevant="true", by their
// display names, at most 49; each as wide as the form's attribute), with the
// names "filename", "modified" and "modified_on" read from the
// local file. The form's default sort attribute, when it names a column,
// sorts the list.
//
// Build shows its own failures (a missing form, more than 49 columns, a
// failed query) and the dialog then ends.
//
// Texts: the catalogue "KDNLocalWorkspaceDialog".
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"

class CATDlgMultiList;

class KDNLocalWorkspaceDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window of the frame (no parent without one).
  KDNLocalWorkspaceDialog();

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The list, filled; a failure is shown and ends the dialog.
  void Build();
  // The rows of the exchange folder's CATIA files for the columns of the
  // attribute names.
  HRESULT LoadLocalWorkspaceData(const CATListValCATUnicodeString& AttributeNames);

  // The dialog callback; the command's own Cancel stays as it is.
  using KDNDialog::Cancel;
  virtual void Cancel(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The most attributes a list view may name (the column titles take one
  // column more).
  static const int s_iMaxAttributes = 49;

 protected:
  ~KDNLocalWorkspaceDialog() override;

 private:
  HRESULT BuildList();

  CATUnicodeString m_usTitle;
  CATDlgMultiList* m_pAttributeList = nullptr;
};

#endif
