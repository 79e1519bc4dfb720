#ifndef KDNInfoListDialog_h
#define KDNInfoListDialog_h
// The session's information list: the user messages, the server's messages
// and the lists of files and nodes an action collected, shown at the end of
// the action. The session object (KDNIGlobal) owns the one dialog; it makes
// it for the first message and discards it (DeleteInfoListDialog).
//
// What the utilities of the library ask of it; the dialog itself fills its
// sections from the messages the session object hands it.

#include "CATDlgDialog.h"
#include "CATListOfCATUnicodeString.h"

class KDNInfoListDialog : public CATDlgDialog {
 public:
  // A dialog named iName with the window style iStyle under iParent.
  KDNInfoListDialog(CATDialog* iParent, const CATString& iName, CATDlgStyle iStyle)
      : CATDlgDialog(iParent, iName, iStyle) {}

  // Clears every section, the server-message records and both flags; the
  // newest message counts as an information again.
  virtual void Empty() = 0;
  // Appends the sections that are not empty, each as its title, its lines
  // and an empty line: server-response errors to pSoapResponseErrors, errors
  // to pUserErrors, warnings to pUserWarnings and informations to
  // pUserInformations (each list may be null). With bNewestKind false
  // *pbHasWarnings and *pbHasErrors (each optional) tell whether a warning
  // respectively an error was added since the list was last emptied; with it
  // true whether the newest message was one. Always S_OK.
  virtual HRESULT GetMessages(CATListValCATUnicodeString* pSoapResponseErrors, CATListValCATUnicodeString* pUserErrors,
                              CATListValCATUnicodeString* pUserWarnings, CATListValCATUnicodeString* pUserInformations,
                              bool* pbHasWarnings, bool* pbHasErrors, bool bNewestKind) = 0;
  // Whether all message and file sections are empty.
  virtual void IsEmpty(bool* pbIsEmpty) = 0;
  // Fills and shows the dialog.
  virtual void Show() = 0;

 protected:
  ~KDNInfoListDialog() override = default;
};

#endif
