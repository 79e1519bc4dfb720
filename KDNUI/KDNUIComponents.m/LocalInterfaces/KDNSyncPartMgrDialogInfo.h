#ifndef KDNSyncPartMgrDialogInfo_h
#define KDNSyncPartMgrDialogInfo_h
// What the synchronise-part manager gathers for the dialog the server asked
// for, from the CATIA node's attributes to the forms, and hands to the
// dialog it opens. The node belongs to its state; schema forms to the
// schema, except the forms made from a server answer, which this record
// owns until a dialog takes them over.

#include "CATUnicodeString.h"
#include "KDNUpdateDialogForms.h"

class KDNMainPsnNodeForSync;

struct KDNSyncPartMgrDialogInfo : KDNUpdateDialogForms {
  KDNMainPsnNodeForSync* pMainPsnNodeForSync = nullptr;
  // The classes of the node whose values the dialog shows (its CATIA file,
  // its corresponding part).
  CATUnicodeString usCatiaFilePdmClassName;
  CATUnicodeString usPartPdmClassName;
  // A register dialog is pending for an auxiliary CATIA file of the part.
  bool bPendingAuxDialog = false;
  // The schema setting "DisableCreateAuxFileFix" is "true".
  bool bDisableCreateAuxFileFix = false;
};

#endif
