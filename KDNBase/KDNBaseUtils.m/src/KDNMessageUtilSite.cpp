// Factories of the user messages about what a site does not configure: a
// session setting a command needs, a form of the schema, a value an element
// of the schema must give, and what a site configures beyond what a dialog
// can show.

#include "KDNDebugUtil.h"
#include "KDNError.h"
#include "KDNMessageUtil.h"
#include "KDNUserMessageFactory.h"

using KDNUserMessageFactory::MakeMessage;

// MakeMessage takes a pointer and a count. The single string is therefore passed by its address
// with count 1, as an array of one element.
CATError* KDNMessageUtil::SessionSettingMissing(const CATUnicodeString& usSettingName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SessionSettingMissing");
  return MakeMessage<KDNError>("KDNMessageUtil::SessionSettingMissing", "KDNMessageUtil.SessionSettingMissing_1630",
                               &usSettingName, 1);
}

CATError* KDNMessageUtil::SchemaFormMissing(const CATUnicodeString& usClassName, const CATUnicodeString& usFormName) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SchemaFormMissing");
  // The strings are gathered in a local array because MakeMessage wants them side by side. The
  // count passed with the array is written by hand and must stay equal to its size.
  const CATUnicodeString Parameters[2] = {usClassName, usFormName};
  return MakeMessage<KDNError>("KDNMessageUtil::SchemaFormMissing", "KDNMessageUtil.SchemaFormMissing_1631", Parameters,
                               2);
}

CATError* KDNMessageUtil::SchemaWidgetTypeUnknown(const CATUnicodeString& usFormName,
                                                   const CATUnicodeString& usFieldName,
                                                   const CATUnicodeString& usWidgetType) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SchemaWidgetTypeUnknown");
  // The order is form, field, widget type, so the text can lead from the form down to the value
  // that was not recognised.
  const CATUnicodeString Parameters[3] = {usFormName, usFieldName, usWidgetType};
  return MakeMessage<KDNError>("KDNMessageUtil::SchemaWidgetTypeUnknown", "KDNMessageUtil.SchemaWidgetTypeUnknown_1686",
                               Parameters, 3);
}

CATError* KDNMessageUtil::SchemaValueMissing(const CATUnicodeString& usElement, const CATUnicodeString& usElementName,
                                              const CATUnicodeString& usAttribute) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::SchemaValueMissing");
  // An element without a name gets a text of its own, which leaves no gap where the name would
  // stand. With an empty name the key is the one ending in 1633 with two parameters; with a name
  // it is 1632 with three.
  if (usElementName.GetLengthInChar() == 0) {
    const CATUnicodeString Parameters[2] = {usElement, usAttribute};
    return MakeMessage<KDNError>("KDNMessageUtil::SchemaValueMissing", "KDNMessageUtil.SchemaValueMissing_1633",
                                 Parameters, 2);
  }
  // Here the attribute is the third parameter, while in the text without a name it is the second.
  const CATUnicodeString Parameters[3] = {usElement, usElementName, usAttribute};
  return MakeMessage<KDNError>("KDNMessageUtil::SchemaValueMissing", "KDNMessageUtil.SchemaValueMissing_1632",
                               Parameters, 3);
}

CATError* KDNMessageUtil::LocalWorkspaceTooManyColumns(int iColumns, int iMaxColumns) {
  KDN_DEBUG_SCOPE("KDNMessageUtil::LocalWorkspaceTooManyColumns");
  // Message parameters are strings, so both numbers are converted first. With 70 columns and a
  // maximum of 50 the array holds "70" and "50", the actual count before the limit.
  CATUnicodeString Parameters[2];
  Parameters[0].BuildFromNum(iColumns);
  Parameters[1].BuildFromNum(iMaxColumns);
  return MakeMessage<KDNError>("KDNMessageUtil::LocalWorkspaceTooManyColumns",
                               "KDNMessageUtil.LocalWorkspaceTooManyColumns_1670", Parameters, 2);
}
