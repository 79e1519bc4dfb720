#ifndef KDNSyncPartMgrDialogInfo_h
#define KDNSyncPartMgrDialogInfo_h
// What the synchronise-part manager gathers for the dialog the server asked
// for, from the CATIA node's attributes to the forms, and hands to the
// dialog it opens. The node belongs to its state; schema forms to the
// schema, except the forms made from a server answer, which this record
// owns until a dialog takes them over.

#include <memory>

#include "CATUnicodeString.h"
#include "KDNINodeAttributes.h"
#include "KDNSchemaForm.h"

class KDNMainPsnNodeForSync;

struct KDNSyncPartMgrDialogInfo {
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
  // The classes of the node whose values the dialog shows (its CATIA file,
  // its corresponding part).
  CATUnicodeString usCatiaFilePdmClassName;
  CATUnicodeString usPartPdmClassName;
  // A register dialog is pending for an auxiliary CATIA file of the part.
  bool bPendingAuxDialog = false;
  // The schema setting "DisableCreateAuxFileFix" is "true".
  bool bDisableCreateAuxFileFix = false;

  KDNSchemaForm* pPrimarySchemaForm = nullptr;
  KDNSchemaForm* pSecondarySchemaForm = nullptr;
  bool bRetrievedFromServer = false;
  KDNINodeAttributes_var spPrimaryDlgAttrValues;
  KDNINodeAttributes_var spPrimaryCtrlAttrValues;
  KDNINodeAttributes_var spSecondaryDlgAttrValues;
  KDNINodeAttributes_var spSecondaryCtrlAttrValues;
  // The forms of a server answer (the two above then point into them).
  std::unique_ptr<KDNSchemaForm> PrimaryServerForm;
  std::unique_ptr<KDNSchemaForm> SecondaryServerForm;
};

#endif
