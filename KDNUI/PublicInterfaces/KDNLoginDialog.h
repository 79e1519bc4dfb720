#ifndef KDNLoginDialog_h
#define KDNLoginDialog_h
// The login dialog. Its fields come from the schema's form "Login": every
// installation decides which login attributes there are. The attributes the
// login treats specially are "KDNLoginUser", "KDNLoginPassword",
// "LoginDatabase" and "kdnAutonameRule"; all others reach the server as they
// are. Three ways of use:
// - shown by the login command (or confirmed at once without being shown,
//   when the schema's "ShowLoginDialog" is "false");
// - shown again for a re-login after the server session expired: a user is
//   still kept, and only the password can be typed;
// - invisible (no parent window) for the external API: SetLoginData fills
//   the fields and logs in; its creator releases it.
//
// Build reports its own failures and ends the dialog; a dialog that
// IsBeingDestroyed after Build must be neither shown nor confirmed.
//
// OK reads the fields, writes the login request, keeps the login data in the
// session, logs in, checks the server's version and data model, chooses the
// context product and publishes LoginOK or LoginFailed; then the dialog ends.
// A check that fails after the server accepted the login logs the session
// out on the server and forgets its session id before the failure is told.
// Cancel (also the window's close box) clears the session and ends.
//
// The typed password (the forms' password buffer) and the password editor
// are emptied whenever a login used them and whenever the dialog ends, by
// whatever road: no password stays in the process once the dialog is gone.
//
// Main (dialog) thread only.

#include "CATListPtrKDNDialogElementContainer.h"
#include "CATUnicodeString.h"
#include "KDNDialog.h"

class CATDlgFrame;
class KDNSchemaForm;

class KDNLoginDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // Interactive: on the application window of the frame (no parent without
  // one), with OK and Cancel.
  KDNLoginDialog();
  // Invisible: without parent window and buttons; the argument is not used.
  explicit KDNLoginDialog(int iInvisible);

  // The frame, the fields of the login form and the callbacks; a failure is
  // shown and ends the dialog (IsBeingDestroyed).
  void Build();
  // Builds the login form's fields into the frame from row *piRow on; a
  // kept user gives the re-login form.
  HRESULT BuildUserInformationFromSchema(const KDNSchemaForm* pLoginForm, int* piRow);
  // Every "Query" form of the schema holds its object type's default sort
  // attribute; else the warning "KDNMessageUtil.DefaultSortAttrWarning_1245"
  // and the dialog ends.
  HRESULT CheckQueryFormSchemaAttr();

  virtual void DiaOKNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  virtual void DiaCANCELNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

  // The login request of the fields in iFields appended to *pusLoginAttributeXmlString.
  static HRESULT CreateLoginAttributeStrings(const CATListPtrKDNDialogElementContainer& iFields,
                                             CATUnicodeString* pusLoginAttributeXmlString);
  // Logs in with the kept login data and checks the server; a failure after
  // the server's login ends that server session again.
  HRESULT SendLoginToPdm();
  // The context product: the environment's, the server's only one, or the
  // user's choice among several.
  HRESULT SetContextProduct();
  // The invisible login of the external API; the session start's failure is
  // returned. The password is forgotten again when it returns.
  HRESULT SetLoginData(const CATUnicodeString& usUser, const CATUnicodeString& usPassword,
                       const CATUnicodeString& usDatabase, const CATUnicodeString& usAutonameRule);

  CATString GetResourceFilename(int iLevel = 0) const override;
  // At every request of the dialog's end: the typed password is forgotten.
  void UnregisterDialogPointer() override;

  // The form's fields, in form order.
  const CATListPtrKDNDialogElementContainer& GetFormFields() const { return m_FormFields; }

 protected:
  ~KDNLoginDialog() override;

 private:
  HRESULT BuildForm();
  // The login after OK once every required field holds a value.
  HRESULT LoginFromFields(unsigned char* pbServerReached);
  // The user, database, autoname field and password of the fields, the
  // fields renamed "User" and "Password" and appended to oAttributes.
  HRESULT CollectLoginAttributes(CATListPtrKDNDialogElementContainer* oAttributes, CATUnicodeString* pusUser,
                                 CATUnicodeString* pusPassword, CATUnicodeString* pusDatabase,
                                 KDNDialogElementContainer** ppAutonameField, unsigned char bInvisible,
                                 const CATUnicodeString& usGivenUser, const CATUnicodeString& usGivenPassword,
                                 const CATUnicodeString& usGivenDatabase, const CATUnicodeString& usGivenAutoname);
  // The password buffer and the password editor emptied.
  void ForgetPassword();
  // After a failed check on a session the server accepted: logout, session id gone.
  static void EndServerSession();
  void EndLogin(CATNotification* iNotification);

  CATListPtrKDNDialogElementContainer m_FormFields;
  CATDlgFrame* m_pFormFrame = nullptr;
};

#endif
