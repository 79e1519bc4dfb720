#ifndef KDNDialog_h
#define KDNDialog_h
// The base of the program's dialogs. To the dialog window it adds:
// - the PDM update context of the action the dialog was opened for, held for
//   the dialog's life (may be null);
// - the numbers of the notification callbacks the dialog set (AddCallbackId
//   with what each AddAnalyseNotificationCB answered), all removed when the
//   dialog is destroyed, so that no callback reaches a destroyed dialog;
// - a command record that traces the dialog like a command;
// - an end requested once: RequestDelayedDestruction calls the hook
//   UnregisterDialogPointer every time (a dialog whose pointer another object
//   keeps clears it there), asks the toolkit for the end only the first
//   time, and IsBeingDestroyed tells from then on that the dialog is going;
// - the recording of entered values as recently used values.
//
// A caller makes a dialog with new on its parent (the application window or
// another dialog), builds it, shows it and leaves it to its own callbacks.
// Texts: each dialog class names its catalogue after itself at level 0 of
// GetResourceFilename, then those of its bases.
//
// Main (dialog) thread only.

#include "CATDlgDialog.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNAttributeValuesContainer.h"
#include "CATListValKDNCallbackId.h"
#include "CATString.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"

class KDNDialog : public CATDlgDialog {
  CATDeclareClass;

 public:
  KDNDialog(CATDialog* iParent, const CATString& iDialogName, CATDlgStyle iStyle, KDNIPdmUpdCtx_var spIPdmUpdCtx);

  // Records a callback number to remove at destruction; 0 is ignored,
  // a number given twice is removed twice.
  void AddCallbackId(const KDNCallbackId& iCallbackId);

  // Records the single values of the named fields as recently used values
  // (empty values too; value sets and name-value lists are skipped). The two
  // lists must have one size (assertion). A value that cannot be read is
  // traced and skipped; a value that cannot be stored ends the recording.
  HRESULT AddDlgAttrValsToUsedAttrValInfo(const CATListValCATUnicodeString& AttrNamesList,
                                          const CATListPtrKDNAttributeValuesContainer& AttrValuesList);

  // A new handle on the update context; null when the dialog has none.
  virtual KDNIPdmUpdCtx_var GetPdmUpdateContextIntf();
  // Called at every request of the dialog's end; nothing here.
  virtual void UnregisterDialogPointer();

  // Ends the dialog once (see above).
  void RequestDelayedDestruction() override;
  unsigned char IsBeingDestroyed() const { return m_bBeingDestroyed ? 1 : 0; }

  CATString GetResourceFilename(int iLevel = 0) const override;

  // The name the dialog was made with.
  const CATString& GetDialogName() const { return m_DialogName; }

 protected:
  ~KDNDialog() override;

  // Removes the recorded callbacks (the destructor does it as well, for a
  // class that does not need them gone before its members).
  void RemoveRecordedCallbacks();

 private:
  CATListValKDNCallbackId m_CallbackIdList;
  KDNIPdmUpdCtx_var m_spIPdmUpdCtx;
  CATString m_DialogName;
  bool m_bBeingDestroyed = false;

 protected:
  // Traces the dialog like a command; its command pointer is the dialog.
  // Declared last so that it is made after the members above and ends first.
  KDNCmdInfo m_CmdInfo;
};

#endif
