#ifndef KDNUpdateDialogForms_h
#define KDNUpdateDialogForms_h
// The forms a dialog of an update is built with and the values the server
// proposes for them: the first form describes the CATIA file (or the
// dialog's own class), the second the corresponding part. Schema forms
// belong to the schema; forms made from a server answer are owned here
// until a dialog takes them over (KDNSyncToPdmAttrsDialog::KeepServerSchemaForms).
// Chosen by KDNUserInterfaceUtil::GetUpdateDialogForms.

#include <memory>

#include "CATUnicodeString.h"
#include "KDNINodeAttributes.h"
#include "KDNSchemaForm.h"

class KDNFormAttrListCont;

struct KDNUpdateDialogForms {
  KDNSchemaForm* pPrimarySchemaForm = nullptr;
  KDNSchemaForm* pSecondarySchemaForm = nullptr;
  bool bRetrievedFromServer = false;
  KDNINodeAttributes_var spPrimaryDlgAttrValues;
  KDNINodeAttributes_var spPrimaryCtrlAttrValues;
  KDNINodeAttributes_var spSecondaryDlgAttrValues;
  KDNINodeAttributes_var spSecondaryCtrlAttrValues;
  // The forms of a server answer (the two pointers above then point into
  // them).
  std::unique_ptr<KDNSchemaForm> PrimaryServerForm;
  std::unique_ptr<KDNSchemaForm> SecondaryServerForm;
};

// What the server's dialog method is asked for: the primary dialog (its
// class, form name and the form's current values, if any) and, with a
// secondary class, the secondary one; and how the callers treat the
// failures that differ between them.
struct KDNUpdateDialogFormsRequest {
  CATUnicodeString usPrimaryClass;
  CATUnicodeString usPrimaryFormName;
  KDNFormAttrListCont* pPrimaryFormAttrListCont = nullptr;
  CATUnicodeString usSecondaryClass;  // empty: no secondary dialog
  CATUnicodeString usSecondaryFormName;
  KDNFormAttrListCont* pSecondaryFormAttrListCont = nullptr;
  // A failed server call is returned (else only traced).
  bool bReturnRetrieveFailure = false;
  // A failure to add the secondary dialog to the request is raised as an
  // internal error (else returned).
  bool bThrowSecondaryEntryFailure = false;
  // The secondary answer is read at all.
  bool bReadSecondaryAnswer = true;
};

#endif
