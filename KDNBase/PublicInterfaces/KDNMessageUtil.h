#ifndef KDNMessageUtil_h
#define KDNMessageUtil_h
// The factories of the user messages: one static function per message, each
// returning a new KDNError, KDNWarning or KDNInformation (one reference, owned
// by the caller) keyed "KDNMessageUtil.<Name>_<number>" in the catalogue
// "KDNUserMessages", with the message's parameters in order; null when the
// message could not be made. The caller returns it as its failure
// (KDN_RETURN_ERROR), adds it to the information list or shows it.

#include "CATError.h"
#include "CATUnicodeString.h"
#include "KDNIPdmObjNode.h"

class KDNMessageUtil {
 public:
  // Warning "KDNMessageUtil.EnvVarNotDefined_1013": /p1 the variable (or
  // setting) that has no value.
  static CATError* EnvVarNotDefinedWarning(const CATUnicodeString& iEnvVarName);

  // Error "KDNMessageUtil.KeyAlreadyExistsInTable_1121": /p1 the key.
  static CATError* KeyAlreadyExistsInTableError(const CATUnicodeString& iKey);

  // Warning "KDNMessageUtil.CouldNotRetrieveCatiaFilesRelatedToPart_1135": /p1
  // the part's label (its description; "<NULL_var>" for a null node).
  static CATError* CouldNotRetrieveCatiaFilesRelatedToPartWarning(const KDNIPdmObjNode_var& iPart);
};

#endif
